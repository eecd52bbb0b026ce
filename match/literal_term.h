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
// A long term (a direct caller may pass thousands of characters) is found in one pass
// over the text's normalized codes, which never steps back. A short one is first tried
// position by position, or at the occurrences of its first bytes, which is fastest on
// real text; but once trying it has cost about a unit of work per byte of the text (a
// text made of near-matches), the rest of the text is searched in that one pass too. So
// the time stays linear in the text whatever the term.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chars/normalize.h"
#include "match/match_span.h"

namespace vorlex {

class LiteralTerm {
 public:
  // term may be null: such a term matches nowhere. The term ends at its first zero byte.
  LiteralTerm(const char* term, const Normalizer& n);
  // A term of length bytes, in which a zero byte is a character like any other
  // (term[length] must be readable and zero, as after a std::string's bytes).
  LiteralTerm(const char* term, std::size_t length, const Normalizer& n);

  // 1 + byte offset of the first match of the term in the NUL-terminated text, or 0;
  // sets span as TextMatcher::findLiteral does (on no match, begin is the last
  // character tried and end the start of the text).
  int32_t find(const char* text, MatchSpan& span) const;
  // The same for a text of length bytes, in which a zero byte is a character like any
  // other (text[length] must be readable and zero), as a line search has it.
  int32_t find(const char* text, std::size_t length, MatchSpan& span) const;
  // The same search with a bound on its work, for a caller that has a faster way to go
  // on: *budget the units of work allowed (about one per byte passed and per character
  // a near-match may compare), lowered by the work done. On Found and Absent, span is
  // set as find sets it; on OverBudget it is unspecified.
  enum class Tried { Found, Absent, OverBudget };
  Tried findWithin(const char* text, std::size_t length, long* budget, MatchSpan& span) const;
  // Whether the term matches at exactly p, in a text that ends at its first zero byte;
  // on a match, *matchedLength is the length of the matched text in the text's bytes.
  bool matchesAt(const char* p, int* matchedLength) const;

  // The codes the text's characters must have, after normalization, to match.
  const uint16_t* target() const { return overflow_.empty() ? inline_ : overflow_.data(); }
  int targetLength() const { return targetLength_; }
  // Whether some text can match: a present term whose compared copy is not empty and
  // begins with the code of its first character.
  bool canMatch() const { return present_ && targetLength_ > 0 && target()[0] == firstCode_; }
  // Whether only a run of text that ends the text can match.
  bool mustEndText() const { return mustEndText_; }
  const Normalizer& normalizer() const { return *normalizer_; }

  // The work find may do before it goes over to the one pass (and LiteralSet's terms
  // together before their joint pass): this many units per byte of the text (passed so
  // far, when it goes character by character), and kSpareWork more.
  static constexpr long kWorkPerByte = 1;
  static constexpr long kSpareWork = 256;

 private:
  static constexpr int kInlineCodes = 128;
  static constexpr int kNeedleBytes = 16;

  // Where a scan stopped: at a match (hit, length), at the end of the text (hit null,
  // lastTried the last character's start), or out of budget (hit null, resume a
  // character start before which no match begins).
  struct Scan {
    const unsigned char* hit = nullptr;
    int length = 0;
    const unsigned char* lastTried = nullptr;
    const unsigned char* resume = nullptr;
  };

  // The scans read the text up to end (its length bytes).
  bool matchesFrom(const unsigned char* p, const unsigned char* end, int firstWidth,
                   int* matchedLength) const;
  Scan scanByChar(const unsigned char* text, const unsigned char* end, long* budget,
                  long perByte) const;
  Scan scanByByte(const unsigned char* text, const unsigned char* end, long* budget) const;
  Scan scanOnePass(const unsigned char* from, const unsigned char* end, const int* fallback) const;
  Scan scan(const unsigned char* text, std::size_t length, long* budget) const;
  int32_t search(const char* text, const char* end, MatchSpan& span) const;
  static int32_t report(const unsigned char* text, const Scan& s, MatchSpan& span);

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
  // that is also its suffix, so that a pass over the text never steps back. (A short
  // copy's table is made on the stack when a search needs it.)
  std::vector<int> fallback_;
};

}  // namespace vorlex
