// ZeroSplitSource: how a binary file is searched when it is only to be told whether it
// matches (and how often): every zero byte ends a line, as grep takes them, so that the
// text after a zero byte is searched as well (the engine reads a line up to its first
// zero byte).
#pragma once

#include <cstring>
#include <memory>

#include "text/byte_source.h"

namespace vorlex::cli {

class ZeroSplitSource : public ByteSource {
 public:
  explicit ZeroSplitSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::ptrdiff_t got = inner_->read(buffer, capacity);
    for (char* p = buffer;
         got > 0 && (p = static_cast<char*>(std::memchr(p, 0, buffer + got - p)));)
      *p++ = '\n';
    return got;
  }
  int error() const override { return inner_->error(); }

 private:
  std::unique_ptr<ByteSource> inner_;
};

}  // namespace vorlex::cli
