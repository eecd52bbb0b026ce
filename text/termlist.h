// TermList: the table of up to 60 terms that a search-words text, or a pattern, is split
// into in place. The first empty slot ends the list.
#pragma once

namespace vorlex {

constexpr unsigned char SeparatorMark = 0x1A;

struct TermList {
  static constexpr int kSlots = 60;
  char* slots[kSlots] = {};

  TermList& clear();
  // Splits text at CR and LF into trimmed terms; returns the number of slots written.
  int splitLines(char* text);
  // Splits a pattern at its '&' separators; returns the number of slots written.
  int splitParts(char* text);
};

// Removes trailing TrimSet characters and one trailing double quote, and rewrites the
// term in place in its normalized form.
char* trimTerm(char* term);

// Overwrites each separator outside bracket classes and escapes with SeparatorMark.
void markSeparators(char* text, unsigned char separator);

}  // namespace vorlex
