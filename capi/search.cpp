// The three searches of the C API. Each reads its input through a ByteSource (a file,
// the caller's memory, the caller's read callback), runs the engine's line loop into a
// CallbackSink and turns the counts into a status.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "capi/boundary.h"
#include "capi/callback_sink.h"
#include "capi/read_callback_source.h"
#include "capi/searcher_handle.h"
#include "capi/utf8_callback_sink.h"
#include "decode/detected_source.h"
#include "platform/file_identity.h"
#include "platform/platform.h"
#include "text/file_source.h"
#include "text/in_stream.h"

using namespace vorlex;

namespace {

// The size of an open file; the most a buffer takes when the system tells none (a pipe,
// and files of /proc, show 0).
uint64_t sizeOf(std::FILE* file) {
  const int64_t size = platform::fileSize(file);
  return size > 0 ? static_cast<uint64_t>(size) : InStream::kBufferSize;
}

void clearStats(vorlex_stats* stats) {
  if (stats) *stats = vorlex_stats{0, 0, 0};
}

// emptyHits: the hits the searcher's empty term gave, each on a line of its own.
vorlex_status ended(vorlex_searcher* searcher, const SearchCounts& counts, uint64_t emptyHits,
                    int readError, vorlex_stats* stats) {
  if (stats) {
    *stats = vorlex_stats{counts.lines, counts.hitLines + emptyHits, counts.hits + emptyHits};
  }
  if (counts.stopped) return VORLEX_STOPPED;
  if (counts.readFailed) {
    searcher->osError = readError ? readError : EIO;
    return VORLEX_E_READ;
  }
  return VORLEX_OK;
}

// A UTF-8 searcher's search: the input's encoding told (or the chosen one), the input
// read as DetectedSource gives it, the hits given in UTF-8.
vorlex_status runDecoded(vorlex_searcher* searcher, std::unique_ptr<ByteSource> raw,
                         std::size_t bufferSize, vorlex_hit_callback onHit, void* context,
                         vorlex_stats* stats) {
  auto decoded = std::make_unique<DetectedSource>(std::move(raw), searcher->inputEncoding);
  if (!decoded->start()) {
    searcher->osError = decoded->error() ? decoded->error() : EIO;
    return VORLEX_E_READ;
  }
  DetectedSource& input = *decoded;
  const bool converted = input.forms() && !input.ownText();
  InStream in(std::move(decoded), converted ? InStream::kBufferSize : bufferSize);
  if (in.failed()) throw std::bad_alloc();
  capi::Utf8CallbackSink hits(onHit, context, input.forms(),
                              input.encoding() == InputEncoding::Utf8 && input.ownText());
  capi::WrittenTermsSink sink(hits, searcher->written);
  const SearchCounts counts = searcher->engine.run(in, sink, input.ownText());
  searcher->lastEncoding = encodingName(input.encoding());
  return ended(searcher, counts, sink.emptyHits(), in.readErrorCode(), stats);
}

vorlex_status run(vorlex_searcher* searcher, std::unique_ptr<ByteSource> source,
                  std::size_t bufferSize, vorlex_hit_callback onHit, void* context,
                  vorlex_stats* stats) {
  if (searcher->utf8)
    return runDecoded(searcher, std::move(source), bufferSize, onHit, context, stats);
  searcher->lastEncoding = encodingName(InputEncoding::Cp932);
  InStream in(std::move(source), bufferSize);
  if (in.failed()) throw std::bad_alloc();  // with a source, only its buffer can be missing
  capi::CallbackSink hits(onHit, context);
  capi::WrittenTermsSink sink(hits, searcher->written);
  const SearchCounts counts = searcher->engine.run(in, sink);
  return ended(searcher, counts, sink.emptyHits(), in.readErrorCode(), stats);
}

}  // namespace

vorlex_status vorlex_search_buffer(vorlex_searcher* searcher, const char* data, size_t size,
                                   vorlex_hit_callback on_hit, void* context, vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || (!data && size)) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return run(searcher, std::make_unique<MemorySource>(data, size), InStream::bufferSizeFor(size),
               on_hit, context, stats);
  });
}

vorlex_status vorlex_search_file(vorlex_searcher* searcher, const char* path,
                                 vorlex_hit_callback on_hit, void* context, vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || !path) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    errno = 0;
    std::FILE* file = platform::openForReading(path);
    if (!file) {
      // A folder opens but is refused afterwards, with no error code of its own.
      searcher->osError = errno ? errno : (*path ? EISDIR : ENOENT);
      return VORLEX_E_OPEN;
    }
    // The file stays closable until its source owns it, even when memory runs out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> held(file, &std::fclose);
    const std::size_t bufferSize = InStream::bufferSizeFor(sizeOf(file));
    auto source = std::make_unique<FileSource>(file, true);
    held.release();
    return run(searcher, std::move(source), bufferSize, on_hit, context, stats);
  });
}

vorlex_status vorlex_search_stream(vorlex_searcher* searcher, vorlex_read_callback read,
                                   void* read_context, vorlex_hit_callback on_hit, void* context,
                                   vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || !read) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return run(searcher, std::make_unique<capi::ReadCallbackSource>(read, read_context),
               InStream::kBufferSize, on_hit, context, stats);
  });
}
