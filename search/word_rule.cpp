// Whole words: the characters on either side of a match, decoded from CP932.
#include "search/word_rule.h"

#include "decode/unicode_map.h"
#include "platform/word_character.h"

namespace vorlex {

// Decides whether a match on a CP932 line stands as a whole word by decoding the characters beside
// it. A trail byte can look like a letter or a lead byte, so wholeWord and nextWordStart step with
// characterAt from a known character start instead of looking back from the match. They share that
// start in known_, kept with the line's address and number; another line sends the walk back to
// its first byte.
bool isWordCharacter(uint32_t c) {
  if (c < 0x80) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  if (c == kNoCharacter || c >= kRawByteBase) return false;
  return platform::isAlphanumeric(c);
}

uint32_t WordRule::characterAt(const char* line, std::size_t length, std::size_t at,
                               std::size_t* size) const {
  const auto b = static_cast<unsigned char>(line[at]);
  // 0x85 is also an ordinary CP932 lead byte, so when carriedValue finds no run the byte falls
  // through to the cases below.
  if (carried_ && b == 0x85) {
    const uint32_t value = carriedValue(line + at, length - at);
    if (value != kNoCharacter) {
      *size = 6;
      return value;
    }
  }
  if (isCp932Lead(b) && at + 1 < length) {
    *size = 2;
    return unicodeOf(static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(line[at + 1])));
  }
  *size = 1;
  return b < 0x80 ? b : unicodeOf(b);
}

bool WordRule::wholeWord(const char* line, std::size_t length, uint64_t lineNumber,
                         std::size_t offset, std::size_t matchLength) {
  if (line != line_ || lineNumber != lineNumber_ || known_ > offset) {
    line_ = line;
    lineNumber_ = lineNumber;
    known_ = 0;
  }
  // The character that ends where the match begins.
  std::size_t at = known_, size = 0;
  uint32_t before = kNoCharacter;
  while (at < offset) {
    const std::size_t start = at;
    before = characterAt(line, length, at, &size);
    at += size;
    if (at <= offset) known_ = at;
    // For the bytes 0x83 0x41, a match of 'A' at offset 1 ends here: at goes from 0 to 2, past the
    // offset.
    if (at > offset) {
      known_ = start;  // the match starts inside a character: no word boundary there
      return false;
    }
  }
  if (offset > 0 && isWordCharacter(before)) return false;
  const std::size_t end = offset + matchLength;
  if (end >= length) return true;
  return !isWordCharacter(characterAt(line, length, end, &size));
}

std::size_t WordRule::nextWordStart(const char* line, std::size_t length, uint64_t lineNumber,
                                    std::size_t offset) {
  if (line != line_ || lineNumber != lineNumber_ || known_ > offset) {
    line_ = line;
    lineNumber_ = lineNumber;
    known_ = 0;
  }
  std::size_t at = known_, size = 0;
  while (at < length) {
    const uint32_t c = characterAt(line, length, at, &size);
    at += size;
    // known_ goes no further than offset, although the walk reads on to find the next place.
    if (at <= offset) {
      known_ = at;
      continue;
    }
    if (!isWordCharacter(c)) break;
  }
  return at < length ? at : length;
}

}  // namespace vorlex
