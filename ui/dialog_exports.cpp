// Exports of the search dialog: open it, fill it, start its search, minimize and close
// it. Each finds the dialog and sends it a command; the dialog's procedure does the work.
#include <cstring>

#include "exports/export_guard.h"
#include "exports/export_state.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"
#include "ui/ui_windows.h"
#include "vorlex32.h"

using namespace vorlex;

namespace {

// Restores the existing dialog, or creates one (shown when asked) and notes whether its
// destruction ends the host's message loop.
HWND openSearchDialog(int32_t quitOnDestroy, bool show) {
  if (HWND dialog = findSearchDialog()) {
    OpenIcon(dialog);
    return dialog;
  }
  g_quitOnDestroy = quitOnDestroy;
  HWND dialog = CreateDialogParamA(static_cast<HINSTANCE>(g_exports.moduleHandle),
                                   MAKEINTRESOURCEA(IDD_SEARCH_DIALOG), nullptr, nullptr, 0);
  if (dialog && show) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

// Copies at most size - 1 bytes, stopping at the terminator; the rest of the field keeps
// its zeros.
void copyBounded(char* field, const char* text, int size) {
  std::strncpy(field, text, static_cast<std::size_t>(size - 1));
}

}  // namespace

static HWND KInputMainUnguarded() { return openSearchDialog(1, true); }

static HWND KInputSubUnguarded(int32_t show) { return openSearchDialog(0, (show & 0xFFFF) != 0); }

static int32_t KFindDataUnguarded(const char* fileName, const char* words, int32_t outputMode,
                                  int32_t flags) {
  HWND dialog = findSearchDialog();
  if (!dialog || !g_searchSettings.tagged()) return 0;
  g_searchSettings.reset();
  g_searchSettings.outputMode = static_cast<int16_t>(outputMode & 0xFFFF);
  g_searchSettings.flags = static_cast<int16_t>(flags & 0xFFFF);
  if (fileName) copyBounded(g_searchSettings.fileName, fileName, DialogSettings::kFileNameSize);
  if (words) copyBounded(g_searchSettings.words, words, DialogSettings::kWordsSize);
  SendMessageA(dialog, WM_COMMAND, CMD_APPLY_SETTINGS, 0);
  return 1;
}

static int32_t KFileNameUnguarded(const char* fileName) {
  HWND dialog = findSearchDialog();
  if (!dialog || !fileName || !*fileName) return 0;
  if (g_searchSettings.tagged()) {
    copyBounded(g_searchSettings.fileName, fileName, DialogSettings::kFileNameSize);
  }
  SendMessageA(dialog, WM_COMMAND, CMD_APPLY_FILE_NAME, 0);
  return 1;
}

static HWND KFindStartUnguarded() {
  HWND dialog = findSearchDialog();
  if (dialog) SendMessageA(dialog, WM_COMMAND, IDC_START_SEARCH, 0);
  return dialog;
}

static int32_t KInputBoxIconUnguarded() {
  HWND dialog = findSearchDialog();
  return dialog ? CloseWindow(dialog) : 0;
}

static int32_t KInputBoxCloseUnguarded() {
  HWND dialog = findSearchDialog();
  return dialog ? static_cast<int32_t>(SendMessageA(dialog, WM_CLOSE, 0, 0)) : 0;
}

// No exception leaves an export or a window procedure.
HWND VORLEX_CALL KInputMain() {
  return guardedWindowCall<HWND>(nullptr, [&] { return KInputMainUnguarded(); });
}

HWND VORLEX_CALL KInputSub(int32_t show) {
  return guardedWindowCall<HWND>(nullptr, [&] { return KInputSubUnguarded(show); });
}

int32_t VORLEX_CALL KFindData(const char* fileName, const char* words, int32_t outputMode,
                              int32_t flags) {
  return guardedWindowCall<int32_t>(
      0, [&] { return KFindDataUnguarded(fileName, words, outputMode, flags); });
}

int32_t VORLEX_CALL KFileName(const char* fileName) {
  return guardedWindowCall<int32_t>(0, [&] { return KFileNameUnguarded(fileName); });
}

HWND VORLEX_CALL KFindStart() {
  return guardedWindowCall<HWND>(nullptr, [&] { return KFindStartUnguarded(); });
}

int32_t VORLEX_CALL KInputBoxIcon() {
  return guardedWindowCall<int32_t>(0, [&] { return KInputBoxIconUnguarded(); });
}

int32_t VORLEX_CALL KInputBoxClose() {
  return guardedWindowCall<int32_t>(0, [&] { return KInputBoxCloseUnguarded(); });
}
