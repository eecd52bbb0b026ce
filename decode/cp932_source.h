// Cp932Source: a ByteSource that reads text in UTF-8, UTF-16, EUC-JP or ISO-2022-JP from
// another source and gives it as CP932, block by block, so that a search of any encoding
// runs on CP932 (its line feeds, and so its line numbers, unchanged). A character that
// CP932 lacks and a byte that is no character come through as the carried runs of
// unicode_map.h, which the printer turns back into what the file held.
//
// Made with Auto, it reads a text whose beginning is ASCII: it passes the ASCII on and,
// at the first byte above 0x7F or escape byte that begins a designation of ISO-2022-JP,
// tells the encoding from the input from there on (detectAfterAscii) and decodes the rest
// in it; told CP932, it passes each CP932 character on and carries the bytes that are
// none.
#pragma once

#include <memory>
#include <string>

#include "decode/char_decoder.h"
#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "text/byte_source.h"

namespace vorlex {

class Cp932Source : public ByteSource {
 public:
  // Reads from inner (which it owns), in encoding: Utf8, Utf16Le, Utf16Be, EucJp,
  // Iso2022Jp, or Auto for an input whose first block was ASCII.
  Cp932Source(std::unique_ptr<ByteSource> inner, InputEncoding encoding);

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return inner_->error(); }
  // What the input read where its CP932 text reads back otherwise (lines counted from 1).
  const CharacterForms& forms() const { return forms_; }
  // The encoding read so far: Auto while all was ASCII.
  InputEncoding encoding() const { return encoding_; }

 private:
  // Reads more of the input behind what is left; false at its end or on an error.
  bool refill();
  // Passes ASCII on while the encoding is not told, and tells it at the first byte that
  // is not (reading ahead for a sample).
  void watchAscii(char*& out, char* outEnd);
  // Passes the CP932 characters at the input on, a byte that begins none as a raw byte.
  void copyCp932(char*& out, char* outEnd);
  // Takes one CP932 character (or raw byte) from the input into out (6 bytes of room);
  // the bytes written, 0 when the input ends inside the character and more may come.
  std::size_t takeCp932(char* out, bool atEnd);
  // Converts the UTF-8 input while it holds two- and three-byte characters and ASCII
  // and out has room; leaves the rest (four bytes, bytes that are no UTF-8, the end of
  // the input) to the decoder.
  void convertUtf8(char*& out, char* outEnd);
  // Writes the CP932 form of a value that the input read (at least 6 bytes of room) and
  // keeps count of lines; the number of bytes written.
  std::size_t put(char* out, uint32_t value);

  static constexpr std::size_t kInputSize = 1 << 16;
  std::unique_ptr<ByteSource> inner_;
  InputEncoding encoding_;
  CharDecoder decoder_;
  std::unique_ptr<char[]> input_;
  std::size_t begin_ = 0, end_ = 0;
  bool ended_ = false, failed_ = false;
  char pending_[18];  // bytes of values that did not fit into the caller's buffer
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
