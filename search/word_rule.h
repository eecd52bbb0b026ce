// grep's -w rule on CP932 lines: a match counts when the character before it and the
// character after it (if any) are not word characters: letters and digits of any script
// (as the C.UTF-8 locale classes them) and '_'.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// Whether a code point is a word character.
bool isWordCharacter(uint32_t codePoint);

// Tells for matches on one line after another whether they stand as whole words. The
// offsets of one line's matches may come in any order; it remembers the last character
// start it found on the line, so that matches from left to right cost one pass.
class WordRule {
 public:
  // carried: the line came from a Cp932Source (its carried runs are one character).
  explicit WordRule(bool carried) : carried_(carried) {}
  bool wholeWord(const char* line, std::size_t length, uint64_t lineNumber, std::size_t offset,
                 std::size_t matchLength);
  // After a match at offset failed: the first place after it where a whole word may
  // begin (the end of the first character at or after offset that is no word
  // character), or length when there is none. Called after wholeWord on the same line,
  // it goes on from where that one stopped, so the places of a line cost one pass.
  std::size_t nextWordStart(const char* line, std::size_t length, uint64_t lineNumber,
                            std::size_t offset);

 private:
  // The code point of the character at line[at] and its length in bytes.
  uint32_t characterAt(const char* line, std::size_t length, std::size_t at,
                       std::size_t* size) const;

  bool carried_;
  const char* line_ = nullptr;
  uint64_t lineNumber_ = 0;
  std::size_t known_ = 0;  // a character start on the current line
};

}  // namespace vorlex
