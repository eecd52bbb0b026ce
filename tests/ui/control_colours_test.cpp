// The colours of the search dialog and the viewers: black text on a 0xB0B0B0 background
// over the light-grey brush for edit controls, buttons and static texts, the same brush
// behind the window; other colour requests get the default answer.
#include <gtest/gtest.h>

#include "ui_driver.h"
#include "vorlex32.h"

using namespace ui_test;

namespace {

struct Window {
  const char* kind;
  HWND (*open)();
  int control;
};

HWND openDialog() { return KInputSub(1); }
HWND openViewerWindow() { return openViewer("colours", "text"); }

class ControlColoursTest : public testing::TestWithParam<Window> {
 protected:
  void TearDown() override { closeEverything(); }
};

TEST_P(ControlColoursTest, ControlsGetBlackOnGreyOverTheLightGreyBrush) {
  HWND window = GetParam().open();
  HWND control = GetDlgItem(window, GetParam().control);
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORBTN, WM_CTLCOLORSTATIC}) {
    SCOPED_TRACE(message);
    const ColourAnswer a = askColours(window, message, control);
    EXPECT_EQ(a.brush, GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(a.text, RGB(0, 0, 0));
    EXPECT_EQ(a.background, RGB(176, 176, 176));
  }
}

TEST_P(ControlColoursTest, WindowBackgroundIsTheLightGreyBrush) {
  HWND window = GetParam().open();
  const ColourAnswer a = askColours(window, WM_CTLCOLORDLG, window);
  EXPECT_EQ(a.brush, GetStockObject(LTGRAY_BRUSH));
  EXPECT_EQ(a.text, RGB(1, 2, 3));
  EXPECT_EQ(a.background, RGB(4, 5, 6));
}

TEST_P(ControlColoursTest, ListBoxAndScrollBarColoursAreLeftToTheDefault) {
  HWND window = GetParam().open();
  for (UINT message : {WM_CTLCOLORLISTBOX, WM_CTLCOLORSCROLLBAR}) {
    SCOPED_TRACE(message);
    const ColourAnswer a = askColours(window, message, GetDlgItem(window, GetParam().control));
    EXPECT_NE(a.brush, GetStockObject(LTGRAY_BRUSH));
    EXPECT_NE(a.background, RGB(176, 176, 176));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlColoursTest,
                         testing::Values(Window{"dialog", openDialog, 101},
                                         Window{"viewer", openViewerWindow, 111}),
                         [](const testing::TestParamInfo<Window>& info) {
                           return std::string(info.param.kind);
                         });

}  // namespace
