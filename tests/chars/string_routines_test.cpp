// The multibyte string routines: finding a character, counting characters and
// splitting a text in place into tokens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chars/codepage.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

// The table-driven tests run _mbschr, _mbslen and mbstokWith over the same kinds of bytes with two
// sets of answers, one for 932 and one for single-byte mode; under any other code page neither set
// applies and they skip. For splitting, tokenize drives a whole pass, while the later tests step
// through mbstokWith by hand to check the saved position and the bytes it clears. That position
// lives in the caller's pointer, which links the first call to those made with null text.
bool knownCodePage() { return test::under932() || test::singleByteMode(); }

struct FindCase {
  const char* what;
  std::string text;
  unsigned code;
  int under932;  // offset of the match, -1 for null
  int singleByte;
};

TEST(FindCharacter, WholeCharactersOnly) {
  if (!knownCodePage()) GTEST_SKIP() << "other double-byte code page";
  // Under 932 the walk moves by whole characters and a lead byte takes whatever nonzero byte
  // follows, so 82 20 is found as 0x8220 and its space is not found. A lone lead byte at the end
  // stops the walk before the terminator, so even code 0 gives null. In single-byte mode only the
  // low byte counts: 0x8261 matches 0x61 at offset 3, and 0x100 matches the terminator at offset
  // 4.
  const FindCase cases[] = {
      {"trail byte of ＡＢ", "\x82\x60\x82\x61", 0x60, -1, 1},
      {"second letter of ＡＢ", "\x82\x60\x82\x61", 0x8261, 2, 3},
      {"first letter of ＡＢ", "\x82\x60\x82\x61", 0x8260, 0, 1},
      {"terminator of ＡＢ", "\x82\x60\x82\x61", 0, 4, 4},
      {"high bits only count in multibyte mode", "\x82\x60\x82\x61", 0x100, -1, 4},
      {"lone lead byte at the end stops the walk", "A\x82", 0x82, -1, 1},
      {"terminator after a lone lead byte", "A\x82", 0, -1, 2},
      {"letter before a lone lead byte", "A\x82", 'A', 0, 0},
      {"lead byte pairs with any next byte", "\x82 x", 0x8220, 0, 1},
      {"byte after a lead byte is not a character", "\x82 x", 0x20, -1, 1},
      {"ASCII", "abc", 'c', 2, 2},
      {"absent", "abc", 'd', -1, -1},
      {"empty text, terminator", "", 0, 0, 0},
      {"empty text, letter", "", 'a', -1, -1},
      {"half-width katakana", "\xB1\xB2", 0xB2, 1, 1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int expected = test::under932() ? c.under932 : c.singleByte;
    const char* found = _mbschr(c.text.c_str(), c.code);
    if (expected < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, c.text.c_str() + expected);
    }
  }
  EXPECT_EQ(_mbschr(nullptr, 'a'), nullptr);
  EXPECT_EQ(_mbschr(nullptr, 0), nullptr);
}

struct LengthCase {
  const char* what;
  std::string text;
  std::size_t under932, singleByte;
};

TEST(CountCharacters, PairsCountOnceLoneLeadAtTheEndNotAtAll) {
  if (!knownCodePage()) GTEST_SKIP() << "other double-byte code page";
  // The literals are split after some escapes because a hex escape takes every hex digit that
  // follows: \xA0A would be read as one escape. In the last row, six bytes make four characters
  // under 932: a pair, a, b and a pair.
  const LengthCase cases[] = {
      {"あA",
       "\x82\xA0"
       "A",
       2, 3},
      {"A and a lone lead byte", "A\x82", 1, 2},
      {"empty", "", 0, 0},
      {"lead byte and a space", "\x82 ", 1, 2},
      {"half-width katakana", "\xB1\xB2\xB3", 3, 3},
      {"kanji and ASCII",
       "\x88\x9F"
       "ab\x88\x9F",
       4, 6},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(_mbslen(c.text.c_str()), test::under932() ? c.under932 : c.singleByte);
  }
  EXPECT_EQ(_mbslen(nullptr), 0u);
}

// Runs a whole tokenizing pass over text: the first call with the text, then with null
// until null comes back; returns the tokens and leaves the bytes split in place.
std::vector<std::string> tokenize(std::string& text, const char* separators) {
  std::vector<std::string> tokens;
  char* saved = nullptr;
  // The text must be writable, since the tokenizer puts zero bytes over separators. Only the first
  // call names it; the later ones continue from saved.
  for (char* t = mbstokWith(text.data(), separators, &saved); t;
       t = mbstokWith(nullptr, separators, &saved)) {
    tokens.emplace_back(t);
    // Tokens are not empty, so a text of n bytes can hold at most n of them; one more proves a
    // standstill, and the loop ends instead of hanging.
    if (tokens.size() > text.size()) break;  // a tokenizer that does not advance
  }
  return tokens;
}

struct TokenCase {
  const char* what;
  std::string text;
  const char* separators;
  std::vector<std::string> under932;
  std::vector<std::string> singleByte;
};

TEST(SplitTokens, Passes) {
  if (!knownCodePage()) GTEST_SKIP() << "other double-byte code page";
  // Under 932 the 0x5C inside 83 5C belongs to the character, so only the real backslash splits;
  // in single-byte mode both do. A lone lead byte yields no token when only separators precede it,
  // yet stays at the end of a token already begun. The ideographic space gives equal answers
  // because single-byte mode treats 0x81 and 0x40 as two separators.
  const TokenCase cases[] = {
      {"only separators", " , ,", " ,", {}, {}},
      {"empty text", "", " ", {}, {}},
      {"words", "a b  c ", " ", {"a", "b", "c"}, {"a", "b", "c"}},
      {"ideographic space",
       "\x82\xA0\x81\x40\x82\xA2",
       "\x81\x40",
       {"\x82\xA0", "\x82\xA2"},
       {"\x82\xA0", "\x82\xA2"}},
      {"backslash inside ソ", "\x83\x5Cx\\y", "\\", {"\x83\x5Cx", "y"}, {"\x83", "x", "y"}},
      {"lone lead byte left", "  \x82", " ", {}, {"\x82"}},
      {"lone lead byte ends a token", "ab\x82", " ", {"ab\x82"}, {"ab\x82"}},
      {"empty separator set", "a b", "", {"a b"}, {"a b"}},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The case is const and splitting writes into the text, so each pass works on a copy.
    std::string text = c.text;
    EXPECT_EQ(tokenize(text, c.separators), test::under932() ? c.under932 : c.singleByte);
  }
}

TEST(SplitTokens, DoubleByteSeparatorIsClearedWhole) {
  REQUIRE_CODE_PAGE_932();
  char* saved = nullptr;
  std::string text = "\x82\xA0\x81\x40\x82\xA2";
  // The pairs lie at offsets 0, 2 and 4. Both bytes of the middle one become zero, and the saved
  // position skips past them to 4.
  char* first = mbstokWith(text.data(), "\x81\x40", &saved);
  ASSERT_EQ(first, text.data());
  EXPECT_EQ(text[2], '\0');
  EXPECT_EQ(text[3], '\0');
  EXPECT_EQ(saved, text.data() + 4);
}

TEST(SplitTokens, LastTokenClearsTheSavedPosition) {
  char* saved = nullptr;
  std::string text = "a,b";
  EXPECT_STREQ(mbstokWith(text.data(), ",", &saved), "a");
  EXPECT_EQ(saved, text.data() + 2);
  // This token runs to the end of the text, so nothing is left to save, and the null pointer makes
  // the next call return null.
  EXPECT_STREQ(mbstokWith(nullptr, ",", &saved), "b");
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(mbstokWith(nullptr, ",", &saved), nullptr);
}

TEST(SplitTokens, OnlySeparatorsLeaveTheSavedPositionAtTheText) {
  char* saved = nullptr;
  std::string text = ",,";
  EXPECT_EQ(mbstokWith(text.data(), ",", &saved), nullptr);
  // Unlike after a last token, the saved position is not null here. The next call walks the same
  // separators again, finds nothing and leaves the bytes as they were.
  EXPECT_EQ(saved, text.data());
  EXPECT_EQ(mbstokWith(nullptr, ",", &saved), nullptr);
  EXPECT_EQ(text, ",,");
}

TEST(SplitTokens, SavedPositionsAreIndependent) {
  std::string first = "x y", second = "1 2";
  char* a = nullptr;
  char* b = nullptr;
  // The two passes are interleaved, so a position shared between them would make the third call
  // return "2" instead of "y".
  EXPECT_STREQ(mbstokWith(first.data(), " ", &a), "x");
  EXPECT_STREQ(mbstokWith(second.data(), " ", &b), "1");
  EXPECT_STREQ(mbstokWith(nullptr, " ", &a), "y");
  EXPECT_STREQ(mbstokWith(nullptr, " ", &b), "2");
  EXPECT_EQ(mbstokWith(nullptr, " ", &b), nullptr);
}

TEST(SplitTokens, NullTextWithoutAPassReturnsNull) {
  char* saved = nullptr;
  EXPECT_EQ(mbstokWith(nullptr, " ", &saved), nullptr);
  // With neither text nor a saved position the result is null even when the separators are null
  // too.
  EXPECT_EQ(mbstokWith(nullptr, nullptr, &saved), nullptr);
}

}  // namespace
}  // namespace vorlex
