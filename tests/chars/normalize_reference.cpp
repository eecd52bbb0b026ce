// The reference normalization of one code: width, case, kana, symbols and the ignorable
// characters in that order, each conversion truncated to 16 bits.
#include "normalize_reference.h"

#include "chars/codepage.h"
#include "chars/mbchar.h"

namespace vorlex::test {

namespace {

constexpr int32_t kToHira = 0x01, kToKata = 0x02, kToUpper = 0x04, kToLower = 0x08, kToWide = 0x10,
                  kToNarrow = 0x20, kSymbols = 0x40;

// "，．＋－／＊＝＃＄％￥＠（）［］"
const char kWideSymbols[] =
    "\x81\x43\x81\x44\x81\x7B\x81\x7C\x81\x5E\x81\x96\x81\x81\x81\x94"
    "\x81\x90\x81\x93\x81\x8F\x81\x97\x81\x69\x81\x6A\x81\x6D\x81\x6E";

// Code 0 is excluded first because _mbschr would find the terminator of the set and report it as a
// member.
bool inSetText(uint16_t code, const char* set) {
  return code != 0 && set && *set && _mbschr(set, code) != nullptr;
}

uint16_t truncated(unsigned v) { return static_cast<uint16_t>(v & 0xFFFF); }

}  // namespace

uint16_t referenceNormalized(uint16_t code, int32_t flags) {
  // 0xFFFF stands for no character and is returned before any routine can convert it.
  if (code == 0xFFFF) return 0xFFFF;
  uint16_t v = code;
  if (flags != 0) {
    // Narrowing wins when both width flags are set.
    if ((flags & kToNarrow) == 0 && (flags & kToWide) != 0) v = truncated(_mbbtombc(v));
    if ((flags & kToNarrow) != 0) v = truncated(_mbctombb(v));
    // The widening flag turns case conversion off, even where narrowing has won.
    if ((flags & kToWide) == 0) {
      if ((flags & kToUpper) == 0 && (flags & kToLower) != 0) v = truncated(_mbctolower(v));
      if ((flags & kToUpper) != 0) v = truncated(_mbctoupper(v));
    }
    if ((flags & kToKata) == 0 && (flags & kToHira) != 0) v = truncated(_mbctohira(v));
    if ((flags & kToKata) != 0) v = truncated(_mbctokata(v));
    // Symbols come last, so a digit widened above is narrowed again here.
    if ((flags & kSymbols) != 0 && ((v >= 0x824F && v <= 0x8258) || inSetText(v, kWideSymbols))) {
      v = truncated(_mbctombb(v));
    }
  }
  // This also runs when flags is 0, so ignorable characters become 0 under every flag word.
  if (v == 0 || inSetText(v, MbChar::IgnoreSet)) v = 0;
  return v;
}

}  // namespace vorlex::test
