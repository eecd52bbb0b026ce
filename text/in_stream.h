// InStream: a buffered binary input over a ByteSource (an open file, memory, a caller's
// callback, a converter), with the states the line search reads: good, at end, failed.
// A source whose bytes lie in memory already (ByteSource::view) is read where it lies,
// without a buffer of the stream's own.
// Besides reading line by line it lends out its buffer as a window of unread bytes, so
// that a scan can look far ahead without copying. A read error ends the input like its
// end does; readError() tells the two apart afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "text/byte_source.h"
#include "text/encoded_text.h"

namespace vorlex {

class InStream {
 public:
  // The buffer holds this many bytes unless asked for another size; it is never smaller
  // than kMinBufferSize, so a window can always hold a whole line piece (4095 bytes).
  static constexpr std::size_t kBufferSize = 1u << 18;
  static constexpr std::size_t kMinBufferSize = 8192;

  // Takes an open file (or null, which makes a failed stream) and closes it when the
  // stream is closed or destroyed; with ownsFile false the file is left open.
  explicit InStream(std::FILE* file, bool ownsFile = true, std::size_t bufferSize = kBufferSize);
  // Reads source (null makes a failed stream); the stream owns it.
  explicit InStream(std::unique_ptr<ByteSource> source, std::size_t bufferSize = kBufferSize);

  // The buffer size for an input of inputSize bytes: no larger than it needs (a small
  // input then takes its buffer from the heap instead of mapping the default one afresh,
  // which costs more than its search), at most kBufferSize.
  static std::size_t bufferSizeFor(uint64_t inputSize) {
    return inputSize < kBufferSize ? static_cast<std::size_t>(inputSize) + 1 : kBufferSize;
  }
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;
  ~InStream();

  bool clear() const { return !failed_ && !eof_; }  // entirely clear: neither failed nor at end
  bool failed() const { return failed_; }
  // Whether the source failed to give bytes (not merely ended), and its error code.
  bool readError() const { return readError_; }
  int readErrorCode() const { return readErrorCode_; }
  // Closes the source now; the stream then reads as failed.
  void close();
  // The file read, when the source is one; else null.
  std::FILE* file() const { return file_; }
  // Reads no more than this many bytes of the file in all: the input then ends there.
  void stopAfter(uint64_t bytes) {
    remaining_ = bytes;
    if (borrowed_ && bytes < size_ - pos_) size_ = pos_ + static_cast<std::size_t>(bytes);
  }
  // The bytes of the source read so far (consumed by line reads and consume()).
  uint64_t offset() const { return dropped_ + pos_; }
  // The byte that ends a line: a line feed unless set otherwise (a zero byte for
  // inputs of zero-ended records).
  void setLineEnd(char end) { lineEnd_ = end; }

  // Reads bytes into dest until the line end, 0x0A (consumed, not stored), until limit bytes are
  // stored, or until the end of input; terminates dest. Returns the number stored. End of
  // input before any byte is stored fails the stream; a read error counts as the end.
  std::size_t readLine(char* dest, std::size_t limit);
  // The same without a limit: dest grows to hold the whole line and its terminator.
  std::size_t readLine(std::vector<char>& dest);
  // The same for lines ended by the line feed of feed (a 16-bit one only where it starts
  // an even number of bytes into the line; the stream must stand at a line start). An
  // odd byte at the end of the input ends the last line.
  std::size_t readLine(std::vector<char>& dest, LineFeed feed);
  // Reads the next line (to the line end, which is consumed and not counted, or to the
  // end of input) where it lies in the buffer, without a copy: returns its first byte
  // and sets *length, or returns null at the end of input (which fails the stream, as
  // readLine does). A line longer than the buffer grows it (by a quarter at a time: the
  // buffer holds at most the longest line and a quarter more). When the buffer is the
  // stream's own, the line end is overwritten by a zero byte and *terminated is true; a
  // borrowed one (a source's view) is left as it is. The line stays valid until the next
  // read, fetchMore or close. Throws std::bad_alloc when the buffer cannot grow.
  const char* readLineInPlace(std::size_t* length, bool* terminated);
  // The same for a line the caller has seen end: when byte n of the window is the line
  // end and the caller knows no line end before it, that is the line, taken without a
  // search; otherwise this is readLineInPlace.
  const char* readLineInPlaceEndingAt(std::size_t n, std::size_t* length, bool* terminated);

  // The unread bytes in the buffer.
  const char* window() const { return buffer_ + pos_; }
  std::size_t windowSize() const { return size_ - pos_; }
  // Marks the first n bytes of the window as read.
  void consume(std::size_t n) { pos_ += n; }
  // Moves the unread bytes to the front of the buffer and reads more behind them;
  // false when nothing more could be read (the file is at its end or failed).
  bool fetchMore();

 private:
  void start(std::size_t bufferSize);
  // Reads a line of at most limit bytes, copying each run of it to room(stored, n), which
  // gives where the n bytes after the stored ones go. Returns the number stored.
  template <typename Room>
  std::size_t readLineInto(std::size_t limit, Room room);
  // fetchMore, first growing the buffer when unread bytes fill it.
  bool fetchGrowing();

  std::unique_ptr<ByteSource> source_;
  std::FILE* file_ = nullptr;
  char* buffer_ = nullptr;
  std::size_t capacity_;  // the stream's own buffer has one byte more, for a terminator
  std::size_t pos_ = 0, size_ = 0;
  bool failed_ = false, eof_ = false;
  bool readError_ = false;
  int readErrorCode_ = 0;
  bool fileDone_ = false;            // the file gave its last byte; the buffer may still hold some
  bool borrowed_ = false;            // buffer_ is the source's view, not the stream's own
  uint64_t remaining_ = UINT64_MAX;  // bytes the file may still give
  uint64_t dropped_ = 0;             // bytes moved out of the buffer, all read
  char lineEnd_ = '\n';
};

}  // namespace vorlex
