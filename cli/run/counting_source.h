// CountingSource: passes another source's bytes through and counts them, so that a
// reader of the lines can tell where the input stands (whether a line it was given was
// ended by a line feed, or by the end of the input).
#pragma once

#include <cstdint>
#include <memory>

#include "text/byte_source.h"

namespace vorlex::cli {

class CountingSource : public ByteSource {
 public:
  explicit CountingSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::ptrdiff_t got = inner_->read(buffer, capacity);
    if (got > 0) given_ += static_cast<uint64_t>(got);
    return got;
  }
  int error() const override { return inner_->error(); }
  // The bytes given so far.
  uint64_t given() const { return given_; }

 private:
  std::unique_ptr<ByteSource> inner_;
  uint64_t given_ = 0;
};

}  // namespace vorlex::cli
