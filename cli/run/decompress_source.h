// DecompressSource: a ByteSource that reads a gzip, bzip2, xz or zstd stream from another
// source and gives its decompressed bytes, through zlib, libbz2, liblzma and libzstd in
// the process, block by block (memory stays bounded, however much the data expands).
// Streams one after another in the input are read one after another, as the
// compressors' own tools read them. The kind is told from the first bytes (the formats'
// magic numbers), not from a file name. A build without one of the libraries cannot
// read that kind (decompressible() says so). Nothing here depends on the command.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "text/byte_source.h"

namespace vorlex::cli {

enum class Compression { None, Gzip, Bzip2, Xz, Zstd };
class StreamDecoder;  // one library's streaming decoder (decompress_source.cpp)

// The kind of compressed data that head[0..n) (a file's first bytes) begins, or None.
Compression compressionOf(const char* head, std::size_t n);
// "gzip", "bzip2", "xz", "zstd".
const char* compressionName(Compression kind);
// Whether this build has the library for kind.
bool decompressible(Compression kind);

class DecompressSource : public ByteSource {
 public:
  // Reads compressed bytes of kind (which must be decompressible) from inner, which it
  // owns.
  DecompressSource(std::unique_ptr<ByteSource> inner, Compression kind);
  ~DecompressSource() override;
  DecompressSource(const DecompressSource&) = delete;
  DecompressSource& operator=(const DecompressSource&) = delete;

  // The next decompressed bytes; 0 at the end of the last stream; -1 when the data is
  // corrupt or ends inside a stream (problem() says how), or the input cannot be read
  // (error() gives its errno, problem() is empty).
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override;
  int error() const override { return error_; }
  // What is wrong with the compressed data, in words, after a failed read.
  const std::string& problem() const { return problem_; }

 private:
  // Moves the unused input to the front and reads more behind it; false when nothing
  // more came (its end, a full buffer, or an error: failed_).
  bool refill();
  std::ptrdiff_t fail(const std::string& problem);

  static constexpr std::size_t kInputSize = 1 << 16;
  std::unique_ptr<ByteSource> inner_;
  Compression kind_;
  std::unique_ptr<StreamDecoder> decoder_;
  std::unique_ptr<char[]> input_;
  std::size_t begin_ = 0, end_ = 0;
  bool inputEnded_ = false;
  bool done_ = false;
  bool failed_ = false;
  int error_ = 0;
  std::string problem_;
};

}  // namespace vorlex::cli
