// The three searches of the C API. Each reads its input through a ByteSource (a file,
// the caller's memory, the caller's read callback), runs the engine's line loop into a
// CallbackSink and turns the counts into a status.
#include <cerrno>
#include <memory>
#include <utility>

#include "capi/boundary.h"
#include "capi/callback_sink.h"
#include "capi/read_callback_source.h"
#include "capi/searcher_handle.h"
#include "platform/platform.h"
#include "text/file_source.h"
#include "text/in_stream.h"

using namespace vorlex;

namespace {

void clearStats(vorlex_stats* stats) {
  if (stats) *stats = vorlex_stats{0, 0, 0};
}

vorlex_status run(vorlex_searcher* searcher, std::unique_ptr<ByteSource> source,
                  vorlex_hit_callback onHit, void* context, vorlex_stats* stats) {
  InStream in(std::move(source));
  capi::CallbackSink sink(onHit, context);
  const SearchCounts counts = searcher->engine.run(in, sink);
  if (stats) *stats = vorlex_stats{counts.lines, counts.hitLines, counts.hits};
  if (counts.stopped) return VORLEX_STOPPED;
  if (counts.readFailed) {
    searcher->osError = in.readErrorCode() ? in.readErrorCode() : EIO;
    return VORLEX_E_READ;
  }
  return VORLEX_OK;
}

}  // namespace

vorlex_status vorlex_search_buffer(vorlex_searcher* searcher, const char* data, size_t size,
                                   vorlex_hit_callback on_hit, void* context,
                                   vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || (!data && size)) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return run(searcher, std::make_unique<MemorySource>(data, size), on_hit, context, stats);
  });
}

vorlex_status vorlex_search_file(vorlex_searcher* searcher, const char* path,
                                 vorlex_hit_callback on_hit, void* context,
                                 vorlex_stats* stats) {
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
    return run(searcher, std::make_unique<FileSource>(file, true), on_hit, context, stats);
  });
}

vorlex_status vorlex_search_stream(vorlex_searcher* searcher, vorlex_read_callback read,
                                   void* read_context, vorlex_hit_callback on_hit,
                                   void* context, vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || !read) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return run(searcher, std::make_unique<capi::ReadCallbackSource>(read, read_context), on_hit,
               context, stats);
  });
}
