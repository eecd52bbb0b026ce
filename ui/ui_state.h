// The process-wide state of the user interface: the settings record through which the
// exports fill the search dialog, the dialog's flags and field copies, the control
// brushes, and the viewer being opened with the window-list entry being read or written.
// Defined in ui_state.cpp in load order: the record first, then the viewer state.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vorlex {

// What KFindData and KFileName hand to the search dialog. Every use checks the tag first.
struct DialogSettings {
  static constexpr uint32_t kTag = 0x4B534554;
  static constexpr int kFileNameSize = 512;
  static constexpr int kWordsSize = 2048;

  uint32_t tag = kTag;
  int16_t outputMode = 0;  // LogicalLineMode: nonzero whole line, 0 cut-out
  int16_t flags = 0;       // low byte CompareFlags bits, high byte the dialect bits below
  char fileName[kFileNameSize] = {};
  char words[kWordsSize] = {};  // one term per line

  static constexpr int16_t kNormalDialect = 0x100;
  static constexpr int16_t kPatternDialect = 0x200;

  bool tagged() const { return tag == kTag; }
  void reset() { *this = DialogSettings(); }  // zeroed and tagged again
};

// Owns the record and loads it into the dialog (dialog_settings.cpp).
class SettingsHolder : public virtual DialogSettings {
 public:
  int32_t ApplySettings(HWND dialog);  // command 301
  int32_t ApplyFileName(HWND dialog);  // command 302
};

extern SettingsHolder g_settingsHolder;
extern DialogSettings& g_searchSettings;  // the record inside g_settingsHolder

// 1 while the pattern dialect is chosen in the dialog, 0 for the literal dialect.
extern int32_t g_patternDialect;
// 1 when the dialog came from KInputMain: its destruction then posts the quit message.
extern int32_t g_quitOnDestroy;
// The light-grey stock brush, taken when the dialog or a viewer is created.
extern HBRUSH g_dialogBrush;
extern HBRUSH g_viewerBrush;
// The dialog's fields as last read for a search.
extern char g_fileNameField[DialogSettings::kFileNameSize];
extern char g_wordsField[DialogSettings::kWordsSize];

// The viewer KView is opening; read only during that call.
struct PendingView {
  HWND handle = nullptr;
  const char* title = nullptr;
  const char* text = nullptr;
};
extern PendingView g_pendingView;

// The text of one window-list entry: at most 511 bytes, always terminated.
constexpr int kEntryBufferSize = 512;
extern char g_entryBuffer[kEntryBufferSize];

}  // namespace vorlex
