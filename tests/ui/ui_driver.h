// What the user-interface tests use to drive the library's windows from outside, as a
// host and a user would: find windows by class and caption, read their controls, send
// them commands, pump messages, close message boxes from a second thread, make files.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace ui_test {

// The CP932 bytes of a UTF-8 text; the library's windows speak CP932.
std::string sj(const char* utf8);
// The UTF-16 form of a UTF-8 text, for comparing with resource data.
std::wstring wide(const char* utf8);

HMODULE library();
HWND searchDialog();  // "KInputBox" "#検索 Input Box", or null
HWND windowList();    // "KSelectWin" "#Select Windows", or null
// Every viewer window ("KViewBox"), in no particular order.
std::vector<HWND> viewers();
// Calls KView and answers the viewer it opened (null when none opened).
HWND openViewer(const std::string& title, const std::string& text);

std::string text(HWND window);
std::string itemText(HWND dialog, int id);
bool checked(HWND dialog, int id);
bool enabled(HWND dialog, int id);
std::string className(HWND window);
// The window list's entries, in list order.
std::vector<std::string> listEntries();
// The viewer's handle written as the window list writes it: "%8x# " and the title.
std::string entryFor(HWND viewer, const std::string& title);
// The mode word CompareFlags, read without changing it.
int32_t compareFlags();

// What a window answers to a colour request for control: the brush, and the text and
// background colours it leaves on the device context (which starts with others).
struct ColourAnswer {
  HGDIOBJ brush;
  COLORREF text, background;
};
ColourAnswer askColours(HWND window, UINT message, HWND control);

// A click on a button of the dialog, as the mouse would make it.
void click(HWND dialog, int id);
// A menu command, as choosing the menu item sends it.
void command(HWND window, int id);

// Handles every message waiting for this thread; answers true when a quit message was
// among them, with its exit code in *exitCode.
bool pumpMessages(int* exitCode = nullptr);

// Closes the library's windows and drops what they left in the queue.
void closeEverything();

// Watches, on a thread of its own and for at most the given time, for a message box owned
// by owner; records what it shows and presses its OK button.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(HWND owner, int milliseconds = 10000);
  ~MessageBoxWatcher();
  // Waits for the watch to end; true when a box was seen.
  bool finish();
  std::string caption, message;
  bool hasIcon = false;

 private:
  void watch();
  HWND owner_;
  int milliseconds_;
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

// A file in the temporary folder that lives as long as the object.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes);
  ~TempFile();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace ui_test
