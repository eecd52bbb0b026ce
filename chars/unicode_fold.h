// The folds of the characters code page 932 lacks, which a search of Unicode text carries
// as runs (chars/carried_run.h), and the composition of a kana with a combining sound
// mark. The table (chars/unicode_fold_table.inc) is written by
// chars/generate/unicode_folds.py from Debian's unicode-data; its comment says what each
// part holds:
//
//   case (-i)             é = É, ǅ = ǆ = Ǆ, ς = σ = Σ, ı = i: two letters are one when
//                         their uppercase forms are (İ, ẞ and the Kelvin sign stay apart)
//   compositions          カ + U+3099 = ガ, ハ + U+309A = パ, ｶ + U+3099 = ガ, う + U+3099 = ゔ
//   CF_FOLD_SOUND_MARKS   ゔ = う, ヷ = ワ (those with a mark that code page 932 lacks)
//   CF_FOLD_SMALL_KANA    ゕ = か, ゖ = け, ㇰ = ク (the small kana it lacks)
//   CF_TOKATA, CF_TOHIRA  ゔ = ヴ, ゕ = ヵ, ゖ = ヶ
//   CF_FOLD_DASHES        ‑ U+2011, ‒ U+2012, – U+2013 = ‐ U+2010
//   CF_FOLD_MIDDLE_DOTS   · U+00B7, • U+2022, ‧ U+2027 = ・
//
// A fold gives a code page 932 code wherever the character it reads as is one, so that
// the per-code table (chars/normalize.h) then folds it with the characters code page 932
// has. Pure functions of their arguments: any thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// A character as the folds take and give it: a code page 932 code with kCp932Char set,
// or a code point (one that code page 932 lacks).
constexpr uint32_t kCp932Char = 0x80000000;
constexpr uint32_t cp932Char(uint16_t code) { return kCp932Char | code; }
constexpr bool isCp932Char(uint32_t c) { return (c & kCp932Char) != 0; }

constexpr uint32_t kCombiningVoicedMark = 0x3099;
constexpr uint32_t kCombiningSemiVoicedMark = 0x309A;

// The search bits whose folds reach the characters code page 932 lacks.
int32_t carriedFoldBits();

// What the character codePoint (one that code page 932 lacks) reads as under flags (a
// search's CompareFlags and Japanese fold bits; CF_TOLOWER or CF_TOUPPER for case):
// codePoint itself when no fold of flags changes it.
uint32_t foldCarried(uint32_t codePoint, int32_t flags);

// The character that base (as above) followed by mark (U+3099 or U+309A) composes to,
// or 0 when the two do not compose.
uint32_t composeWithMark(uint32_t base, uint32_t mark);

struct CarriedFold {
  uint32_t codePoint;
  uint32_t target;
};
struct Composition {
  uint32_t base;
  uint32_t mark;
  uint32_t composed;
};
// The tables, ascending, for tests and for the needle spellings (skip/preimage_index.h).
const CarriedFold* carriedFoldTable(int32_t bit, std::size_t* count);  // bit: see carriedFoldBits
const Composition* compositionTable(std::size_t* count);

}  // namespace vorlex
