// LiteralTerm: a term of the literal dialect prepared once for one normalization table,
// so that trying it at a position of a text needs no sequence and no allocation.
//
// Trying a term at a position compares the normalized raw first characters, then the
// text's characters with the term's compared copy: the term's characters as its
// sequence holds them (as many as _mbslen counts, so a lead byte before a non-trail
// byte, which decodes as two characters, cuts the sequence short), written out
// normalized and decoded again from those bytes (neighbouring bytes may pair up anew),
// each normalized once more. The prepared form keeps that copy's codes. When the copy
// came out shorter than the term's sequence, only a run of text that ends the text can
// match it, because the text's run is taken as long as the term's sequence.
//
// Short terms are tried position by position; a long one (a direct caller may pass
// thousands of characters) is found in one pass over the text's normalized codes, so
// the time stays linear in the text whatever the term.
#pragma once

#include <cstdint>
#include <vector>

#include "chars/normalize.h"
#include "match/match_span.h"

namespace vorlex {

class LiteralTerm {
 public:
  // term may be null: such a term matches nowhere.
  LiteralTerm(const char* term, const Normalizer& n);

  // 1 + byte offset of the first match of the term in the NUL-terminated text, or 0;
  // sets span as TextMatcher::findLiteral does (on no match, begin is the last
  // character tried and end the start of the text).
  int32_t find(const char* text, MatchSpan& span) const;
  // Whether the term matches at exactly p; on a match, *matchedLength is the length of
  // the matched text in the text's bytes.
  bool matchesAt(const char* p, int* matchedLength) const;

  // The codes the text's characters must have, after normalization, to match.
  const uint16_t* target() const { return overflow_.empty() ? inline_ : overflow_.data(); }
  int targetLength() const { return targetLength_; }

 private:
  static constexpr int kInlineCodes = 128;
  static constexpr int kNeedleBytes = 16;

  bool matchesFrom(const unsigned char* p, int firstWidth, int* matchedLength) const;
  const unsigned char* scanByChar(const unsigned char* text, int* matchedLength,
                                  const unsigned char** lastTried) const;
  const unsigned char* scanByByte(const unsigned char* text, int* matchedLength,
                                  const unsigned char** lastTried) const;
  const unsigned char* scanLong(const unsigned char* text, int* matchedLength,
                                const unsigned char** lastTried) const;

  const Normalizer* normalizer_;
  bool present_ = false;  // the term is not null
  // Under a normalization that changes nothing, the bytes every match begins with (the
  // first characters of the compared copy); none when find goes character by character.
  unsigned char needle_[kNeedleBytes] = {};
  int needleLength_ = 0;
  uint16_t firstCode_ = 0xFFFF;
  bool firstCharDecides_ = true;
  bool mustEndText_ = false;
  int targetLength_ = 0;
  uint16_t inline_[kInlineCodes] = {};
  std::vector<uint16_t> overflow_;  // the codes of a copy too long for inline_
  // For a long copy: for each prefix of it, the length of its longest proper prefix
  // that is also its suffix, so that a pass over the text never steps back.
  std::vector<int> fallback_;
};

}  // namespace vorlex
