// MbCharSeq: sizes and character counts at the limits, decoding of malformed text,
// counting, the normalized copy, comparison and output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/normalize.h"
#include "support/test_modes.h"
#include "text/byte_stream.h"
#include "text/mbcharseq.h"

namespace vorlex {
namespace {

using testing::CompareFlagsScope;

std::vector<uint16_t> codesOf(MbCharSeq& s) {
  std::vector<uint16_t> codes;
  for (int16_t i = 0; i < s.count; ++i) codes.push_back(s.at(i).code);
  return codes;
}

std::string written(MbCharSeq& s, std::size_t room = 64) {
  std::string area(room, '\0');
  MemoryOutStream out(area.data(), room);
  s.writeSignificant(out, vorlex::testing::testNormalizer());
  return area.substr(0, out.size());
}

std::string repeated(const char* unit, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

TEST(MbCharSeqSize, AcceptsOneTo8190) {
  struct Row {
    int16_t size;
    int16_t count;
  };
  for (const Row& row : {Row{1, 1}, Row{8190, 8190}, Row{8191, 0}, Row{0, 0}, Row{-1, 0}}) {
    SCOPED_TRACE(row.size);
    MbCharSeq s(row.size);
    EXPECT_EQ(s.count, row.count);
    EXPECT_EQ(s.elements != nullptr, row.count > 0);
    EXPECT_EQ(s.owns, row.count > 0 ? 1 : 0);
    for (int16_t i = 0; i < s.count; ++i) ASSERT_EQ(s.at(i).code, NoChar);
  }
}

TEST(MbCharSeqFromText, CharacterCountsAtTheLimits) {
  struct Row {
    std::string text;
    int16_t count;
    uint16_t first;
  };
  const Row rows[] = {
      {repeated("a", 8190), 8190, 'a'},
      {repeated("\x82\xa0", 8190), 8190, 0x82A0},
      {repeated("a", 8191), 0, NoChar},
      {repeated("\x82\xa0", 8191), 0, NoChar},
      // 65537 characters count as 1: the count is taken modulo 65536.
      {"x" + repeated("a", 65536), 1, 'x'},
      {repeated("a", 65536), 0, NoChar},
      {"", 0, NoChar},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.size());
    MbCharSeq s(row.text.c_str());
    EXPECT_EQ(s.count, row.count);
    EXPECT_EQ(s.at(0).code, row.first);
    if (row.count > 1) {
      EXPECT_EQ(s.at(static_cast<int16_t>(row.count - 1)).code, row.first);
    }
  }
  EXPECT_EQ(MbCharSeq(static_cast<const char*>(nullptr)).count, 0);
}

TEST(MbCharSeqFromText, DecodesCharacterByCharacter) {
  struct Row {
    const char* text;
    std::vector<uint16_t> codes;
  };
  const Row rows[] = {
      {"abc", {'a', 'b', 'c'}},
      {"\x82\xa0"
       "A\x88\x9f",
       {0x82A0, 'A', 0x889F}},
      {"\xb1\xb2", {0xB1, 0xB2}},  // half-width katakana are single bytes
      // _mbslen counts the lead byte and the space as one character, decoding gives two:
      // the sequence holds 0x81 and the space, and 'A' is left out.
      {"\x81 A", {0x81, ' '}},
      // A lead byte at the end is not counted.
      {"ab\x82", {'a', 'b'}},
      // Trail bytes in the ASCII range pair with a lead byte.
      {"\x83\x5c\x83\x41", {0x835C, 0x8341}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    MbCharSeq s(row.text);
    EXPECT_EQ(codesOf(s), row.codes);
  }
}

TEST(MbCharSeqAt, OutsideTheArrayReadsTheSentinel) {
  MbCharSeq s("abc");
  EXPECT_EQ(s.at(3).code, NoChar);
  EXPECT_EQ(s.at(-1).code, NoChar);
  s.at(3).code = 'z';  // the sentinel reads NoChar again at the next read
  EXPECT_EQ(s.at(3).code, NoChar);
  EXPECT_EQ(s.at(2).code, 'c');
}

TEST(MbCharSeqFill, LeavesNoCharBeyondTheText) {
  MbCharSeq s(int16_t{5});
  s.fill("ab");
  EXPECT_EQ(codesOf(s), (std::vector<uint16_t>{'a', 'b', NoChar, NoChar, NoChar}));
  EXPECT_EQ(s.significantCount(vorlex::testing::testNormalizer()), 2);
  s.fill("\x82\xa0xyzuvw");  // only as many characters as there are elements
  EXPECT_EQ(codesOf(s), (std::vector<uint16_t>{0x82A0, 'x', 'y', 'z', 'u'}));
  EXPECT_EQ(s.significantBytes(vorlex::testing::testNormalizer()), 6);
  s.fill(nullptr);
  EXPECT_EQ(s.at(0).code, 0x82A0);
}

TEST(MbCharSeqCut, ANoCharElementEndsTheSequence) {
  MbCharSeq s("abc");
  s.at(1).code = NoChar;
  EXPECT_EQ(s.significantCount(vorlex::testing::testNormalizer()), 1);
  EXPECT_EQ(s.significantBytes(vorlex::testing::testNormalizer()), 1);
  EXPECT_EQ(written(s), "a");
}

TEST(MbCharSeqSetAll, SetsEveryElementAndTheSentinel) {
  MbCharSeq s("abc");
  EXPECT_EQ(s.setAll('q'), 3);
  EXPECT_EQ(codesOf(s), (std::vector<uint16_t>{'q', 'q', 'q'}));
  MbCharSeq none(int16_t{0});
  EXPECT_EQ(none.setAll('q'), 0);
}

TEST(MbCharSeqWrite, WritesTheNormalizedForm) {
  struct Row {
    int32_t flags;
    const char* text;
    std::string out;
  };
  const Row rows[] = {
      {0, "AB\x82\xa0", "AB\x82\xa0"},         {CF_TOLOWER, "AB", "ab"},
      {CF_TONARROW, "\x82\x60\x82\x61", "AB"}, {CF_TONARROW, "\x82\xa0", "\xb1"},
      {CF_TOWIDE, "a1", "\x82\x81\x82\x50"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    CompareFlagsScope flags(row.flags);
    MbCharSeq s(row.text);
    EXPECT_EQ(written(s), row.out);
  }
}

TEST(MbCharSeqWrite, StopsWhenTheStreamFails) {
  MbCharSeq s("abcdef");
  EXPECT_EQ(written(s, 3), "abc");
  MbCharSeq kana("\x82\xa0\x82\xa2\x82\xa4");
  EXPECT_EQ(written(kana, 3), "\x82\xa0\x82");  // the write that does not fit is cut
}

TEST(MbCharSeqNormalizedCopy, IsReadBackFromTheWrittenBytes) {
  struct Row {
    int32_t flags;
    const char* text;
    std::vector<uint16_t> codes;
  };
  const Row rows[] = {
      {CF_TOWIDE, "ab", {0x8281, 0x8282}},
      {CF_TONARROW, "\x82\x60\x82\x61", {'A', 'B'}},
      {CF_TOLOWER, "AbC", {'a', 'b', 'c'}},
      // The sequence of a lone lead byte, a space and 'ab' holds three characters; the
      // lead byte pairs with the first byte of the widened space.
      {CF_TOWIDE, "\x82 ab", {0x8281, 0x40, 0x8281}},
      // Unchanged, the lead byte and the space count as one character when read back.
      {0, "\x82 ab", {0x82, ' '}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    CompareFlagsScope flags(row.flags);
    MbCharSeq source(row.text);
    MbCharSeq copy(source, vorlex::testing::testNormalizer());
    EXPECT_EQ(codesOf(copy), row.codes);
  }
}

TEST(MbCharSeqEquals, ComparesAfterNormalizationWithNothingLeftOver) {
  struct Row {
    int32_t flags;
    const char* a;
    const char* b;
    int equal;
  };
  const Row rows[] = {
      {CF_TOLOWER, "abc", "ABC", 1},
      {0, "abc", "ABC", 0},
      {0, "ab", "abc", 0},
      {0, "abc", "ab", 0},
      {0, "abc", "abc", 1},
      {CF_TONARROW, "\xb1\xb2", "\x82\xa0\x83\x43", 1},  // ｱｲ against あイ
      {CF_TOWIDE, "\x82\x81\x82\x82", "ab", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    CompareFlagsScope flags(row.flags);
    MbCharSeq a(row.a), b(row.b);
    EXPECT_EQ(a.equalsNormalized(b, vorlex::testing::testNormalizer()), row.equal);
  }
}

TEST(MbCharSeqWithoutElements, BehavesConsistently) {
  MbCharSeq none(repeated("a", 8191).c_str());
  ASSERT_EQ(none.count, 0);
  EXPECT_EQ(none.significantCount(vorlex::testing::testNormalizer()), 0);
  EXPECT_EQ(none.significantBytes(vorlex::testing::testNormalizer()), 0);
  EXPECT_EQ(none.at(0).code, NoChar);
  EXPECT_EQ(written(none), "");
  MbCharSeq alsoNone("");
  MbCharSeq abc("abc");
  EXPECT_EQ(none.equalsNormalized(alsoNone, vorlex::testing::testNormalizer()), 1);
  EXPECT_EQ(none.equalsNormalized(abc, vorlex::testing::testNormalizer()), 0);
  EXPECT_EQ(abc.equalsNormalized(none, vorlex::testing::testNormalizer()), 0);
  MbCharSeq copy(none, vorlex::testing::testNormalizer());
  EXPECT_EQ(copy.count, 0);
}

}  // namespace
}  // namespace vorlex
