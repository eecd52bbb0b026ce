// The composing width fold: one table of the folded form of every byte that stands alone
// and of every composed pair, built on first use, and the walks over a text with it.
#include "text/width_fold.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chars/codepage.h"
#include "chars/kana_marks.h"
#include "chars/normalize.h"

namespace vorlex {

namespace {

// Under another code page than 932 every byte stands for itself and nothing composes.
struct FoldTable {
  uint16_t single[256] = {};  // a byte that stands alone
  // A half-width byte 0xA0 + i followed by ﾞ or ﾟ: the composed character, or 0.
  uint16_t voiced[64] = {};
  uint16_t semiVoiced[64] = {};

  FoldTable() {
    for (unsigned b = 0; b < 256; ++b) single[b] = static_cast<uint16_t>(b);
    if (mbCodePage() != 932) return;
    for (unsigned b = 0x20; b <= 0x7E; ++b) single[b] = static_cast<uint16_t>(_mbbtombc(b));
    for (unsigned b = 0xA1; b <= 0xDF; ++b) single[b] = static_cast<uint16_t>(_mbbtombc(b));
    for (unsigned b = 0x80; b <= 0xA0; ++b) single[b] = static_cast<uint16_t>(b + 0x21);
    for (unsigned b = 0xE0; b <= 0xFC; ++b) single[b] = static_cast<uint16_t>(b - 0x1E);
    for (unsigned i = 1; i < 64; ++i) {
      voiced[i] = composeHalfWidthKana(0xA0 + i, kHalfWidthVoicedMark);
      semiVoiced[i] = composeHalfWidthKana(0xA0 + i, kHalfWidthSemiVoicedMark);
    }
  }

  FoldedChar at(const unsigned char* p) const {
    const unsigned b = p[0];
    if (_ismbblead(b) && _ismbbtrail(p[1])) return {static_cast<uint16_t>(b << 8 | p[1]), 2};
    if (b >= 0xA1 && b <= 0xDF) {
      const unsigned mark = p[1];
      const uint16_t composed = mark == kHalfWidthVoicedMark       ? voiced[b - 0xA0]
                                : mark == kHalfWidthSemiVoicedMark ? semiVoiced[b - 0xA0]
                                                                   : 0;
      if (composed) return {composed, 2};
    }
    return {single[b], 1};
  }
};

#if defined(__SSE2__)
// Whether the 16 bytes at p (a character start) are eight double-byte characters of code
// page 932: a lead byte (0x81-0x9F, 0xE0-0xFC) at each even offset and a trail byte
// (0x40-0x7E, 0x80-0xFC) at each odd one. The bytes are compared as signed values less
// 0x80, so that each range is one signed comparison either side.
inline bool eightDoubleByteChars(const unsigned char* p) {
  const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                  _mm_set1_epi8(static_cast<char>(0x80)));
  const auto within = [&](int low, int high) {
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  const auto lead = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(within(0x81 - 0x80, 0x9F - 0x80), within(0xE0 - 0x80, 0xFC - 0x80))));
  const auto trail = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(within(0x40 - 0x80, 0x7E - 0x80), within(0x80 - 0x80, 0xFC - 0x80))));
  return (lead & 0x5555) == 0x5555 && (trail & 0xAAAA) == 0xAAAA;
}
#endif

const FoldTable& foldTable() {
  static const FoldTable table;
  return table;
}

}  // namespace

bool composingFoldApplies(int32_t searchFlags) {
  return (searchFlags & CF_COMPOSING_WIDTH) != 0 && mbCodePage() == 932;
}

FoldedChar foldedCharAt(const unsigned char* p) { return foldTable().at(p); }

uint16_t foldedCodeOf(uint16_t code) { return code > 0xFF ? code : foldTable().single[code]; }

std::size_t foldText(const char* text, std::vector<char>& out) {
  return foldText(text, std::strlen(text), out);
}

std::size_t foldText(const char* text, std::size_t length, std::vector<char>& out) {
  const FoldTable& table = foldTable();
  if (out.size() < 2 * length + 1) out.resize(2 * length + 1);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  auto* const start = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* o = start;
#if defined(__SSE2__)
  const unsigned char* const end = p + length;
  const bool runs = mbCodePage() == 932;
#endif
  // Double-byte characters, the most of Japanese text, are copied as they stand (runs of
  // eight at a time); an ASCII byte (never part of a composed pair) is looked up alone.
  for (unsigned b; (b = *p) != 0;) {
#if defined(__SSE2__)
    if (runs && b >= 0x80) {
      while (end - p >= 16 && eightDoubleByteChars(p)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        p += 16;
        o += 16;
      }
      if ((b = *p) == 0) break;
    }
#endif
    if (b < 0x80) {
      o = reinterpret_cast<unsigned char*>(
          writeFolded(reinterpret_cast<char*>(o), table.single[b]));
      ++p;
      continue;
    }
    if (_ismbblead(b) && _ismbbtrail(p[1])) {
      o[0] = static_cast<unsigned char>(b);
      o[1] = p[1];
      o += 2;
      p += 2;
      continue;
    }
    const FoldedChar c = table.at(p);
    p += c.width;
    o = reinterpret_cast<unsigned char*>(writeFolded(reinterpret_cast<char*>(o), c.code));
  }
  *o = 0;
  return static_cast<std::size_t>(o - start);
}

std::size_t FoldedOffsets::originOf(std::size_t foldedOffset) {
  if (foldedOffset < folded_) origin_ = folded_ = 0;
  const FoldTable& table = foldTable();
  const unsigned char* const text = text_;
  std::size_t origin = origin_, folded = folded_;
#if defined(__SSE2__)
  const bool runs = mbCodePage() == 932;
#endif
  while (folded < foldedOffset) {
    const unsigned b = text[origin];
    if (b == 0) break;
#if defined(__SSE2__)
    // Eight double-byte characters take as many bytes folded as they do in the text.
    if (runs && b >= 0x80 && origin + 16 <= length_ && folded + 16 <= foldedOffset &&
        eightDoubleByteChars(text + origin)) {
      origin += 16;
      folded += 16;
      continue;
    }
#endif
    if (b < 0x80) {  // an ASCII byte stands alone
      ++origin;
      folded += static_cast<std::size_t>(foldedWidth(table.single[b]));
    } else if (_ismbblead(b) && _ismbbtrail(text[origin + 1])) {  // a double-byte character
      origin += 2;
      folded += 2;
    } else {
      const FoldedChar c = table.at(text + origin);
      origin += static_cast<std::size_t>(c.width);
      folded += static_cast<std::size_t>(foldedWidth(c.code));
    }
  }
  origin_ = origin;
  folded_ = folded;
  return origin_;
}

}  // namespace vorlex
