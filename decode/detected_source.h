// DetectedSource: an input of any encoding made ready for the line search. It reads the
// first block of another source and tells its encoding from it as the command does (or
// takes the one the caller chose), drops its byte order mark, and gives the input as the
// search reads it: UTF-8 and UTF-16 in their own bytes, which ownText() tells the search
// how to read (Searcher::run), CP932 as it is, and EUC-JP, ISO-2022-JP and an input whose
// first block is ASCII converted to CP932 by a Cp932Source (the last told by its first
// bytes that are not ASCII). For the faces that search inputs of every encoding with no
// policy of their own (the C API's UTF-8 searchers).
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
  // told: what detectEncoding told of raw's first block with chosen, when the caller has
  // told it already (copied; the block is then not told again).
  DetectedSource(std::unique_ptr<ByteSource> raw, InputEncoding chosen,
                 const Detected* told = nullptr);

  // Reads the first block (as much of it as the input has) and tells the encoding;
  // false when a read fails (error() tells why). Call once, before read().
  bool start();
  // The encoding told; after a search, the one read (an input whose first block was
  // ASCII is told by its reader; one of ASCII alone reads as CP932).
  InputEncoding encoding() const;
  // How the search reads an input given in its own bytes; null when it is given as CP932.
  FileText* ownText() { return text_ ? &*text_ : nullptr; }
  // What the input read where its CP932 text reads back otherwise; null for CP932.
  const CharacterForms* forms() const;

  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return source_ ? source_->error() : raw_->error(); }

 private:
  InputEncoding chosen_;
  std::unique_ptr<char[]> head_;  // the first block, which source_ gives first
  std::unique_ptr<ByteSource> raw_;
  Detected detected_;
  bool told_ = false;  // detected_ was given
  std::unique_ptr<ByteSource> source_;
  std::optional<FileText> text_;
  const Cp932Source* converter_ = nullptr;
};

}  // namespace vorlex
