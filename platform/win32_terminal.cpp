// The standard streams on Windows: the C runtime's text mode turned off, and a console
// whose escape handling (virtual terminal processing) can be turned on.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/terminal.h"

namespace vorlex::platform {

void useBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool standardOutputShowsColours() {
  if (!_isatty(_fileno(stdout))) return false;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD console = 0;
  return GetConsoleMode(out, &console) &&
         SetConsoleMode(out, console | 0x0004 /* virtual terminal processing */);
}

}  // namespace vorlex::platform
