// Loading the settings record into the search dialog and the mode words (commands 301
// and 302 of the dialog).
#include "exports/mode_words.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"

namespace vorlex {

namespace {

void check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void setField(HWND dialog, int id, int limit, const char* text) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, limit, 0);
  SetDlgItemTextA(dialog, id, text);
}

}  // namespace

int32_t SettingsHolder::ApplySettings(HWND dialog) {
  if (!tagged()) return 0;
  setLogicalLineMode(outputMode);
  setCompareFlags(flags);
  // The pattern dialect is the default; CompareFlags keeps the word as it was given.
  if (!(flags & kNormalDialect)) flags |= kPatternDialect;
  // The check boxes ask to distinguish: checked means the folding bit is off.
  check(dialog, IDC_MATCH_CASE, !(flags & 0x08));
  check(dialog, IDC_MATCH_WIDTH, !(flags & 0x20));
  if (flags & kNormalDialect) {
    g_patternDialect = 0;
    check(dialog, IDC_NORMAL_SEARCH, true);
    check(dialog, IDC_PATTERN_SEARCH, false);
  }
  if (flags & kPatternDialect) {  // with both bits the pattern dialect wins
    g_patternDialect = 1;
    check(dialog, IDC_NORMAL_SEARCH, false);
    check(dialog, IDC_PATTERN_SEARCH, true);
  }
  if (g_patternDialect == 0) setLogicalLineMode(1);  // the literal dialect writes whole lines
  const bool logicalLine = getLogicalLineMode() != 0;
  check(dialog, IDC_CUT_OUT, !logicalLine);
  check(dialog, IDC_LOGICAL_LINE, logicalLine);
  EnableWindow(GetDlgItem(dialog, IDC_CUT_OUT), g_patternDialect != 0);
  setField(dialog, IDC_FILE_NAME, kFileNameSize - 1, fileName);
  setField(dialog, IDC_WORDS, kWordsSize - 1, words);
  return 1;
}

int32_t SettingsHolder::ApplyFileName(HWND dialog) {
  if (!tagged()) return 0;
  setField(dialog, IDC_FILE_NAME, kFileNameSize - 1, fileName);
  return 1;
}

}  // namespace vorlex
