// The context folds (text/context_fold.h) and the Unicode folds (text/unicode_fold.h)
// of a term of the pattern dialect: each run of
// literal characters is folded as text is, and everything else - '^', '&', '@', the
// elements '#', '*', '.', a class '[...]' and an escape '\x' - stays as written and
// ends the run (a mark or dash beside it is read without that neighbour).
#pragma once

#include <cstdint>
#include <string>

namespace vorlex {

// The folded form of term (null gives the empty text) under the context folds of flags.
std::string contextFoldPattern(const char* term, int32_t flags);

// The same under the Unicode folds (text/unicode_fold.h), which fold the literal runs
// alike and leave the rest as written.
std::string unicodeFoldPattern(const char* term, int32_t flags);

}  // namespace vorlex
