// Definitions of the process-wide state, in load order: the code page first, then the
// mode words and buffers.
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

}  // namespace vorlex
