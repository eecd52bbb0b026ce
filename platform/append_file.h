// AppendFile: a file opened for appending, written without a buffer of its own. Each
// append hands its bytes to the system in one write that goes to the file's end (O_APPEND
// on POSIX, a handle with append access only on Windows), so what one append writes stays
// together even when other processes append to the same file at the same time. On
// Windows the appends of all processes that use this class also take turns on a mutex
// named after the file, for systems that reach the end of the file in two steps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex::platform {

class AppendFile {
 public:
  // Opens name (binary) for appending: created when missing, never truncated. Other
  // processes may keep the file open for reading and writing meanwhile. A null or empty
  // name, a folder, or a file that cannot be opened leaves the object closed. On Windows
  // a name longer than MAX_PATH is opened through its "\\?\" form.
  explicit AppendFile(const char* name);
  ~AppendFile();  // closes the file
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  bool isOpen() const { return handle_ != kClosed; }

  // Writes the n bytes at the end of the file in one system write; a write that takes
  // fewer bytes (a file that has become full) is followed by another for the rest, until
  // the system refuses. True when every byte was written; false otherwise, and then what
  // was written stays in the file. Safe to call from one thread at a time.
  bool append(const char* bytes, std::size_t n);

  // The file descriptor on POSIX, the HANDLE on Windows, for the platform's own use.
  std::intptr_t nativeHandle() const { return handle_; }

 private:
  static constexpr std::intptr_t kClosed = -1;  // -1 and INVALID_HANDLE_VALUE alike
  std::intptr_t handle_ = kClosed;
#ifdef _WIN32
  std::intptr_t turns_ = 0;  // the mutex named after the file, or 0 for none
#endif
};

}  // namespace vorlex::platform
