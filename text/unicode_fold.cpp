// The Unicode folds: one walk over the text, character by character as the matchers read
// it, that writes each folded character and the offset it came from.
#include "text/unicode_fold.h"

#include <cstring>

#include "chars/carried_run.h"
#include "chars/codepage.h"
#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "chars/unicode_fold.h"

namespace vorlex {

namespace {

constexpr uint16_t kSpacingVoicedMark = 0x814A;      // ゛
constexpr uint16_t kSpacingSemiVoicedMark = 0x814B;  // ゜

// One character of the text: as the folds take it (a code page 932 code with kCp932Char,
// or the value of a carried run) and the bytes it takes.
struct TextChar {
  uint32_t value;
  int width;
};

TextChar charAt(const unsigned char* p) {
  const uint32_t carried = carriedValueAt(p);
  if (carried != kNotCarried) return {carried, static_cast<int>(kCarriedRunSize)};
  if (_ismbblead(p[0]) && _ismbbtrail(p[1]))
    return {cp932Char(static_cast<uint16_t>(p[0] << 8 | p[1])), 2};
  return {cp932Char(p[0]), 1};
}

bool isMark(uint32_t value) {
  return value == kCombiningVoicedMark || value == kCombiningSemiVoicedMark;
}

// Writes what the character c reads as (a code of code page 932 or a carried run).
char* put(char* out, uint32_t c) {
  if (!isCp932Char(c)) {
    putCarriedRun(out, c);
    return out + kCarriedRunSize;
  }
  const auto code = static_cast<uint16_t>(c);
  if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
  *out++ = static_cast<char>(code & 0xFF);
  return out;
}

// The folded character at p and the bytes it takes (*consumed: two characters when a
// sound mark composes with the one before it).
uint32_t foldAt(const unsigned char* p, int32_t flags, int* consumed) {
  const TextChar c = charAt(p);
  *consumed = c.width;
  uint32_t value = c.value;
  if (flags & CF_COMPOSING_WIDTH) {
    const uint32_t next = p[c.width] ? carriedValueAt(p + c.width) : kNotCarried;
    const uint32_t composed = isMark(next) ? composeWithMark(value, next) : 0;
    if (composed) {
      *consumed = c.width + static_cast<int>(kCarriedRunSize);
      value = composed;
    } else if (isMark(value)) {
      return cp932Char(value == kCombiningVoicedMark ? kSpacingVoicedMark : kSpacingSemiVoicedMark);
    }
  }
  return isCp932Char(value) || value >= kRawByteBase ? value : foldCarried(value, flags);
}

}  // namespace

bool unicodeFoldApplies(int32_t flags) {
  return (flags & CF_CARRIED_FOLDS) && (flags & (carriedFoldBits() | CF_COMPOSING_WIDTH)) &&
         mbCodePage() == 932;
}

bool unicodeFoldMayChange(const char* text) {
  return unicodeFoldMayChange(text, std::strlen(text));
}

bool unicodeFoldMayChange(const char* text, std::size_t length) {
  return std::memchr(text, '\x85', length) != nullptr;
}

std::size_t unicodeFoldText(const char* text, int32_t flags, std::vector<char>& out,
                            std::vector<uint32_t>& origins) {
  const std::size_t length = std::strlen(text);
  if (out.size() < length + 1) out.resize(length + 1);
  if (origins.size() < length + 1) origins.resize(length + 1);
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  char* const first = out.data();
  char* o = first;
  for (const unsigned char* p = start; *p;) {
    int consumed;
    const uint32_t c = foldAt(p, flags, &consumed);
    char* const end = put(o, c);
    const auto origin = static_cast<uint32_t>(p - start);
    for (; o < end; ++o) origins[static_cast<std::size_t>(o - first)] = origin;
    p += consumed;
  }
  *o = 0;
  const auto n = static_cast<std::size_t>(o - first);
  origins[n] = static_cast<uint32_t>(length);
  return n;
}

std::string unicodeFoldTerm(const char* text, int32_t flags) {
  std::vector<char> out;
  std::vector<uint32_t> origins;
  const std::size_t n = unicodeFoldText(text ? text : "", flags, out, origins);
  return std::string(out.data(), n);
}

}  // namespace vorlex
