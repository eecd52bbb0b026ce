// A viewer window: its edit menu acts on the text, the text fills the window, a memory
// failure of the text is reported; KFileView shows a file's first 32766 bytes.
#include <gtest/gtest.h>

#include "ui_driver.h"
#include "vorlex32.h"

using namespace ui_test;

namespace {

// Drives real viewer windows by messages and checks what their edit control, menu and message
// boxes show. Tests open a viewer with openViewer or KFileView, act on it through command numbers
// and control 111, and read the result back from the windows. TearDown closes the library's
// windows and drops what they left in the queue, so the next test starts with neither viewers nor
// a window list.
class ViewerTest : public testing::Test {
 protected:
  void TearDown() override { closeEverything(); }
};

TEST_F(ViewerTest, EditMenuCutsCopiesPastesAndUndoes) {
  HWND viewer = openViewer("edit", "alpha beta");
  HWND edit = GetDlgItem(viewer, 111);
  SendMessageA(edit, EM_SETSEL, 0, 6);  // "alpha "
  command(viewer, 24322);               // cut
  EXPECT_EQ(text(edit), "beta");
  command(viewer, 24321);  // undo
  EXPECT_EQ(text(edit), "alpha beta");
  SendMessageA(edit, EM_SETSEL, 6, 10);  // "beta"
  command(viewer, 24323);                // copy
  // An empty selection at 0 makes the paste insert in front of the text. With "beta" still
  // selected, the paste would replace that word by itself and prove nothing.
  SendMessageA(edit, EM_SETSEL, 0, 0);
  command(viewer, 24324);  // paste
  EXPECT_EQ(text(edit), "betaalpha beta");
}

TEST_F(ViewerTest, TextIsEditableAndFillsTheWindowBelowAMargin) {
  HWND viewer = openViewer("size", "text");
  HWND edit = GetDlgItem(viewer, 111);
  EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  MoveWindow(viewer, 30, 30, 420, 330, TRUE);
  RECT client, box;
  GetClientRect(viewer, &client);
  GetWindowRect(edit, &box);
  // GetWindowRect answers in screen coordinates; mapping the rectangle as two points brings both
  // corners into the viewer's client area.
  MapWindowPoints(nullptr, viewer, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, client.right);
  EXPECT_EQ(box.bottom, client.bottom);
}

TEST_F(ViewerTest, MemoryFailureOfTheTextShowsAnErrorBox) {
  HWND viewer = openViewer("memory", "text");
  // The watch has to start before the message is sent: the box is modal, so SendMessageA returns
  // only after the other thread has pressed OK.
  MessageBoxWatcher watcher(viewer);
  SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(111, EN_ERRSPACE),
               reinterpret_cast<LPARAM>(GetDlgItem(viewer, 111)));
  ASSERT_TRUE(watcher.finish());
  EXPECT_EQ(watcher.message, sj("メモリ不足です。"));
  EXPECT_EQ(watcher.caption, sj("エラー"));
  EXPECT_TRUE(watcher.hasIcon);
  EXPECT_TRUE(IsWindow(viewer));
}

TEST_F(ViewerTest, OtherTextNotificationsShowNothing) {
  HWND viewer = openViewer("quiet", "text");
  // No box is expected, so the watch runs its full time; 500 ms keeps that wait short.
  MessageBoxWatcher watcher(viewer, 500);
  SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(111, EN_CHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(viewer, 111)));
  SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(999, EN_ERRSPACE), 0);
  EXPECT_FALSE(watcher.finish());
  EXPECT_TRUE(IsWindow(viewer));
}

TEST_F(ViewerTest, MenuIsTheViewerMenu) {
  HWND viewer = openViewer("menu", "text");
  HMENU menu = GetMenu(viewer);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 3), 24324u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(GetMenu(windowList()), 0), 4), 157u);
}

class FileViewTest : public ViewerTest {};

TEST_F(FileViewTest, MissingFileOpensNothing) {
  EXPECT_EQ(KFileView("Z:\\no\\such\\file.txt"), 0);
  EXPECT_EQ(KFileView(nullptr), 0);
  EXPECT_EQ(windowList(), nullptr);
  EXPECT_TRUE(viewers().empty());
}

TEST_F(FileViewTest, ShowsTheFileTitledWithItsName) {
  const std::string content = sj("一行目\r\n二行目\r\n");
  TempFile file(content);
  EXPECT_EQ(KFileView(file.name().c_str()), 1);
  ASSERT_EQ(viewers().size(), 1u);
  HWND viewer = viewers()[0];
  EXPECT_EQ(text(viewer), file.name());
  EXPECT_EQ(itemText(viewer, 111), content);
  EXPECT_EQ(listEntries(), std::vector<std::string>{entryFor(viewer, file.name())});
}

TEST_F(FileViewTest, ShowsOnlyTheFirst32766Bytes) {
  std::string content;
  for (int i = 0; content.size() < 40000; ++i) content += sj("行") + std::to_string(i) + "\r\n";
  TempFile file(content);
  EXPECT_EQ(KFileView(file.name().c_str()), 1);
  ASSERT_EQ(viewers().size(), 1u);
  EXPECT_EQ(itemText(viewers()[0], 111), content.substr(0, 32766));
}

TEST_F(FileViewTest, StopsAtAZeroByteAndShowsAnEmptyFileEmpty) {
  // The length 12 keeps the zero byte and "after" in the file; without it the string would end at
  // "before".
  TempFile withZero(std::string("before\0after", 12));
  TempFile empty("");
  EXPECT_EQ(KFileView(withZero.name().c_str()), 1);
  EXPECT_EQ(KFileView(empty.name().c_str()), 1);
  ASSERT_EQ(viewers().size(), 2u);
  // viewers() promises no order, so the caption tells which file a viewer shows.
  for (HWND v : viewers()) {
    EXPECT_EQ(itemText(v, 111), text(v) == withZero.name() ? "before" : "");
  }
}

}  // namespace
