// Win32 side of the program start: WinExec, showing the program's window as it opens.
#include <windows.h>

#include "platform/platform.h"

namespace vorlex::platform {

uint32_t startProgram(const char* commandLine, const bool* /*leadBytes*/) {
  return WinExec(commandLine ? commandLine : "", SW_SHOW);
}

}  // namespace vorlex::platform
