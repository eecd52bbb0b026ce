// The context folds: one walk over the text, character by character, that writes each
// folded character and the offset it came from. A mark or dash is decided by the folded
// character before it (so 々々 repeats twice) and the text's character after it.
#include "text/context_fold.h"

#include <cstring>

#include "chars/codepage.h"
#include "chars/japanese_fold.h"
#include "chars/mbchar.h"

namespace vorlex {

namespace {

constexpr uint16_t kKanjiRepeat = 0x8158;           // 々
constexpr uint16_t kKatakanaRepeat = 0x8152;        // ヽ
constexpr uint16_t kKatakanaRepeatVoiced = 0x8153;  // ヾ
constexpr uint16_t kHiraganaRepeat = 0x8154;        // ゝ
constexpr uint16_t kHiraganaRepeatVoiced = 0x8155;  // ゞ
constexpr uint16_t kVu = 0x8394;                    // ヴ
constexpr uint16_t kHalfWidthLongVowelMark = 0xB0;  // ｰ

static_assert(kContextFoldBits == (CF_FOLD_ITERATION_MARKS | CF_FOLD_V_SOUNDS | CF_FOLD_DASHES),
              "the context folds are those of chars/japanese_fold.h");

bool isKanji(uint16_t code) { return code >= 0x889F && code <= 0xFCFC; }

bool isLatinOrDigit(uint16_t code) {
  if (code <= 0x7F)
    return (code >= '0' && code <= '9') || ((code | 0x20) >= 'a' && (code | 0x20) <= 'z');
  return (code >= 0x824F && code <= 0x8258) || (code >= 0x8260 && code <= 0x8279) ||
         (code >= 0x8281 && code <= 0x829A);
}

// The character ヴ and a small vowel make: バ ビ ブ ベ ボ (ァ 0x8340 ... ォ 0x8348).
uint16_t vSound(uint16_t vowel) {
  static const uint16_t kVSounds[] = {0x836F, 0, 0x8372, 0, 0x8375, 0, 0x8378, 0, 0x837B};
  return vowel >= 0x8340 && vowel <= 0x8348 ? kVSounds[vowel - 0x8340] : 0;
}

// The folded code of the character at p (of width w, code c), given the folded character
// before it (prev, 0 at the start); *consumed is set when it takes the next one too.
uint16_t foldAt(const unsigned char* p, uint16_t c, int w, uint16_t prev, int32_t flags,
                int* consumed) {
  *consumed = w;
  if ((flags & CF_FOLD_ITERATION_MARKS) && c >= kKatakanaRepeat && c <= kKanjiRepeat) {
    if (c == kKanjiRepeat && isKanji(prev)) return prev;
    if (isKanaCode(prev)) {
      if (c == kHiraganaRepeat || c == kKatakanaRepeat) return unvoicedKana(prev);
      if (c == kHiraganaRepeatVoiced || c == kKatakanaRepeatVoiced) return voicedKana(prev);
    }
  }
  if ((flags & CF_FOLD_V_SOUNDS) && c == kVu) {
    int nw;
    const uint16_t composed = p[w] ? vSound(decodeAt(p + w, &nw)) : 0;
    if (composed) {
      *consumed = w + nw;
      return composed;
    }
  }
  // The long vowel marks themselves are never hyphens.
  if ((flags & CF_FOLD_DASHES) && (c == '-' || isDashCode(c)) && c != kLongVowelMark &&
      c != kHalfWidthLongVowelMark) {
    int nw;
    const uint16_t next = p[w] ? decodeAt(p + w, &nw) : 0;
    if (isLatinOrDigit(prev) && isLatinOrDigit(next)) return '-';
    if (c == '-') return kLongVowelMark;
  }
  return c;
}

// Whether c may fold at all: only '-', ｰ and characters of rows 0x81, 0x83 and 0x84 do.
inline bool mayFold(uint16_t c) {
  const unsigned lead = c >> 8;
  return c == '-' || c == 0xB0 || lead == 0x81 || lead == 0x83 || lead == 0x84;
}

template <typename Emit>
void walk(const char* text, int32_t flags, Emit emit) {
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  uint16_t prev = 0;
  for (const unsigned char* p = start; *p;) {
    int w, consumed = 0;
    const uint16_t c = decodeAt(p, &w);
    const uint16_t folded = mayFold(c) ? foldAt(p, c, w, prev, flags, &consumed) : c;
    if (!consumed) consumed = w;
    emit(folded, static_cast<uint32_t>(p - start));
    prev = folded;
    p += consumed;
  }
}

// The second bytes after 0x81 that begin a character the folds may change: the
// iteration marks (0x52-0x55, 0x58) and the dashes (0x5B-0x5D, 0x7C).
bool changeableAfter81(unsigned b, int32_t flags) {
  if ((flags & CF_FOLD_ITERATION_MARKS) && ((b >= 0x52 && b <= 0x55) || b == 0x58)) return true;
  return (flags & CF_FOLD_DASHES) && ((b >= 0x5B && b <= 0x5D) || b == 0x7C);
}

}  // namespace

bool contextFoldMayChange(const char* text, int32_t flags) {
  const bool dashes = (flags & CF_FOLD_DASHES) != 0, vSounds = (flags & CF_FOLD_V_SOUNDS) != 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    switch (*p) {
      case 0x81:
        if (changeableAfter81(p[1], flags)) return true;
        break;
      case 0x83:
        if (vSounds && p[1] == 0x94) return true;
        break;
      case 0x84:
        if (dashes && (p[1] == 0x9F || p[1] == 0xAA)) return true;
        break;
      case '-':
      case 0xB0:
        if (dashes) return true;
        break;
      default: break;
    }
  }
  return false;
}

bool contextFoldApplies(int32_t flags) {
  return (flags & kContextFoldBits) != 0 && mbCodePage() == 932;
}

std::size_t contextFoldText(const char* text, int32_t flags, std::vector<char>& out,
                            std::vector<uint32_t>& origins) {
  const std::size_t length = std::strlen(text);
  // Only a '-' grows (to ー): the folded text is at most twice as long.
  if (out.size() < 2 * length + 1) out.resize(2 * length + 1);
  if (origins.size() < 2 * length + 1) origins.resize(2 * length + 1);
  char* o = out.data();
  uint32_t* g = origins.data();
  walk(text, flags, [&o, &g](uint16_t code, uint32_t origin) {
    if (code > 0xFF) {
      *o++ = static_cast<char>(code >> 8);
      *g++ = origin;
    }
    *o++ = static_cast<char>(code & 0xFF);
    *g++ = origin;
  });
  const std::size_t n = static_cast<std::size_t>(o - out.data());
  *o = 0;
  *g = static_cast<uint32_t>(length);
  return n;
}

std::string contextFoldTerm(const char* text, int32_t flags) {
  std::string out;
  if (!text) return out;
  walk(text, flags, [&](uint16_t code, uint32_t) {
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  });
  return out;
}

}  // namespace vorlex
