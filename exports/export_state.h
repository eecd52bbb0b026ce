// The state the library's exports share for the whole process, as one instance of the
// engine's own objects: the searcher whose line buffer and pattern state carry over
// from call to call, the three mode words, the result buffer of the searches into
// memory, and the lock that lets one export call run at a time.
// The user interface's own process-wide state (Windows only) is in ui/ui_state.h.
#pragma once

#include <cstdint>

#include "exports/mode_words.h"
#include "platform/recursive_lock.h"
#include "search/searcher.h"

namespace vorlex {

struct ExportState {
  // The hits of a search into memory: at most 32766 bytes of text; byte 32766 is a
  // spare terminator.
  static constexpr int kResultBufferSize = 32768;
  static constexpr int kResultTextLimit = 32766;

  ModeWords modes;
  Searcher searcher;
  char resultBuffer[kResultBufferSize] = {};
  // The module handle stored at the first loader notification; null until then.
  void* moduleHandle = nullptr;
  // Held by every export for the whole of its call (exports/export_guard.h).
  platform::RecursiveLock lock;
};

extern ExportState g_exports;

// The settings a search of the exports takes from the mode words when it starts.
SearchSettings exportSearchSettings(Dialect dialect);

}  // namespace vorlex
