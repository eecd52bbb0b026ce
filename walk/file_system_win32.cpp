// The file system on Windows: wide-character names, handles, FindFirstFileW.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/wide_text.h"
#include "walk/file_system.h"

namespace vorlex {

using platform::fromWide;
using platform::toWide;

namespace {

// Turns Windows codes into errno values, so that errorText can name them with strerror. Several
// codes share a value: a sharing violation reads as EACCES, just as a refused access does. A code
// not listed becomes EIO.
int errnoOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

// INVALID_FILE_ATTRIBUTES tells it to take the attributes from the handle; a caller that has them
// already passes them in. Whatever is not a disk file, such as a console or pipe, is Other with no
// device, inode or size filled in.
FileStatus statusOf(HANDLE h, DWORD attributes) {
  FileStatus s;
  BY_HANDLE_FILE_INFORMATION info;
  const DWORD type = GetFileType(h);
  if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
    s.kind = FileKind::Other;
    return s;
  }
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = info.dwFileAttributes;
  // The reparse test comes first because a link to a folder carries the directory bit too, and
  // would otherwise be taken for a plain folder.
  s.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Symlink
           : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::Directory
                                                       : FileKind::Regular;
  s.hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  s.device = info.dwVolumeSerialNumber;
  // The cast must come before the shift, which would not fit in 32 bits. A high half of 1 and a
  // low half of 2 give 4294967298.
  s.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  s.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return s;
}

}  // namespace

FileStatus fileStatus(const std::string& name, bool follow) {
  const std::wstring wide = toWide(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened at all.
  // FILE_FLAG_OPEN_REPARSE_POINT opens the link itself and not its target. The access of 0 asked
  // for below is enough to query a file.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    FileStatus s;
    s.error = errnoOf(GetLastError());
    return s;
  }
  FileStatus s = statusOf(h, follow ? INVALID_FILE_ATTRIBUTES : attributes);
  if (follow && s.kind == FileKind::Symlink) s.kind = FileKind::Regular;
  CloseHandle(h);
  return s;
}

FileStatus standardOutputStatus() {
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return FileStatus{};
  return statusOf(h, INVALID_FILE_ATTRIBUTES);
}

InputFile::~InputFile() {
  if (owned_ && handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

FolderFiles::~FolderFiles() = default;

// Windows opens every file by its whole name (the wide API takes no folder handle).
std::unique_ptr<InputFile> FolderFiles::open(const std::string& path, std::size_t nameAt,
                                             int* error) {
  (void)nameAt;
  (void)handle_;
  return InputFile::open(path, error);
}

std::unique_ptr<InputFile> InputFile::open(const std::string& name, int* error) {
  std::unique_ptr<InputFile> f(new InputFile);
  if (name == "-") {
    f->handle_ = reinterpret_cast<intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    f->owned_ = false;
    // Moving by 0 from the current position only reads it, so that seekFromStart can count from
    // where standard input was handed over.
    LARGE_INTEGER now{};
    if (GetFileType(reinterpret_cast<HANDLE>(f->handle_)) == FILE_TYPE_DISK &&
        SetFilePointerEx(reinterpret_cast<HANDLE>(f->handle_), LARGE_INTEGER{}, &now, FILE_CURRENT))
      f->start_ = now.QuadPart;
    return f;
  }
  const std::wstring wide = toWide(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // CreateFileW would refuse a folder with an access error, so folders are found beforehand and
  // told as EISDIR.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *error = EISDIR;
    return nullptr;
  }
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *error = errnoOf(GetLastError());
    return nullptr;
  }
  f->handle_ = reinterpret_cast<intptr_t>(h);
  return f;
}

std::unique_ptr<MappedFile> MappedFile::map(const InputFile& file, uint64_t size) {
  if (size == 0 || size > SIZE_MAX / 2) return nullptr;
  // The two zeros make the mapping as large as the file is now; an empty file cannot be mapped. A
  // view longer than the mapping fails, and the mapping is then closed here, as no MappedFile owns
  // it yet.
  HANDLE mapping = CreateFileMappingW(reinterpret_cast<HANDLE>(file.handle_), nullptr,
                                      PAGE_READONLY, 0, 0, nullptr);
  if (!mapping) return nullptr;
  void* p = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(size));
  if (!p) {
    CloseHandle(mapping);
    return nullptr;
  }
  std::unique_ptr<MappedFile> m(new MappedFile);
  m->data_ = static_cast<const char*>(p);
  m->size_ = static_cast<std::size_t>(size);
  m->mapping_ = reinterpret_cast<intptr_t>(mapping);
  return m;
}

MappedFile::~MappedFile() {
  if (data_) UnmapViewOfFile(data_);
  if (mapping_) CloseHandle(reinterpret_cast<HANDLE>(mapping_));
}

bool MappedFile::cutShort() const { return false; }  // a mapped file cannot be cut short

std::ptrdiff_t InputFile::read(char* buffer, std::size_t capacity) {
  if (done_) return 0;
  if (error_) return -1;
  // ReadFile takes a 32-bit count. A capacity of 4 GiB cast down without this limit would become
  // 0, and the empty read would pass for the end of the file.
  const DWORD ask = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, ask, &got, nullptr)) {
    const DWORD code = GetLastError();
    // A pipe whose writer has closed it reports an error here, but to the reader that is the end
    // of the input.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
      done_ = true;
      return 0;
    }
    error_ = errnoOf(code);
    return -1;
  }
  if (got == 0) done_ = true;
  return static_cast<std::ptrdiff_t>(got);
}

FileStatus InputFile::status() const {
  return statusOf(reinterpret_cast<HANDLE>(handle_), INVALID_FILE_ATTRIBUTES);
}

bool InputFile::holeAhead(uint64_t) const { return false; }

bool InputFile::seekFromStart(uint64_t offset) {
  if (start_ < 0) return false;
  LARGE_INTEGER to;
  to.QuadPart = start_ + static_cast<LONGLONG>(offset);
  return SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), to, nullptr, FILE_BEGIN) != 0;
}

bool listDirectory(const std::string& name, std::vector<DirectoryEntry>* entries, int* error) {
  entries->clear();
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(toWide(joinPath(name, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // An empty drive root has no . and .. either, so finding nothing there is an empty list and no
    // failure.
    if (code == ERROR_FILE_NOT_FOUND) return true;
    *error = errnoOf(code);
    return false;
  }
  do {
    const std::wstring n = data.cFileName;
    // In a do loop, continue goes to the condition, so FindNextFileW still moves on.
    if (n == L"." || n == L"..") continue;
    DirectoryEntry entry;
    entry.name = fromWide(n);
    const DWORD a = data.dwFileAttributes;
    entry.kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Symlink
                 : (a & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::Directory
                                                    : FileKind::Regular;
    entry.hidden = entry.name[0] == '.' || (a & FILE_ATTRIBUTE_HIDDEN) != 0;
    entries->push_back(std::move(entry));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(entries->begin(), entries->end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return true;
}

// After a drive colon nothing is added, because "C:" and "C:\" differ: "C:" with "a" gives "C:a",
// a name in that drive's current folder. "src/" with "a" gives "src/a", and "src" with "a" gives
// "src\a".
void joinPath(const std::string& folder, const std::string& name, std::string* joined) {
  joined->assign(folder);
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\' && folder.back() != ':'))
    joined->push_back('\\');
  joined->append(name);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  std::string joined;
  joinPath(folder, name, &joined);
  return joined;
}

void useOwnDescriptorTable() {}

std::string absolutePath(const std::string& name) {
  const std::wstring wide = toWide(name);
  // The first call gives the length with the final NUL and the second the length without it:
  // "C:\a" needs 5 and then yields 4. A second result of needed or more means the path grew in
  // between, and the answer is then empty.
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::string();
  std::wstring full(needed, L'\0');
  const DWORD n = GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
  if (n == 0 || n >= needed) return std::string();
  full.resize(n);
  return fromWide(full);
}

std::string errorText(int error) { return std::strerror(error); }

}  // namespace vorlex
#endif
