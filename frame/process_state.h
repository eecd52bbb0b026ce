// Everything the library keeps for the whole process, in one place. The exports share it;
// none of it is locked, so one search runs at a time in a process. The objects are
// defined in process_state.cpp in the order a load sets them up.
// The user interface's own process-wide state (Windows only) is declared in ui/ui_state.h.
#pragma once

#include <atomic>
#include <cstdint>

#include "chars/codepage.h"
#include "frame/mode_words.h"
#include "match/pattern_state.h"

namespace vorlex {

// The code page, chosen from the host before anything else (chars/codepage.h).
extern CodePage g_codePage;
// CompareFlags, LineNumberMode and LogicalLineMode (frame/mode_words.h).
extern ModeWords g_modes;
// The module handle stored at the first loader notification; null until then.
extern void* g_moduleHandle;
// The saved position of the multibyte tokenizer (_mbstok).
extern char* g_tokenizerPosition;

// The current line of a search: at most 4095 bytes and a terminator.
constexpr int kLineBufferSize = 4096;
extern char g_lineBuffer[kLineBufferSize];
// The hits of a search into memory: at most 32766 bytes of text; byte 32766 is a spare
// terminator.
constexpr int kResultBufferSize = 32768;
constexpr int kResultTextLimit = 32766;
extern char g_resultBuffer[kResultBufferSize];

// The pattern dialect's state (match/pattern_state.h).
extern PatternState g_pattern;

// Caches filled on first use and kept for the life of the process: the host's case
// mapping of double-byte codes, lowering [0] and raising [1] (chars/codepage.cpp), one
// normalization table per effective CompareFlags value (chars/normalize.cpp), and for
// each of those tables the index of the raw codes by their normalized form
// (search/preimage_index.cpp).
extern std::atomic<uint32_t> g_caseCache[2][65536];
class Normalizer;
constexpr int kNormalizerTableCount = 128;
extern std::atomic<const Normalizer*> g_normalizerTables[kNormalizerTableCount];
class PreimageIndex;
extern std::atomic<const PreimageIndex*> g_preimageIndexes[kNormalizerTableCount];

}  // namespace vorlex
