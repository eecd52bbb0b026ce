// Splitting of a Windows command line into the program name and its arguments, by the
// rules a Windows program's start-up applies to it: blanks separate, double quotes group,
// backslashes escape only the quotes they precede.
#pragma once

#include <string>
#include <vector>

namespace vorlex::platform {

// Splits line (null counts as empty) into arguments; the first is the program name, taken
// literally up to a blank, or up to the closing quote when it starts with one. A lead byte
// (lead[b], may be null for single-byte text) and the trail byte after it are one
// character, so a trail byte 0x5C is never taken for a backslash. Always returns at least
// the program name, which may be empty.
std::vector<std::string> splitCommandLine(const char* line, const bool* lead);

}  // namespace vorlex::platform
