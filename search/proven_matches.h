// ProvenMatches: the matches of one literal term found in a line's own bytes, with no
// decoding and no fold. Every way the encoding can write a text that folds to the term
// is one of its needles (a byte form of each code of the term, one after the other), so
// a line that holds none of them holds no match, and a needle found in the line is a
// match with the needle's own span - as long as nothing around it changes how its
// characters fold. That is settled twice: once for the term (no form of a code begins
// with a character that joins the one before it, such as a sound mark, so the needle
// reads the same wherever its forms meet), and at each needle found (the character after
// it joins nothing either, the encoding finds every character where its first byte
// stands, and no zero byte ends the line's text early). Whatever that cannot settle is
// left to the line loop, which decodes the line and tries the term the slow way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/line_sink.h"
#include "skip/needle_finder.h"
#include "text/encoded_text.h"

namespace vorlex {

class ProvenMatches {
 public:
  // The most needles a proof holds (one owner bit each).
  static constexpr std::size_t kMaxNeedles = 64;

  // The proof of a term whose codes the encoding of text writes as groups (the forms of
  // each code, NeedlePlan::spellEvery), or null when the term cannot be proven from the
  // bytes (too many needles, a form that begins with a joining character, an encoding
  // that does not find characters where their first bytes stand). text must outlive it.
  static std::unique_ptr<ProvenMatches> make(const std::vector<std::vector<std::string>>& groups,
                                             const EncodedText& text);

  enum class Verdict {
    None,    // the line holds no match
    Found,   // spans holds its matches (the first one, unless every match was asked for)
    Unsure,  // the proof cannot tell: the line must be tried the slow way
  };
  // Looks for the term in the line [line, line + n) (its own bytes, without the line
  // feed). spans is emptied and receives the matches, left to right, each an offset and
  // a length in those bytes (term 0); eachMatch: all of them, one after the other with
  // none overlapping, else the leftmost one.
  // from: the line holds no needle that begins before it; fromOwners (when not 0): the
  // owners of the needles that begin at from, as needles().find gave them.
  Verdict find(const char* line, std::size_t n, bool eachMatch, std::vector<Span>& spans,
               std::size_t from = 0, uint64_t fromOwners = 0) const;

  // The needles: every match is one of them, so a line that holds none holds no match
  // (a search may pass over lines with them).
  const NeedleFinder& needles() const { return finder_; }
  // Lets a sample of the text choose how the needles are looked for (NeedleFinder::tune).
  void tune(const char* sample, std::size_t n) { finder_.tune(sample, n); }

 private:
  explicit ProvenMatches(const EncodedText& text) : text_(text) {}

  const EncodedText& text_;
  NeedleFinder finder_;  // needle i owns bit i
  std::vector<uint32_t> lengths_;
};

}  // namespace vorlex
