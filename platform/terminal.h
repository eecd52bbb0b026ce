// The command's standard streams as the system keeps them: byte for byte, and whether
// standard output is a terminal that shows colours.
#pragma once

namespace vorlex::platform {

// Puts standard input and output in binary mode, so that no CR is added before a line
// feed or taken from one (Windows; elsewhere streams are binary already). Call before
// the first read or write.
void useBinaryStandardStreams();

// True when standard output is a terminal that shows the colours' escape sequences. On
// Windows a console takes them once its escape handling is on, which this turns on.
bool standardOutputShowsColours();

}  // namespace vorlex::platform
