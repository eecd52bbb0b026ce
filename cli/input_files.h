// Opening the command's input files and words files with the reason when one fails:
// missing, a folder, or unreadable.
#pragma once

#include <cstdio>
#include <string>

namespace vorlex::cli {

// The file opened for reading in binary mode, or null with the reason.
std::FILE* openInputFile(const std::string& name, std::string* reason);

// The whole file as bytes; false with the reason.
bool readWholeFile(const std::string& name, std::string* bytes, std::string* reason);

}  // namespace vorlex::cli
