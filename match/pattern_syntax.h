// Checking a pattern term before a search: the faces that refuse malformed patterns
// (the command, the C API) ask here. The matcher itself takes any bytes: an unclosed
// class and a trailing escape have a meaning there (they match nothing), which the
// library's exports keep.
#pragma once

namespace vorlex {

// A short English reason when term holds a '[' that no ']' closes or ends in a '\'
// with nothing to escape; null when it is well formed (or null).
const char* patternSyntaxError(const char* term);

}  // namespace vorlex
