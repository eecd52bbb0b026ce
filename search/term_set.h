// TermSet: the prepared terms of a search behind the one interface the line loop needs,
// with one implementation per dialect (literal_terms.cpp, pattern_terms.cpp). The loop
// reads lines and counts them; a term set says which lines it can pass over and tries
// its terms on each line it is given, reporting every match to a HitReporter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/pattern_state.h"
#include "search/hit_sink.h"
#include "search/proven_matches.h"
#include "skip/needle_finder.h"
#include "text/encoded_text.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex {

// What a term set tells the line loop of one match, and what it hears back.
class HitReporter {
 public:
  enum class Answer {
    Taken,     // the match is a hit; the sink wants more
    Rejected,  // the sink's rule turned the match down: look on
    Stop,      // the match is a hit, but the sink wants nothing more
  };
  virtual ~HitReporter() = default;
  virtual Answer report(std::size_t offset, std::size_t length, int term) = 0;
  // After a Rejected answer: where the line may next hold a match the sink takes
  // (HitSink::resumeAfter), an offset, or HitSink::kNoTakenMatch.
  virtual std::size_t resumeAfterRejection() const { return 0; }
  // Whether the sink has asked to stop; the loop then tries no further term.
  virtual bool stopped() const = 0;
};

// What the needles told of a line before its terms are tried on it.
struct LineHints {
  uint64_t candidates = ~uint64_t{0};  // the terms that may match in it (bit i: term i)
  std::size_t matchesFrom = 0;         // no match begins before this offset of the line
};

class TermSet {
 public:
  virtual ~TermSet() = default;

  virtual int count() const = 0;
  // Adds the needles every match must hold to finder (term i owns bit i), spelt in the
  // encoding of text (null: CP932); false when some term gives no such guarantee, and
  // every line must then be read.
  virtual bool planSkips(NeedleFinder& finder, const EncodedText* text) const = 0;
  // The proof that finds this set's matches in the own bytes of text's lines
  // (search/proven_matches.h), or null where they cannot be told from the bytes alone
  // (the default; a set proves only one literal term, under folds that read no
  // character's neighbours). text must outlive the proof.
  virtual std::unique_ptr<ProvenMatches> proveMatches(const EncodedText& /*text*/) const {
    return nullptr;
  }
  // Whether the search must know the last line passed over that is not empty as a text
  // (the pattern dialect's state depends on it; see replayPassedLine).
  virtual bool keepsPassedLines() const { return false; }

  // Tries the terms on line, whose length bytes are its text (line[length] is a zero
  // byte): only those whose bits are in hints.candidates; a set may begin looking at
  // hints.matchesFrom (or at the character that byte belongs to). The literal sets take
  // a zero byte inside the text as a character like any other (so do the Unicode folds'
  // sets around them); the pattern dialect's set and those of the composing and context
  // folds end the text at its first zero byte. eachMatch:
  // report every match (left to right) instead of the first one that is taken.
  virtual void tryLine(const char* line, std::size_t length, const LineHints& hints, bool eachMatch,
                       HitReporter& reporter) = 0;
  // Tries the terms on a line the search passed over, for their effect on the state
  // they carry from line to line; reports nothing.
  virtual void replayPassedLine(const char* /*line*/, bool /*eachMatch*/) {}
};

// The literal dialect's set: each term prepared once for the normalization of
// compareFlags. The set keeps pointers into terms, which must outlive it.
std::unique_ptr<TermSet> makeLiteralTerms(const TermList& terms, int32_t compareFlags);
// The pattern dialect's set, working on state (the caller's, carried from search to
// search); wholeCarried: carried runs are one character each (match/text_matcher.h).
// terms and state must outlive the set.
std::unique_ptr<TermSet> makePatternTerms(const TermList& terms, int32_t compareFlags,
                                          PatternState& state, bool wholeCarried);
// Either dialect's set under the composing width fold (CF_COMPOSING_WIDTH in
// compareFlags, code page 932): the terms are folded once here (text/width_fold.h,
// match/pattern_fold.h) and kept by the set, so terms need not outlive it; each line
// tried is folded into a buffer of the set's own and its matches are reported in the
// line's own bytes, never inside a composed pair. state (the pattern dialect's) must
// outlive the set.
std::unique_ptr<TermSet> makeComposingTerms(const TermList& terms, int32_t compareFlags,
                                            bool patternDialect, PatternState& state,
                                            bool wholeCarried);

// The literal dialect's set for any number of terms, which it keeps (the listed set
// takes at most TermList::kSlots, none holding a zero byte): searched for together in
// one pass over each line; a term's zero bytes are characters like any other. Its
// Lines hit is the first match to end that the sink takes.
std::unique_ptr<TermSet> makeManyLiteralTerms(std::vector<std::string> terms, int32_t compareFlags);
// The same under the composing width fold (the terms are folded here).
std::unique_ptr<TermSet> makeComposingManyTerms(std::vector<std::string> terms,
                                                int32_t compareFlags);
// A term as the composing width fold writes it (text/width_fold.h).
std::string foldedTerm(const char* term);

// Either dialect's set under the context folds (text/context_fold.h: iteration marks,
// v-sound pairs, hyphens; contextFoldApplies(compareFlags)), kept like the composing
// set's: the terms are folded once here, each line tried is folded into a buffer of the
// set's own, and matches are reported in the line's own bytes. Under the composing fold
// too, the composing set holds this one and hands it the width-folded terms and lines.
std::unique_ptr<TermSet> makeContextTerms(const TermList& terms, int32_t compareFlags,
                                          bool patternDialect, PatternState& state,
                                          bool wholeCarried);
// The many-term literal set under the context folds (the terms are folded here).
std::unique_ptr<TermSet> makeContextManyTerms(std::vector<std::string> terms, int32_t compareFlags);

// Either dialect's set under the Unicode folds (text/unicode_fold.h: the characters a
// line carries because code page 932 lacks them, and kana composed with a combining
// sound mark; unicodeFoldApplies(compareFlags)), kept like the context set's: the terms
// are folded once here, each line tried that carries a run is folded into a buffer of
// the set's own, and matches are reported in the line's own bytes. The set holds the one
// the other folds of compareFlags make (composing, context or the dialect's own) and
// hands it the folded terms and lines.
std::unique_ptr<TermSet> makeUnicodeTerms(const TermList& terms, int32_t compareFlags,
                                          bool patternDialect, PatternState& state,
                                          bool wholeCarried);
// The many-term literal set under the Unicode folds (the terms are folded here).
std::unique_ptr<TermSet> makeUnicodeManyTerms(std::vector<std::string> terms, int32_t compareFlags);

}  // namespace vorlex
