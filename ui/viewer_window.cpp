// A viewer's window procedure: an editable text filling the window, menu commands for
// arranging, closing and editing, and the notice to the window list when it closes.
#include "exports/export_guard.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"
#include "ui/ui_windows.h"

using namespace vorlex;

namespace {

// "メモリ不足です。"
constexpr char kOutOfMemory[] = "\x83\x81\x83\x82\x83\x8a\x95s\x91\xab\x82\xc5\x82\xb7\x81\x42";
// "エラー"
constexpr char kErrorCaption[] = "\x83G\x83\x89\x81[";

void editMessage(HWND viewer, UINT message) {
  SendDlgItemMessageA(viewer, IDC_VIEW_TEXT, message, 0, 0);
}

void onCommand(HWND viewer, int command, int notification) {
  switch (command) {
    case IDC_VIEW_TEXT:
      if (notification == EN_ERRSPACE) {
        MessageBeep(MB_OK);
        MessageBoxA(viewer, kOutOfMemory, kErrorCaption, MB_ICONERROR);
      }
      break;
    case CMD_TILE: SendMessageA(findWindowList(), WM_COMMAND, CMD_TILE, 0); break;
    case CMD_CLOSE: SendMessageA(viewer, WM_CLOSE, 1, 0); break;
    case CMD_UNDO: editMessage(viewer, EM_UNDO); break;
    case CMD_CUT: editMessage(viewer, WM_CUT); break;
    case CMD_COPY: editMessage(viewer, WM_COPY); break;
    case CMD_PASTE: editMessage(viewer, WM_PASTE); break;
    default: break;
  }
}

}  // namespace

static LRESULT KViewWinsProcUnguarded(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: g_viewerBrush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)); return 1;
    case WM_SIZE:  // the text fills the client area below a 2-pixel margin
      MoveWindow(GetDlgItem(viewer, IDC_VIEW_TEXT), 0, 2, LOWORD(lParam), HIWORD(lParam) - 2, TRUE);
      return 1;
    case WM_CLOSE: {
      // With 1 the list is told first. When this was its last entry the list closes and
      // takes this viewer with it; destroying it again then does nothing.
      HWND list = findWindowList();
      if (wParam && list) {
        SendMessageA(list, WM_COMMAND, CMD_VIEWER_CLOSING, reinterpret_cast<LPARAM>(viewer));
      }
      DestroyWindow(viewer);
      return 1;
    }
    case WM_COMMAND: onCommand(viewer, LOWORD(wParam), HIWORD(wParam)); return 1;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are the system's own.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessageA(viewer, WM_COMMAND, CMD_CLOSE, 0);
        return 1;
      }
      return DefDlgProcA(viewer, message, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return colourControl(wParam, g_viewerBrush);
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(g_viewerBrush);
    default: return DefDlgProcA(viewer, message, wParam, lParam);
  }
}

// No exception leaves an export or a window procedure.
LRESULT CALLBACK KViewWinsProc(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardedWindowCall<LRESULT>(
      0, [&] { return KViewWinsProcUnguarded(viewer, message, wParam, lParam); });
}
