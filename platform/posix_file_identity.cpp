// POSIX side of file identity: device and inode numbers.
#include <sys/stat.h>

#include "platform/file_identity.h"

namespace vorlex::platform {

bool sameFile(std::FILE* a, const AppendFile& b) {
  struct stat sa, sb;
  if (!a || !b.isOpen() || fstat(fileno(a), &sa) != 0 ||
      fstat(static_cast<int>(b.nativeHandle()), &sb) != 0) {
    return false;
  }
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int64_t fileSize(std::FILE* file) {
  struct stat st;
  if (!file || fstat(fileno(file), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace vorlex::platform
