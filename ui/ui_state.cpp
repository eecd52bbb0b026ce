// Definitions of the user interface's process-wide state, in the order a load sets them
// up: the settings record (zeroed and tagged), then the pending viewer (cleared).
#include "ui/ui_state.h"

namespace vorlex {

SettingsHolder g_settingsHolder;
DialogSettings& g_searchSettings = g_settingsHolder;

int32_t g_patternDialect = 0;
int32_t g_quitOnDestroy = 0;
HBRUSH g_dialogBrush = nullptr;
HBRUSH g_viewerBrush = nullptr;
char g_fileNameField[DialogSettings::kFileNameSize];
char g_wordsField[DialogSettings::kWordsSize];

PendingView g_pendingView;
char g_entryBuffer[kEntryBufferSize];

}  // namespace vorlex
