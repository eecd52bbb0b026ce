// The ByteSources an InStream most often reads: an open stdio file, and bytes already in
// memory.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/byte_source.h"

namespace vorlex {

// Reads an open stdio file; closes it on destruction when it owns it. A short read is
// the end of the file (stdio reads until it has all it was asked for), so the file is
// not asked again after one.
class FileSource : public ByteSource {
 public:
  FileSource(std::FILE* file, bool ownsFile) : file_(file), ownsFile_(ownsFile) {}
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override {
    if (file_ && ownsFile_) std::fclose(file_);
  }

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    if (!file_) return -1;
    if (done_) return 0;
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, capacity, file_);
    if (got < capacity) {
      done_ = true;
      if (std::ferror(file_)) {
        error_ = errno ? errno : EIO;
        if (got == 0) return -1;
      }
    }
    return static_cast<std::ptrdiff_t>(got);
  }
  int error() const override { return error_; }
  std::FILE* file() const { return file_; }

 private:
  std::FILE* file_;
  bool ownsFile_;
  bool done_ = false;
  int error_ = 0;
};

// Reads a span of memory that outlives it.
class MemorySource : public ByteSource {
 public:
  MemorySource(const char* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = capacity < size_ - used_ ? capacity : size_ - used_;
    if (n) std::memcpy(buffer, data_ + used_, n);
    used_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  const char* view(std::size_t* size) override {
    *size = size_ - used_;
    const char* rest = data_ ? data_ + used_ : "";
    used_ = size_;
    return rest;
  }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace vorlex
