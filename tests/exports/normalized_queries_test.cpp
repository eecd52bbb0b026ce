// The normalized character queries xsjis and xisbytes on a table of chosen cases, under
// the CompareFlags set for each case.
#include <gtest/gtest.h>

#include <string>

#include "chars/test_support.h"
#include "support/export_modes.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::hex;
using test::textOf;

// The table below shows each bit alone: 0x08 turns "A" into 0x0061 and 0x20 turns 0x82A0 into
// 0x00B1.
constexpr int32_t kDialogDefaults = 0x08 | 0x20;  // both check boxes unchecked

// One row: the CompareFlags to set, the text, and what the queries must give for its first
// character, code from xsjis and width in bytes from xisbytes.
struct NormalizedCase {
  int32_t flags;
  std::string text;
  unsigned code;
  int width;
};

void checkNormalized(std::initializer_list<NormalizedCase> cases) {
  for (const NormalizedCase& c : cases) {
    SCOPED_TRACE("flags " + hex(c.flags) + " text starting " + hex(sjis(c.text.c_str())));
    test::ExportModeScope scope(c.flags, 0, 0);
    // Both sides go through hex so that a failed row prints codes that can be compared with the
    // table.
    EXPECT_EQ(hex(xsjis(c.text.c_str())), hex(c.code));
    EXPECT_EQ(xisbytes(c.text.c_str()), c.width);
  }
}

// Rows with several bits pin down the order of the folds. Under 0x11 the byte 0xB1 is first
// widened to 0x8341 and then turned into hiragana 0x82A0. Under 0x50 "1" becomes 0x8250 and 0x40
// brings it back to 0x0031, while "!" stays at 0x8149 because 0x40 does not cover it.
TEST(NormalizedQueries, EachFlagAndWhichFlagWinsUnder932) {
  REQUIRE_CODE_PAGE_932();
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

// Without double-byte characters the text 0x82A0 is read as its first byte alone, 0x0082 with
// width 1. The kana and width bits then change nothing: 0x7F leaves 0xB1 as it is.
TEST(NormalizedQueries, SingleByteModeOnlyFoldsAsciiCase) {
  REQUIRE_SINGLE_BYTE_MODE();
  checkNormalized({
      {0x20, textOf({0x82A0}), 0x0082, 1},
      {0x08, "A", 0x0061, 1},
      {0x04, "a", 0x0041, 1},
      {0x10, "a", 0x0061, 1},
      {0x40, "1", 0x0031, 1},
      {0x7F, "\xB1", 0x00B1, 1},
  });
}

// The range runs from -1, which has every bit set, up to 0x3FF. Null stays distinct from empty
// text by its code, 0xFFFF against 0, but both have width 1.
TEST(NormalizedQueries, NullAndEmptyTextUnderAnyFlags) {
  for (int32_t flags = -1; flags < 0x400; ++flags) {
    test::ExportModeScope scope(flags, 0, 0);
    ASSERT_EQ(xsjis(nullptr), 0xFFFF) << hex(flags);
    ASSERT_EQ(xisbytes(nullptr), 1) << hex(flags);
    ASSERT_EQ(xsjis(""), 0) << hex(flags);
    ASSERT_EQ(xisbytes(""), 1) << hex(flags);
  }
}

TEST(NormalizedQueries, WithoutFlagsTheyEqualThePlainQueries) {
  test::ExportModeScope scope(0, 0, 0);
  for (unsigned b0 = 0; b0 < 256; ++b0) {
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      // Every byte pair is tried, valid or not. With b0 zero the text is empty, and with b1 zero a
      // lead byte stands alone before the terminator.
      const char text[3] = {static_cast<char>(b0), static_cast<char>(b1), 0};
      ASSERT_EQ(xsjis(text), sjis(text)) << hex(b0 << 8 | b1);
      ASSERT_EQ(xisbytes(text), isbytes(text)) << hex(b0 << 8 | b1);
    }
  }
}

TEST(NormalizedQueries, DialogDefaultsUnifyKanaWidthAndCase) {
  REQUIRE_CODE_PAGE_932();
  test::ExportModeScope scope(kDialogDefaults, 0, 0);
  // Each form is compared with the first of its group, not with a fixed code, so the test asks
  // only that the forms fold together.
  const std::string kana[] = {textOf({0x82A0}), textOf({0x8341}), "\xB1"};
  for (const std::string& t : kana) EXPECT_EQ(hex(xsjis(t.c_str())), hex(xsjis(kana[0].c_str())));
  const std::string letters[] = {textOf({0x8260}), textOf({0x8281}), "A", "a"};
  for (const std::string& t : letters) {
    EXPECT_EQ(hex(xsjis(t.c_str())), hex(xsjis(letters[0].c_str())));
  }
}

}  // namespace
}  // namespace vorlex
