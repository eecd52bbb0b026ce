// Output byte streams: a sink with a good or failed state. A memory stream over n bytes
// takes at most n bytes, cuts the write that does not fit and fails. Once failed, later
// writes are dropped. The stream into a file is AppendOutStream (text/append_out_stream.h).
#pragma once

#include <cstddef>
#include <cstring>

namespace vorlex {

class OutStream {
 public:
  virtual ~OutStream() = default;
  // Appends n bytes; returns false (and the stream is failed) when not all were taken.
  virtual bool write(const char* bytes, std::size_t n) = 0;
  virtual bool flush() { return !failed_; }
  bool good() const { return !failed_; }
  bool failed() const { return failed_; }

  OutStream& operator<<(const char* text) {
    if (text) write(text, std::strlen(text));
    return *this;
  }

 protected:
  bool failed_ = false;
};

// Takes every byte and keeps none.
class NullOutStream : public OutStream {
 public:
  bool write(const char*, std::size_t) override { return true; }
};

// Writes into a fixed area from its start; never grows.
class MemoryOutStream : public OutStream {
 public:
  MemoryOutStream(char* area, std::size_t capacity) : area_(area), capacity_(capacity) {}
  bool write(const char* bytes, std::size_t n) override {
    if (failed_) return false;
    const std::size_t room = capacity_ - used_;
    const std::size_t take = n < room ? n : room;
    std::memcpy(area_ + used_, bytes, take);
    used_ += take;
    if (take < n) failed_ = true;
    return !failed_;
  }
  std::size_t size() const { return used_; }

 private:
  char* area_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

}  // namespace vorlex
