// The comparison form of character codes under a CompareFlags value. Every comparison
// normalizes both sides, so the form is kept as one 65536-entry table per flags value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chars/japanese_fold.h"

namespace vorlex {

enum CompareFlagBits : int32_t {
  CF_TOHIRA = 0x01,
  CF_TOKATA = 0x02,
  CF_TOUPPER = 0x04,
  CF_TOLOWER = 0x08,
  CF_TOWIDE = 0x10,
  CF_TONARROW = 0x20,
  CF_SYMBOLS = 0x40,
  // The composing width fold of a search (text/width_fold.h): not a step of the per-code
  // table but a rewrite of term and text into full-width forms before it, where a
  // half-width katakana and its sound mark are one character. CF_TOWIDE and CF_TONARROW
  // give way to it (perCodeFlags). Only searches read it; the vorlex32 mode word's 0x100
  // is the search dialog's dialect bit, which the exports never hand to a search.
  CF_COMPOSING_WIDTH = 0x100,
  // Search-only as well: the characters a search carries as runs because code page 932
  // lacks them take the folds of the other bits too (chars/unicode_fold.h, text/unicode_fold.h),
  // and under CF_COMPOSING_WIDTH a kana and a combining sound mark after it compose. The
  // searcher sets it for the searches that read a carried run as one character.
  CF_CARRIED_FOLDS = 0x10000,
};

static_assert(kEverydayJapaneseFolds ==
                  (CF_TOLOWER | CF_COMPOSING_WIDTH | CF_TOKATA | CF_SYMBOLS | CF_FOLD_DASHES |
                   CF_FOLD_MIDDLE_DOTS | CF_FOLD_ITERATION_MARKS | CF_FOLD_VARIANTS),
              "-J is case, composing width, kana, symbols and the everyday Japanese folds");

// The CompareFlags bits of the per-code tables (all that the vorlex32 exports know).
constexpr int32_t kPerCodeFlagBits = 0x7F;
// The bits the per-code tables are built for: those and the Japanese per-code folds
// (chars/japanese_fold.h); the others do nothing there.
constexpr int32_t kTableFlagBits = kPerCodeFlagBits | kJapaneseCodeFoldBits;

// The number of distinct tables, and the slot of the table of flags among them.
constexpr std::size_t kTableSlots = std::size_t{1} << 13;
constexpr std::size_t tableSlot(int32_t flags) {
  static_assert(kJapaneseCodeFoldBits == 0x7E00, "the slot packs the Japanese bits after 0x7F");
  return static_cast<std::size_t>((flags & kPerCodeFlagBits) |
                                  ((flags & kJapaneseCodeFoldBits) >> 2));
}

// The flags of the per-code table a search compares with: under CF_COMPOSING_WIDTH its
// flags without CF_TOWIDE and CF_TONARROW (and so with the case step, which CF_TOWIDE
// would skip), otherwise its flags as they are.
constexpr int32_t perCodeFlags(int32_t searchFlags) {
  return (searchFlags & CF_COMPOSING_WIDTH)
             ? searchFlags & kTableFlagBits & ~(CF_TOWIDE | CF_TONARROW)
             : searchFlags;
}

// The normalized form of one code: the Japanese folds, then width, case, kana and
// symbols, in that order.
uint16_t normalizeCode(uint16_t code, int32_t flags);

class Normalizer {
 public:
  // The table for flags, built on first use and kept until the library is unloaded (or
  // the process ends); any thread may ask for any table at any time.
  static const Normalizer& forFlags(int32_t flags);

  uint16_t operator()(uint16_t code) const { return table_[code]; }
  // True when no code changes (CompareFlags without an effective bit).
  bool isIdentity() const { return identity_; }
  // True when code normalizes to itself and no other code normalizes to it: text matches
  // it only where it holds code itself.
  bool onlyItself(uint16_t code) const { return (onlyItself_[code >> 6] >> (code & 63)) & 1; }

 private:
  struct Identity {};
  explicit Normalizer(int32_t flags);
  // The table of flags without an effective bit, made by the compiler: every code is
  // itself and only itself.
  constexpr explicit Normalizer(Identity) : table_(), onlyItself_(), identity_(true) {
    for (unsigned c = 0; c < 65536; ++c) table_[c] = static_cast<uint16_t>(c);
    for (uint64_t& word : onlyItself_) word = ~uint64_t{0};
  }
  uint16_t table_[65536];
  uint64_t onlyItself_[65536 / 64] = {};
  bool identity_ = true;
};

}  // namespace vorlex
