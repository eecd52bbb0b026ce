// The decompressing source: one decoder a kind, each a thin step over its library's
// streaming call, and the loop that feeds them the input and looks for another stream
// where one ends.
#include "cli/decompress_source.h"

#include <cstring>

#ifdef VORLEX_HAVE_ZLIB
#include <zlib.h>
#endif
#ifdef VORLEX_HAVE_BZIP2
#include <bzlib.h>
#endif
#ifdef VORLEX_HAVE_LZMA
#include <lzma.h>
#endif
#ifdef VORLEX_HAVE_ZSTD
#include <zstd.h>
#endif

namespace vorlex::cli {

// One step of a decoder: decodes from in[0..inSize) into out[0..outSize), setting how
// much of each it used and made.
class StreamDecoder {
 public:
  // More only means the stream has not ended: a step that used and made nothing returns it too, so
  // DecompressSource::read judges progress by used and made. StreamEnd closes one compressed
  // stream, not the input. A step may return Error without setting used or made, which is why the
  // caller zeroes both first.
  enum class Step { More, StreamEnd, Error };
  virtual ~StreamDecoder() = default;
  // inputEnded: in holds the last of the input.
  virtual Step step(const char* in, std::size_t inSize, std::size_t* used, char* out,
                    std::size_t outSize, std::size_t* made, bool inputEnded,
                    std::string* problem) = 0;
  // Makes ready for another stream after one has ended.
  virtual bool restart() = 0;
};

namespace {

using Step = StreamDecoder::Step;

#ifdef VORLEX_HAVE_ZLIB
// Holds one zlib state for the decoder's life. A failed setup is kept in ok_ and told by the first
// step, since the constructor has no other way to report it.
class GzipDecoder : public StreamDecoder {
 public:
  // 15 is zlib's largest window, and the added 16 makes it take a gzip header and trailer only,
  // not a zlib one.
  GzipDecoder() { ok_ = inflateInit2(&z_, 15 + 16) == Z_OK; }
  ~GzipDecoder() override {
    if (ok_) inflateEnd(&z_);
  }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool, std::string* problem) override {
    if (!ok_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z_.avail_in = static_cast<uInt>(inSize);
    z_.next_out = reinterpret_cast<Bytef*>(out);
    z_.avail_out = static_cast<uInt>(outSize);
    const int r = inflate(&z_, Z_NO_FLUSH);
    *used = inSize - z_.avail_in;
    *made = outSize - z_.avail_out;
    if (r == Z_STREAM_END) return Step::StreamEnd;
    // Z_BUF_ERROR is not fatal: it says no progress was possible with these buffers. The read loop
    // then fetches more input or, at its end, reports truncated data.
    if (r == Z_OK || r == Z_BUF_ERROR) return Step::More;
    *problem = r == Z_MEM_ERROR
                   ? "not enough memory to decompress it"
                   : std::string("corrupt gzip data (") + (z_.msg ? z_.msg : "?") + ")";
    return Step::Error;
  }
  bool restart() override { return ok_ && inflateReset(&z_) == Z_OK; }

 private:
  z_stream z_{};
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_BZIP2
class Bzip2Decoder : public StreamDecoder {
 public:
  Bzip2Decoder() { ok_ = BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK; }
  ~Bzip2Decoder() override {
    if (ok_) BZ2_bzDecompressEnd(&s_);
  }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool, std::string* problem) override {
    if (!ok_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    s_.next_in = const_cast<char*>(in);
    s_.avail_in = static_cast<unsigned>(inSize);
    s_.next_out = out;
    s_.avail_out = static_cast<unsigned>(outSize);
    const int r = BZ2_bzDecompress(&s_);
    *used = inSize - s_.avail_in;
    *made = outSize - s_.avail_out;
    if (r == BZ_STREAM_END) return Step::StreamEnd;
    // BZ_OK comes back even when the input ran out in mid-stream; the read loop finds a truncated
    // file by the lack of progress.
    if (r == BZ_OK) return Step::More;
    *problem = r == BZ_MEM_ERROR ? "not enough memory to decompress it" : "corrupt bzip2 data";
    return Step::Error;
  }
  // bzlib has no call to reset a stream, so the old state is released and a new one set up. ok_
  // follows the new setup, so the destructor does not end a state that was never made.
  bool restart() override {
    BZ2_bzDecompressEnd(&s_);
    s_ = bz_stream{};
    ok_ = BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
    return ok_;
  }

 private:
  bz_stream s_{};
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_LZMA
class XzDecoder : public StreamDecoder {
 public:
  // Concatenated streams are the decoder's own affair.
  XzDecoder() { ok_ = lzma_stream_decoder(&s_, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK; }
  // Needs no test of ok_: LZMA_STREAM_INIT leaves the struct in a state lzma_end accepts even when
  // the setup failed.
  ~XzDecoder() override { lzma_end(&s_); }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool inputEnded, std::string* problem) override {
    if (!ok_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    s_.next_in = reinterpret_cast<const uint8_t*>(in);
    s_.avail_in = inSize;
    s_.next_out = reinterpret_cast<uint8_t*>(out);
    s_.avail_out = outSize;
    // With LZMA_CONCATENATED the decoder cannot know that no further stream follows until it is
    // told LZMA_FINISH, so LZMA_STREAM_END comes only once inputEnded is set.
    const lzma_ret r = lzma_code(&s_, inputEnded ? LZMA_FINISH : LZMA_RUN);
    *used = inSize - s_.avail_in;
    *made = outSize - s_.avail_out;
    switch (r) {
      case LZMA_STREAM_END: return Step::StreamEnd;
      case LZMA_OK: return Step::More;
      // No progress was possible. Before the end of the input that only asks for more bytes; after
      // it, the data stops short.
      case LZMA_BUF_ERROR:
        if (!inputEnded) return Step::More;
        *problem = "truncated xz data";
        return Step::Error;
      case LZMA_MEM_ERROR:
      case LZMA_MEMLIMIT_ERROR: *problem = "not enough memory to decompress it"; return Step::Error;
      default: *problem = "corrupt xz data"; return Step::Error;
    }
  }
  bool restart() override { return false; }  // it reads every stream itself

 private:
  lzma_stream s_ = LZMA_STREAM_INIT;
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_ZSTD
// d_ is null when the stream could not be created; step and restart both test it before use.
class ZstdDecoder : public StreamDecoder {
 public:
  ZstdDecoder() : d_(ZSTD_createDStream()) {}
  ~ZstdDecoder() override { ZSTD_freeDStream(d_); }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool, std::string* problem) override {
    if (!d_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    // Both positions start at 0 for each step, so afterwards pos is directly the count used or
    // made.
    ZSTD_inBuffer input{in, inSize, 0};
    ZSTD_outBuffer output{out, outSize, 0};
    const std::size_t r = ZSTD_decompressStream(d_, &output, &input);
    *used = input.pos;
    *made = output.pos;
    if (ZSTD_isError(r)) {
      *problem = std::string("corrupt zstd data (") + ZSTD_getErrorName(r) + ")";
      return Step::Error;
    }
    // Zero means a frame is wholly decoded and flushed. Other values that are not errors merely
    // hint at how much input to give next.
    return r == 0 ? Step::StreamEnd : Step::More;
  }
  bool restart() override { return d_ && !ZSTD_isError(ZSTD_initDStream(d_)); }

 private:
  ZSTD_DStream* d_;
};
#endif

// Null for a kind whose library was not built in; read turns that into its "no ... decompressor"
// error. The cases and their conditions must stay in step with decompressible.
std::unique_ptr<StreamDecoder> makeDecoder(Compression kind) {
  switch (kind) {
#ifdef VORLEX_HAVE_ZLIB
    case Compression::Gzip: return std::make_unique<GzipDecoder>();
#endif
#ifdef VORLEX_HAVE_BZIP2
    case Compression::Bzip2: return std::make_unique<Bzip2Decoder>();
#endif
#ifdef VORLEX_HAVE_LZMA
    case Compression::Xz: return std::make_unique<XzDecoder>();
#endif
#ifdef VORLEX_HAVE_ZSTD
    case Compression::Zstd: return std::make_unique<ZstdDecoder>();
#endif
    default: return nullptr;
  }
}

}  // namespace

// Tells the kind from the first n bytes, testing n before each comparison, so a short head gives
// None. read also uses it to recognise a following stream.
Compression compressionOf(const char* head, std::size_t n) {
  const auto* b = reinterpret_cast<const unsigned char*>(head);
  if (n >= 3 && b[0] == 0x1F && b[1] == 0x8B && b[2] == 8) return Compression::Gzip;
  // "BZh", a block size '1'-'9', then the magic of a block or of the end of the stream.
  if (n >= 10 && std::memcmp(b, "BZh", 3) == 0 && b[3] >= '1' && b[3] <= '9' &&
      (std::memcmp(b + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
       std::memcmp(b + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0))
    return Compression::Bzip2;
  // The literal is split because a hex escape takes every hex digit after it: "\xFD7" would be
  // read as one escape. memcmp counts the closing zero byte as part of the signature.
  if (n >= 6 && std::memcmp(b,
                            "\xFD"
                            "7zXZ\0",
                            6) == 0)
    return Compression::Xz;
  if (n >= 4 && std::memcmp(b, "\x28\xB5\x2F\xFD", 4) == 0) return Compression::Zstd;
  return Compression::None;
}

// Names a kind even when its library is not built in, as the message for a missing decompressor
// needs.
const char* compressionName(Compression kind) {
  switch (kind) {
    case Compression::Gzip: return "gzip";
    case Compression::Bzip2: return "bzip2";
    case Compression::Xz: return "xz";
    case Compression::Zstd: return "zstd";
    case Compression::None: break;
  }
  return "uncompressed";
}

bool decompressible(Compression kind) {
  switch (kind) {
#ifdef VORLEX_HAVE_ZLIB
    case Compression::Gzip: return true;
#endif
#ifdef VORLEX_HAVE_BZIP2
    case Compression::Bzip2: return true;
#endif
#ifdef VORLEX_HAVE_LZMA
    case Compression::Xz: return true;
#endif
#ifdef VORLEX_HAVE_ZSTD
    case Compression::Zstd: return true;
#endif
    default: return false;
  }
}

DecompressSource::DecompressSource(std::unique_ptr<ByteSource> inner, Compression kind)
    : inner_(std::move(inner)), kind_(kind), decoder_(makeDecoder(kind)),
      input_(new char[kInputSize]) {}

// Defaulted here, where StreamDecoder is a complete type and can be deleted.
DecompressSource::~DecompressSource() = default;

// Makes the failure last: failed_ stays set, so later reads return -1 without calling the decoder
// again.
std::ptrdiff_t DecompressSource::fail(const std::string& problem) {
  failed_ = true;
  problem_ = problem;
  return -1;
}

// Moves the unused bytes to the front and reads behind them: with begin_ 100 and end_ 300, 200
// bytes move and reading goes on at 200. True only when new bytes came; on false, failed_ and
// inputEnded_ tell an error and the end from a full buffer.
bool DecompressSource::refill() {
  if (begin_ > 0) {
    std::memmove(input_.get(), input_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (inputEnded_ || end_ == kInputSize) return false;
  const std::ptrdiff_t got = inner_->read(input_.get() + end_, kInputSize - end_);
  if (got < 0) {
    error_ = inner_->error();
    failed_ = true;
    return false;
  }
  if (got == 0) inputEnded_ = true;
  end_ += static_cast<std::size_t>(got);
  return got > 0;
}

std::ptrdiff_t DecompressSource::read(char* buffer, std::size_t capacity) {
  if (!decoder_) return fail(std::string("no ") + compressionName(kind_) + " decompressor");
  // Fills the buffer as far as the data goes, as a file's read does; an error after
  // some bytes waits for the next call.
  std::size_t total = 0;
  bool stalledAtEnd = false;  // a step with the end of the input known made nothing
  while (total < capacity && !done_ && !failed_) {
    // At the end of the input the step still runs with no bytes, because the decoder may hold
    // output that did not fit before. Only a failed read stops here.
    if (begin_ == end_ && !refill() && failed_) break;
    std::size_t used = 0, made = 0;
    std::string problem;
    const Step step = decoder_->step(input_.get() + begin_, end_ - begin_, &used, buffer + total,
                                     capacity - total, &made, inputEnded_, &problem);
    begin_ += used;
    total += made;
    if (step == Step::Error) {
      fail(problem);
      break;
    }
    if (step == Step::StreamEnd) {
      // Another stream of the same kind may follow; anything else after the last ends it.
      while (end_ - begin_ < 10 && !inputEnded_ && !failed_) refill();
      if (failed_) break;
      // Two gzip files joined together thus read as one text, while other bytes after the last
      // stream, such as zero padding, are ignored. The ten bytes gathered above are what the bzip2
      // signature needs.
      if (compressionOf(input_.get() + begin_, end_ - begin_) == kind_ && decoder_->restart())
        continue;
      done_ = true;
      break;
    }
    if (used > 0 || made > 0) continue;
    // No step forward: the decoder wants more input than there is.
    if (refill()) continue;
    if (failed_) break;
    // If the input has not ended, refill failed because the buffer is full, and a decoder that can
    // use none of it has corrupt data. At the end, the first stall allows one more step, now with
    // inputEnded_ known; a second stall means the stream was cut short.
    if (!inputEnded_ || stalledAtEnd) {
      fail(std::string(inputEnded_ ? "truncated " : "corrupt ") + compressionName(kind_) + " data");
      break;
    }
    stalledAtEnd = true;
  }
  if (total > 0) return static_cast<std::ptrdiff_t>(total);
  return failed_ ? -1 : 0;
}

}  // namespace vorlex::cli
