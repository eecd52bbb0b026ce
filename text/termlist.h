// TermList: the table of up to 60 terms that a search-words text, or a pattern, is split
// into in place. The first empty slot ends the list.
#pragma once

#include <memory>
#include <vector>

namespace vorlex {

class Normalizer;

constexpr unsigned char SeparatorMark = 0x1A;

struct TermList {
  static constexpr int kSlots = 60;
  char* slots[kSlots] = {};
  // Where the splitting tokenizer stands in the split text (null before a split and
  // after its last term).
  char* tokenizer = nullptr;

  // Empties all slots and lets go of the terms kept outside the split text.
  TermList& clear();
  // Splits text at CR and LF into trimmed terms; returns the number of slots written.
  // A term whose normalized form is longer than the term itself (widening turns
  // single-byte characters into double-byte ones) is kept whole in storage of the
  // table's own, which lives as long as the table or a copy of it.
  int splitLines(char* text, const Normalizer& n);
  // Splits a pattern at its '&' separators; returns the number of slots written.
  int splitParts(char* text);

 private:
  char* trimKeepingAll(char* term, const Normalizer& n);

  std::vector<std::shared_ptr<char[]>> widened_;
};

// Removes trailing TrimSet characters and one trailing double quote, and rewrites the
// term in place in its normalized form, cut at the term's own length. (Only tests call
// it: a TermList keeps a term whose normalized form is longer whole instead.)
char* trimTerm(char* term, const Normalizer& n);

// Overwrites each separator outside bracket classes and escapes with SeparatorMark.
void markSeparators(char* text, unsigned char separator);

}  // namespace vorlex
