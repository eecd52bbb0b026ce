// NeedlePlan: turns what a term's match must look like - a row of normalized codes that
// consecutive text characters must normalize to - into needles: the byte strings of which
// every match contains one, in CP932 or, given an EncodedText, in that text's encoding
// (every byte form of every character that decodes to a code of the group). It picks the stretch of
// the row that gives the longest needles while few enough of them spell every way the text can
// write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skip/needle_finder.h"
#include "skip/preimage_index.h"
#include "text/encoded_text.h"

namespace vorlex {

class NeedlePlan {
 public:
  static constexpr std::size_t kMaxNeedlesPerTerm = 64;
  static constexpr std::size_t kMaxWindow = 16;  // characters

  // The spellings come from index (the one of the normalization the terms were made
  // under), written in the encoding of text (null: CP932); the needles go to finder.
  // index, finder and text outlive the plan.
  NeedlePlan(const PreimageIndex& index, NeedleFinder& finder, const EncodedText* text = nullptr)
      : index_(index), finder_(finder), text_(text) {}

  // Adds the needles of one term (owned by the bits of owners) whose match shows,
  // character by character, text that normalizes to codes[0..n). A row with a code that
  // no text character normalizes to cannot match at all and adds nothing. False when the
  // row is empty or every stretch of it would need too many needles (or holds a code whose
  // forms the encoding cannot tell).
  bool addTerm(const uint16_t* codes, std::size_t n, uint64_t owners);
  // The most bytes a match of a term added so far may show before the needle it holds
  // (NeedleFinder::kUnknownLead when some term's characters before it are not all known).
  std::size_t lead() const { return lead_; }

  // Every byte form of each code of the row, as addTerm spells them: groups[k] holds
  // the sorted forms of codes[k] (empty: no text shows it). A match of the row is then
  // one form of each code, one after the other. False when the row is empty or the
  // forms of some code are not all known.
  using Group = std::vector<std::string>;
  bool spellEvery(const uint16_t* codes, std::size_t n, std::vector<Group>& groups) const;

 private:
  // The forms of codes[k] (codes[k - 1] is the code before it); false when not all known.
  bool spellCode(const uint16_t* codes, std::size_t k, Group& group) const;
  // The byte forms of the spellings of one code (those of codesFor) into group, sorted
  // and unique; false when the encoding cannot tell them all.
  bool spellGroup(const std::vector<uint16_t>& spellings, Group& group) const;
  // Adds to group the byte forms of what the Unicode folds make a character normalizing
  // to code of (index_'s carriedFor, and decomposedFor of those and of spellings), then
  // sorts it and makes it unique; false when the encoding cannot tell them all.
  bool spellCarried(uint16_t code, const std::vector<uint16_t>& spellings, Group& group) const;
  // Appends the byte forms of c (a code page 932 code with kCp932Char, or a code point:
  // its carried run in CP932 text) to forms; false when the encoding cannot tell them.
  bool formsOf(uint32_t c, std::vector<std::string>& forms) const;
  void spell(const std::vector<Group>& groups, std::size_t k, std::string& prefix, uint64_t owners);

  const PreimageIndex& index_;
  NeedleFinder& finder_;
  const EncodedText* text_;
  std::size_t lead_ = 0;
};

}  // namespace vorlex
