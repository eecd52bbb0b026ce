// The shared pieces of the search tests: files through std::filesystem and binary
// streams, mode words through their setters.
#include "search/search_fixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace vorlex::test {

TempFolder::TempFolder() {
  // The serial keeps folders apart that are made in the same clock tick of one process.
  static std::atomic<int> serial{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path p = fs::temp_directory_path() /
                     ("vorlex-search-" + std::to_string(ticks) + "-" + std::to_string(++serial));
  fs::create_directories(p);
  root_ = p.string();
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports a failed removal there and does not throw a filesystem
  // error out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TempFolder::path(const std::string& name) const {
  return (fs::path(root_) / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::string p = path(name);
  // Binary mode keeps LF, CR LF and zero bytes as given. The stream closes on return, so the
  // caller can open the file at once.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as the empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The modes are saved before the body changes them, and the destructor sets them back, so nested
// scopes must end in reverse order.
ModeScope::ModeScope(int32_t compareFlags, int32_t lineNumbers, int32_t logicalLines)
    : saved_(g_modes) {
  setCompareFlags(compareFlags);
  setLineNumberMode(lineNumbers);
  setLogicalLineMode(logicalLines);
}

ModeScope::~ModeScope() {
  setCompareFlags(saved_.compareFlags);
  setLineNumberMode(saved_.lineNumberMode);
  setLogicalLineMode(saved_.logicalLineMode);
}

bool StringOutStream::write(const char* bytes, std::size_t n) {
  if (failed_) return false;
  // The text never grows past the limit, so this cannot wrap. With a limit of 100 and 96 bytes
  // held, a write of 7 stores 4 and fails, while a write of 4 fills it without failing.
  const std::size_t room = limit_ - text_.size();
  const std::size_t take = n < room ? n : room;
  text_.append(bytes, take);
  if (take < n) failed_ = true;
  return !failed_;
}

}  // namespace vorlex::test
