// Telling whether two open files are the same file, and the size of an open file: a
// search that appends its hits to the file it reads must stop where that file ended.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/append_file.h"

namespace vorlex::platform {

// True when both name the same file on disk.
bool sameFile(std::FILE* a, const AppendFile& b);
// The size in bytes of an open file, or -1 when it cannot be told.
int64_t fileSize(std::FILE* file);

}  // namespace vorlex::platform
