// ReadCallbackSource: a ByteSource over the caller's vorlex_read_callback. An answer the
// callback may not give (more than was asked, below -1) is taken as a read error, EINVAL.
#pragma once

#include <cerrno>
#include <cstddef>

#include "text/byte_source.h"
#include "vorlex.h"

namespace vorlex::capi {

class ReadCallbackSource : public ByteSource {
 public:
  ReadCallbackSource(vorlex_read_callback read, void* context) : read_(read), context_(context) {}

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    if (done_) return failed_ ? -1 : 0;
    errno = 0;
    const std::ptrdiff_t got = read_(context_, buffer, capacity);
    if (got > 0 && static_cast<std::size_t>(got) <= capacity) return got;
    done_ = true;
    if (got == 0) return 0;
    failed_ = true;
    error_ = got == -1 ? (errno ? errno : EIO) : EINVAL;
    return -1;
  }
  int error() const override { return error_; }

 private:
  vorlex_read_callback read_;
  void* context_;
  bool done_ = false;  // the stream ended or failed: the callback is not called again
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace vorlex::capi
