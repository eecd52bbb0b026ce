// The window exports that answer without a window: with no search dialog and no window
// list in the process, each one returns its "none" result and opens nothing, whatever
// it is given. The other window exports need a display and are tested in tests/ui.
#if defined(_WIN32) && defined(VORLEX_WITH_UI)
#include <windows.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "badinput/export_rows.h"
#include "badinput/guarded_text.h"
#include "support/temp_folder.h"
#include "vorlex32.h"

using namespace vorlex::test;

namespace {

bool anyLibraryWindow() {
  return FindWindowA("KInputBox", nullptr) || FindWindowA("KSelectWin", nullptr) ||
         FindWindowA("KViewBox", nullptr);
}

TEST(BadInputWindows, ExportsThatFindNoWindowAnswerWithoutOne) {
  ASSERT_FALSE(anyLibraryWindow());
  TempFolder folder;
  const GuardedText empty(""), name("x.txt"), missing(folder.path("missing.txt"));
  const GuardedText folderName(folder.root()), longName(repeatedText(600, "n"));
  const GuardedText hugeName(repeatedText(70000, "n"));
  const GuardedText longWords(repeatedText(3000, "w\r\n", "\x82"));
  const std::vector<Row> rows = {
      {"KInputBoxClose", [] { return KInputBoxClose(); }, 0},
      {"KInputBoxIcon", [] { return KInputBoxIcon(); }, 0},
      {"KFindData with null texts", [] { return KFindData(nullptr, nullptr, 0, 0); }, 0},
      {"KFindData with over-long texts and extreme words",
       [&] { return KFindData(longName.get(), longWords.get(), INT_MIN, -1); }, 0},
      {"KFileName null", [] { return KFileName(nullptr); }, 0},
      {"KFileName empty", [&] { return KFileName(empty.get()); }, 0},
      {"KFileName without a dialog", [&] { return KFileName(name.get()); }, 0},
      {"KFindStart", [] { return presence(KFindStart()); }, 0},
      {"KSelectionWinClose", [] { return KSelectionWinClose(); }, 0},
      {"KViewNextIsOpen", [] { return KViewNextIsOpen(); }, 1},
      {"KFileView null", [] { return KFileView(nullptr); }, 0},
      {"KFileView empty", [&] { return KFileView(empty.get()); }, 0},
      {"KFileView of a missing file", [&] { return KFileView(missing.get()); }, 0},
      {"KFileView of a folder", [&] { return KFileView(folderName.get()); }, 0},
      {"KFileView of a 70000-byte name", [&] { return KFileView(hugeName.get()); }, 0},
  };
  expectRows(rows);
  EXPECT_FALSE(anyLibraryWindow());
}

}  // namespace
#endif
