// The search exports: xIncMult (a file's hit lines as text), FileLinexIncMult (a file's
// hit lines appended to another file) and LinexIncMult (several terms against one line).
#include "platform/append_file.h"
#include "platform/platform.h"
#include "search/line_searcher.h"
#include "search/own_output.h"
#include "text/append_out_stream.h"
#include "vorlex32.h"

using namespace vorlex;

char* VORLEX_CALL xIncMult(const char* fileName, const char* words) {
  try {
    LineSearcher searcher;
    InStream in(platform::openForReading(fileName));
    const char* result = searcher.collectLiteral(in, words);
    in.close();
    return const_cast<char*>(result);
  } catch (...) {
    return nullptr;
  }
}

// Gives findLiteral's result for the first term in list order that matches, not for the leftmost
// match: with the words "c" then "a", the line "abc" yields the result for "c". Zero means that no
// term matched.
int32_t VORLEX_CALL LinexIncMult(const char* line, const char* words) {
  try {
    TextBuf text(words);
    if (!text.hasBlock()) return 0;
    TermList terms;
    terms.clear();
    terms.splitLines(text.text);
    TextMatcher matcher;
    int32_t position = 0;
    for (int i = 0; i < TermList::kSlots && terms.slots[i]; ++i) {
      position = matcher.findLiteral(line, terms.slots[i]);
      if (position != 0) break;
    }
    return position;
  } catch (...) {
    return 0;
  }
}

int32_t VORLEX_CALL FileLinexIncMult(const char* inputName, const char* outputName,
                                     const char* words) {
  try {
    InStream in(platform::openForReading(inputName));
    // Checked before the output is opened, so an unreadable input leaves the output file
    // untouched.
    if (in.failed()) return 0;
    platform::AppendFile output(outputName);
    if (!output.isOpen()) return 0;
    // Must come before the search appends anything, since the limit is the file's size at this
    // moment: a file of 100 bytes is read to byte 100, however many hits are added behind it.
    stopAtOwnOutput(in, output);
    AppendOutStream out(output);
    TextBuf text(words);
    TermList terms;
    terms.clear();
    LineSearcher searcher;
    if (!text.hasBlock()) return 0;
    terms.splitLines(text.text);
    return searcher.searchLiteral(in, out, terms);
  } catch (...) {
    // No exception may reach the caller; a failure returns the same 0 as a search without hits.
    return 0;
  }
}
