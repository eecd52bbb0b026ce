// The mode words: the five exports (low 16 bits of the slot, sign-extended) and the
// internal setters (full 32-bit values).
#include <gtest/gtest.h>

#include "chars/test_support.h"
#include "exports/export_state.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

// The mode words sit in the global g_exports, which outlives a single test, so they are put back
// to their defaults both before and after each one. Without the second reset, flags set here would
// change how later tests in the same process search.
class ModeWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_exports.modes = ModeWords(); }
  void TearDown() override { g_exports.modes = ModeWords(); }
};

using ModeExport = int32_t(VORLEX_CALL*)(int32_t);

// One row of the table. The member pointer names the word the export works on, so a single loop
// can check exports that change different words. The returned value and the stored word are
// expected separately.
struct ModeExportCase {
  const char* what;
  ModeExport call;
  int32_t ModeWords::*word;
  int32_t before;
  int32_t argument;
  int32_t result;
  int32_t after;
};

// Bit 15 decides the upper half: 0x18000 keeps 0x8000 and becomes -32768, while 0x10000 keeps
// nothing, so xSet stores 0 and xSetor or xReSet leaves 0x08 or 0x28 as it was. Clearing 0x8000
// from -1 must give 0x7FFF, not 0xFFFF7FFF.
TEST_F(ModeWordsTest, ExportsUseTheLow16BitsSignExtended) {
  const ModeExportCase cases[] = {
      {"xSet 0x12345", xSet, &ModeWords::compareFlags, 0, 0x12345, 0x2345, 0x2345},
      {"xSet 0xFFFF", xSet, &ModeWords::compareFlags, 0, 0xFFFF, -1, -1},
      {"xSet 0x8000", xSet, &ModeWords::compareFlags, 0, 0x8000, -32768, -32768},
      {"xSet 0x7FFF", xSet, &ModeWords::compareFlags, 0, 0x7FFF, 0x7FFF, 0x7FFF},
      {"xSet 0x10000", xSet, &ModeWords::compareFlags, 0x28, 0x10000, 0, 0},
      {"xSet -1", xSet, &ModeWords::compareFlags, 0, -1, -1, -1},
      {"xSetor 0x20", xSetor, &ModeWords::compareFlags, 0x08, 0x20, 0x28, 0x28},
      {"xSetor 0x10000", xSetor, &ModeWords::compareFlags, 0x08, 0x10000, 0x08, 0x08},
      {"xSetor 0xFFFF", xSetor, &ModeWords::compareFlags, 0x08, 0xFFFF, -1, -1},
      {"xReSet 0xFFFF", xReSet, &ModeWords::compareFlags, -1, 0xFFFF, 0, 0},
      {"xReSet 0", xReSet, &ModeWords::compareFlags, 0x28, 0, 0x28, 0x28},
      {"xReSet 0x10000", xReSet, &ModeWords::compareFlags, 0x28, 0x10000, 0x28, 0x28},
      {"xReSet 0x08", xReSet, &ModeWords::compareFlags, 0x28, 0x08, 0x20, 0x20},
      {"xReSet 0x8000", xReSet, &ModeWords::compareFlags, -1, 0x8000, 0x7FFF, 0x7FFF},
      {"LineMode 0x10000", LineMode, &ModeWords::lineNumberMode, 1, 0x10000, 0, 0},
      {"LineMode 1", LineMode, &ModeWords::lineNumberMode, 0, 1, 1, 1},
      {"LineMode 0xFFFF", LineMode, &ModeWords::lineNumberMode, 0, 0xFFFF, -1, -1},
      {"LineMode 0x18000", LineMode, &ModeWords::lineNumberMode, 0, 0x18000, -32768, -32768},
      {"OutputMode 1", OutputMode, &ModeWords::logicalLineMode, 0, 1, 1, 1},
      {"OutputMode 0", OutputMode, &ModeWords::logicalLineMode, 1, 0, 0, 0},
      {"OutputMode 0x2FFFE", OutputMode, &ModeWords::logicalLineMode, 0, 0x2FFFE, -2, -2},
  };
  for (const ModeExportCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the row's starting value is written, as it would wipe that value
    // otherwise.
    g_exports.modes = ModeWords();
    g_exports.modes.*c.word = c.before;
    EXPECT_EQ(c.call(c.argument), c.result);
    EXPECT_EQ(g_exports.modes.*c.word, c.after);
  }
}

// Three different values are used so that a store into the wrong word shows up.
TEST_F(ModeWordsTest, EachExportSetsOnlyItsOwnWord) {
  xSet(0x7F);
  LineMode(2);
  OutputMode(3);
  EXPECT_EQ(g_exports.modes.compareFlags, 0x7F);
  EXPECT_EQ(g_exports.modes.lineNumberMode, 2);
  EXPECT_EQ(g_exports.modes.logicalLineMode, 3);
  xReSet(0x7F);
  EXPECT_EQ(g_exports.modes.lineNumberMode, 2);
  EXPECT_EQ(g_exports.modes.logicalLineMode, 3);
}

TEST_F(ModeWordsTest, OutputModeZeroRestoresCutOutOutput) {
  EXPECT_EQ(OutputMode(1), 1);
  EXPECT_EQ(getLogicalLineMode(), 1);
  EXPECT_EQ(OutputMode(0), 0);
  EXPECT_EQ(getLogicalLineMode(), 0);
}

// The steps build on each other: 0x12345 with 0x100000 added is 0x112345, clearing 0 keeps it, and
// clearing 0x110000 leaves 0x2345.
TEST_F(ModeWordsTest, InternalSettersKeepAll32Bits) {
  EXPECT_EQ(setCompareFlags(0x12345), 0x12345);
  EXPECT_EQ(orCompareFlags(0x100000), 0x112345);
  EXPECT_EQ(clearCompareFlags(0), 0x112345);
  EXPECT_EQ(clearCompareFlags(0x110000), 0x2345);
  EXPECT_EQ(g_exports.modes.compareFlags, 0x2345);
  // The same argument given to LineMode would store 0.
  EXPECT_EQ(setLineNumberMode(0x10000), 0x10000);
  EXPECT_EQ(g_exports.modes.lineNumberMode, 0x10000);
  EXPECT_EQ(setLogicalLineMode(0x20000), 0x20000);
  EXPECT_EQ(getLogicalLineMode(), 0x20000);
}

}  // namespace
}  // namespace vorlex
