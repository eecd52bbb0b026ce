// Windows: the command and the walk keep their texts (arguments, file names) in UTF-8
// and speak UTF-16 to the system.
#pragma once
#ifdef _WIN32

#include <string>

namespace vorlex::platform {

// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD.
std::wstring toWide(const std::string& utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string fromWide(const std::wstring& wide);

}  // namespace vorlex::platform

#endif
