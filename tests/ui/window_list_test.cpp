// Viewers and the window list: KView opens both, the list keeps one entry per viewer and
// arranges, minimizes and closes them; at most 22 viewers are listed.
#include <gtest/gtest.h>

#include "ui_driver.h"
#include "vorlex32.h"

using namespace ui_test;

namespace {

// Checks that viewers and their window list stay in step while views are opened, tiled, minimized
// and closed by commands sent to either. The usual path is to open viewers through KView, read the
// list's entries as text, turn the handle field at the front of an entry back into a window with
// handleOf, and then look at that window's place and state. Entries are sorted by handle and not
// by time of opening, so tests that need a position take it from listEntries. TearDown closes all
// windows, because the list and its limit of 22 viewers outlast a single test otherwise.
class WindowListTest : public testing::Test {
 protected:
  void TearDown() override { closeEverything(); }

  // Titles run from "v0" upward, and the handles come back in opening order, which need not be the
  // order of the list.
  std::vector<HWND> openViewers(int count) {
    std::vector<HWND> opened;
    for (int i = 0; i < count; ++i) opened.push_back(openViewer("v" + std::to_string(i), "text"));
    return opened;
  }
};

RECT rectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

::testing::AssertionResult placedAt(HWND window, int x, int y, int width, int height) {
  const RECT r = rectOf(window);
  if (r.left == x && r.top == y && r.right - r.left == width && r.bottom - r.top == height) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "at (" << r.left << ", " << r.top << ") size "
                                       << r.right - r.left << " x " << r.bottom - r.top;
}

// Whether a lies above b in the order of top-level windows.
bool above(HWND a, HWND b) {
  // The walk starts at the topmost window and goes down, so whichever of the two is met first lies
  // higher. When neither is met the answer is false.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

// A window handle has 32 significant bits, sign-extended in a 64-bit program.
HWND handleFrom32Bits(uint32_t value) {
  // The step through int32_t does the sign extension: 0xffff1234 becomes 0xffffffffffff1234 in a
  // 64-bit program. Widening the unsigned value directly would give 0x00000000ffff1234, which
  // compares unequal to the window's handle.
  return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}

HWND handleOf(const std::string& entry) {
  // std::stoul skips the blanks that pad the field, so "   a04f2" reads as 0xa04f2. An entry
  // without digits there makes it throw, which fails the test.
  return handleFrom32Bits(static_cast<uint32_t>(std::stoul(entry.substr(0, 8), nullptr, 16)));
}

TEST_F(WindowListTest, FirstViewOpensTheListAndOneViewer) {
  ASSERT_EQ(windowList(), nullptr);
  const std::string title = sj("C:\\結果.TXT"), body = sj("一行目\r\n二行目\r\n");
  EXPECT_EQ(KViewNextIsOpen(), 1);
  HWND viewer = openViewer(title, body);
  ASSERT_NE(viewer, nullptr);
  HWND list = windowList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_TRUE(IsWindowVisible(viewer));
  // The list owns the viewers, so Windows keeps them above it and destroys them along with it; the
  // list itself has no owner.
  EXPECT_EQ(GetWindow(viewer, GW_OWNER), list);
  EXPECT_EQ(GetWindow(list, GW_OWNER), nullptr);
  EXPECT_EQ(text(viewer), title);
  EXPECT_EQ(itemText(viewer, 111), body);
  ASSERT_EQ(listEntries().size(), 1u);
  // Eight blank-padded lowercase hexadecimal places, "# " and the title.
  const std::string entry = listEntries()[0];
  EXPECT_EQ(entry, entryFor(viewer, title));
  const std::string field = entry.substr(0, 8);
  const size_t digits = field.find_first_not_of(' ');
  ASSERT_NE(digits, std::string::npos);
  EXPECT_EQ(field.find_first_not_of("0123456789abcdef", digits), std::string::npos) << field;
  // A zero here would mean the field was padded with zeros instead of blanks.
  EXPECT_NE(field[digits], '0');
  EXPECT_EQ(handleOf(entry), viewer);
  EXPECT_EQ(entry.substr(8, 2), "# ");
}

TEST_F(WindowListTest, EntriesAreSortedByHandleAndTitleIsCutAt511Bytes) {
  const std::string longTitle(600, 't');
  std::vector<HWND> opened = {openViewer("b", "1"), openViewer("a", "2"),
                              openViewer(longTitle, "3")};
  std::vector<std::string> entries = listEntries();
  ASSERT_EQ(entries.size(), 3u);
  std::vector<std::string> sorted = entries;
  // Comparing text gives the order of the handles, since a blank sorts before the digits and the
  // digits before a to f; a shorter number therefore comes first.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(entries, sorted);
  for (const std::string& e : entries) {
    if (handleOf(e) == opened[2]) {
      // The handle field and "# " take 10 of the 511 bytes, so 501 of the 600 title bytes remain.
      EXPECT_EQ(e.size(), 511u);
      EXPECT_EQ(e, entryFor(opened[2], longTitle).substr(0, 511));
    }
  }
  EXPECT_EQ(text(opened[2]), longTitle);  // the caption keeps the whole title
}

TEST_F(WindowListTest, NextIsOpenUntil22ThenTheLimitBoxShows) {
  // One below the limit: there is still room for exactly one viewer, which the next openViewer
  // uses up.
  openViewers(21);
  EXPECT_EQ(KViewNextIsOpen(), 1);
  openViewer("v21", "text");
  EXPECT_EQ(listEntries().size(), 22u);
  EXPECT_EQ(KViewNextIsOpen(), 0);
  // The box belongs to the list, not to a viewer, and KView does not return until it is closed, so
  // the watcher must already be running.
  MessageBoxWatcher watcher(windowList());
  // KView answers 1 even when it only shows the box; the unchanged counts below are what prove
  // that no viewer was added.
  EXPECT_EQ(KView("one too many", "text"), 1);
  ASSERT_TRUE(watcher.finish());
  EXPECT_EQ(watcher.message, sj("ウィンドウの数が多すぎます。"));
  EXPECT_EQ(watcher.caption, "");
  EXPECT_TRUE(watcher.hasIcon);
  EXPECT_EQ(viewers().size(), 22u);
  EXPECT_EQ(listEntries().size(), 22u);
}

TEST_F(WindowListTest, TileMovesListAndRestoredViewersInEntryOrder) {
  openViewers(4);
  const std::vector<std::string> entries = listEntries();
  // CloseWindow minimizes a window without destroying it, so the handle stays valid and the
  // rectangle read next is that of the minimized window.
  CloseWindow(handleOf(entries[1]));  // a minimized viewer keeps its place and takes no step
  const RECT minimized = rectOf(handleOf(entries[1]));
  command(windowList(), 155);
  EXPECT_TRUE(placedAt(windowList(), 0, 0, 350, 300));
  EXPECT_TRUE(placedAt(handleOf(entries[0]), 160, 0, 350, 300));
  EXPECT_TRUE(IsIconic(handleOf(entries[1])));
  const RECT stayed = rectOf(handleOf(entries[1]));
  EXPECT_TRUE(EqualRect(&minimized, &stayed));
  // Each restored viewer lies 20 right of and 20 below the one before it. Had the minimized entry
  // taken a step, this viewer would be at (200, 40).
  EXPECT_TRUE(placedAt(handleOf(entries[2]), 180, 20, 350, 300));
  EXPECT_TRUE(placedAt(handleOf(entries[3]), 200, 40, 350, 300));
}

TEST_F(WindowListTest, ViewerArrangeCommandTilesThroughTheList) {
  openViewers(2);
  const std::vector<std::string> entries = listEntries();
  command(handleOf(entries[1]), 155);
  EXPECT_TRUE(placedAt(windowList(), 0, 0, 350, 300));
  EXPECT_TRUE(placedAt(handleOf(entries[0]), 160, 0, 350, 300));
  EXPECT_TRUE(placedAt(handleOf(entries[1]), 180, 20, 350, 300));
}

TEST_F(WindowListTest, MinimizeAllLeavesTheListAlone) {
  std::vector<HWND> opened = openViewers(3);
  const RECT before = rectOf(windowList());
  command(windowList(), 156);
  for (HWND v : opened) EXPECT_TRUE(IsIconic(v));
  EXPECT_FALSE(IsIconic(windowList()));
  const RECT after = rectOf(windowList());
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(listEntries().size(), 3u);
}

TEST_F(WindowListTest, DoubleClickRestoresTheSelectedViewer) {
  std::vector<HWND> opened = openViewers(3);
  HWND list = windowList();
  HWND box = GetDlgItem(list, 101);
  const std::vector<std::string> entries = listEntries();
  HWND chosen = handleOf(entries[0]);
  command(list, 156);
  // LB_SETCURSEL sends no notification to the parent, so the double click is sent by hand
  // afterwards.
  SendMessageA(box, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_COMMAND, MAKEWPARAM(101, LBN_DBLCLK), reinterpret_cast<LPARAM>(box));
  EXPECT_FALSE(IsIconic(chosen));
  for (HWND v : opened) {
    if (v != chosen) {
      EXPECT_TRUE(IsIconic(v));
      // Restoring is not enough: the chosen viewer must also come in front of the others.
      EXPECT_TRUE(above(chosen, v));
    }
  }
  // A selection change alone does nothing.
  CloseWindow(chosen);
  SendMessageA(list, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  EXPECT_TRUE(IsIconic(chosen));
}

TEST_F(WindowListTest, DoubleClickWithoutSelectionTakesTheEntryLastHandled) {
  openViewers(2);
  HWND newest = openViewer("newest", "text");  // its entry was the last one built
  HWND list = windowList();
  CloseWindow(newest);
  // The index -1 clears the selection, leaving the list box no current entry to name a viewer.
  SendMessageA(GetDlgItem(list, 101), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessageA(list, WM_COMMAND, MAKEWPARAM(101, LBN_DBLCLK), 0);
  EXPECT_FALSE(IsIconic(newest));
}

TEST_F(WindowListTest, ClosingAViewerRemovesItsEntry) {
  std::vector<HWND> opened = openViewers(3);
  command(opened[1], 157);  // "Close(&Q)"
  EXPECT_FALSE(IsWindow(opened[1]));
  // This way of closing takes the entry out as well, unlike the bare WM_CLOSE with first parameter
  // 0 in ListCloseDoesNotWalkEntriesOfClosedViewers.
  SendMessageA(opened[2], WM_SYSCOMMAND, SC_CLOSE, 0);  // the caption's close button
  EXPECT_FALSE(IsWindow(opened[2]));
  EXPECT_EQ(listEntries(), std::vector<std::string>{entryFor(opened[0], "v0")});
  EXPECT_TRUE(IsWindow(windowList()));
}

TEST_F(WindowListTest, AnEntryWhoseHandleHasTheTopBitSetIsFoundByThatHandle) {
  HWND viewer = openViewer("v", "text");
  HWND list = windowList();
  const std::string high = "ffff1234# high";
  SendDlgItemMessageA(list, 101, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(high.c_str()));
  ASSERT_EQ(listEntries().size(), 2u);
  // Command 401 brings a viewer's handle in the second parameter, and the list drops the entry
  // that begins with it. In a 64-bit program the handle arrives sign-extended, so the match with
  // "ffff1234" must rest on its low 32 bits.
  SendMessageA(list, WM_COMMAND, 401, reinterpret_cast<LPARAM>(handleFrom32Bits(0xffff1234)));
  EXPECT_EQ(listEntries(), std::vector<std::string>{entryFor(viewer, "v")});
}

TEST_F(WindowListTest, ClosingTheLastViewerClosesTheList) {
  HWND viewer = openViewer("only", "text");
  command(viewer, 157);
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_EQ(windowList(), nullptr);
  EXPECT_EQ(KViewNextIsOpen(), 1);
  // The next view opens a new list.
  ASSERT_NE(openViewer("again", "text"), nullptr);
  EXPECT_EQ(listEntries().size(), 1u);
}

TEST_F(WindowListTest, ClosingTheListClosesEveryViewer) {
  // Every round opens three new viewers after the previous round closed everything, so it also
  // shows that a list can be opened again after each way of closing.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    openViewers(3);
    HWND list = windowList();
    if (way == 0) {
      EXPECT_EQ(KSelectionWinClose(), 1);
    } else if (way == 1) {
      command(list, 157);  // "RIzed Win All Close"
    } else {
      SendMessageA(list, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_FALSE(IsWindow(list));
    EXPECT_TRUE(viewers().empty());
  }
  // With no list open there is nothing to close, and the answer is 0.
  EXPECT_EQ(KSelectionWinClose(), 0);
}

TEST_F(WindowListTest, ListCloseDoesNotWalkEntriesOfClosedViewers) {
  // A viewer told by the list to close (first parameter 0) reports nothing back.
  std::vector<HWND> opened = openViewers(2);
  SendMessageA(opened[0], WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(opened[0]));
  EXPECT_EQ(listEntries().size(), 2u);
  // Its stale entry is passed over by the list's walks.
  command(windowList(), 156);
  EXPECT_TRUE(IsIconic(opened[1]));
  // Closing the list must get past the stale entry and still reach the viewer that is open.
  EXPECT_EQ(KSelectionWinClose(), 1);
  EXPECT_FALSE(IsWindow(opened[1]));
}

TEST_F(WindowListTest, ListBoxFollowsTheListSize) {
  openViewer("a", "text");
  HWND list = windowList();
  // MoveWindow delivers the size change before it returns, so the list box can be measured without
  // pumping messages.
  MoveWindow(list, 10, 10, 400, 250, TRUE);
  RECT client, box;
  GetClientRect(list, &client);
  HWND entries = GetDlgItem(list, 101);
  GetWindowRect(entries, &box);
  MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_TRUE(EqualRect(&client, &box));
}

TEST_F(WindowListTest, NullTextsOpenAnEmptyViewer) {
  HWND viewer = openViewer("t", "x");
  ASSERT_NE(viewer, nullptr);
  const std::vector<HWND> before = viewers();
  // KView hands back no handle, so the new viewer shows only as one window more than before.
  EXPECT_EQ(KView(nullptr, nullptr), 1);
  EXPECT_EQ(viewers().size(), before.size() + 1);
}

}  // namespace
