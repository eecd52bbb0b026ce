// Wildcard matching of file names for --include, --exclude and --exclude-dir, as the
// shell's patterns: '*' any run of characters, '?' one character, '[...]' one of a set
// ('!' or '^' first for the complement, a-z for a range), '\' takes the next character
// as it is. Names and patterns are UTF-8 (a character is one UTF-8 sequence; a byte that
// begins none counts as a character of its own).
#pragma once

#include <string>

namespace vorlex {

bool globMatches(const std::string& pattern, const std::string& name);

// grep's rule for a name given on the command line: the pattern matches the whole name,
// or a trailing part of it that follows a '/' (on Windows also a '\').
bool globMatchesSuffix(const std::string& pattern, const std::string& name);

}  // namespace vorlex
