// Searching from the dialog: "検索開始" and KFindStart read the fields, search the file in
// the chosen dialect and open a viewer on the hits; nothing opens when there are none.
#include <gtest/gtest.h>

#include "ui_driver.h"
#include "vorlex32.h"

using namespace ui_test;

namespace {

class DialogSearchTest : public testing::Test {
 protected:
  void TearDown() override { closeEverything(); }

  // The one viewer open, checked to be titled with the file name.
  std::string shownText() {
    const std::vector<HWND> open = viewers();
    if (open.size() != 1) return "<" + std::to_string(open.size()) + " viewers>";
    EXPECT_EQ(text(open[0]), file.name());
    EXPECT_TRUE(IsWindowVisible(open[0]));
    return itemText(open[0], 111);
  }

  TempFile file{sj("りんごの唄\r\nbanana split\r\nApple pie and apple tart\r\nみかん\r\n")};
};

TEST_F(DialogSearchTest, LiteralSearchShowsTheHitLines) {
  HWND dialog = KInputSub(1);
  KFindData(file.name().c_str(), sj("apple\r\nりんご").c_str(), 0, 0x100);
  EXPECT_EQ(KFindStart(), dialog);
  EXPECT_EQ(shownText(), sj("りんごの唄\r\nApple pie and apple tart\r\n"));
  ASSERT_EQ(listEntries().size(), 1u);
  EXPECT_EQ(listEntries()[0], entryFor(viewers()[0], file.name()));
  EXPECT_TRUE(enabled(dialog, 201));
}

TEST_F(DialogSearchTest, SearchButtonRunsTheSameSearch) {
  HWND dialog = KInputSub(1);
  KFindData(file.name().c_str(), "banana", 0, 0x100);
  click(dialog, 202);
  EXPECT_EQ(shownText(), "banana split\r\n");
}

TEST_F(DialogSearchTest, PatternSearchCutsOutMatches) {
  HWND dialog = KInputSub(1);
  KFindData(file.name().c_str(), "[Aa]pple", 0, 0x200);
  ASSERT_TRUE(checked(dialog, 105));
  KFindStart();
  EXPECT_EQ(shownText(), "Apple\r\napple\r\n");
}

TEST_F(DialogSearchTest, PatternSearchTakesTheOutputFormFromTheButtons) {
  HWND dialog = KInputSub(1);
  KFindData(file.name().c_str(), "[Aa]pple", 0, 0x200);
  click(dialog, 104);  // whole lines, although the record said cut-out
  KFindStart();
  EXPECT_EQ(shownText(), "Apple pie and apple tart\r\n");
}

TEST_F(DialogSearchTest, FoldingChosenInTheDialogGovernsTheSearch) {
  HWND dialog = KInputSub(1);
  KFindData(file.name().c_str(), "APPLE", 0, 0x100);
  click(dialog, 107);  // no longer distinguish case
  KFindStart();
  EXPECT_EQ(shownText(), "Apple pie and apple tart\r\n");
}

TEST_F(DialogSearchTest, FreshDialogSearchesLiterallyWhenNoDialectWasChosen) {
  // The pattern flag is left at 0 by a normal-dialect fill of an earlier dialog.
  KInputSub(1);
  KFindData(nullptr, nullptr, 0, 0x100);
  KInputBoxClose();
  HWND dialog = KInputSub(1);
  SetDlgItemTextA(dialog, 101, file.name().c_str());
  SetDlgItemTextA(dialog, 102, "[Aa]pple");
  click(dialog, 202);
  EXPECT_TRUE(viewers().empty()) << "a literal search finds no '[Aa]pple'";
  SetDlgItemTextA(dialog, 102, "banana");
  click(dialog, 202);
  EXPECT_EQ(shownText(), "banana split\r\n");
}

TEST_F(DialogSearchTest, HiddenDialogStillSearchesAndOpensAVisibleViewer) {
  HWND dialog = KInputSub(0);
  ASSERT_FALSE(IsWindowVisible(dialog));
  ASSERT_EQ(KFindData(file.name().c_str(), "banana", 1, 0x100), 1);
  EXPECT_EQ(KFindStart(), dialog);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(shownText(), "banana split\r\n");
  EXPECT_TRUE(IsWindowVisible(windowList()));
}

TEST_F(DialogSearchTest, NothingOpensWithoutHitsFileOrFields) {
  HWND dialog = KInputSub(1);
  const struct {
    std::string name, words;
  } cases[] = {
      {file.name(), "cherry"},       // no hit
      {file.name() + ".gone", "a"},  // no such file
      {"", "apple"},                 // no file name
      {file.name(), ""},             // no words
  };
  for (const auto& c : cases) {
    KFindData(c.name.c_str(), c.words.c_str(), 1, 0x100);
    EXPECT_EQ(KFindStart(), dialog);
    EXPECT_TRUE(viewers().empty()) << c.name << " / " << c.words;
    EXPECT_EQ(windowList(), nullptr);
    EXPECT_TRUE(enabled(dialog, 201));
  }
}

TEST_F(DialogSearchTest, WordsAreReadOneByteShortOfTheirLimit) {
  // 2047 bytes fit the field, but a read takes 2046: "pieZ" is searched as "pie".
  HWND dialog = KInputSub(1);
  const std::string words = std::string(2041, 'q') + "\r\npieZ";
  ASSERT_EQ(words.size(), 2047u);
  KFindData(file.name().c_str(), words.c_str(), 1, 0x100);
  ASSERT_EQ(itemText(dialog, 102), words);
  KFindStart();
  EXPECT_EQ(shownText(), "Apple pie and apple tart\r\n");
}

}  // namespace
