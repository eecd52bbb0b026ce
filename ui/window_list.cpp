// The window list "#Select Windows": its window procedure and the routines behind its
// menu and its list box. It finds each viewer by the handle at the start of its entry.
#include "ui/window_list.h"
#include "exports/export_guard.h"

#include <cstring>

#include "exports/export_state.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"
#include "ui/ui_windows.h"

namespace vorlex {

namespace {

// "ウィンドウの数が多すぎます。"
constexpr char kTooManyWindows[] =
    "\x83\x45\x83\x42\x83\x93\x83h\x83\x45\x82\xcc\x90\x94\x82\xaa\x91\xbd\x82\xb7\x82\xac"
    "\x82\xdc\x82\xb7\x81\x42";
// "ウィンドウが開けません。"
constexpr char kCannotOpenWindow[] =
    "\x83\x45\x83\x42\x83\x93\x83h\x83\x45\x82\xaa\x8aJ\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// "エラー"
constexpr char kErrorCaption[] = "\x83G\x83\x89\x81[";

LRESULT listMessage(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(list, IDC_ENTRY_LIST, message, wParam, lParam);
}

// Reads entry index into EntryBuffer; false (the buffer unchanged) when there is none or
// it would not fit.
bool readEntry(HWND list, LRESULT index) {
  const LRESULT length = listMessage(list, LB_GETTEXTLEN, index);
  if (length == LB_ERR || length >= kEntryBufferSize) return false;
  return listMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(g_entryBuffer)) != LB_ERR;
}

// Runs act on the handle of each entry in list order until act answers false; the number
// of entries is taken once, and a failed read ends the walk.
template <typename Act>
void walkEntries(HWND list, Act act) {
  const LRESULT count = listMessage(list, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    if (!readEntry(list, i)) return;
    if (!act(i, ParseEntryHandle(g_entryBuffer))) return;
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

char* BuildListEntry() {
  std::memset(g_entryBuffer, 0, sizeof g_entryBuffer);
  constexpr int room = kEntryBufferSize - 1;  // the last byte stays the terminator
  char* out = g_entryBuffer;
  // The handle, right-aligned in eight lowercase hexadecimal places.
  const auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_pendingView.handle));
  char digits[8];
  int n = 0;
  for (uint32_t v = value; n == 0 || v; v >>= 4) digits[n++] = "0123456789abcdef"[v & 0xF];
  for (int i = n; i < 8; ++i) *out++ = ' ';
  while (n) *out++ = digits[--n];
  *out++ = '#';
  *out++ = ' ';
  for (const char* t = g_pendingView.title; *t && out < g_entryBuffer + room; ++t) *out++ = *t;
  return g_entryBuffer;
}

HWND ParseEntryHandle(const char* entry) {
  char head[11] = {};
  std::strncpy(head, entry, 10);
  const char* p = head;
  while (*p == ' ') ++p;
  uint32_t value = 0;
  for (int d; (d = hexDigit(*p)) >= 0; ++p) value = value * 16 + static_cast<uint32_t>(d);
  // A window handle has 32 significant bits on 64-bit Windows too and is sign-extended to
  // the width of a pointer.
  return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}

int32_t AddViewer(HWND list) {
  if (listMessage(list, LB_GETCOUNT) >= kMaxViewers) {
    MessageBoxA(list, kTooManyWindows, "", MB_ICONERROR);
    return 0;
  }
  g_pendingView.handle = CreateDialogParamA(static_cast<HINSTANCE>(g_exports.moduleHandle),
                                            MAKEINTRESOURCEA(IDD_VIEWER), list, nullptr, 0);
  HWND viewer = g_pendingView.handle;
  if (!viewer) {
    MessageBoxA(list, kCannotOpenWindow, kErrorCaption, MB_ICONERROR);
    return 0;
  }
  listMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(BuildListEntry()));
  SetWindowTextA(viewer, g_pendingView.title);
  SendDlgItemMessageA(viewer, IDC_VIEW_TEXT, WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(g_pendingView.text));
  return 1;
}

int32_t ShowSelectedViewer(HWND list) {
  readEntry(list, listMessage(list, LB_GETCURSEL));
  HWND viewer = ParseEntryHandle(g_entryBuffer);
  if (IsWindow(viewer)) {
    BringWindowToTop(viewer);
    OpenIcon(viewer);
  }
  return 1;
}

int32_t RemoveViewerEntry(HWND list, HWND viewer) {
  walkEntries(list, [&](LRESULT index, HWND handle) {
    if (handle != viewer) return true;
    listMessage(list, LB_DELETESTRING, index);
    return false;  // only the first matching entry goes
  });
  if (listMessage(list, LB_GETCOUNT) == 0) SendMessageA(list, WM_CLOSE, 0, 0);
  return 1;
}

int32_t MinimizeAllViewers(HWND list) {
  walkEntries(list, [](LRESULT, HWND handle) {
    if (IsWindow(handle)) CloseWindow(handle);
    return true;
  });
  return 1;
}

int32_t CloseAllViewers(HWND list) {
  // A viewer told to close with 0 does not report back, so no entry goes meanwhile.
  walkEntries(list, [](LRESULT, HWND handle) {
    if (IsWindow(handle)) SendMessageA(handle, WM_CLOSE, 0, 0);
    return true;
  });
  return 1;
}

int32_t TileViewers(HWND list) {
  constexpr int width = 350, height = 300, step = 20;
  MoveWindow(list, 0, 0, width, height, TRUE);
  int k = 0;
  walkEntries(list, [&](LRESULT, HWND handle) {
    if (!IsIconic(handle)) {  // minimized viewers keep their place and take no step
      MoveWindow(handle, 160 + step * k, step * k, width, height, TRUE);
      ++k;
    }
    return true;
  });
  return 1;
}

}  // namespace vorlex

using namespace vorlex;

static LRESULT KSelectionProcUnguarded(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_SIZE:
      MoveWindow(GetDlgItem(list, IDC_ENTRY_LIST), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 1;
    case WM_CLOSE:
      CloseAllViewers(list);
      DestroyWindow(list);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ENTRY_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) ShowSelectedViewer(list);
          return 1;
        case CMD_TILE: return TileViewers(list);
        case CMD_MINIMIZE_ALL: return MinimizeAllViewers(list);
        case CMD_CLOSE: SendMessageA(list, WM_CLOSE, 0, 0); return 1;
        case CMD_VIEWER_CLOSING: return RemoveViewerEntry(list, reinterpret_cast<HWND>(lParam));
        default: return DefDlgProcA(list, message, wParam, lParam);
      }
    default: return DefDlgProcA(list, message, wParam, lParam);
  }
}

// No exception leaves an export or a window procedure.
LRESULT CALLBACK KSelectionProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardedWindowCall<LRESULT>(
      0, [&] { return KSelectionProcUnguarded(list, message, wParam, lParam); });
}
