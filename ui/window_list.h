// The window list's routines: it opens viewers, keeps one entry per viewer (its handle
// in hexadecimal, "# ", its title) and arranges, minimizes and closes them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vorlex {

// At most this many viewers are listed.
constexpr int kMaxViewers = 22;

// Opens the viewer described by g_pendingView and lists it; 1 when it opened.
int32_t AddViewer(HWND list);
// Writes the entry of the pending viewer into g_entryBuffer and answers it.
char* BuildListEntry();
// Takes the viewer's handle back from an entry.
HWND ParseEntryHandle(const char* entry);
int32_t ShowSelectedViewer(HWND list);
int32_t RemoveViewerEntry(HWND list, HWND viewer);
int32_t MinimizeAllViewers(HWND list);
int32_t CloseAllViewers(HWND list);
int32_t TileViewers(HWND list);

}  // namespace vorlex
