// The width conversions of code page 932 written out again for the tests, one entry per
// character: ASCII and half-width katakana to full-width, and full-width kana and
// punctuation to half-width.
#pragma once

#include <cstdint>

namespace vorlex::test {

// Full-width form of ASCII 0x20-0x7E.
uint16_t wideAscii(unsigned ascii);
// Full-width form of the half-width katakana 0xA1-0xDF.
uint16_t wideKatakana(unsigned halfWidth);
// Half-width byte of a full-width kana or punctuation mark that has one, or 0.
uint8_t halfWidthKana(unsigned fullWidth);

}  // namespace vorlex::test
