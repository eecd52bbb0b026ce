// Carves one fuzzer input into what a target needs: a few control bytes, then texts
// separated by a chosen byte. Each text is copied into a heap block of exactly its size
// plus the terminator, so a read past the terminator is caught by the address sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vorlex::fuzz {

// A NUL-terminated copy of some input bytes in a block that ends right after the
// terminator. The bytes may contain zero bytes of their own; size counts them all.
class ExactText {
 public:
  ExactText(const uint8_t* bytes, std::size_t size) : block_(new char[size + 1]), size_(size) {
    if (size) std::memcpy(block_.get(), bytes, size);
    block_[size] = 0;
  }
  char* get() const { return block_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<char[]> block_;
  std::size_t size_;
};

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 once the input is used up.
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // A CompareFlags value: the seven normalization bits, sometimes with dialect bits
  // above them (which normalization must ignore).
  int32_t compareFlags() {
    const uint8_t b = byte();
    return (b & 0x7F) | ((b & 0x80) ? 0x300 : 0);
  }

  // The bytes up to the next separator (which is consumed) or to the end.
  ExactText text(uint8_t separator) {
    const uint8_t* start = data_ + pos_;
    const void* hit = pos_ < size_ ? std::memchr(start, separator, size_ - pos_) : nullptr;
    const std::size_t n =
        hit ? static_cast<std::size_t>(static_cast<const uint8_t*>(hit) - start) : size_ - pos_;
    pos_ += hit ? n + 1 : n;
    return ExactText(start, n);
  }

  // Everything not used yet.
  ExactText rest() {
    ExactText t(data_ + pos_, size_ - pos_);
    pos_ = size_;
    return t;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Stops the fuzzer with a message when a property the program checks does not hold.
#define VORLEX_FUZZ_CHECK(condition)                                                        \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

}  // namespace vorlex::fuzz
