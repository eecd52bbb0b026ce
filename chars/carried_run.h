// The carried run: how CP932 text holds a character that CP932 lacks, or a byte that is
// no character of the encoding it was read in. The value (a code point, or
// kRawByteBase + the byte) is written as three characters of the unassigned rows 0x85
// and 0x86, which no CP932 text holds and no normalization changes: 0x85 t1, 0x86 t2,
// 0x86 t3, the three digits of the value in base 188, each digit a trail byte (0-62 as
// 0x40-0x7E, 63-187 as 0x80-0xFC).
//
// The searches of the command, the C API and Python read such a run as one character
// (match/text_matcher.h), whose code is kCarriedCodeBase + the value: above every CP932
// code, so that it never equals one. The vorlex32 functions read it as three.
//
// Pure functions of their arguments: every thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// Values above the last code point: a byte that is no character of its encoding.
constexpr uint32_t kRawByteBase = 0x110000;
// One past the last value a run carries.
constexpr uint32_t kCarriedValueEnd = kRawByteBase + 256;
// The code of a carried run read as one character: this + its value.
constexpr uint32_t kCarriedCodeBase = 0x10000;
// The bytes of one run.
constexpr std::size_t kCarriedRunSize = 6;
// The value of no run (decode/unicode_map.h calls it kNoCharacter).
constexpr uint32_t kNotCarried = 0xFFFFFFFF;

namespace carried_detail {
constexpr uint32_t kDigits = 188;
constexpr uint32_t digitOf(unsigned char trail) {
  return trail >= 0x40 && trail <= 0x7E   ? trail - 0x40u
         : trail >= 0x80 && trail <= 0xFC ? 63u + (trail - 0x80u)
                                          : kDigits;
}
constexpr unsigned char trailOf(uint32_t digit) {
  return static_cast<unsigned char>(digit < 63 ? 0x40 + digit : 0x80 + (digit - 63));
}
}  // namespace carried_detail

// The value of the run at text[0..n), or kNotCarried when none begins there.
inline uint32_t carriedValue(const char* text, std::size_t n) {
  using carried_detail::digitOf;
  using carried_detail::kDigits;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (n < kCarriedRunSize || s[0] != 0x85 || s[2] != 0x86 || s[4] != 0x86) return kNotCarried;
  const uint32_t a = digitOf(s[1]), b = digitOf(s[3]), c = digitOf(s[5]);
  if (a >= kDigits || b >= kDigits || c >= kDigits) return kNotCarried;
  const uint32_t value = (a * kDigits + b) * kDigits + c;
  return value < kCarriedValueEnd ? value : kNotCarried;
}

// The same on NUL-terminated text: the run is read only as far as the text goes. The
// test of the first byte is inline, for the loops that ask at every character.
uint32_t carriedValueAfterLead(const unsigned char* s);  // s[0] is 0x85
inline uint32_t carriedValueAt(const unsigned char* s) {
  return s[0] != 0x85 ? kNotCarried : carriedValueAfterLead(s);
}

// Writes the run of value (below kCarriedValueEnd) into out, which has room for
// kCarriedRunSize bytes.
inline void putCarriedRun(char* out, uint32_t value) {
  using carried_detail::kDigits;
  using carried_detail::trailOf;
  out[0] = static_cast<char>(0x85);
  out[1] = static_cast<char>(trailOf(value / (kDigits * kDigits)));
  out[2] = static_cast<char>(0x86);
  out[3] = static_cast<char>(trailOf(value / kDigits % kDigits));
  out[4] = static_cast<char>(0x86);
  out[5] = static_cast<char>(trailOf(value % kDigits));
}

}  // namespace vorlex
