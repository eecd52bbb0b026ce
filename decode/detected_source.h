// DetectedSource: an input of any encoding made ready for the engine. It reads the
// first block of another source, tells its encoding from it as the command does (or
// takes the one the caller chose), drops its byte order mark and gives the input as the
// CP932 text the engine searches: a CP932 input as it is, any other through Cp932Source -
// or, where the caller asks for it and FileText reads the encoding, as the input's own
// bytes with the FileText that the search decodes its lines with (text()).
// For the faces that search inputs of every encoding without a policy of their own (the
// C API's UTF-8 searchers).
#pragma once

#include <memory>

#include <optional>

#include "decode/cp932_source.h"
#include "decode/file_text.h"
#include "decode/input_encoding.h"
#include "text/byte_source.h"

namespace vorlex {

class DetectedSource : public ByteSource {
 public:
  // Reads from raw (which it owns); chosen: Auto to tell the encoding from the bytes.
  // ownBytes: give an input that FileText reads as its own bytes (for a search with whole
  // lines, which passes text() to Searcher::run) instead of converting it.
  DetectedSource(std::unique_ptr<ByteSource> raw, InputEncoding chosen, bool ownBytes = false);

  // Reads the first block (as much of it as the input has) and tells the encoding;
  // false when a read fails (error() tells why). Call once, before read().
  bool start();
  const Detected& detected() const { return detected_; }
  // The notes of a converted input (null for CP932): where its CP932 text reads back as
  // other characters than the input held.
  const CharacterForms* forms() const {
    return converter_ ? &converter_->forms() : text_ ? &text_->forms() : nullptr;
  }
  // The text to search the input's own bytes with, or null when they are CP932 or
  // converted.
  EncodedText* text() { return text_ ? &*text_ : nullptr; }

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return source_ ? source_->error() : raw_->error(); }

  // The first block's size.
  static constexpr std::size_t kFirstBlock = 1 << 16;

 private:
  InputEncoding chosen_;
  std::unique_ptr<char[]> head_;  // the first block, which source_ gives first
  std::unique_ptr<ByteSource> raw_;
  Detected detected_;
  std::unique_ptr<ByteSource> source_;
  const Cp932Source* converter_ = nullptr;
  bool ownBytes_;
  std::optional<FileText> text_;
};

}  // namespace vorlex
