// Whether a character outside ASCII is a letter or a digit, as the system classes it:
// the C.UTF-8 locale's classes on POSIX (whatever locale runs), the system's character
// type tables on Windows. For the whole-word rule (search/word_rule.h).
#pragma once

#include <cstdint>

namespace vorlex::platform {

// codePoint: a Unicode scalar value. Any thread may call it.
bool isAlphanumeric(uint32_t codePoint);

}  // namespace vorlex::platform
