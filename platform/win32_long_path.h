// Names too long for the ANSI file functions of Windows, which take at most MAX_PATH
// characters: such a name is made absolute and given to the wide functions in its
// "\\?\" form, which has no such limit. Shorter names keep going to the ANSI functions
// exactly as they are.
#pragma once

#include <string>

namespace vorlex::platform {

// When name (in the code page of the ANSI file functions), or the absolute name it
// stands for, has MAX_PATH characters or more, sets *wide to the "\\?\" form of the
// absolute name (for \\server\share names "\\?\UNC\server\share") and returns true. For
// a shorter name, or one that cannot be converted, returns false and leaves *wide alone.
bool longNameForm(const char* name, std::wstring* wide);

}  // namespace vorlex::platform
