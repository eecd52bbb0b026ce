// Exports of the viewers and the window list: open a viewer on a text, ask whether one
// more may open, close the list with every viewer.
#include "exports/export_guard.h"
#include "exports/export_state.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"
#include "ui/ui_windows.h"
#include "ui/window_list.h"
#include "vorlex32.h"

using namespace vorlex;

static int32_t KViewUnguarded(const char* title, const char* text) {
  HWND list = findWindowList();
  if (!list) {
    list = CreateDialogParamA(static_cast<HINSTANCE>(g_exports.moduleHandle),
                              MAKEINTRESOURCEA(IDD_WINDOW_LIST), nullptr, nullptr, 0);
    if (!list) return 0;
  }
  g_pendingView.title = title ? title : "";  // a missing text shows as an empty one
  g_pendingView.text = text ? text : "";
  AddViewer(list);
  return 1;
}

static int32_t KViewNextIsOpenUnguarded() {
  HWND list = findWindowList();
  if (!list) return 1;
  HWND entries = GetDlgItem(list, IDC_ENTRY_LIST);
  const LRESULT count = entries ? SendMessageA(entries, LB_GETCOUNT, 0, 0) : LB_ERR;
  return count != LB_ERR && count < kMaxViewers ? 1 : 0;
}

static int32_t KSelectionWinCloseUnguarded() {
  HWND list = findWindowList();
  return list ? static_cast<int32_t>(SendMessageA(list, WM_CLOSE, 0, 0)) : 0;
}

// No exception leaves an export or a window procedure.
int32_t VORLEX_CALL KView(const char* title, const char* text) {
  return guardedWindowCall<int32_t>(0, [&] { return KViewUnguarded(title, text); });
}

int32_t VORLEX_CALL KViewNextIsOpen() {
  return guardedWindowCall<int32_t>(0, [&] { return KViewNextIsOpenUnguarded(); });
}

int32_t VORLEX_CALL KSelectionWinClose() {
  return guardedWindowCall<int32_t>(0, [&] { return KSelectionWinCloseUnguarded(); });
}
