// TrickleSource: a ByteSource that gives its bytes a few at a time, so that a test sees
// what a reader makes of characters cut across reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "text/byte_source.h"

namespace vorlex::test {

class TrickleSource : public ByteSource {
 public:
  // Gives bytes (copied) at most step at a time.
  TrickleSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, step_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string bytes_;
  std::size_t step_, at_ = 0;
};

}  // namespace vorlex::test
