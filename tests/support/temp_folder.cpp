// Test folders and files through std::filesystem and binary streams.
#include "support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace vorlex::test {

namespace {

long processId() {
#ifdef _WIN32
  return static_cast<long>(_getpid());
#else
  return static_cast<long>(getpid());
#endif
}

}  // namespace

// The name holds the process id: test programs run side by side share the temporary
// folder (all of Wine's programs too), and a name taken by another is passed over, since
// that folder goes with everything in it when its test ends.
TempFolder::TempFolder() {
  static std::atomic<int> serial{0};
  const fs::path temp = fs::temp_directory_path();
  fs::create_directories(temp);
  for (;;) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path p = temp / ("vorlex-test-" + std::to_string(processId()) + "-" +
                               std::to_string(ticks) + "-" + std::to_string(++serial));
    if (fs::create_directory(p)) {
      root_ = p.string();
      return;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
#ifndef _WIN32
  // A tree deeper than PATH_MAX, which remove_all cannot name: rm walks by descriptors.
  if (fs::exists(root_, ignored)) {
    const int status = std::system(("rm -rf '" + root_ + "'").c_str());
    (void)status;
  }
#endif
}

std::string TempFolder::path(const std::string& name) const {
  // An absolute name would replace the root here, so names must be relative.
  return (fs::path(root_) / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::string p = path(name);
  writeFile(p, bytes);
  return p;
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  // A missing path or a failed query answers false instead of throwing.
  return fs::is_regular_file(path, ignored);
}

bool folderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The stream closes on return, which flushes the bytes before a caller reads the file back.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vorlex::test
