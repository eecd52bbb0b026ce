// InStream: line reads and the look-ahead window over one buffer of the file's bytes.
#include "search/in_stream.h"

#include <cstdlib>
#include <cstring>

namespace vorlex {

// Serves lines out of one malloc'd buffer whose unread bytes lie between pos_ and size_. readLine
// copies from there and calls fetchMore once nothing is left. Because fetchMore moves the unread
// bytes to the front, pointers into the buffer do not survive it. After close, or without a
// buffer, the stream counts as failed and reads give an empty text.
InStream::InStream(std::FILE* file, bool ownsFile, std::size_t bufferSize)
    : file_(file), ownsFile_(ownsFile),
      capacity_(bufferSize < kMinBufferSize ? kMinBufferSize : bufferSize) {
  if (file_) buffer_ = static_cast<char*>(std::malloc(capacity_));
  if (!buffer_) failed_ = true;
}

InStream::~InStream() {
  close();
}

void InStream::close() {
  if (file_ && ownsFile_) std::fclose(file_);
  file_ = nullptr;
  std::free(buffer_);
  buffer_ = nullptr;
  pos_ = size_ = 0;
  failed_ = true;
}

bool InStream::fetchMore() {
  if (fileDone_ || !file_ || !buffer_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_, buffer_ + pos_, size_ - pos_);
    size_ -= pos_;
    pos_ = 0;
  }
  std::size_t room = capacity_ - size_;
  if (room > remaining_) room = static_cast<std::size_t>(remaining_);
  // Either the input is used up, or the buffer is full of unread bytes; a full buffer is not the
  // end, so fileDone_ stays unset.
  if (room == 0) {
    if (remaining_ == 0) fileDone_ = true;
    return false;
  }
  const std::size_t got = std::fread(buffer_ + size_, 1, room, file_);
  size_ += got;
  remaining_ -= got;
  // A short read is the end of the file or an error; either way nothing more comes.
  if (got < room) fileDone_ = true;
  return got > 0;
}

std::size_t InStream::readLine(char* dest, std::size_t limit) {
  std::size_t stored = 0;
  if (failed_) {
    dest[0] = 0;
    return 0;
  }
  for (;;) {
    if (pos_ == size_ && !fetchMore()) {
      eof_ = true;
      // A last line without a line feed is still delivered: eof_ is set but failed_ is not.
      if (stored == 0) failed_ = true;
      break;
    }
    const char* from = buffer_ + pos_;
    std::size_t take = size_ - pos_;
    if (take > limit - stored) take = limit - stored;
    const void* lf = std::memchr(from, '\n', take);
    if (lf) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
      std::memcpy(dest + stored, from, n);
      stored += n;
      pos_ += n + 1;
      break;
    }
    std::memcpy(dest + stored, from, take);
    stored += take;
    pos_ += take;
    // With limit 4, "abcd\n" stops here with its line feed unread, so the next call returns an
    // empty line.
    if (stored == limit) break;
  }
  dest[stored] = 0;
  return stored;
}

}  // namespace vorlex
