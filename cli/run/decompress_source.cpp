// The decompressing source: one decoder a kind, each a thin step over its library's
// streaming call, and the loop that feeds them the input and looks for another stream
// where one ends.
#include "cli/run/decompress_source.h"

#include <cstring>
#include <mutex>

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
#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace vorlex::cli {

// One step of a decoder: decodes from in[0..inSize) into out[0..outSize), setting how
// much of each it used and made.
class StreamDecoder {
 public:
  // More is returned with or without progress; the caller tells the two apart by used and made.
  // With Error, problem holds the reason.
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

// Each library's functions, as a table. On POSIX the libraries are loaded when a file
// of their kind is first met (dlopen by soname), so that a search without compressed
// files maps none of them; the Windows build links zlib in.
#define VORLEX_FUNCTION(name) decltype(&::name) name = nullptr

#ifndef _WIN32
// Looks up every name of a table in the library soname, once; the table, or null when
// the library or a function is missing.
template <typename Table, std::size_t N>
const Table* loadTable(const char* soname, const char* const (&names)[N], Table* table,
                       std::once_flag* once) {
  // The table is filled below as a plain array of pointers, so a field without a name must not
  // compile. The check counts only: names must also stand in the order of the fields, or a call
  // would reach the wrong function.
  static_assert(sizeof(Table) == N * sizeof(void*), "one name for each function");
  // A failed load is final too: later calls find the table still null and do not try again.
  std::call_once(*once, [&] {
    // The handle is never closed, so the functions stay valid until the program ends. RTLD_LOCAL
    // keeps the library's symbols from serving other libraries' lookups.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    // Collected here first, so that a missing third name leaves the table all null rather than two
    // thirds filled.
    void* functions[N];
    for (std::size_t i = 0; i < N; ++i) {
      functions[i] = dlsym(library, names[i]);
      if (!functions[i]) return;
    }
    std::memcpy(static_cast<void*>(table), functions, sizeof functions);
  });
  // Filled whole or not at all (call_once orders it before any reader).
  return *reinterpret_cast<void* const*>(table) ? table : nullptr;
}
#endif

#ifdef VORLEX_HAVE_ZLIB
// The order of the fields matters twice: loadTable fills them by position, and so does the
// initializer of the Windows build.
struct ZlibApi {
  VORLEX_FUNCTION(inflateInit2_);
  VORLEX_FUNCTION(inflate);
  VORLEX_FUNCTION(inflateEnd);
  VORLEX_FUNCTION(inflateReset);
};
const ZlibApi* zlibApi() {
#ifdef _WIN32
  // Linked in, so this table is complete from the start and the result is never null.
  static const ZlibApi api{&::inflateInit2_, &::inflate, &::inflateEnd, &::inflateReset};
  return &api;
#else
  static const char* const names[] = {"inflateInit2_", "inflate", "inflateEnd", "inflateReset"};
  static ZlibApi api;
  static std::once_flag once;
  return loadTable("libz.so.1", names, &api, &once);
#endif
}
#endif

#ifdef VORLEX_HAVE_BZIP2
struct Bzip2Api {
  VORLEX_FUNCTION(BZ2_bzDecompressInit);
  VORLEX_FUNCTION(BZ2_bzDecompress);
  VORLEX_FUNCTION(BZ2_bzDecompressEnd);
};
const Bzip2Api* bzip2Api() {
  static const char* const names[] = {"BZ2_bzDecompressInit", "BZ2_bzDecompress",
                                      "BZ2_bzDecompressEnd"};
  static Bzip2Api api;
  static std::once_flag once;
  return loadTable("libbz2.so.1.0", names, &api, &once);
}
#endif

#ifdef VORLEX_HAVE_LZMA
struct LzmaApi {
  VORLEX_FUNCTION(lzma_stream_decoder);
  VORLEX_FUNCTION(lzma_code);
  VORLEX_FUNCTION(lzma_end);
};
const LzmaApi* lzmaApi() {
  static const char* const names[] = {"lzma_stream_decoder", "lzma_code", "lzma_end"};
  static LzmaApi api;
  static std::once_flag once;
  return loadTable("liblzma.so.5", names, &api, &once);
}
#endif

#ifdef VORLEX_HAVE_ZSTD
// Kept in the same order as the names in zstdApi; the same holds for the bzip2 and xz tables.
struct ZstdApi {
  VORLEX_FUNCTION(ZSTD_createDStream);
  VORLEX_FUNCTION(ZSTD_freeDStream);
  VORLEX_FUNCTION(ZSTD_initDStream);
  VORLEX_FUNCTION(ZSTD_decompressStream);
  VORLEX_FUNCTION(ZSTD_isError);
  VORLEX_FUNCTION(ZSTD_getErrorName);
};
const ZstdApi* zstdApi() {
  static const char* const names[] = {"ZSTD_createDStream", "ZSTD_freeDStream",
                                      "ZSTD_initDStream",   "ZSTD_decompressStream",
                                      "ZSTD_isError",       "ZSTD_getErrorName"};
  static ZstdApi api;
  static std::once_flag once;
  return loadTable("libzstd.so.1", names, &api, &once);
}
#endif

#ifdef VORLEX_HAVE_ZLIB
// Decodes one gzip member at a time with a single z_stream, which restart reuses for the next
// member.
class GzipDecoder : public StreamDecoder {
 public:
  explicit GzipDecoder(const ZlibApi& api) : api_(api) {
    // 15 asks for the largest window (32 KB) and the added 16 for a gzip wrapper, so 31 in all;
    // data in a bare zlib wrapper is refused. inflateInit2 is a macro in zlib.h, so its underlying
    // function is called here, with the version and structure size the macro would pass.
    ok_ = api_.inflateInit2_(&z_, 15 + 16, ZLIB_VERSION, static_cast<int>(sizeof z_)) == Z_OK;
  }
  ~GzipDecoder() override {
    // Only a state that was set up may be ended.
    if (ok_) api_.inflateEnd(&z_);
  }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool, std::string* problem) override {
    // The constructor cannot return a failure, so it is kept in ok_ and told at the first step.
    if (!ok_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z_.avail_in = static_cast<uInt>(inSize);
    z_.next_out = reinterpret_cast<Bytef*>(out);
    z_.avail_out = static_cast<uInt>(outSize);
    // inflate counts avail_in down as it reads, so with 100 bytes offered and 30 left the step
    // used 70.
    const int r = api_.inflate(&z_, Z_NO_FLUSH);
    *used = inSize - z_.avail_in;
    *made = outSize - z_.avail_out;
    if (r == Z_STREAM_END) return Step::StreamEnd;
    // Z_BUF_ERROR only says that no progress was possible with these buffers. It is no sign of
    // damage: read() answers it by fetching more input.
    if (r == Z_OK || r == Z_BUF_ERROR) return Step::More;
    *problem = r == Z_MEM_ERROR
                   ? "not enough memory to decompress it"
                   : std::string("corrupt gzip data (") + (z_.msg ? z_.msg : "?") + ")";
    return Step::Error;
  }
  // inflateReset keeps the memory already allocated, so a file of many small members does not pay
  // for a new state each time.
  bool restart() override { return ok_ && api_.inflateReset(&z_) == Z_OK; }

 private:
  // Refers to a static table, which outlives every decoder.
  const ZlibApi& api_;
  z_stream z_{};
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_BZIP2
class Bzip2Decoder : public StreamDecoder {
 public:
  explicit Bzip2Decoder(const Bzip2Api& api) : api_(api) {
    // The zeros ask for no diagnostic output and for the faster algorithm, which takes more memory
    // than the small one.
    ok_ = api_.BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
  }
  ~Bzip2Decoder() override {
    if (ok_) api_.BZ2_bzDecompressEnd(&s_);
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
    const int r = api_.BZ2_bzDecompress(&s_);
    *used = inSize - s_.avail_in;
    *made = outSize - s_.avail_out;
    if (r == BZ_STREAM_END) return Step::StreamEnd;
    // libbz2 also answers BZ_OK when it ran out of input, so a cut stream is not noticed here but
    // in read(), by a step that used and made nothing.
    if (r == BZ_OK) return Step::More;
    *problem = r == BZ_MEM_ERROR ? "not enough memory to decompress it" : "corrupt bzip2 data";
    return Step::Error;
  }
  // libbz2 has no reset call, so the old state is ended and a new one set up. ok_ takes the new
  // result: after a failed init the destructor must not end the state a second time.
  bool restart() override {
    if (ok_) api_.BZ2_bzDecompressEnd(&s_);
    s_ = bz_stream{};
    ok_ = api_.BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
    return ok_;
  }

 private:
  const Bzip2Api& api_;
  bz_stream s_{};
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_LZMA
class XzDecoder : public StreamDecoder {
 public:
  // Concatenated streams are the decoder's own affair.
  explicit XzDecoder(const LzmaApi& api) : api_(api) {
    // UINT64_MAX sets no limit on the decoder's memory.
    ok_ = api_.lzma_stream_decoder(&s_, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK;
  }
  // Needs no ok_ test: lzma_end may be called on a stream that holds only LZMA_STREAM_INIT.
  ~XzDecoder() override { api_.lzma_end(&s_); }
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
    // Under LZMA_CONCATENATED the decoder cannot know that no further stream follows, so it
    // reports LZMA_STREAM_END only once LZMA_FINISH is given. Without inputEnded a whole file
    // would never come to its end.
    const lzma_ret r = api_.lzma_code(&s_, inputEnded ? LZMA_FINISH : LZMA_RUN);
    *used = inSize - s_.avail_in;
    *made = outSize - s_.avail_out;
    switch (r) {
      case LZMA_STREAM_END: return Step::StreamEnd;
      case LZMA_OK: return Step::More;
      case LZMA_BUF_ERROR:
        // liblzma gives this after repeated calls without progress. While input may still come it
        // is a request for more; afterwards the stream is cut short.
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
  const LzmaApi& api_;
  lzma_stream s_ = LZMA_STREAM_INIT;
  bool ok_ = false;
};
#endif

#ifdef VORLEX_HAVE_ZSTD
class ZstdDecoder : public StreamDecoder {
 public:
  explicit ZstdDecoder(const ZstdApi& api) : api_(api), d_(api_.ZSTD_createDStream()) {}
  ~ZstdDecoder() override { api_.ZSTD_freeDStream(d_); }
  Step step(const char* in, std::size_t inSize, std::size_t* used, char* out, std::size_t outSize,
            std::size_t* made, bool, std::string* problem) override {
    if (!d_) {
      *problem = "not enough memory to decompress it";
      return Step::Error;
    }
    ZSTD_inBuffer input{in, inSize, 0};
    ZSTD_outBuffer output{out, outSize, 0};
    // The result is one of three things: an error code packed into the size, 0 when a frame is
    // fully decoded and flushed, or else a hint of how much input is wanted next, which is not
    // used here.
    const std::size_t r = api_.ZSTD_decompressStream(d_, &output, &input);
    *used = input.pos;
    *made = output.pos;
    if (api_.ZSTD_isError(r)) {
      *problem = std::string("corrupt zstd data (") + api_.ZSTD_getErrorName(r) + ")";
      return Step::Error;
    }
    return r == 0 ? Step::StreamEnd : Step::More;
  }
  bool restart() override { return d_ && !api_.ZSTD_isError(api_.ZSTD_initDStream(d_)); }

 private:
  // Must stay declared before d_, whose initializer calls through it.
  const ZstdApi& api_;
  ZSTD_DStream* d_;
};
#endif

// Null when the kind is not built in or its library did not load; DecompressSource::read turns
// that into its message.
std::unique_ptr<StreamDecoder> makeDecoder(Compression kind) {
  switch (kind) {
#ifdef VORLEX_HAVE_ZLIB
    case Compression::Gzip:
      if (const ZlibApi* api = zlibApi()) return std::make_unique<GzipDecoder>(*api);
      break;
#endif
#ifdef VORLEX_HAVE_BZIP2
    case Compression::Bzip2:
      if (const Bzip2Api* api = bzip2Api()) return std::make_unique<Bzip2Decoder>(*api);
      break;
#endif
#ifdef VORLEX_HAVE_LZMA
    case Compression::Xz:
      if (const LzmaApi* api = lzmaApi()) return std::make_unique<XzDecoder>(*api);
      break;
#endif
#ifdef VORLEX_HAVE_ZSTD
    case Compression::Zstd:
      if (const ZstdApi* api = zstdApi()) return std::make_unique<ZstdDecoder>(*api);
      break;
#endif
    default: break;
  }
  return nullptr;
}

}  // namespace

Compression compressionOf(const char* head, std::size_t n) {
  // Compared as unsigned: where char is signed, a byte such as 0x8B would be negative and never
  // equal the constant.
  const auto* b = reinterpret_cast<const unsigned char*>(head);
  // Each test checks the length first, so a head too short for its magic is None: the two bytes 1F
  // 8B alone are not taken for gzip.
  if (n >= 3 && b[0] == 0x1F && b[1] == 0x8B && b[2] == 8) return Compression::Gzip;
  // "BZh", a block size '1'-'9', then the magic of a block or of the end of the stream.
  if (n >= 10 && std::memcmp(b, "BZh", 3) == 0 && b[3] >= '1' && b[3] <= '9' &&
      (std::memcmp(b + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
       std::memcmp(b + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0))
    return Compression::Bzip2;
  // The literal is split because a hex escape takes every hex digit after it: in one piece, \xFD7
  // would be read as a single value.
  if (n >= 6 && std::memcmp(b,
                            "\xFD"
                            "7zXZ\0",
                            6) == 0)
    return Compression::Xz;
  if (n >= 4 && std::memcmp(b, "\x28\xB5\x2F\xFD", 4) == 0) return Compression::Zstd;
  return Compression::None;
}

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

// On POSIX the first question about a kind loads its library, so the answer covers the machine it
// runs on as well as the build.
bool decompressible(Compression kind) {
  switch (kind) {
#ifdef VORLEX_HAVE_ZLIB
    case Compression::Gzip: return zlibApi() != nullptr;
#endif
#ifdef VORLEX_HAVE_BZIP2
    case Compression::Bzip2: return bzip2Api() != nullptr;
#endif
#ifdef VORLEX_HAVE_LZMA
    case Compression::Xz: return lzmaApi() != nullptr;
#endif
#ifdef VORLEX_HAVE_ZSTD
    case Compression::Zstd: return zstdApi() != nullptr;
#endif
    default: return false;
  }
}

// A decoder that could not be made is not reported here but by the first read.
DecompressSource::DecompressSource(std::unique_ptr<ByteSource> inner, Compression kind)
    : inner_(std::move(inner)), kind_(kind), decoder_(makeDecoder(kind)),
      input_(new char[kInputSize]) {}

// Defined here, where StreamDecoder is complete, since destroying decoder_ needs its full type.
DecompressSource::~DecompressSource() = default;

// Leaves error_ at 0, so a caller can tell bad data (problem() has words) from an input that could
// not be read.
std::ptrdiff_t DecompressSource::fail(const std::string& problem) {
  failed_ = true;
  problem_ = problem;
  return -1;
}

bool DecompressSource::refill() {
  // The regions may overlap, hence memmove. With begin_ 60000 and end_ 65536, the 5536 unused
  // bytes go to the front and 60000 become free.
  if (begin_ > 0) {
    std::memmove(input_.get(), input_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // After the move, end_ at kInputSize means that every byte in the buffer is still unused.
  if (inputEnded_ || end_ == kInputSize) return false;
  const std::ptrdiff_t got = inner_->read(input_.get() + end_, kInputSize - end_);
  // problem_ stays empty, which marks this as a failure of the input and not of the data.
  if (got < 0) {
    error_ = inner_->error();
    failed_ = true;
    return false;
  }
  // Remembered for good: the inner source is not read again after its end.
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
    // An empty buffer at the end of the input does not stop the loop, as the decoder may still
    // hold output or, for xz, wait to be told that the input has ended. Only a read error does.
    if (begin_ == end_ && !refill() && failed_) break;
    std::size_t used = 0, made = 0;
    std::string problem;
    const Step step = decoder_->step(input_.get() + begin_, end_ - begin_, &used, buffer + total,
                                     capacity - total, &made, inputEnded_, &problem);
    begin_ += used;
    total += made;
    // fail's -1 is dropped on purpose: bytes decoded before the error are returned first, and
    // failed_ makes the next call give -1.
    if (step == Step::Error) {
      fail(problem);
      break;
    }
    if (step == Step::StreamEnd) {
      // Another stream of the same kind may follow; anything else after the last ends it.
      while (end_ - begin_ < 10 && !inputEnded_ && !failed_) refill();
      // Ten bytes are the most compressionOf looks at (for bzip2), so a header split between two
      // reads of the input is still recognised.
      if (failed_) break;
      // restart runs only when the magic matches. Zero padding after a gzip stream gives None and
      // so ends the data quietly; xz always ends here, as its restart returns false.
      if (compressionOf(input_.get() + begin_, end_ - begin_) == kind_ && decoder_->restart())
        continue;
      done_ = true;
      break;
    }
    if (used > 0 || made > 0) continue;
    // No step forward: the decoder wants more input than there is.
    if (refill()) continue;
    if (failed_) break;
    // The first stall at the end of the input earns one more step, now with inputEnded_ true,
    // which xz needs to finish; a second stall means the stream was cut. A stall with the input
    // not ended means the buffer is full of bytes the decoder will not take, so the data is
    // corrupt.
    if (!inputEnded_ || stalledAtEnd) {
      fail(std::string(inputEnded_ ? "truncated " : "corrupt ") + compressionName(kind_) + " data");
      break;
    }
    stalledAtEnd = true;
  }
  // Bytes come before any failure; 0 is left for the true end of the data.
  if (total > 0) return static_cast<std::ptrdiff_t>(total);
  return failed_ ? -1 : 0;
}

}  // namespace vorlex::cli
