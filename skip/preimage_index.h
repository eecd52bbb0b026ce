// PreimageIndex: for a normalization table, the raw character codes that text can hold
// (single bytes and legal double-byte pairs) grouped by the code they normalize to. A
// text character compares equal to a normalized code exactly when it is in its group.
// Under the composing width fold the groups hold spellings instead: every way the text
// can write a character that folds and normalizes to the code - a byte, a double-byte
// code, or a half-width katakana and its sound mark (written as one code, kana byte
// high: 0xB6DE for ｶﾞ).
// Under the context folds (text/context_fold.h) the groups of ー and '-' hold every
// spelling of either; the iteration marks that may spell a code after a given one come
// from appendRepeatSpellings; and the codes that ヴ and a small vowel may spell (バ ビ ブ ベ ボ, as
// normalized) are marked as having spellings that no code gives.
// Under the Unicode folds (text/unicode_fold.h) the characters code page 932 lacks that
// fold to a code page 932 character (ς to σ, – to ‐, a lone U+3099 to ゛) are listed
// as code points beside the group of the code they reach (carriedFor); the kana and
// combining sound marks that compose to a spelling are listed by it (decomposedFor);
// the codes of carried runs, which the text may carry in another form than the term,
// are marked as having spellings no code gives.
// Building one walks all 65536 codes, so each is built on first use and kept until the
// library is unloaded, one per effective flags value like the tables it indexes.
#pragma once

#include <cstdint>
#include <vector>

#include "chars/normalize.h"
#include "chars/unicode_fold.h"

namespace vorlex {

class PreimageIndex {
 public:
  // The index of Normalizer::forFlags(flags), built on first use and kept until the
  // library is unloaded; any thread may ask for any index at any time.
  static const PreimageIndex& forFlags(int32_t flags);
  // The index that a search under searchFlags compares with: forFlags of its per-code
  // flags, or, when the composing width fold applies, the spellings of the folded text.
  static const PreimageIndex& forSearch(int32_t searchFlags);

  // The raw codes (spellings) whose normalized form is code, in ascending order.
  void codesFor(uint16_t code, std::vector<uint16_t>& out) const;
  // Appends the iteration marks that text may spell code with when the character before
  // normalizes to previous (NoChar: not known): 々 for a kanji after the same kanji, ゝ ゞ
  // ヽ ヾ for a kana after a kana. Nothing without CF_FOLD_ITERATION_MARKS.
  void appendRepeatSpellings(uint16_t previous, uint16_t code, std::vector<uint16_t>& out) const;
  // Appends the code points (characters code page 932 lacks) whose carried runs the
  // text may spell code with under the Unicode folds, ascending.
  void carriedFor(uint16_t code, std::vector<uint32_t>& out) const;
  // Replaces out with the kana and combining sound marks that compose to composed (a
  // code page 932 code with kCp932Char, or a code point; chars/unicode_fold.h) under the
  // Unicode folds of the composing width fold; none otherwise.
  void decomposedFor(uint32_t composed, std::vector<Composition>& out) const;
  // False when text may also spell code in a way codesFor does not list (a needle must
  // then not hold it).
  bool spellable(uint16_t code) const { return unspellable_.empty() || !unspellable_[code]; }
  // Whether the search rewrites each line it tries before comparing (the composing width
  // fold, the context folds), so that a line tried costs more than its comparison.
  bool rewritesLines() const { return rewritesLines_; }
  // Whether a character's match depends on it alone: no fold of the composing width, the
  // context or Unicode reads the characters around it.
  bool perCharacter() const { return perCharacter_; }

 private:
  PreimageIndex(const Normalizer& normalizer, bool composing, int32_t contextFlags,
                int32_t unicodeFlags);
  // The index of flags' table, of the folded text's spellings or not, under the context
  // folds of flags or not, under the Unicode folds of flags or not.
  static const PreimageIndex& kept(int32_t flags, bool composing, bool inContext, bool unicode);
  void addCarried(const Normalizer& normalizer, bool composing, int32_t flags);

  bool identity_;
  bool rewritesLines_;
  bool perCharacter_;
  std::vector<uint8_t> unspellable_;  // empty, or one entry per code
  std::vector<uint8_t> repeats_;      // empty, or the kinds of mark each code may follow
  std::vector<uint32_t> groupStart_;  // 65537 offsets into codes_
  std::vector<uint16_t> codes_;
  std::vector<uint64_t> carried_;        // (code << 32 | code point), sorted
  std::vector<Composition> decomposed_;  // ascending by what they compose to
};

}  // namespace vorlex
