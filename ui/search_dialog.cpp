// The search dialog's window procedure: its check boxes and radio buttons act on the mode
// words at once, and "検索開始" searches the named file and shows the hits in a viewer.
#include <cstdio>
#include <cstring>

#include "exports/collect.h"
#include "exports/export_guard.h"
#include "exports/mode_words.h"
#include "platform/platform.h"
#include "text/in_stream.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"
#include "ui/ui_windows.h"
#include "vorlex32.h"

namespace vorlex {

namespace {

bool sentChecked(LPARAM control) {
  return LOWORD(SendMessageA(reinterpret_cast<HWND>(control), BM_GETCHECK, 0, 0)) != 0;
}

// A field read takes one byte less than the control's limit: capacity includes the NUL.
void readField(HWND dialog, int id, char* field, int size) {
  std::memset(field, 0, size);
  GetDlgItemTextA(dialog, id, field, size - 1);
}

void RunDialogSearch(HWND dialog) {
  readField(dialog, IDC_FILE_NAME, g_fileNameField, DialogSettings::kFileNameSize);
  readField(dialog, IDC_WORDS, g_wordsField, DialogSettings::kWordsSize);
  if (!g_fileNameField[0] || !g_wordsField[0]) return;
  std::FILE* file = platform::openForReading(g_fileNameField);
  if (!file) return;
  const char* result;
  {
    // The search and the mode word it sets are the exports' shared state.
    platform::LockHolder hold(g_exports.lock);
    InStream in(file, false);
    if (g_patternDialect == 1) {
      setLogicalLineMode(IsDlgButtonChecked(dialog, IDC_LOGICAL_LINE) == BST_CHECKED ? 1 : 0);
      result = collectHits(in, g_wordsField, Dialect::Pattern);
    } else {
      result = collectHits(in, g_wordsField, Dialect::Literal);
    }
  }
  if (result && *result) KView(g_fileNameField, result);
  std::fclose(file);
}

void onCommand(HWND dialog, int command, LPARAM control) {
  switch (command) {
    case IDC_MATCH_CASE:
    case IDC_MATCH_WIDTH: {
      const int32_t bit = command == IDC_MATCH_CASE ? 0x08 : 0x20;  // CF_TOLOWER, CF_TONARROW
      if (sentChecked(control)) {
        clearCompareFlags(bit);
      } else {
        orCompareFlags(bit);
      }
      break;
    }
    case IDC_NORMAL_SEARCH:
      if (sentChecked(control)) {
        g_patternDialect = 0;
        CheckDlgButton(dialog, IDC_CUT_OUT, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_LOGICAL_LINE, BST_CHECKED);
        EnableWindow(GetDlgItem(dialog, IDC_CUT_OUT), FALSE);
      } else {
        g_patternDialect = 1;
      }
      break;
    case IDC_PATTERN_SEARCH:
      if (sentChecked(control)) {
        g_patternDialect = 1;
        EnableWindow(GetDlgItem(dialog, IDC_CUT_OUT), TRUE);
      } else {
        g_patternDialect = 0;
      }
      break;
    case IDC_CLOSE: SendMessageA(dialog, WM_CLOSE, 0, 0); break;
    case IDC_START_SEARCH:
      EnableWindow(GetDlgItem(dialog, IDC_CLOSE), FALSE);
      RunDialogSearch(dialog);
      EnableWindow(GetDlgItem(dialog, IDC_CLOSE), TRUE);
      break;
    case CMD_APPLY_SETTINGS: g_settingsHolder.ApplySettings(dialog); break;
    case CMD_APPLY_FILE_NAME: g_settingsHolder.ApplyFileName(dialog); break;
    default:  // among them IDOK and IDCANCEL from the Enter and Escape keys
      break;
  }
}

}  // namespace

static LRESULT KInputBoxProcUnguarded(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: g_dialogBrush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)); return 1;
    case WM_DESTROY:
      if (g_quitOnDestroy) PostQuitMessage(0);
      return 1;
    case WM_CLOSE: DestroyWindow(dialog); return 1;
    case WM_COMMAND: onCommand(dialog, LOWORD(wParam), lParam); return 1;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return colourControl(wParam, g_dialogBrush);
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(g_dialogBrush);
    default: return DefDlgProcA(dialog, message, wParam, lParam);
  }
}

// No exception leaves the dialog's procedure.
LRESULT CALLBACK KInputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardedWindowCall<LRESULT>(
      0, [&] { return KInputBoxProcUnguarded(dialog, message, wParam, lParam); });
}

}  // namespace vorlex
