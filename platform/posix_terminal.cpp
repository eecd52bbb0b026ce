// The standard streams on POSIX: binary already; a terminal is what isatty says.
#include <unistd.h>

#include "platform/terminal.h"

namespace vorlex::platform {

void useBinaryStandardStreams() {}

bool standardOutputShowsColours() { return isatty(1) != 0; }

}  // namespace vorlex::platform
