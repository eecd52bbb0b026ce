// The tests' means of driving the library's windows through its exports and messages.
#include "ui_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "vorlex32.h"

namespace ui_test {

// A length of -1 makes the API count and write the terminator too, so "ab" gives n = 3 and the
// last resize cuts the string to 2. Even an empty text gives n = 1, which keeps &w[0] valid.
std::wstring wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &w[0], n);
  w.resize(n - 1);
  return w;
}

// Goes by way of UTF-16 to code page 932, the form in which the tests hand text to the exports.
// The terminator is counted and cut off as in wide().
std::string sj(const char* utf8) {
  const std::wstring w = wide(utf8);
  const int n = WideCharToMultiByte(932, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(932, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
  s.resize(n - 1);
  return s;
}

// Adds no reference to the module, so the handle must not be freed.
HMODULE library() { return GetModuleHandleA(VORLEX_LIBRARY_NAME); }

HWND searchDialog() { return FindWindowA("KInputBox", sj("#検索 Input Box").c_str()); }

HWND windowList() { return FindWindowA("KSelectWin", "#Select Windows"); }

namespace {

// Returning TRUE keeps the enumeration going; FALSE would end it at the first viewer.
BOOL CALLBACK collectViewer(HWND window, LPARAM found) {
  if (className(window) == "KViewBox")
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> viewers() {
  std::vector<HWND> found;
  EnumWindows(collectViewer, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Finds the new viewer by comparing the windows before and after the call, since titles may
// repeat. Null means that no viewer was added.
HWND openViewer(const std::string& title, const std::string& text) {
  const std::vector<HWND> before = viewers();
  KView(title.c_str(), text.c_str());
  for (HWND v : viewers()) {
    if (std::find(before.begin(), before.end(), v) == before.end()) return v;
  }
  return nullptr;
}

std::string text(HWND window) {
  // The reported length excludes the terminator, hence the extra byte; the count GetWindowTextA
  // returns then sets the real size.
  std::string s(GetWindowTextLengthA(window) + 1, '\0');
  s.resize(GetWindowTextA(window, &s[0], static_cast<int>(s.size())));
  return s;
}

std::string itemText(HWND dialog, int id) { return text(GetDlgItem(dialog, id)); }

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

std::string className(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<std::string> listEntries() {
  std::vector<std::string> entries;
  // Without a window list the handle is null, the count comes back as 0 and the result is empty.
  HWND box = GetDlgItem(windowList(), 101);
  const LRESULT count = SendMessageA(box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string s(SendMessageA(box, LB_GETTEXTLEN, i, 0) + 1, '\0');
    s.resize(SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0])));
    entries.push_back(s);
  }
  return entries;
}

// Builds the line expected in the window list: the handle in hex, padded with blanks to eight
// places, then "# " and the title. Handle 0x1a2b with "a.txt" gives "    1a2b# a.txt".
std::string entryFor(HWND viewer, const std::string& title) {
  char head[16];
  std::snprintf(head, sizeof head, "%8x# ",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(viewer)));
  return head + title;
}

int32_t compareFlags() { return xSetor(0); }

// Sends a colour request with a device context preset to (1,2,3) on (4,5,6). If those values come
// back, the window left the colours alone. They must be read before the context is deleted.
ColourAnswer askColours(HWND window, UINT message, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  const LRESULT brush = SendMessageA(window, message, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(control));
  const ColourAnswer answer = {reinterpret_cast<HGDIOBJ>(brush), GetTextColor(dc), GetBkColor(dc)};
  DeleteDC(dc);
  return answer;
}

void click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void command(HWND window, int id) { SendMessageA(window, WM_COMMAND, id, 0); }

// Takes what is queued without waiting. A quit message is noted but doesn't end the loop, so later
// messages are drained too; without one, exitCode keeps its value.
bool pumpMessages(int* exitCode) {
  bool quit = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      if (exitCode) *exitCode = static_cast<int>(msg.wParam);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return quit;
}

// Pumps after closing, because closing a main dialog posts a quit message that would otherwise
// surface in the next test. The modes are reset last.
void closeEverything() {
  KSelectionWinClose();
  KInputBoxClose();
  pumpMessages();
  xSet(0);
  OutputMode(0);
  LineMode(0);
}

// The thread starts inside the initialiser list, so the members that watch() uses must be declared
// before thread_.
MessageBoxWatcher::MessageBoxWatcher(HWND owner, int milliseconds)
    : owner_(owner), milliseconds_(milliseconds), thread_([this] { watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() { finish(); }

// After the join the caller can read caption, message and hasIcon without a lock. Calling it
// again, as the destructor does, is harmless because a joined thread is no longer joinable.
bool MessageBoxWatcher::finish() {
  if (thread_.joinable()) thread_.join();
  return seen_;
}

// Runs on its own thread because a message box blocks the one that opened it until somebody
// answers.
void MessageBoxWatcher::watch() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds_);
  while (std::chrono::steady_clock::now() < deadline) {
    HWND box = nullptr;
    // "#32770" is the class of all standard dialogs, so the search goes on from box to box until
    // one is visible and belongs to the owner.
    while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
      if (GetWindow(box, GW_OWNER) == owner_ && IsWindowVisible(box)) break;
    }
    if (box) {
      caption = text(box);
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (className(child) != "Static") continue;
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          hasIcon = hasIcon || SendMessageA(child, STM_GETICON, 0, 0) != 0;
        } else if (message.empty()) {
          message = text(child);
        }
      }
      seen_ = true;
      // Comes after the texts are read, since this answer makes the box disappear.
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return;
    }
    Sleep(20);
  }
}

TempFile::TempFile(const std::string& bytes) {
  char folder[MAX_PATH], path[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // With 0 as its number the call picks an unused name and creates the file itself.
  GetTempFileNameA(folder, "vlx", 0, path);
  name_ = path;
  // Binary mode keeps "\r\n" as given; text mode would write "\r\r\n".
  std::FILE* f = std::fopen(path, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TempFile::~TempFile() { DeleteFileA(name_.c_str()); }

}  // namespace ui_test
