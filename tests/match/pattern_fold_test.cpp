// The composing width fold of pattern terms: the dialect's own characters stay, every
// character compared with the text is folded as text is, the parts are joined by the
// separator mark, and the folded pattern keeps to the 255-byte limit.
#include <gtest/gtest.h>

#include <string>

#include "match/pattern_fold.h"

namespace vorlex::test {
namespace {

// Passes whole patterns through foldPattern and compares the bytes that come back. In the first
// test each row isolates one feature of the dialect, with the expected text in Shift_JIS:
// half-width \xC3 and its mark \xDE become the single character \x83\x66, and a letter takes its
// two-byte form, while characters acting as syntax stay one byte. The second test covers length,
// which matters because folding can double a pattern's size.
TEST(PatternFold, LiteralsFoldAndPatternCharactersStay) {
  const struct {
    const char* what;
    std::string pattern;
    std::string want;
  } rows[] = {
      {"literals",
       "\xC3\xDE\xB0\xC0"
       "Ab",
       "\x83\x66\x81\x5B\x83\x5E\x82\x60\x82\x82"},
      {"elements", "\xC3\xDE.#*\xC0", "\x83\x66.#*\x83\x5E"},
      {"anchor, zero width, leading star", "^@*\xCA\xDF", "^@*\x83\x70"},
      {"'^', '@' and '*' elsewhere are literals or elements", "a^b@c",
       "\x82\x81\x81\x4F\x82\x82\x81\x97\x82\x83"},
      {"parts", "\xC3\xDE&\xC0&&\xBD",
       "\x83\x66"
       "\x1A"
       "\x83\x5E"
       "\x1A"
       "\x83\x58"},
      {"a part after '@'", "a&@\xB6\xDE",
       "\x82\x81"
       "\x1A"
       "@\x83\x4B"},
      {"escapes resolve to folded characters", "\\.x\\&y\\\\z\\[\\\xC3",
       "\x81\x44\x82\x98\x81\x95\x82\x99\x81\x8F\x82\x9A\x81\x6D\x83\x65"},
      {"an escaped kana still takes its mark", "\\\xC3\xDE", "\x83\x66"},
      {"an escaped mark is a lone mark", "\xC3\\\xDE", "\x83\x65\x81\x4A"},
      {"\\r and \\t", "\\r\\tx",
       "\r\t"
       "\x82\x98"},
      {"a class",
       "[\xCA\xDF\xCA\xDE"
       "a-c]",
       "[\x83\x70\x83\x6F\x82\x81-\x82\x83]"},
      {"a negated class", "[^\xB0]", "[^\x81\x5B]"},
      {"escapes in a class", "[\\]\\-\\^]", "[\x81\x6E\x81\x7C\x81\x4F]"},
      {"a literal '-' first and '^' later", "[-a^]", "[\x81\x7C\x82\x81\x81\x4F]"},
      {"a range to nothing", "[a-]", "[\x82\x81-]"},
      {"a doubled '[' opens one class", "[[\xB1]", "[\x83\x41]"},
      {"'&' in a class", "[a&b]c", "[\x82\x81\x81\x95\x82\x82]\x82\x83"},
      {"a class no ']' closes ends its part", "\xC3[ab&\xBD",
       "\x83\x65["
       "\x1A"
       "\x83\x58"},
      {"a '\\' that ends the pattern stays", "\xC3\\", "\x83\x65\\"},
      {"only separators", "&&", "\x1A"},
      {"only the anchor", "^", "^"},
      {"lone lead bytes take the folded text's spelling", "\x81 *",
       "\xA2"
       "\x81\x40"
       "*"},
  };
  // The trace names the row, since the raw bytes in a failure message are hard to place.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(foldPattern(row.pattern.c_str()), row.want);
  }
  // A null pattern folds to an empty one.
  EXPECT_EQ(foldPattern(nullptr), "");
}

TEST(PatternFold, TheFoldedPatternIsCutAt255BytesAtACharactersEnd) {
  // 200 ASCII letters fold to 400 bytes; 127 full-width letters fit.
  const std::string folded = foldPattern(std::string(200, 'a').c_str());
  // 127 letters take 254 bytes; one more would need bytes 255 and 256, so the last byte stays
  // unused rather than holding half a character.
  EXPECT_EQ(folded.size(), 254u);
  // The one-byte anchor uses up that spare byte: 1 + 254 = 255.
  EXPECT_EQ(foldPattern(("^" + std::string(200, 'a')).c_str()), "^" + folded);
  // After 254 dots one byte is left, too little for the two of a folded 'a', so both letters are
  // dropped.
  EXPECT_EQ(foldPattern((std::string(254, '.') + "ab").c_str()), std::string(254, '.'));
  // With 253 dots the 'a' just fits, 253 + 2 = 255, and only the 'b' is lost.
  EXPECT_EQ(foldPattern((std::string(253, '.') + "ab").c_str()),
            std::string(253, '.') + "\x82\x81");
}

}  // namespace
}  // namespace vorlex::test
