// POSIX side of AppendFile: a descriptor opened with O_APPEND, written with write(2).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/append_file.h"

namespace vorlex::platform {

AppendFile::AppendFile(const char* name) {
  if (!name || !*name) return;
  // The mode fopen gives a new file ("ab"); O_CLOEXEC keeps it from programs started meanwhile.
  int fd;
  do {
    fd = ::open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  handle_ = fd < 0 ? kClosed : fd;
}

AppendFile::~AppendFile() {
  if (isOpen()) ::close(static_cast<int>(handle_));
}

bool AppendFile::append(const char* bytes, std::size_t n) {
  if (!isOpen()) return false;
  while (n > 0) {
    const ssize_t written = ::write(static_cast<int>(handle_), bytes, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    n -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace vorlex::platform
