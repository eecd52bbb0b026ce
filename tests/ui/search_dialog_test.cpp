// The search dialog driven through its exports and its controls: opening and closing it,
// filling it with KFindData and KFileName, and the mode words its options set.
#include <gtest/gtest.h>

#include "ui_driver.h"
#include "vorlex32.h"

using namespace ui_test;

namespace {

// The dialog and the mode words are shared by the whole process, so each test has to start from a
// closed dialog and cleared modes.
class SearchDialogTest : public testing::Test {
 protected:
  // Runs even after a failed ASSERT, so a test that stops halfway leaves no dialog to the next
  // one.
  void TearDown() override { closeEverything(); }
};

// The ASSERT guards the premise: with a dialog left open, the zeros below would say nothing.
TEST_F(SearchDialogTest, ExportsAnswerZeroWithoutADialog) {
  ASSERT_EQ(searchDialog(), nullptr);
  EXPECT_EQ(KFindData("a.txt", "a", 0, 0), 0);
  EXPECT_EQ(KFileName("a.txt"), 0);
  EXPECT_EQ(KFindStart(), nullptr);
  EXPECT_EQ(KInputBoxIcon(), 0);
  EXPECT_EQ(KInputBoxClose(), 0);
}

TEST_F(SearchDialogTest, MainOpensOneVisibleDialogWithItsTexts) {
  HWND dialog = KInputMain();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(searchDialog(), dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(text(dialog), sj("#検索 Input Box"));
  const std::pair<int, const char*> labels[] = {
      {106, "検索形式"},     {107, "ABC/abcの区別"}, {108, "あイ１ｱｲ1の区別"}, {109, "通常検索"},
      {110, "正規表現検索"}, {103, "出力形式"},      {104, "論理行"},          {105, "切り出し"},
      {201, "Close"},        {202, "検索開始"}};
  // Both sides are code page 932 bytes: itemText() reads through the ANSI calls and sj() converts
  // the UTF-8 label.
  for (const auto& [id, label] : labels) EXPECT_EQ(itemText(dialog, id), sj(label)) << id;
  // Nothing is set up on creation.
  EXPECT_EQ(itemText(dialog, 101), "");
  EXPECT_EQ(itemText(dialog, 102), "");
  // Not even a radio button is preselected, so until KFindData or a click neither a dialect nor an
  // output form is marked.
  for (int id : {104, 105, 107, 108, 109, 110}) EXPECT_FALSE(checked(dialog, id)) << id;
  EXPECT_TRUE(enabled(dialog, 105));
  // A second call finds the same dialog.
  EXPECT_EQ(KInputMain(), dialog);
  EXPECT_EQ(KInputSub(1), dialog);
}

// 0x10000 has low bits of 0 and stays hidden, while 0x10001 has 1 and shows. Closing after each
// case matters, because another call would find the open dialog rather than create one.
TEST_F(SearchDialogTest, SubShowsTheDialogOnlyWhenTheLow16BitsAreSet) {
  const std::pair<int32_t, bool> cases[] = {
      {0, false}, {1, true}, {0x10000, false}, {0x10001, true}};
  for (const auto& [show, visible] : cases) {
    HWND dialog = KInputSub(show);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsWindowVisible(dialog) != 0, visible) << std::hex << show;
    EXPECT_EQ(KInputBoxClose(), 1);
    EXPECT_EQ(searchDialog(), nullptr);
  }
}

TEST_F(SearchDialogTest, ClosingTheMainDialogPostsQuitWithExitCodeZero) {
  KInputMain();
  // Empties the queue before closing, so the quit message found below can only stem from the
  // close.
  pumpMessages();
  EXPECT_EQ(KInputBoxClose(), 1);
  EXPECT_EQ(searchDialog(), nullptr);
  // Starts at -1 so that a 0 afterwards proves the code was really taken from a quit message.
  int exitCode = -1;
  EXPECT_TRUE(pumpMessages(&exitCode));
  EXPECT_EQ(exitCode, 0);
}

// The click is sent, not posted, so the window is already gone when click() returns; only the quit
// message still waits in the queue.
TEST_F(SearchDialogTest, CloseButtonClosesTheDialogToo) {
  HWND dialog = KInputMain();
  click(dialog, 201);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(pumpMessages());
}

// The call that created the dialog decides about the quit message. KInputMain on a dialog made by
// KInputSub does not turn it into a main one.
TEST_F(SearchDialogTest, SubDialogPostsNoQuitEvenAfterAMainCall) {
  HWND dialog = KInputSub(1);
  EXPECT_EQ(KInputMain(), dialog);  // only restores it
  EXPECT_EQ(KInputBoxClose(), 1);
  EXPECT_FALSE(pumpMessages());
}

// Minimizing keeps the window alive, so KInputMain hands back the same handle instead of opening a
// second dialog.
TEST_F(SearchDialogTest, IconMinimizesAndMainRestores) {
  HWND dialog = KInputMain();
  EXPECT_NE(KInputBoxIcon(), 0);
  EXPECT_TRUE(IsIconic(dialog));
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(KInputMain(), dialog);
  EXPECT_FALSE(IsIconic(dialog));
}

// What KFindData leaves in the dialog and the mode words.
struct Filled {
  // The two arguments passed to KFindData; the remaining members are what is expected afterwards.
  int32_t outputMode, flags;
  // In this order the expected states of boxes 107, 108, 109, 110, 104 and 105, then whether 105
  // can be used at all.
  bool matchCase, matchWidth, normal, pattern, logicalLine, cutOut, cutOutEnabled;
  // The mode word as read back, which is the flags argument cut to 16 bits and widened again.
  int32_t compareFlags;
};

void PrintTo(const Filled& f, std::ostream* os) {
  *os << std::hex << "output mode 0x" << f.outputMode << ", flags 0x" << f.flags;
}

// Takes the parameter through WithParamInterface because SearchDialogTest already derives from
// testing::Test; TestWithParam would add a second Test base.
class KFindDataFlagsTest : public SearchDialogTest, public testing::WithParamInterface<Filled> {};

TEST_P(KFindDataFlagsTest, SetsOptionsAndModeWords) {
  const Filled& f = GetParam();
  HWND dialog = KInputSub(1);
  // Leaves a value behind that KFindData has to replace. The row with flags 0 expects 0, so it
  // would fail if the new flags were merely added to the old ones.
  xSet(0x40);
  ASSERT_EQ(KFindData(nullptr, nullptr, f.outputMode, f.flags), 1);
  EXPECT_EQ(checked(dialog, 107), f.matchCase);
  EXPECT_EQ(checked(dialog, 108), f.matchWidth);
  EXPECT_EQ(checked(dialog, 109), f.normal);
  EXPECT_EQ(checked(dialog, 110), f.pattern);
  EXPECT_EQ(checked(dialog, 104), f.logicalLine);
  EXPECT_EQ(checked(dialog, 105), f.cutOut);
  EXPECT_EQ(enabled(dialog, 105), f.cutOutEnabled);
  EXPECT_EQ(compareFlags(), f.compareFlags);
  EXPECT_EQ(itemText(dialog, 101), "");
  EXPECT_EQ(itemText(dialog, 102), "");
}

// Of the folding bits, 0x08 belongs to the case box 107 and 0x20 to the width box 108, so 0x128
// clears both marks and 0x10208 only the first. Output mode 0x10001 counts as 1, whole lines, and
// flags 0xFFFF come back as -1.
INSTANTIATE_TEST_SUITE_P(Flags, KFindDataFlagsTest,
                         testing::Values(
                             // No dialect bit: the pattern dialect, cut-out from output mode 0.
                             Filled{0, 0, true, true, false, true, false, true, true, 0},
                             // The normal dialect always writes whole lines.
                             Filled{0, 0x100, true, true, true, false, true, false, false, 0x100},
                             // With both dialect bits the pattern dialect wins.
                             Filled{0, 0x300, true, true, false, true, false, true, true, 0x300},
                             Filled{1, 0x300, true, true, false, true, true, false, true, 0x300},
                             // Set folding bits clear the "distinguish" marks.
                             Filled{0, 0x128, false, false, true, false, true, false, false, 0x128},
                             // Only the low 16 bits count, widened with their sign.
                             Filled{0x10001, 0x10208, false, true, false, true, true, false, true,
                                    0x208},
                             Filled{0, 0xFFFF, false, false, false, true, false, true, true, -1}));

// The normal dialect disables cut-out, so a later pattern fill of the same dialog has to enable it
// again, not just check it.
TEST_F(SearchDialogTest, NormalThenPatternFlagsLeaveCutOutEnabled) {
  HWND dialog = KInputSub(1);
  KFindData(nullptr, nullptr, 0, 0x100);
  EXPECT_FALSE(enabled(dialog, 105));
  KFindData(nullptr, nullptr, 0, 0x200);
  EXPECT_TRUE(enabled(dialog, 105));
  EXPECT_TRUE(checked(dialog, 110));
  EXPECT_FALSE(checked(dialog, 109));
}

TEST_F(SearchDialogTest, KFindDataFillsTheFieldsCutToTheirSizes) {
  HWND dialog = KInputSub(1);
  const std::string name = sj("C:\\データ\\記録.txt");
  const std::string words = sj("検索\r\nabc");
  ASSERT_EQ(KFindData(name.c_str(), words.c_str(), 1, 0x100), 1);
  EXPECT_EQ(itemText(dialog, 101), name);
  EXPECT_EQ(itemText(dialog, 102), words);
  // Plain ASCII, where a byte is a character: 600 n's come back as 511 and 3000 w's as 2047.
  const std::string longName(600, 'n'), longWords(3000, 'w');
  KFindData(longName.c_str(), longWords.c_str(), 1, 0x100);
  EXPECT_EQ(itemText(dialog, 101), std::string(511, 'n'));
  EXPECT_EQ(itemText(dialog, 102), std::string(2047, 'w'));
  // Null texts leave the fields empty.
  KFindData(nullptr, nullptr, 1, 0x100);
  EXPECT_EQ(itemText(dialog, 101), "");
  EXPECT_EQ(itemText(dialog, 102), "");
}

// An edit control applies its text limit to typing, not to text set by a program. These limits
// therefore hold the user to the lengths at which KFindData itself cuts.
TEST_F(SearchDialogTest, FieldsAreLimitedAfterKFindData) {
  HWND dialog = KInputSub(1);
  KFindData("x", "y", 1, 0x100);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 101, EM_GETLIMITTEXT, 0, 0), 511);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 102, EM_GETLIMITTEXT, 0, 0), 2047);
}

TEST_F(SearchDialogTest, KFileNameChangesOnlyTheFileName) {
  HWND dialog = KInputSub(1);
  // 0x228 with output mode 0 selects the pattern dialect and cut-out and clears both "distinguish"
  // marks, so the states saved below contain checked and unchecked boxes alike.
  KFindData("first.txt", "word", 0, 0x228);
  const bool before[] = {checked(dialog, 104), checked(dialog, 105), checked(dialog, 107),
                         checked(dialog, 108), checked(dialog, 109), checked(dialog, 110)};
  const int32_t flags = compareFlags();
  EXPECT_EQ(KFileName("second.txt"), 1);
  EXPECT_EQ(itemText(dialog, 101), "second.txt");
  EXPECT_EQ(itemText(dialog, 102), "word");
  const bool after[] = {checked(dialog, 104), checked(dialog, 105), checked(dialog, 107),
                        checked(dialog, 108), checked(dialog, 109), checked(dialog, 110)};
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
  EXPECT_EQ(compareFlags(), flags);
  EXPECT_TRUE(enabled(dialog, 105));
  // A long name is cut at 511 bytes; null and empty names change nothing.
  EXPECT_EQ(KFileName(std::string(700, 'q').c_str()), 1);
  EXPECT_EQ(itemText(dialog, 101), std::string(511, 'q'));
  // The same answer as without a dialog, so a 0 from KFileName alone doesn't tell which of the two
  // happened.
  EXPECT_EQ(KFileName(nullptr), 0);
  EXPECT_EQ(KFileName(""), 0);
  EXPECT_EQ(itemText(dialog, 101), std::string(511, 'q'));
}

TEST_F(SearchDialogTest, KFileNameKeepsTheRestOfTheRecordForTheNextSearch) {
  // After a shorter name the record holds no remains of the longer one.
  HWND dialog = KInputSub(1);
  // 20 characters, then 5. Without a terminator after the new name the field would show
  // "b.txtg-file-name.txt".
  KFindData("a-long-file-name.txt", "w", 1, 0x100);
  KFileName("b.txt");
  EXPECT_EQ(itemText(dialog, 101), "b.txt");
}

// A checked box means its folding bit is clear. Each click flips one bit and keeps the dialect
// bit: 0x100, 0x108, 0x128, 0x120 and back to 0x100. No search has to be started for the change to
// count.
TEST_F(SearchDialogTest, CheckBoxesSwitchFoldingBitsAtOnce) {
  HWND dialog = KInputSub(1);
  KFindData(nullptr, nullptr, 0, 0x100);
  ASSERT_EQ(compareFlags(), 0x100);
  click(dialog, 107);  // no longer distinguish case
  EXPECT_FALSE(checked(dialog, 107));
  EXPECT_EQ(compareFlags(), 0x108);
  EXPECT_EQ(LinexInc("ABC", "abc"), 1);  // the exports see it too
  click(dialog, 108);
  EXPECT_EQ(compareFlags(), 0x128);
  click(dialog, 107);
  EXPECT_EQ(compareFlags(), 0x120);
  // With 0x08 gone the comparison distinguishes case again, although the width bit 0x20 is still
  // set.
  EXPECT_EQ(LinexInc("ABC", "abc"), 0);
  click(dialog, 108);
  EXPECT_EQ(compareFlags(), 0x100);
}

// The two directions differ: going to the normal dialect forces whole lines and disables cut-out,
// while going back only enables cut-out and leaves the choice to the user.
TEST_F(SearchDialogTest, DialectButtonsSwitchTheOutputChoices) {
  HWND dialog = KInputSub(1);
  KFindData(nullptr, nullptr, 0, 0x200);  // pattern dialect, cut-out
  ASSERT_TRUE(checked(dialog, 105));
  click(dialog, 109);
  EXPECT_TRUE(checked(dialog, 109));
  EXPECT_FALSE(checked(dialog, 110));
  EXPECT_TRUE(checked(dialog, 104));
  EXPECT_FALSE(checked(dialog, 105));
  EXPECT_FALSE(enabled(dialog, 105));
  click(dialog, 110);
  EXPECT_TRUE(checked(dialog, 110));
  EXPECT_FALSE(checked(dialog, 109));
  EXPECT_TRUE(enabled(dialog, 105));
  EXPECT_TRUE(checked(dialog, 104));  // the output choice stays
  click(dialog, 105);
  EXPECT_TRUE(checked(dialog, 105));
  EXPECT_FALSE(checked(dialog, 104));
}

// The dialog manager turns Enter and Escape into IDOK and IDCANCEL. Neither may close the dialog,
// which has its own button, 201, for that.
TEST_F(SearchDialogTest, EnterAndEscapeCommandsDoNothing) {
  HWND dialog = KInputSub(1);
  command(dialog, IDOK);
  command(dialog, IDCANCEL);
  EXPECT_TRUE(IsWindow(dialog));
}

}  // namespace
