// LineSearcher: the loop at the centre of every file search. It reads an input one line
// at a time into the line buffer, tries the terms in list order, and writes each hit to
// an output stream: the result buffer, or a file.
#pragma once

#include <cstdint>

#include "match/text_matcher.h"
#include "search/in_stream.h"
#include "text/byte_stream.h"
#include "text/termlist.h"

namespace vorlex {

class LineSearcher {
 public:
  LineSearcher();

  // Literal dialect into out; the number of matching lines.
  int32_t searchLiteral(InStream& in, OutStream& out, const TermList& terms);
  // Pattern dialect into out (whole lines or cut-out matches, by LogicalLineMode).
  void searchPattern(InStream& in, OutStream& out, const TermList& terms);
  // Searches into the result buffer; its address, or null when the input is not usable
  // or the words are empty.
  const char* collectLiteral(InStream& in, const char* words);
  const char* collectPattern(InStream& in, const char* words);

  int32_t lineCount() const { return lines_; }
  TextMatcher& matcher() { return matcher_; }

 private:
  int32_t lines_ = 0;
  TextMatcher matcher_;
};

}  // namespace vorlex
