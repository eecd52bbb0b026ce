// Msg and Msgi show real message boxes: a watcher thread waits for the box of this
// process, reads its caption, its message and its buttons, presses OK, and the export
// returns what the box returned.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "vorlex32.h"

namespace {

struct SeenBox {
  bool found = false;
  std::string caption;
  std::string message;
  int visibleButtons = 0;
  std::string buttonText;
};

std::string windowText(HWND window) {
  char text[512];
  const int n = GetWindowTextA(window, text, sizeof text);
  return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

BOOL CALLBACK readControl(HWND child, LPARAM param) {
  SeenBox& seen = *reinterpret_cast<SeenBox*>(param);
  char className[32];
  GetClassNameA(child, className, sizeof className);
  if (lstrcmpiA(className, "Static") == 0) {
    seen.message += windowText(child);  // the icon's static control has no text
  } else if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child)) {
    ++seen.visibleButtons;
    seen.buttonText = windowText(child);
  }
  return TRUE;
}

// The first visible dialog window of this process: the message box.
HWND findOwnBox() {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// Waits (generously) for the box, records what it shows and presses its OK button.
std::thread pressOkWhenShown(SeenBox& seen) {
  return std::thread([&seen] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    HWND box;
    while (!(box = findOwnBox())) {
      if (std::chrono::steady_clock::now() > deadline) return;
      Sleep(20);
    }
    seen.found = true;
    seen.caption = windowText(box);
    EnumChildWindows(box, readControl, reinterpret_cast<LPARAM>(&seen));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  });
}

// "整数テスト" in code page 932.
const std::string kIntegerCaption = "\x90\xae\x90\x94\x83\x65\x83\x58\x83\x67";

}  // namespace

TEST(MessageBoxes, MsgiShowsTheValueInDecimalAndHex) {
  const struct {
    int32_t value;
    const char* message;
  } cases[] = {{-1, "integer =-1  =ffffffff "}, {255, "integer =255  =ff "}};
  for (const auto& c : cases) {
    SeenBox seen;
    std::thread watcher = pressOkWhenShown(seen);
    EXPECT_EQ(Msgi(c.value), IDOK);
    watcher.join();
    ASSERT_TRUE(seen.found) << c.value;
    EXPECT_EQ(seen.caption, kIntegerCaption);
    EXPECT_EQ(seen.message, c.message);
    EXPECT_EQ(seen.visibleButtons, 1);
    EXPECT_EQ(seen.buttonText, "OK");
  }
}

TEST(MessageBoxes, MsgShowsTheTextUnderItsAddress) {
  static const char text[] = "\x82\xa0 Msg text";
  char caption[64];
  // The whole address, also where it needs more than 32 bits (a 64-bit program's image).
  std::snprintf(caption, sizeof caption, "str @ =%llx ",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(text)));
  SeenBox seen;
  std::thread watcher = pressOkWhenShown(seen);
  EXPECT_EQ(Msg(text), IDOK);
  watcher.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, caption);
  EXPECT_EQ(seen.message, text);
  EXPECT_EQ(seen.visibleButtons, 1);
}

TEST(MessageBoxes, MsgWithANullTextShowsAnEmptyMessage) {
  SeenBox seen;
  std::thread watcher = pressOkWhenShown(seen);
  EXPECT_EQ(Msg(nullptr), IDOK);
  watcher.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, "str @ =0 ");
  EXPECT_EQ(seen.message, "");
}
