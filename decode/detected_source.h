// DetectedSource: an input of any encoding made ready for the engine. It reads the
// first block of another source, tells its encoding from it as the command does (or
// takes the one the caller chose), drops its byte order mark and gives the input as the
// CP932 text the engine searches: a CP932 input as it is, any other through Cp932Source.
// For the faces that search inputs of every encoding without a policy of their own (the
// C API's UTF-8 searchers).
#pragma once

#include <memory>

#include "decode/cp932_source.h"
#include "decode/input_encoding.h"
#include "text/byte_source.h"

namespace vorlex {

class DetectedSource : public ByteSource {
 public:
  // Reads from raw (which it owns); chosen: Auto to tell the encoding from the bytes.
  DetectedSource(std::unique_ptr<ByteSource> raw, InputEncoding chosen);

  // Reads the first block (as much of it as the input has) and tells the encoding;
  // false when a read fails (error() tells why). Call once, before read().
  bool start();
  const Detected& detected() const { return detected_; }
  // The notes of a converted input (null for CP932): where its CP932 text reads back as
  // other characters than the input held.
  const CharacterForms* forms() const { return converter_ ? &converter_->forms() : nullptr; }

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
};

}  // namespace vorlex
