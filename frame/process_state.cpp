// Definitions of the process-wide state, in load order: the code page first, then the
// mode words, buffers and caches.
#include "frame/process_state.h"

#if defined(__GNUC__)
#define VORLEX_FIRST_INIT __attribute__((init_priority(101)))
#else
#define VORLEX_FIRST_INIT
#endif

namespace vorlex {

VORLEX_FIRST_INIT CodePage g_codePage = CodePage::fromDescription(platform::hostCodePage());
ModeWords g_modes;
void* g_moduleHandle = nullptr;
char* g_tokenizerPosition = nullptr;
char g_lineBuffer[kLineBufferSize];
char g_resultBuffer[kResultBufferSize];
PatternState g_pattern;
std::atomic<uint32_t> g_caseCache[2][65536];
std::atomic<const Normalizer*> g_normalizerTables[kNormalizerTableCount];
std::atomic<const PreimageIndex*> g_preimageIndexes[kNormalizerTableCount];

}  // namespace vorlex
