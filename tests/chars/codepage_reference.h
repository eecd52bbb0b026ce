// The conversion tables of code page 932 written out again for the tests, straight from
// their row-by-row definition: ASCII and half-width katakana to full-width (Tables A and
// B) and full-width kana and punctuation to half-width (Table C).
#pragma once

#include <cstdint>

namespace vorlex::test {

// Full-width form of ASCII 0x20-0x7E (Table A).
uint16_t tableA(unsigned ascii);
// Full-width form of the half-width katakana 0xA1-0xDF (Table B).
uint16_t tableB(unsigned halfWidth);
// Half-width byte of a code listed in Table C, or 0 when it is not listed.
uint8_t tableC(unsigned fullWidth);

}  // namespace vorlex::test
