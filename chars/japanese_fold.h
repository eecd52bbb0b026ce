// The Japanese folds of one character code: the steps of the per-code table that equate
// characters a Japanese reader takes for one (chars/normalize.h runs them before its
// width, case, kana and symbol steps). Each is a bit of its own beside the CompareFlags
// bits, which the vorlex32 exports never hand to a search:
//
//   CF_FOLD_SOUND_MARKS  a kana with a sound mark is the kana without it: ガ = カ,
//                        バ = パ = ハ, ヴ = ウ (hiragana likewise).
//   CF_FOLD_SMALL_KANA   a small kana is the large one: ァ = ア, っ = つ, ヵ = カ, ヶ = ケ,
//                        ｧ = ｱ, ｯ = ﾂ.
//   CF_FOLD_DASHES       the long vowel mark and the dashes and lines typed for it are
//                        one: ー ｰ ― ─ ━ － ‐ all read as ー. Between two Latin letters
//                        or digits a dash is a hyphen instead, which a search tells
//                        from its neighbours (text/context_fold.h), not here.
//   CF_FOLD_MIDDLE_DOTS  ・ = ･.
//   CF_FOLD_V_SOUNDS     ヴ = ブ, ヂ = ジ, ヅ = ズ, ヲ = オ (and ぢ づ を); the v-sound
//                        followed by its small vowel (ヴァ = バ) is two characters and
//                        is folded by text/context_fold.h.
//   CF_FOLD_VARIANTS     a kanji variant is the kanji it varies (髙 = 高, 國 = 国,
//                        﨑 = 崎), by the table chars/kanji_variants.h describes.
//
// Under another code page than 932 nothing here changes a code. All of it is a pure
// function of its arguments (and of the code page fixed at load): any thread may call it.
#pragma once

#include <cstdint>

namespace vorlex {

enum JapaneseFoldBits : int32_t {
  CF_FOLD_SOUND_MARKS = 0x200,
  CF_FOLD_SMALL_KANA = 0x400,
  CF_FOLD_DASHES = 0x800,
  CF_FOLD_MIDDLE_DOTS = 0x1000,
  CF_FOLD_V_SOUNDS = 0x2000,
  CF_FOLD_VARIANTS = 0x4000,
  // Not a per-code step: 々 ゝ ゞ ヽ ヾ stand for the character before them
  // (text/context_fold.h).
  CF_FOLD_ITERATION_MARKS = 0x8000,
};

// The bits the per-code table runs here.
constexpr int32_t kJapaneseCodeFoldBits = CF_FOLD_SOUND_MARKS | CF_FOLD_SMALL_KANA |
                                          CF_FOLD_DASHES | CF_FOLD_MIDDLE_DOTS | CF_FOLD_V_SOUNDS |
                                          CF_FOLD_VARIANTS;
// Every Japanese fold bit.
constexpr int32_t kJapaneseFoldBits = kJapaneseCodeFoldBits | CF_FOLD_ITERATION_MARKS;

// The everyday set a Japanese reader expects at once (the command's -J): case
// (CF_TOLOWER 0x08), the composing width fold (0x100), kana (CF_TOKATA 0x02), full-width
// digits and symbols (CF_SYMBOLS 0x40), dashes, middle dots, iteration marks and kanji
// variants. Sound marks, small kana and v-sounds stay out: they join words that differ.
constexpr int32_t kEverydayJapaneseFolds = 0x08 | 0x100 | 0x02 | 0x40 | CF_FOLD_DASHES |
                                           CF_FOLD_MIDDLE_DOTS | CF_FOLD_ITERATION_MARKS |
                                           CF_FOLD_VARIANTS;

// The folded form of code (a single byte or a double-byte code) under the bits of flags
// in kJapaneseCodeFoldBits, in this order: variants, v-sounds, sound marks, small kana,
// dashes, middle dots.
uint16_t foldJapaneseCode(uint16_t code, int32_t flags);

// The code of the long vowel mark ー, and whether code is one of the characters
// CF_FOLD_DASHES reads as it.
constexpr uint16_t kLongVowelMark = 0x815B;
bool isDashCode(uint16_t code);

// The kana of the row a kana belongs to, as the iteration marks need them: the form
// without a sound mark, and the voiced form (or the code itself when it has none).
// Codes other than kana come back unchanged.
uint16_t unvoicedKana(uint16_t code);
uint16_t voicedKana(uint16_t code);
bool isKanaCode(uint16_t code);  // hiragana or full-width katakana

}  // namespace vorlex
