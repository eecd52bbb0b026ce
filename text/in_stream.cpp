// InStream: line reads and the look-ahead window over one buffer of the source's bytes.
#include "text/in_stream.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "text/file_source.h"

namespace vorlex {

// The stream keeps file only as a plain pointer; closing it is left to the FileSource, according
// to ownsFile. A null file makes no source, and start() then leaves the stream failed.
InStream::InStream(std::FILE* file, bool ownsFile, std::size_t bufferSize) : file_(file) {
  if (file) source_ = std::make_unique<FileSource>(file, ownsFile);
  start(bufferSize);
}

InStream::InStream(std::unique_ptr<ByteSource> source, std::size_t bufferSize)
    : source_(std::move(source)) {
  start(bufferSize);
}

// Uses the source's own memory when it offers a view, so lines are read without copying and
// nothing is ever fetched. Otherwise it allocates a buffer; with no source or no memory the stream
// begins failed.
void InStream::start(std::size_t bufferSize) {
  std::size_t viewed = 0;
  if (const char* view = source_ ? source_->view(&viewed) : nullptr) {
    // Never written: the only writes into the buffer are fetchMore's, which a view has none of.
    buffer_ = const_cast<char*>(view);
    size_ = capacity_ = viewed;
    borrowed_ = fileDone_ = true;
    return;
  }
  capacity_ = bufferSize < kMinBufferSize ? kMinBufferSize : bufferSize;
  // The byte beyond capacity_ leaves room for the zero that readLineInPlace puts after an unended
  // last line filling the whole buffer.
  if (source_) buffer_ = static_cast<char*>(std::malloc(capacity_ + 1));
  if (!buffer_) failed_ = true;
}

InStream::~InStream() { close(); }

// May run twice, as the destructor calls it again: the pointers are cleared and freeing null does
// nothing. Borrowed bytes belong to the source and are not freed here.
void InStream::close() {
  source_.reset();
  file_ = nullptr;
  if (!borrowed_) std::free(buffer_);
  buffer_ = nullptr;
  pos_ = size_ = 0;
  failed_ = true;
}

// Moves the unread bytes to the front of the buffer and reads more behind them, so pointers into
// the window are invalid afterwards. False means that nothing was added: the source ended or
// failed, remaining_ is used up, or the buffer is full of unread bytes.
bool InStream::fetchMore() {
  if (fileDone_ || !source_ || !buffer_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_, buffer_ + pos_, size_ - pos_);
    // dropped_ grows by what pos_ loses, so dropped_ + pos_ stays the same across the move.
    dropped_ += pos_;
    size_ -= pos_;
    pos_ = 0;
  }
  std::size_t room = capacity_ - size_;
  if (room > remaining_) room = static_cast<std::size_t>(remaining_);
  if (room == 0) {
    if (remaining_ == 0) fileDone_ = true;
    return false;
  }
  const std::ptrdiff_t got = source_->read(buffer_ + size_, room);
  if (got <= 0) {
    // The end of the source or an error; either way nothing more comes.
    fileDone_ = true;
    // A source may deliver bytes and fail in the same read, as FileSource does; its error is then
    // picked up here, on the following read that gives 0.
    if (got < 0 || source_->error() != 0) {
      readError_ = true;
      readErrorCode_ = source_->error();
    }
    return false;
  }
  size_ += static_cast<std::size_t>(got);
  remaining_ -= static_cast<std::size_t>(got);
  return true;
}

bool InStream::fetchGrowing() {
  // Grows only when the unread bytes fill the whole buffer; with pos_ > 0, fetchMore gains room by
  // moving them instead. A full 65536-byte buffer becomes 81920.
  if (!fileDone_ && source_ && buffer_ && pos_ == 0 && size_ == capacity_ && remaining_ != 0) {
    // Large blocks are remapped, not copied, so growing by a quarter costs little.
    const std::size_t grown = capacity_ + (capacity_ >> 2);
    // SIZE_MAX is refused because the extra byte would wrap the size to 0.
    if (grown < capacity_ || grown == SIZE_MAX) throw std::bad_alloc();
    char* larger = static_cast<char*>(std::realloc(buffer_, grown + 1));
    if (!larger) throw std::bad_alloc();
    buffer_ = larger;
    capacity_ = grown;
  }
  return fetchMore();
}

// Returns a pointer into the buffer, good until the next read moves or reallocates it. A last line
// without a line end is still returned, with eof_ set; the call after it fails with null.
const char* InStream::readLineInPlace(std::size_t* length, bool* terminated) {
  *length = 0;
  *terminated = false;
  if (failed_) return nullptr;
  std::size_t scanned = 0;  // of the window, known to hold no line end
  std::size_t n = 0;
  bool ended = false;
  for (;;) {
    const std::size_t avail = size_ - pos_;
    const void* end = scanned < avail
                          ? std::memchr(buffer_ + pos_ + scanned, lineEnd_, avail - scanned)
                          : nullptr;
    if (end) {
      n = static_cast<std::size_t>(static_cast<const char*>(end) - (buffer_ + pos_));
      ended = true;
      break;
    }
    // Counted from pos_, so it stays right when fetchGrowing moves the window, and a long line is
    // not searched again from its start.
    scanned = avail;
    if (!fetchGrowing()) {
      eof_ = true;
      if (avail == 0) {
        failed_ = true;
        return nullptr;
      }
      n = avail;
      break;
    }
  }
  char* line = buffer_ + pos_;
  pos_ += n + (ended ? 1 : 0);
  // The zero overwrites the line end or uses the spare byte. Borrowed memory must not be written,
  // so there *terminated stays false and the caller has to go by *length.
  if (!borrowed_) {
    line[n] = 0;
    *terminated = true;
  }
  *length = n;
  return line;
}

// Skips the search when the caller already knows that the line ends n bytes on. Only the byte at n
// is checked, so the caller must know that no earlier line end lies before it; a wrong or
// unbuffered n falls back to the search.
const char* InStream::readLineInPlaceEndingAt(std::size_t n, std::size_t* length,
                                              bool* terminated) {
  if (failed_ || n >= size_ - pos_ || buffer_[pos_ + n] != lineEnd_) {
    return readLineInPlace(length, terminated);
  }
  char* line = buffer_ + pos_;
  pos_ += n + 1;
  *terminated = !borrowed_;
  if (*terminated) line[n] = 0;
  *length = n;
  return line;
}

template <typename Room>
std::size_t InStream::readLineInto(std::size_t limit, Room room) {
  std::size_t stored = 0;
  for (;;) {
    if (pos_ == size_ && !fetchMore()) {
      eof_ = true;
      if (stored == 0) failed_ = true;
      break;
    }
    const char* from = buffer_ + pos_;
    std::size_t take = size_ - pos_;
    if (take > limit - stored) take = limit - stored;
    const void* lf = std::memchr(from, lineEnd_, take);
    const std::size_t n = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : take;
    // room is asked again for each piece, since it may reallocate the destination.
    std::memcpy(room(stored, n), from, n);
    stored += n;
    pos_ += n;
    if (lf) {
      ++pos_;  // the line end is read, not stored
      break;
    }
    // A full destination leaves the line end unread: with limit 3, "abc\n" gives "abc" and the
    // next call an empty line.
    if (stored == limit) break;
  }
  return stored;
}

// dest must hold limit + 1 bytes, as the zero comes after the stored ones.
std::size_t InStream::readLine(char* dest, std::size_t limit) {
  const std::size_t stored =
      failed_ ? 0 : readLineInto(limit, [&](std::size_t at, std::size_t) { return dest + at; });
  dest[stored] = 0;
  return stored;
}

std::size_t InStream::readLine(std::vector<char>& dest) {
  if (dest.empty()) dest.resize(256);
  const auto room = [&](std::size_t at, std::size_t n) {
    if (at + n + 1 > dest.size()) dest.resize((at + n + 1) * 2);
    return dest.data() + at;
  };
  const std::size_t stored = failed_ ? 0 : readLineInto(~std::size_t{0}, room);
  dest[stored] = 0;
  return stored;
}

std::size_t InStream::readLine(std::vector<char>& dest, LineFeed feed) {
  if (feed == LineFeed::Byte) return readLine(dest);
  if (dest.empty()) dest.resize(256);
  std::size_t stored = 0;
  const auto keep = [&](const char* from, std::size_t n) {
    if (stored + n + 1 > dest.size()) dest.resize((stored + n + 1) * 2);
    std::memcpy(dest.data() + stored, from, n);
    stored += n;
  };
  // The line feed's 0x0A byte, and where it stands in its unit.
  const std::size_t at = feed == LineFeed::Utf16Le ? 0 : 1;
  while (!failed_) {
    std::size_t avail = size_ - pos_;
    // A unit may be split between two reads; fetching keeps its first byte and puts the second
    // behind it.
    if (avail < 2 && fetchMore()) continue;
    if (avail == 0) {
      eof_ = true;
      if (stored == 0) failed_ = true;
      break;
    }
    if (avail == 1) {  // an odd byte at the end
      keep(buffer_ + pos_, 1);
      ++pos_;
      continue;
    }
    const char* from = buffer_ + pos_;
    const std::size_t take = avail & ~std::size_t{1};
    std::size_t i = 0, found = take;
    while (i < take) {
      const void* p = std::memchr(from + i + at, '\n', take - i - at);
      if (!p) break;
      const std::size_t k = static_cast<std::size_t>(static_cast<const char*>(p) - from);
      // A 0x0A counts only in its proper half of an aligned unit whose other byte is 0. In
      // Utf16Le, 0A 30 fails on the 0x30, and 00 0A on its odd offset.
      if ((k - at) % 2 == 0 && from[k - at + (1 - at)] == 0) {
        found = k - at;
        break;
      }
      // Both steps bring i to the next even offset: from 0 to 2 after a rejected unit, from 1 to 2
      // after a misplaced byte.
      i = k - at + ((k - at) % 2 == 0 ? 2 : 1);
    }
    keep(from, found);
    pos_ += found;
    if (found < take) {
      pos_ += 2;  // the line feed is read, not stored
      break;
    }
  }
  dest[stored] = 0;
  return stored;
}

}  // namespace vorlex
