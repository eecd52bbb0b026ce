// Selection: the rules that turn a search's matches into the lines a face shows, shared
// by every face (the command's options, the C API's vorlex_selection, Python's keywords).
#pragma once

#include <cstdint>

namespace vorlex {

// What becomes of input that holds a zero byte (search/binary_source.h tells where).
enum class BinaryRule : uint8_t {
  Text,      // searched and shown as any text
  Note,      // lines before the binary part are shown; the first line selected in it is
             // not: it is noted (LineSink::onBinary) and the search of the input ends
  PassOver,  // the search of the input ends where it turns binary, which is noted (at
             // the first line of the binary part, or after the last line of a source
             // that ends there)
};

struct Selection {
  static constexpr uint64_t kNoLimit = UINT64_MAX;

  bool invert = false;           // select the lines without a match
  bool words = false;            // a match counts only as a whole word (search/word_rule.h)
  bool wholeLines = false;       // a match counts only when it spans its line
  bool crLineEnds = false;       // a CR before the line feed is no part of the line (for
                                 // wholeLines and emptyMatches)
  bool emptyMatches = false;     // an empty term was given: every line matches (with words
                                 // or wholeLines, every empty line)
  uint64_t before = 0;           // context lines before each selected line
  uint64_t after = 0;            // and after it
  bool breaks = false;           // breaks between groups even with no context lines (they fall
                                 // between non-adjacent shown lines, and always with context)
  uint64_t maxCount = kNoLimit;  // lines selected at most; the search ends after them
                                 // (and after the context lines that follow the last)
  BinaryRule binary = BinaryRule::Text;

  // Whether the selection leaves the search's hits as they are: the hit lines are the
  // selected lines, and no other line is needed.
  bool plain() const {
    return !invert && !words && !wholeLines && !emptyMatches && before == 0 && after == 0 &&
           !breaks && maxCount == kNoLimit && binary == BinaryRule::Text;
  }
};

}  // namespace vorlex
