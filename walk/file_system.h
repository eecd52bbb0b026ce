// The file system as the walk and the faces see it: opening an input as a ByteSource
// that reads the file whole-block at a time, telling its kind and identity, and listing
// a folder. Names are the callers' own strings: bytes as given on POSIX, UTF-8 on Windows (where
// every call goes through the wide-character API, so any name opens, and so do device
// names such as "nul").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/byte_source.h"

namespace vorlex::platform {
class MappingGuard;
}

namespace vorlex {

enum class FileKind { Missing, Regular, Directory, Symlink, Other };

// What a name stands for. identity tells two names of one file apart from two files.
struct FileStatus {
  FileKind kind = FileKind::Missing;
  uint64_t device = 0, inode = 0;
  uint64_t size = 0;    // bytes, for a regular file
  bool hidden = false;  // Windows' hidden attribute (a leading '.' is the caller's test)
  int error = 0;        // the errno of a failed look-up
};

// The status of name; with follow, a symbolic link gives the status of what it names.
FileStatus fileStatus(const std::string& name, bool follow);
// The status of what standard output is (Missing when it is none).
FileStatus standardOutputStatus();

// An open input. read() gives the file's bytes; error() the errno of a failed read.
class InputFile : public ByteSource {
 public:
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens name for reading, or null with the errno; "-" is standard input (not closed).
  static std::unique_ptr<InputFile> open(const std::string& name, int* error);

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return error_; }
  // The status of the open file (its kind and identity).
  FileStatus status() const;
  // Whether a regular file of size bytes has a hole (which reads as zero bytes) after
  // the bytes read so far; the offset stays. False where the system cannot tell.
  bool holeAhead(uint64_t size) const;
  // Moves the file's offset to offset bytes after where it stood when opened (so that a
  // process reading standard input after this one goes on from there); false when the
  // file cannot seek.
  bool seekFromStart(uint64_t offset);

 private:
  friend class MappedFile;
  friend class FolderFiles;
  InputFile() = default;
  intptr_t handle_ = -1;  // a descriptor, or a Windows HANDLE
  bool owned_ = true;
  bool done_ = false;
  int error_ = 0;
  int64_t start_ = -1;  // the offset when opened; -1: not seekable
};

// A regular file's bytes mapped into memory, read where they lie instead of copied into
// a buffer (for large files, where the copy costs as much as the search). Another process
// may cut the file short while it is mapped: the bytes past its new end then read as
// zero bytes, and cutShort() tells (platform/mapping_guard.h; Windows refuses to cut
// short a file that is mapped).
class MappedFile {
 public:
  // Maps the size bytes of the open file (size > 0, its status' size), or null when the
  // system will not (the caller then reads it).
  static std::unique_ptr<MappedFile> map(const InputFile& file, uint64_t size);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Whether the file was cut short since it was mapped (some bytes read as zeros).
  bool cutShort() const;

 private:
  MappedFile() = default;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
#ifdef _WIN32
  intptr_t mapping_ = 0;  // the mapping's HANDLE
#else
  std::unique_ptr<platform::MappingGuard> guard_;
#endif
};

// Opens the files a walk finds by their names inside their folder, from a descriptor of
// the folder kept while the files come from it, so that the system looks up one name
// rather than every folder along the path again. Files are opened as InputFile::open
// opens them, with the same errors; where a folder cannot be opened (or on Windows) its
// files are opened by their whole paths. For one thread; the folder's descriptor is
// closed when a file of another folder is opened, and when the opener is destroyed.
class FolderFiles {
 public:
  FolderFiles() = default;
  ~FolderFiles();
  FolderFiles(const FolderFiles&) = delete;
  FolderFiles& operator=(const FolderFiles&) = delete;

  // Opens path, in which the name inside its folder begins at nameAt (after the
  // separator); nameAt 0: path is opened as it is. Null with the errno on failure.
  std::unique_ptr<InputFile> open(const std::string& path, std::size_t nameAt, int* error);

 private:
  std::string folder_;    // the folder's part of the last path (with its separator)
  intptr_t handle_ = -1;  // its descriptor, or -1 when it could not be opened
};

struct DirectoryEntry {
  std::string name;                 // the name inside the folder
  FileKind kind = FileKind::Other;  // a link is Symlink, not what it names
  bool hidden = false;              // begins with '.', or has Windows' hidden attribute
};

// The entries of a folder but "." and "..", sorted by name (bytes); false with the errno.
bool listDirectory(const std::string& name, std::vector<DirectoryEntry>* entries, int* error);

// Joins a folder and a name inside it with the separator of the system (none when the
// folder already ends in one).
std::string joinPath(const std::string& folder, const std::string& name);
// The same into *joined (whose memory is reused).
void joinPath(const std::string& folder, const std::string& name, std::string* joined);

// Gives the calling thread a descriptor table of its own, a copy of the process's, where
// the system allows it (Linux): the files the thread opens and closes afterwards are then
// its own, and threads that open many small files do not contend for one table. For a
// thread that opens and closes its own files only; what it opens is closed when it
// ends. Elsewhere, or when the system refuses, it does nothing.
void useOwnDescriptorTable();

// The absolute name of a folder or file (from the working folder; on POSIX with its links
// resolved), or "" when it cannot be made.
std::string absolutePath(const std::string& name);

// The text of a system error code.
std::string errorText(int error);

}  // namespace vorlex
