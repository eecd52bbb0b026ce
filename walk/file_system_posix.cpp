// The file system on POSIX: descriptors, fstatat and fdopendir. A name longer than the
// system takes in one call (PATH_MAX, as a tree deeper than that gives) is reached by
// descriptors: the folders along it are opened with openat in steps shorter than
// PATH_MAX, each from the one before, and the last part is looked up or opened from there.
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <sched.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/mapping_guard.h"
#include "walk/file_system.h"

namespace vorlex {

namespace {

// Sockets, pipes and devices all become Other. Device and inode together identify a file, which
// FileWalk::walkFolder uses to notice a folder inside itself.
FileStatus fromStat(const struct stat& st) {
  FileStatus s;
  s.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
           : S_ISDIR(st.st_mode) ? FileKind::Directory
           : S_ISLNK(st.st_mode) ? FileKind::Symlink
                                 : FileKind::Other;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return s;
}

#ifndef PATH_MAX
#define PATH_MAX 4096
#endif
#ifdef O_PATH
constexpr int kStepFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // search permission suffices
#else
constexpr int kStepFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// A name as a folder's descriptor and the rest of the name inside it: the working folder
// and the name itself when it is short enough, else the folder opened step by step.
class NameAt {
 public:
  explicit NameAt(const std::string& name) : rest_(name.c_str()) {
    std::size_t from = 0;
    // Each turn takes the last slash that leaves a step of at most PATH_MAX - 2 bytes, so that the
    // step and its final NUL fit in one call. With PATH_MAX 4096, a 5000-byte name whose last
    // slash in reach is at 4000 opens bytes 0 to 3999 and leaves 999 for the rest.
    while (name.size() - from >= PATH_MAX) {
      const std::size_t cut = name.rfind('/', from + PATH_MAX - 2);
      // A slash at 0 is the root and makes a valid first step; later on, a cut at or before from
      // would make no progress.
      if (cut == std::string::npos || cut < from || (cut == from && from > 0)) {
        error_ = ENAMETOOLONG;  // one name of PATH_MAX bytes or more
        return;
      }
      const std::string step = cut == 0 ? std::string("/") : name.substr(from, cut - from);
      const int next = ::openat(folder_, step.c_str(), kStepFlags);
      if (next < 0) {
        error_ = errno;
        return;
      }
      if (folder_ != AT_FDCWD) ::close(folder_);
      folder_ = next;
      // Extra slashes are passed over, since a rest that starts with one would be taken as an
      // absolute name and ignore folder_.
      from = cut + 1;
      while (from < name.size() && name[from] == '/') ++from;
    }
    // rest_ points into the caller's string, which must outlive this object and stay unchanged.
    rest_ = name.c_str() + from;
  }
  ~NameAt() {
    if (folder_ != AT_FDCWD) ::close(folder_);
  }
  NameAt(const NameAt&) = delete;
  NameAt& operator=(const NameAt&) = delete;

  // 0, or the errno of a step that failed.
  int error() const { return error_; }
  int folder() const { return folder_; }
  const char* rest() const { return rest_; }

 private:
  int folder_ = AT_FDCWD;
  const char* rest_;
  int error_ = 0;
};

// open() of a name of any length; -1 with errno.
int openName(const std::string& name, int flags) {
  const NameAt at(name);
  if (at.error()) {
    errno = at.error();
    return -1;
  }
  int fd;
  do {
    fd = ::openat(at.folder(), at.rest(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

FileKind kindOf(unsigned char type) {
  switch (type) {
    case DT_REG: return FileKind::Regular;
    case DT_DIR: return FileKind::Directory;
    case DT_LNK: return FileKind::Symlink;
    case DT_UNKNOWN: return FileKind::Missing;  // to be asked with lstat
    default: return FileKind::Other;
  }
}

}  // namespace

// With follow false a link itself is described, else its target. A failed path step is told before
// errno, as no fstatat was then made.
FileStatus fileStatus(const std::string& name, bool follow) {
  const NameAt at(name);
  struct stat st;
  if (at.error() || fstatat(at.folder(), at.rest(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    FileStatus s;
    s.error = at.error() ? at.error() : errno;
    return s;
  }
  return fromStat(st);
}

FileStatus standardOutputStatus() {
  struct stat st;
  if (fstat(1, &st) != 0) return FileStatus{};
  return fromStat(st);
}

InputFile::~InputFile() {
  if (owned_ && handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::unique_ptr<InputFile> InputFile::open(const std::string& name, int* error) {
  std::unique_ptr<InputFile> f(new InputFile);
  if (name == "-") {
    f->handle_ = 0;
    f->owned_ = false;
    // Standard input may already be partly read, so the present position counts as the start for
    // seekFromStart. On a pipe lseek gives -1, and seekFromStart then refuses.
    f->start_ = ::lseek(0, 0, SEEK_CUR);
    return f;
  }
  const int fd = openName(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  f->handle_ = fd;
  return f;
}

FolderFiles::~FolderFiles() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

// Keeps the last folder open, so that files in a row from it are looked up by their last part
// alone. For "src/a.c" with nameAt 4, folder_ becomes "src/" and openat is asked for "a.c". A
// nameAt of 0 or past the end marks no folder, and the whole name is opened.
std::unique_ptr<InputFile> FolderFiles::open(const std::string& path, std::size_t nameAt,
                                             int* error) {
  if (nameAt == 0 || nameAt >= path.size()) return InputFile::open(path, error);
  if (path.compare(0, nameAt, folder_) != 0 || folder_.size() != nameAt) {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    folder_.assign(path, 0, nameAt);
    handle_ = openName(folder_, kStepFlags);
  }
  // folder_ is kept even when opening it failed, so the next files of that folder come straight
  // here without another try.
  if (handle_ < 0) return InputFile::open(path, error);
  int fd;
  do {
    fd =
        ::openat(static_cast<int>(handle_), path.c_str() + nameAt, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  std::unique_ptr<InputFile> f(new InputFile);
  f->handle_ = fd;
  return f;
}

// End and error are remembered, so later calls answer without a system call. The result may be
// shorter than capacity. capacity must not be 0, as the 0 it yields would be kept as the end.
std::ptrdiff_t InputFile::read(char* buffer, std::size_t capacity) {
  if (done_) return 0;
  if (error_) return -1;
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, capacity);
    if (got >= 0) {
      if (got == 0) done_ = true;
      return got;
    }
    if (errno == EINTR) continue;
    error_ = errno;
    return -1;
  }
}

std::unique_ptr<MappedFile> MappedFile::map(const InputFile& file, uint64_t size) {
  if (size == 0 || size > SIZE_MAX / 2) return nullptr;
  void* p = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                 static_cast<int>(file.handle_), 0);
  if (p == MAP_FAILED) return nullptr;
  // Touching a mapped page past the end of a file that has shrunk raises SIGBUS, so pages without
  // a guard in force are not handed out.
  auto guard = std::make_unique<platform::MappingGuard>(p, static_cast<std::size_t>(size));
  if (!guard->guarded()) {
    munmap(p, static_cast<std::size_t>(size));
    return nullptr;
  }
  madvise(p, static_cast<std::size_t>(size), MADV_SEQUENTIAL);
  std::unique_ptr<MappedFile> m(new MappedFile);
  m->data_ = static_cast<const char*>(p);
  m->size_ = static_cast<std::size_t>(size);
  m->guard_ = std::move(guard);
  return m;
}

MappedFile::~MappedFile() {
  guard_.reset();  // before the pages go
  if (data_) munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::cutShort() const { return guard_ && guard_->cutShort(); }

FileStatus InputFile::status() const {
  struct stat st;
  if (fstat(static_cast<int>(handle_), &st) != 0) {
    FileStatus s;
    s.error = errno;
    return s;
  }
  return fromStat(st);
}

// Tells whether a hole starts between the read position and size. A file without one reports its
// end as the hole: with size 100, a hole at 40 gives true, while none gives 100 and so false.
// Asking moves the offset, which is then put back.
bool InputFile::holeAhead(uint64_t size) const {
#ifdef SEEK_HOLE
  const int fd = static_cast<int>(handle_);
  const off_t now = ::lseek(fd, 0, SEEK_CUR);
  if (now < 0) return false;
  const off_t hole = ::lseek(fd, now, SEEK_HOLE);
  if (hole < 0) return false;
  ::lseek(fd, now, SEEK_SET);
  return static_cast<uint64_t>(hole) < size;
#else
  (void)size;
  return false;
#endif
}

bool InputFile::seekFromStart(uint64_t offset) {
  if (start_ < 0) return false;
  return ::lseek(static_cast<int>(handle_), static_cast<off_t>(start_ + offset), SEEK_SET) >= 0;
}

bool listDirectory(const std::string& name, std::vector<DirectoryEntry>* entries, int* error) {
  entries->clear();
  const int fd = openName(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // On success the stream owns fd and closedir closes it, while fd still serves the fstatat below.
  // On failure fd has to be closed here, after errno is saved.
  DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    *error = errno;
    if (fd >= 0) ::close(fd);
    return false;
  }
  errno = 0;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    DirectoryEntry entry;
    entry.name = e->d_name;
    entry.kind = kindOf(e->d_type);
    // Some file systems give no type with the name. An entry that has vanished by now stays
    // Missing.
    if (entry.kind == FileKind::Missing) {
      struct stat st;
      entry.kind = fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? fromStat(st).kind
                                                                         : FileKind::Missing;
    }
    entry.hidden = entry.name[0] == '.';
    entries->push_back(std::move(entry));
    errno = 0;  // what readdir leaves, alone, tells its failure
  }
  const int failure = errno;
  closedir(dir);
  if (failure) {
    *error = failure;
    return false;
  }
  std::sort(entries->begin(), entries->end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return true;
}

void joinPath(const std::string& folder, const std::string& name, std::string* joined) {
  joined->assign(folder);
  if (folder.empty() || folder.back() != '/') joined->push_back('/');
  joined->append(name);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  std::string joined;
  joinPath(folder, name, &joined);
  return joined;
}

// The thread sanitizer knows descriptors by number across the process, and would take
// two threads' descriptors of one number in their own tables for one.
#if defined(__SANITIZE_THREAD__)
#define VORLEX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VORLEX_THREAD_SANITIZER 1
#endif
#endif

// Gives the calling thread a private copy of the descriptor table. A descriptor it opens
// afterwards is unknown to threads already running, so it must be used and closed on this side. If
// the call fails, the shared table stays in use.
void useOwnDescriptorTable() {
#if defined(__linux__) && !defined(VORLEX_THREAD_SANITIZER)
  (void)unshare(CLONE_FILES);
#endif
}

// Symbolic links are resolved and the name must exist; otherwise the result is empty.
std::string absolutePath(const std::string& name) {
  char* resolved = realpath(name.c_str(), nullptr);
  if (!resolved) return std::string();
  std::string out = resolved;
  std::free(resolved);
  return out;
}

std::string errorText(int error) { return std::strerror(error); }

}  // namespace vorlex
#endif
