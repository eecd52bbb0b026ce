// LineSearcher: the loop at the centre of every file search. It reads an input one line
// at a time into the line buffer, tries the terms in list order, and writes each hit to
// an output stream: the result buffer, or a file.
//
// The plain line-by-line loop is the core. On top of it, a search
// normally passes over the lines that none of its terms can match without reading them
// one by one (see LineSkipper); the lines written, their numbers and the counts are the
// same either way.
#pragma once

#include <cstdint>

#include "match/text_matcher.h"
#include "search/in_stream.h"
#include "text/byte_stream.h"
#include "text/termlist.h"

namespace vorlex {

class LineSearcher {
 public:
  enum class Scan {
    PassOver,    // jump over the lines that cannot match
    LineByLine,  // read and try every line
  };

  explicit LineSearcher(Scan scan = Scan::PassOver);

  // Literal dialect into out; the number of matching lines.
  int32_t searchLiteral(InStream& in, OutStream& out, const TermList& terms);
  // Pattern dialect into out (whole lines or cut-out matches, by LogicalLineMode).
  void searchPattern(InStream& in, OutStream& out, const TermList& terms);
  // Searches into the result buffer; its address, or null when the input is not usable
  // or the words are empty.
  const char* collectLiteral(InStream& in, const char* words);
  const char* collectPattern(InStream& in, const char* words);

  // The steps of the loop, on the current line in the line buffer.
  void readLine(InStream& in);
  void writeLinePrefix(OutStream& out);
  OutStream& endLine(OutStream& out);
  void writeHit(OutStream& out);
  void tryPatternTerm(OutStream& out, const char* term);

  int32_t lineCount() const { return lines_; }
  // The lines on which the last pattern search had at least one hit.
  int32_t patternHitLines() const { return patternHitLines_; }

 private:
  enum class Dialect { Literal, Pattern };
  const char* collect(InStream& in, const char* words, Dialect dialect);
  void writeLine(OutStream& out);
  void tryPatternTerms(OutStream& out, const TermList& terms);

  Scan scan_;
  int32_t lines_ = 0;
  int32_t patternHitLines_ = 0;
  bool hitOnLine_ = false;
  TextMatcher matcher_;
};

}  // namespace vorlex
