// InStream: a buffered binary input over an open file, with the states the line search
// reads: good, at end, failed.
#pragma once

#include <cstddef>
#include <cstdio>

namespace vorlex {

class InStream {
 public:
  // Takes an open file (or null, which makes a failed stream); does not close it.
  explicit InStream(std::FILE* file);
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;
  ~InStream();

  bool clear() const { return !failed_ && !eof_; }  // entirely clear: neither failed nor at end
  bool failed() const { return failed_; }
  bool eof() const { return eof_; }

  // Reads bytes into dest until a 0x0A (consumed, not stored), until limit bytes are
  // stored, or until the end of input; terminates dest. Returns the number stored. End of
  // input before any byte is stored fails the stream.
  std::size_t readLine(char* dest, std::size_t limit);

 private:
  bool refill();
  std::FILE* file_;
  char* buffer_;
  std::size_t pos_ = 0, size_ = 0;
  bool failed_ = false, eof_ = false;
};

}  // namespace vorlex
