// The Japanese per-code folds. Hiragana (0x829F-0x82F1) and katakana (0x8340-0x8396, with
// no 0x837F) follow the same order of the syllabary, so each fold is written once on a
// kana's place in that order (its offset: ぁ/ァ 0, あ/ア 1, ... ん/ン 82, ヴ 83, ヵ 84,
// ヶ 85) and taken back to the script it came from.
#include "chars/japanese_fold.h"

#include "chars/codepage.h"
#include "chars/kanji_variants.h"

namespace vorlex {

namespace {

constexpr uint16_t kHiraganaFirst = 0x829F, kHiraganaLast = 0x82F1;
constexpr uint16_t kKatakanaFirst = 0x8340, kKatakanaLast = 0x8396, kKatakanaGap = 0x837F;
constexpr int kNoOffset = -1;

// Offsets in the syllabary order.
constexpr int kU = 5, kO = 9, kKa = 10, kKe = 16, kJi = 23, kZu = 25, kTsu = 35, kHa = 46, kBu = 53,
              kWa = 78, kWo = 81, kVu = 83, kSmallKa = 84, kSmallKe = 85;

struct Kana {
  int offset = kNoOffset;
  bool katakana = false;
};

Kana kanaOf(uint16_t code) {
  if (code >= kHiraganaFirst && code <= kHiraganaLast) return {code - kHiraganaFirst, false};
  if (code >= kKatakanaFirst && code <= kKatakanaLast && code != kKatakanaGap) {
    return {code - kKatakanaFirst - (code > kKatakanaGap ? 1 : 0), true};
  }
  return {};
}

uint16_t codeOf(int offset, bool katakana) {
  if (!katakana) return static_cast<uint16_t>(kHiraganaFirst + offset);
  const int code = kKatakanaFirst + offset;
  return static_cast<uint16_t>(code >= kKatakanaGap ? code + 1 : code);
}

// か-ぢ and つ-ど pair a plain kana with the voiced one after it; は-ぽ come in threes.
int withoutSoundMark(int k) {
  if (k > kKa && k <= kKa + 23 && (k - kKa) % 2 == 1) return k - 1;
  if (k > kTsu && k <= kTsu + 5 && (k - kTsu) % 2 == 1) return k - 1;
  if (k > kHa && k <= kHa + 14) return k - (k - kHa) % 3;
  if (k == kVu) return kU;
  return k;
}

int withSoundMark(int k, bool katakana) {
  if (k >= kKa && k < kKa + 23 && (k - kKa) % 2 == 0) return k + 1;
  if (k >= kTsu && k < kTsu + 5 && (k - kTsu) % 2 == 0) return k + 1;
  if (k >= kHa && k <= kHa + 12 && (k - kHa) % 3 == 0) return k + 1;
  if (k == kU && katakana) return kVu;
  return k;
}

int largeKana(int k) {
  if ((k <= 8 && k % 2 == 0) || k == 66 || k == 68 || k == 70) return k + 1;  // ぁ-ぉ, ゃゅょ
  if (k == kTsu - 1) return kTsu;
  if (k == kWa - 1) return kWa;
  if (k == kSmallKa) return kKa;
  if (k == kSmallKe) return kKe;
  return k;
}

int plainVSound(int k) {
  if (k == kKa + 23) return kJi;  // ぢ
  if (k == kTsu + 1) return kZu;  // づ
  if (k == kWo) return kO;
  if (k == kVu) return kBu;
  return k;
}

// The half-width katakana bytes the folds change (0xA5 ･, 0xA6 ｦ, 0xA7-0xAF small kana,
// 0xB0 ｰ).
uint16_t foldHalfWidth(uint16_t b, int32_t flags) {
  if ((flags & CF_FOLD_V_SOUNDS) && b == 0xA6) b = 0xB5;  // ｦ: ｵ
  if ((flags & CF_FOLD_SMALL_KANA) && b >= 0xA7 && b <= 0xAF) {
    static const uint8_t kLarge[] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xD4, 0xD5, 0xD6, 0xC2};
    b = kLarge[b - 0xA7];
  }
  if ((flags & CF_FOLD_DASHES) && b == 0xB0) b = kLongVowelMark;
  if ((flags & CF_FOLD_MIDDLE_DOTS) && b == 0xA5) b = 0x8145;
  return b;
}

}  // namespace

bool isDashCode(uint16_t code) {
  switch (code) {
    case kLongVowelMark:
    case 0xB0:    // ｰ
    case 0x815C:  // ―
    case 0x815D:  // ‐
    case 0x817C:  // －
    case 0x849F:  // ─
    case 0x84AA:  // ━
      return mbCodePage() == 932;
    default: return false;
  }
}

uint16_t foldJapaneseCode(uint16_t code, int32_t flags) {
  if (!(flags & kJapaneseCodeFoldBits) || mbCodePage() != 932) return code;
  if (code <= 0xFF) return foldHalfWidth(code, flags);
  if (flags & CF_FOLD_VARIANTS) code = kanjiVariantBase(code);
  if ((flags & CF_FOLD_DASHES) && isDashCode(code)) return kLongVowelMark;
  Kana kana = kanaOf(code);
  if (kana.offset == kNoOffset) return code;
  if (flags & CF_FOLD_V_SOUNDS) kana.offset = plainVSound(kana.offset);
  if (flags & CF_FOLD_SOUND_MARKS) kana.offset = withoutSoundMark(kana.offset);
  if (flags & CF_FOLD_SMALL_KANA) kana.offset = largeKana(kana.offset);
  return codeOf(kana.offset, kana.katakana);
}

bool isKanaCode(uint16_t code) { return mbCodePage() == 932 && kanaOf(code).offset != kNoOffset; }

uint16_t unvoicedKana(uint16_t code) {
  const Kana kana = kanaOf(code);
  if (mbCodePage() != 932 || kana.offset == kNoOffset) return code;
  return codeOf(withoutSoundMark(kana.offset), kana.katakana);
}

uint16_t voicedKana(uint16_t code) {
  const Kana kana = kanaOf(code);
  if (mbCodePage() != 932 || kana.offset == kNoOffset) return code;
  return codeOf(withSoundMark(kana.offset, kana.katakana), kana.katakana);
}

}  // namespace vorlex
