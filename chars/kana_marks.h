// The voiced and semi-voiced katakana of code page 932 that a half-width katakana and a
// half-width sound mark after it (0xDE, 0xDF) write together: ｶ+ﾞ is ガ, ﾊ+ﾟ is パ, ｳ+ﾞ is
// ヴ. Where code page 932 has no such character (ﾜ+ﾞ, ｦ+ﾞ, ｱ+ﾞ) the two stay two.
#pragma once

#include <cstdint>

namespace vorlex {

constexpr unsigned char kHalfWidthVoicedMark = 0xDE;      // ﾞ
constexpr unsigned char kHalfWidthSemiVoicedMark = 0xDF;  // ﾟ

// The full-width code that kana followed by mark stands for, or 0 when the pair is no
// character of code page 932 (or another code page is in force). Any bytes may be given.
uint16_t composeHalfWidthKana(unsigned kana, unsigned mark);

}  // namespace vorlex
