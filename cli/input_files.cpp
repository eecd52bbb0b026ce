// Input files through the library's platform layer, with reasons from the file system.
#include "cli/input_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

namespace vorlex::cli {

// Opens input files, or reads them whole through the same checks, and gives the reason for a
// failure; the caller of openInputFile() must close the stream it gets.
std::FILE* openInputFile(const std::string& name, std::string* reason) {
  std::error_code ec;
  const auto status = std::filesystem::status(name, ec);
  if (!std::filesystem::exists(status)) {
    *reason = "No such file or directory";
    return nullptr;
  }
  if (std::filesystem::is_directory(status)) {
    *reason = "Is a directory";
    return nullptr;
  }
  // Cleared so that an old errno is not reported as the reason.
  errno = 0;
  std::FILE* f = platform::openForReading(name.c_str());
  if (!f) *reason = errno ? std::strerror(errno) : "cannot be read";
  return f;
}

bool readWholeFile(const std::string& name, std::string* bytes, std::string* reason) {
  std::FILE* f = openInputFile(name, reason);
  if (!f) return false;
  bytes->clear();
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->append(chunk, got);
  // fread returns 0 at the end and on an error alike; ferror tells them apart.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) *reason = "read error";
  return ok;
}

}  // namespace vorlex::cli
