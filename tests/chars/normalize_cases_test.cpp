// The normalized character queries xsjis and xisbytes on a table of chosen cases, and the
// normalized operations of MbChar: set membership, narrowing symbols and writing out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chars/mbchar.h"
#include "support/export_normalizer.h"
#include "test_support.h"
#include "text/byte_stream.h"
#include "text/mbcharseq.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::hex;
using test::textOf;

constexpr int32_t kDialogDefaults = 0x08 | 0x20;  // both check boxes unchecked

// A text read under the given compare flags, with the code expected from xsjis and the width in
// bytes expected from xisbytes.
struct NormalizedCase {
  int32_t flags;
  std::string text;
  unsigned code;
  int width;
};

// Runs both queries on each text while the scope object holds the case's flags in force. The width
// must belong to the normalized character and not to the bytes in the text: あ under 0x20 takes two
// bytes but reports 1.
void checkNormalized(std::initializer_list<NormalizedCase> cases) {
  for (const NormalizedCase& c : cases) {
    SCOPED_TRACE("flags " + hex(c.flags) + " text starting " + hex(sjis(c.text.c_str())));
    test::CompareFlagsScope scope(c.flags);
    EXPECT_EQ(hex(xsjis(c.text.c_str())), hex(c.code));
    EXPECT_EQ(xisbytes(c.text.c_str()), c.width);
  }
}

TEST(NormalizedQueries, EachFlagAndWhichFlagWinsUnder932) {
  REQUIRE_CODE_PAGE_932();
  // The rows with several flags fix the order of the steps: width, case, kana, then symbols. Under
  // 0x11 the byte 0xB1 is first widened to 0x8341 and only then becomes hiragana 0x82A0. Under
  // 0x50 the digit 1 is widened to 0x8250 and narrowed again as a symbol, whereas the exclamation
  // mark stays wide because it is not in the symbol set.
  checkNormalized({
      {0x20, textOf({0x82A0}), 0x00B1, 1},  // あ
      {0x20, textOf({0x8341}), 0x00B1, 1},  // ア
      {0x20, textOf({0x8260}), 0x0041, 1},  // Ａ
      {0x20, textOf({0x834B}), 0x00B6, 1},  // ガ loses its mark
      {0x20, textOf({0x8250}), 0x0031, 1},  // １
      {0x20, textOf({0x8ABF}), 0x8ABF, 2},  // 漢
      {0x10, "a", 0x8281, 2},
      {0x10, "\xB1", 0x8341, 2},
      {0x10, "1", 0x8250, 2},
      {0x08, "A", 0x0061, 1},
      {0x08, textOf({0x8260}), 0x8281, 2},
      {0x08, "\xB1", 0x00B1, 1},
      {0x18, "A", 0x8260, 2},  // widening leaves case alone
      {0x18, "a", 0x8281, 2},
      {0x38, textOf({0x8260}), 0x0041, 1},  // narrowing wins, case still skipped
      {0x0C, "a", 0x0041, 1},               // upper wins
      {0x01, textOf({0x8341}), 0x82A0, 2},
      {0x01, textOf({0x8394}), 0x8394, 2},  // ヴ has no hiragana form
      {0x03, textOf({0x82A0}), 0x8341, 2},  // katakana wins
      {0x22, textOf({0x82A0}), 0x00B1, 1},
      {0x11, "\xB1", 0x82A0, 2},
      {0x40, textOf({0x8250}), 0x0031, 1},
      {0x40, textOf({0x817B}), 0x002B, 1},
      {0x40, textOf({0x818F}), 0x005C, 1},
      {0x40, textOf({0x8149}), 0x8149, 2},  // ！ is not in the set
      {0x40, textOf({0x8281}), 0x8281, 2},
      {0x50, "1", 0x0031, 1},  // widened, then narrowed again
      {0x50, "+", 0x002B, 1},
      {0x50, "!", 0x8149, 2},
      {0x7F | 0x300, textOf({0x8260}), 0x0041, 1},
      {0x100, textOf({0x82A0}), 0x82A0, 2},
  });
}

TEST(NormalizedQueries, SingleByteModeOnlyFoldsAsciiCase) {
  REQUIRE_SINGLE_BYTE_MODE();
  // No byte starts a pair in this mode, so the text 0x82A0 is read as the single byte 0x82, and
  // the flags for width, kana and symbols have no effect.
  checkNormalized({
      {0x20, textOf({0x82A0}), 0x0082, 1},
      {0x08, "A", 0x0061, 1},
      {0x04, "a", 0x0041, 1},
      {0x10, "a", 0x0061, 1},
      {0x40, "1", 0x0031, 1},
      {0x7F, "\xB1", 0x00B1, 1},
  });
}

TEST(NormalizedQueries, NullAndEmptyTextUnderAnyFlags) {
  // Starts at -1, the word with all bits set, and goes on through every value of the low ten bits.
  // Null gives 0xFFFF and an empty text gives 0, so the two stay distinguishable, while the width
  // is 1 for both.
  for (int32_t flags = -1; flags < 0x400; ++flags) {
    test::CompareFlagsScope scope(flags);
    ASSERT_EQ(xsjis(nullptr), 0xFFFF) << hex(flags);
    ASSERT_EQ(xisbytes(nullptr), 1) << hex(flags);
    ASSERT_EQ(xsjis(""), 0) << hex(flags);
    ASSERT_EQ(xisbytes(""), 1) << hex(flags);
  }
}

TEST(NormalizedQueries, WithoutFlagsTheyEqualThePlainQueries) {
  // No code page is required here: with zero flags the queries must agree in whatever mode the
  // test runs.
  test::CompareFlagsScope scope(0);
  for (unsigned b0 = 0; b0 < 256; ++b0) {
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      // Every pair of bytes is tried, including a zero first byte, which makes the text empty, and
      // a lead byte directly followed by the terminator.
      const char text[3] = {static_cast<char>(b0), static_cast<char>(b1), 0};
      ASSERT_EQ(xsjis(text), sjis(text)) << hex(b0 << 8 | b1);
      ASSERT_EQ(xisbytes(text), isbytes(text)) << hex(b0 << 8 | b1);
    }
  }
}

TEST(NormalizedQueries, DialogDefaultsUnifyKanaWidthAndCase) {
  REQUIRE_CODE_PAGE_932();
  test::CompareFlagsScope scope(kDialogDefaults);
  const std::string kana[] = {textOf({0x82A0}), textOf({0x8341}), "\xB1"};
  // Only equality with the first spelling is checked, not a particular code; the table above
  // already fixes the codes.
  for (const std::string& t : kana) EXPECT_EQ(hex(xsjis(t.c_str())), hex(xsjis(kana[0].c_str())));
  const std::string letters[] = {textOf({0x8260}), textOf({0x8281}), "A", "a"};
  for (const std::string& t : letters) {
    EXPECT_EQ(hex(xsjis(t.c_str())), hex(xsjis(letters[0].c_str())));
  }
}

TEST(NormalizedMbChar, NoCharStaysNoCharAndOnlyTheTerminatorIsIgnorable) {
  // A default MbChar is NoChar and must pass through every flag word unchanged. It is also not
  // ignorable, unlike code 0, the terminator.
  for (int32_t flags : {0, 0x28, 0x7F, -1}) {
    test::CompareFlagsScope scope(flags);
    EXPECT_EQ(MbChar().normalized(vorlex::testing::exportNormalizer()).code, NoChar);
    EXPECT_EQ(MbChar(0).isIgnorableNormalized(vorlex::testing::exportNormalizer()), 1);
    EXPECT_EQ(MbChar('A').isIgnorableNormalized(vorlex::testing::exportNormalizer()), 0);
    EXPECT_EQ(MbChar().isIgnorableNormalized(vorlex::testing::exportNormalizer()), 0);
  }
}

TEST(NormalizedMbChar, InSetNormalized) {
  for (int32_t flags : {0, 0x28, 0x7F}) {
    test::CompareFlagsScope scope(flags);
    // The terminator is never a member, even though every set ends in one.
    EXPECT_EQ(MbChar(0).inSetNormalized("A", vorlex::testing::exportNormalizer()), 0);
    // An empty and a null set contain nothing, and this is tried with every code, 0 and 0xFFFF
    // included.
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      ASSERT_EQ(
          MbChar(static_cast<uint16_t>(c)).inSetNormalized("", vorlex::testing::exportNormalizer()),
          0)
          << hex(c);
      ASSERT_EQ(MbChar(static_cast<uint16_t>(c))
                    .inSetNormalized(nullptr, vorlex::testing::exportNormalizer()),
                0)
          << hex(c);
    }
  }
  // The checks above hold in any mode; those below use double-byte characters and need 932.
  REQUIRE_CODE_PAGE_932();
  const std::string fullWidthSmallA = textOf({0x8281});
  const std::string kanaSet = "xy" + textOf({0x82A0});
  {
    test::CompareFlagsScope scope(0);
    EXPECT_EQ(
        MbChar('A').inSetNormalized(fullWidthSmallA.c_str(), vorlex::testing::exportNormalizer()),
        0);
    // 0x60 is the trail byte of 0x8260. It must not match, because the set is walked by whole
    // characters and not by bytes.
    EXPECT_EQ(
        MbChar(0x60).inSetNormalized(textOf({0x8260}).c_str(), vorlex::testing::exportNormalizer()),
        0);
    EXPECT_EQ(MbChar(0x8260).inSetNormalized(textOf({'x', 0x8260}).c_str(),
                                             vorlex::testing::exportNormalizer()),
              1);
  }
  test::CompareFlagsScope scope(kDialogDefaults);
  // Both sides are normalized before they are compared: A becomes 0x61 by case, and 0x8281 becomes
  // 0x61 by width.
  EXPECT_EQ(
      MbChar('A').inSetNormalized(fullWidthSmallA.c_str(), vorlex::testing::exportNormalizer()), 1);
  // The set member 0x82A0 narrows to 0xB1 and matches, while 0xB2 finds no partner.
  EXPECT_EQ(MbChar(0xB1).inSetNormalized(kanaSet.c_str(), vorlex::testing::exportNormalizer()), 1);
  EXPECT_EQ(MbChar(0xB2).inSetNormalized(kanaSet.c_str(), vorlex::testing::exportNormalizer()), 0);
  // A set ending in a lone lead byte is walked without reading past it.
  EXPECT_EQ(MbChar(0x82).inSetNormalized("a\x82", vorlex::testing::exportNormalizer()), 1);
}

TEST(NormalizedMbChar, NarrowSymbolsInPlace) {
  REQUIRE_CODE_PAGE_932();
  struct Narrowing {
    unsigned wide, narrow;
  };
  // The entries that map to themselves are the counterexamples: the exclamation mark, letters,
  // kana and the wide space have to stay wide, and characters that are already narrow or zero are
  // left alone.
  const Narrowing symbols[] = {
      {0x8143, ','},    {0x8144, '.'},    {0x817B, '+'},    {0x817C, '-'},    {0x815E, '/'},
      {0x8196, '*'},    {0x8181, '='},    {0x8194, '#'},    {0x8190, '$'},    {0x8193, '%'},
      {0x818F, '\\'},   {0x8197, '@'},    {0x8169, '('},    {0x816A, ')'},    {0x816D, '['},
      {0x816E, ']'},    {0x8149, 0x8149}, {0x8281, 0x8281}, {0x8260, 0x8260}, {0x82A0, 0x82A0},
      {0x8140, 0x8140}, {'A', 'A'},       {'1', '1'},       {0, 0},
  };
  for (const Narrowing& n : symbols) {
    MbChar c(static_cast<uint16_t>(n.wide));
    // The call changes the object itself and returns a reference to it, so calls can be chained.
    EXPECT_EQ(&c.narrowSymbols(), &c);
    EXPECT_EQ(hex(c.code), hex(n.narrow)) << hex(n.wide);
  }
  // The ten full-width digits are contiguous from 0x824F, so each one is that code plus its value.
  for (unsigned d = 0; d < 10; ++d) {
    MbChar c(static_cast<uint16_t>(0x824F + d));
    EXPECT_EQ(c.narrowSymbols().code, '0' + d);
  }
}

// The bytes writeNormalized appends for one character under flags, written three times.
std::string written(MbChar c, int32_t flags) {
  test::CompareFlagsScope scope(flags);
  // Three characters need at most six bytes, so eight leave room and the stream cannot fail here.
  char area[8] = {};
  MemoryOutStream out(area, sizeof area);
  EXPECT_EQ(&writeNormalized(out, c, vorlex::testing::exportNormalizer()), &out);
  writeNormalized(out, c, vorlex::testing::exportNormalizer());
  writeNormalized(out, c, vorlex::testing::exportNormalizer());
  // The string is built from the stream's size and not up to a zero byte, so a terminator written
  // by mistake would show up in the result.
  return std::string(area, out.size());
}

TEST(NormalizedMbChar, WriteNormalizedAppendsTheNormalizedBytes) {
  REQUIRE_CODE_PAGE_932();
  struct WriteCase {
    unsigned code;
    int32_t flags;
    std::string once;
  };
  // The code 0 appends nothing at all. Double-byte results are written high byte first, as in
  // 0x8281 becoming the bytes 0x82 and 0x81.
  const WriteCase cases[] = {
      {0x82A0, 0x20, "\xB1"},  {0x82A0, 0, "\x82\xA0"}, {0x889F, 0x7F, "\x88\x9F"},
      {'a', 0x10, "\x82\x81"}, {'a', 0x04, "A"},        {0, 0x7F, ""},
      {0x0082, 0, "\x82"},  // a lone lead byte stays one byte
  };
  for (const WriteCase& c : cases) {
    // Three copies in a row show that each call appends after the last one instead of starting
    // over.
    EXPECT_EQ(written(MbChar(static_cast<uint16_t>(c.code)), c.flags), c.once + c.once + c.once)
        << hex(c.code) << " flags " << hex(c.flags);
  }
}

TEST(NormalizedMbChar, WriteNormalizedToACutStreamKeepsWhatFits) {
  REQUIRE_CODE_PAGE_932();
  test::CompareFlagsScope scope(0);
  // Room for one and a half characters. The second write finds a single free byte, keeps the lead
  // byte 0x82 there and puts the stream in the failed state.
  char area[3] = {};
  MemoryOutStream out(area, sizeof area);
  const MbChar a(0x82A0);
  writeNormalized(out, a, vorlex::testing::exportNormalizer());
  writeNormalized(out, a, vorlex::testing::exportNormalizer());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(std::string(area, out.size()), "\x82\xA0\x82");
}

}  // namespace
}  // namespace vorlex
