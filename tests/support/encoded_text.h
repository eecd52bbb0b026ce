// Test texts written in UTF-8 in the source and stored in another encoding: through iconv
// on POSIX, through the system's code pages on Windows.
#pragma once

#include <string>

namespace vorlex::test {

// The text in another encoding ("CP932", "UTF-16LE", "UTF-16BE", "EUC-JP", ...); the test
// fails when the encoding is unknown or some character has no form there.
std::string encodeAs(const std::string& utf8, const std::string& encoding);
inline std::string sjis(const std::string& utf8) { return encodeAs(utf8, "CP932"); }

}  // namespace vorlex::test
