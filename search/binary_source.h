// How binary input is read. ZeroSplitSource: a file found binary from its first block,
// searched only to be told whether it matches (and how often): every zero byte ends a
// line, as grep takes them, so that the text after a zero byte is searched as well (the
// engine reads a line up to its first zero byte). ZeroWatchSource: a file that looked
// like text, read on; grep decides per buffer as it reads, so the first read that holds a
// zero byte makes the rest binary from that read's first byte on (the printer then notes
// "binary file matches" instead of printing), or, when binary files are to be passed
// over, ends the input there. ZeroWatchView: the same for an input searched where it
// lies, which takes the search's word for the stretches it found no zero byte in.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "skip/zero_free_notes.h"
#include "text/byte_source.h"

namespace vorlex {

// Turns each zero byte of buffer[0, n) into a line feed.
inline void splitAtZeros(char* buffer, std::size_t n) {
  for (char* p = buffer; (p = static_cast<char*>(std::memchr(p, 0, buffer + n - p)));) *p++ = '\n';
}

class ZeroSplitSource : public ByteSource {
 public:
  explicit ZeroSplitSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::ptrdiff_t got = inner_->read(buffer, capacity);
    if (got > 0) splitAtZeros(buffer, static_cast<std::size_t>(got));
    return got;
  }
  int error() const override { return inner_->error(); }

 private:
  std::unique_ptr<ByteSource> inner_;
};

// Where a text input turned binary: the offset from which its lines are binary (a line
// that ends after it is), or kText. The search's notes of stretches without a zero byte
// go to it (a watch that reads every byte itself has no use for them).
class ZeroWatch : public ZeroFreeNotes {
 public:
  static constexpr uint64_t kText = UINT64_MAX;
  // As far as the input was looked at, and at least up to offset end.
  virtual uint64_t binaryFrom(uint64_t end) = 0;
  void zeroFree(uint64_t, uint64_t) override {}
};

class ZeroWatchSource : public ByteSource, public ZeroWatch {
 public:
  // endAtZero: end the input at the read that holds the first zero byte (its bytes are
  // not given).
  ZeroWatchSource(std::unique_ptr<ByteSource> inner, bool endAtZero)
      : inner_(std::move(inner)), endAtZero_(endAtZero) {}

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    if (ended_) return 0;
    const std::ptrdiff_t got = inner_->read(buffer, capacity);
    if (got <= 0) return got;
    const std::size_t n = static_cast<std::size_t>(got);
    if (binaryFrom_ == kText && std::memchr(buffer, 0, n)) {
      binaryFrom_ = given_;
      if (endAtZero_) {
        ended_ = true;
        return 0;
      }
    }
    if (binaryFrom_ != kText) splitAtZeros(buffer, n);
    given_ += n;
    return got;
  }
  int error() const override { return inner_->error(); }
  // What was read is all that was looked at (lines are only given after their read).
  uint64_t binaryFrom(uint64_t) override { return binaryFrom_; }

 private:
  std::unique_ptr<ByteSource> inner_;
  bool endAtZero_;
  bool ended_ = false;
  uint64_t given_ = 0;
  uint64_t binaryFrom_ = kText;
};

// The watch over an input the search reads where it lies (a mapped file): looked at
// lazily, only as far as a line the printer asks about, so that a search that prints
// nothing scans nothing. The input is binary from its first zero byte on (the line
// holding it, and every later one). A zero byte in the search's own lines is not seen
// by it (matching ends there), so the bytes must not change.
//
// The stretches the search itself found no zero byte in, passing over lines to the next
// needle, are taken as looked at: only the lines it read between them (short stretches,
// read at once while they are at hand) are scanned here.
class ZeroWatchView : public ZeroWatch {
 public:
  ZeroWatchView(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  void zeroFree(uint64_t from, uint64_t to) override {
    if (binaryFrom_ != kText || to <= scanned_) return;
    if (from > scanned_) {
      // A gap past what was looked at: looked at now when it is short, else the note is
      // of no use (what lies before it is still to be looked at).
      if (from - scanned_ > kShortGap || binaryFrom(from) != kText) return;
    }
    scanned_ = to < size_ ? static_cast<std::size_t>(to) : size_;
  }
  uint64_t binaryFrom(uint64_t end) override {
    if (binaryFrom_ != kText || end <= scanned_) return binaryFrom_;
    const std::size_t to = end < size_ ? static_cast<std::size_t>(end) : size_;
    if (const void* zero = std::memchr(bytes_ + scanned_, 0, to - scanned_)) {
      binaryFrom_ = static_cast<uint64_t>(static_cast<const char*>(zero) - bytes_);
    }
    scanned_ = to;
    return binaryFrom_;
  }

 private:
  static constexpr uint64_t kShortGap = 64 * 1024;
  const char* bytes_;
  std::size_t size_;
  std::size_t scanned_ = 0;
  uint64_t binaryFrom_ = kText;
};

}  // namespace vorlex
