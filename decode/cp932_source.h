// Cp932Source: a ByteSource that reads UTF-8 or UTF-16 text from another source and
// gives it as CP932, block by block, so that a search of any encoding runs on CP932 (its
// line feeds, and so its line numbers, unchanged). A character that CP932 lacks and a
// byte that is no character come through as the carried runs of unicode_map.h, which the
// printer turns back into what the file held.
#pragma once

#include <memory>
#include <string>

#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "text/byte_source.h"

namespace vorlex {

class Cp932Source : public ByteSource {
 public:
  // Reads from inner (which it owns), in encoding: Utf8, Utf16Le or Utf16Be.
  Cp932Source(std::unique_ptr<ByteSource> inner, InputEncoding encoding);

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return inner_->error(); }
  // What the input read where its CP932 text reads back otherwise (lines counted from 1).
  const CharacterForms& forms() const { return forms_; }

 private:
  // Reads more of the input behind what is left; false at its end or on an error.
  bool refill();
  // Decodes the next value from the input (a code point or a raw byte); false when the
  // input holds only part of one and more may come.
  bool next(uint32_t* value, bool atEnd);
  // Converts the UTF-8 input while it holds two- and three-byte characters and ASCII
  // and out has room; leaves the rest (four bytes, bytes that are no UTF-8, the end of
  // the input) to next().
  void convertUtf8(char*& out, char* outEnd);
  // Writes the CP932 form of a value that the input read (at least 6 bytes of room) and
  // keeps count of lines; the number of bytes written.
  std::size_t put(char* out, uint32_t value);

  static constexpr std::size_t kInputSize = 1 << 16;
  std::unique_ptr<ByteSource> inner_;
  InputEncoding encoding_;
  std::unique_ptr<char[]> input_;
  std::size_t begin_ = 0, end_ = 0;
  bool ended_ = false, failed_ = false;
  char pending_[6];  // bytes of a value that did not fit into the caller's buffer
  std::size_t pendingBegin_ = 0, pendingEnd_ = 0;
  CharacterForms forms_;
  uint64_t position_ = 0;   // CP932 bytes given so far
  uint64_t line_ = 1;       // the line being given
  uint64_t lineStart_ = 0;  // where it began
};

// Prepends bytes already read (the first block, looked at to tell the encoding) to the
// rest of a source. The head's bytes must outlive the source.
class PrefixedSource : public ByteSource {
 public:
  PrefixedSource(const char* head, std::size_t size, std::unique_ptr<ByteSource> rest)
      : head_(head), size_(size), rest_(std::move(rest)) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return rest_->error(); }

 private:
  const char* head_;
  std::size_t size_;
  std::size_t used_ = 0;
  std::unique_ptr<ByteSource> rest_;
};

}  // namespace vorlex
