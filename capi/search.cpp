// The searches of the C API. Each reads its input through a ByteSource (a file, the
// caller's memory, the caller's read callback) and runs the engine's line loop, into a
// CallbackSink for the hit searches, or under the searcher's selection into a
// LineCallbackSink for the line searches, and turns the counts into a status.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "capi/boundary.h"
#include "capi/callback_sink.h"
#include "capi/line_callback_sink.h"
#include "capi/read_callback_source.h"
#include "capi/run_search.h"
#include "capi/searcher_handle.h"
#include "capi/utf8_callback_sink.h"
#include "decode/detected_source.h"
#include "platform/file_identity.h"
#include "platform/platform.h"
#include "search/binary_source.h"
#include "search/selector.h"
#include "text/file_source.h"
#include "text/in_stream.h"

using namespace vorlex;
using vorlex::capi::Delivery;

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

// The line search of what in reads: the selection's binary rule watching the source
// given to in (zeros, or null), the lines handed on by a LineCallbackSink.
vorlex_status runLines(vorlex_searcher* searcher, InStream& in, ZeroWatch* zeros,
                       const Delivery& to, EncodedText* text, const CharacterForms* forms,
                       bool ownUtf8, vorlex_stats* stats) {
  capi::LineCallbackSink sink(to.onLine, to.context, searcher->utf8, forms, ownUtf8);
  SelectedInput input;
  input.carried = forms != nullptr;
  input.zeros = zeros;
  input.rawLineFeed = text && text->lineFeed() != LineFeed::Byte ? 2 : 1;
  // The caller's empty term matches every line, as grep's empty pattern does.
  Selection selection = searcher->selection;
  selection.emptyMatches = searcher->written.emptyTerm >= 0;
  Selector selector(selection, sink, input, text);
  capi::WrittenTermsSink mapped(selector, searcher->written, false);
  sink.onBegin();
  SearchCounts counts = searcher->engine.run(in, mapped, text);
  selector.finish(counts, in.readErrorCode());
  // The selection ends a search of its own accord (the maximum count, binary data).
  counts.stopped = sink.stoppedByCaller();
  counts.hitLines = selector.summary().selected;
  counts.hits = sink.matches();
  return ended(searcher, counts, 0, in.readErrorCode(), stats);
}

// source wrapped in a ZeroWatchSource when the selection of a line search minds binary
// data (watch then receives it), else source itself.
std::unique_ptr<ByteSource> watched(std::unique_ptr<ByteSource> source, vorlex_searcher* searcher,
                                    const Delivery& to, ZeroWatch** watch) {
  *watch = nullptr;
  if (!to.lines || searcher->selection.binary == BinaryRule::Text) return source;
  const bool endAtZero = searcher->selection.binary == BinaryRule::PassOver;
  auto zeros = std::make_unique<ZeroWatchSource>(std::move(source), endAtZero);
  *watch = zeros.get();
  return zeros;
}

// A UTF-8 searcher's search: the input's encoding told (or the chosen one), the input
// read as DetectedSource gives it, the results given in UTF-8. UTF-16's zero bytes are
// text.
vorlex_status runDecoded(vorlex_searcher* searcher, std::unique_ptr<ByteSource> raw,
                         std::size_t bufferSize, const Delivery& to, vorlex_stats* stats,
                         const Detected* told) {
  auto decoded = std::make_unique<DetectedSource>(std::move(raw), searcher->inputEncoding, told);
  if (!decoded->start()) {
    searcher->osError = decoded->error() ? decoded->error() : EIO;
    return VORLEX_E_READ;
  }
  DetectedSource& input = *decoded;
  const bool converted = input.forms() && !input.ownText();
  const bool wide =
      input.encoding() == InputEncoding::Utf16Le || input.encoding() == InputEncoding::Utf16Be;
  ZeroWatch* zeros = nullptr;
  std::unique_ptr<ByteSource> source =
      wide ? std::move(decoded) : watched(std::move(decoded), searcher, to, &zeros);
  InStream in(std::move(source), converted ? InStream::kBufferSize : bufferSize);
  if (in.failed()) throw std::bad_alloc();
  const bool ownUtf8 = input.encoding() == InputEncoding::Utf8 && input.ownText();
  vorlex_status status;
  if (to.lines) {
    status = runLines(searcher, in, zeros, to, input.ownText(), input.forms(), ownUtf8, stats);
  } else {
    capi::Utf8CallbackSink hits(to.onHit, to.context, input.forms(), ownUtf8);
    capi::WrittenTermsSink sink(hits, searcher->written);
    const SearchCounts counts = searcher->engine.run(in, sink, input.ownText());
    status = ended(searcher, counts, sink.emptyHits(), in.readErrorCode(), stats);
  }
  searcher->lastEncoding = encodingName(input.encoding());
  return status;
}

}  // namespace

vorlex_status capi::runSearch(vorlex_searcher* searcher, std::unique_ptr<ByteSource> source,
                              std::size_t bufferSize, const Delivery& to, vorlex_stats* stats,
                              const Detected* told) {
  if (searcher->utf8) return runDecoded(searcher, std::move(source), bufferSize, to, stats, told);
  searcher->lastEncoding = encodingName(InputEncoding::Cp932);
  ZeroWatch* zeros = nullptr;
  InStream in(watched(std::move(source), searcher, to, &zeros), bufferSize);
  if (in.failed()) throw std::bad_alloc();  // with a source, only its buffer can be missing
  if (to.lines) return runLines(searcher, in, zeros, to, nullptr, nullptr, false, stats);
  capi::CallbackSink hits(to.onHit, to.context);
  capi::WrittenTermsSink sink(hits, searcher->written);
  const SearchCounts counts = searcher->engine.run(in, sink);
  return ended(searcher, counts, sink.emptyHits(), in.readErrorCode(), stats);
}

namespace {

// The three inputs, for either delivery.
vorlex_status searchBuffer(vorlex_searcher* searcher, const char* data, size_t size,
                           const Delivery& to, vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || (!data && size)) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return capi::runSearch(searcher, std::make_unique<MemorySource>(data, size),
                           InStream::bufferSizeFor(size), to, stats);
  });
}

vorlex_status searchFile(vorlex_searcher* searcher, const char* path, const Delivery& to,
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
    // The file stays closable until its source owns it, even when memory runs out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> held(file, &std::fclose);
    const std::size_t bufferSize = InStream::bufferSizeFor(sizeOf(file));
    auto source = std::make_unique<FileSource>(file, true);
    held.release();
    return capi::runSearch(searcher, std::move(source), bufferSize, to, stats);
  });
}

vorlex_status searchStream(vorlex_searcher* searcher, vorlex_read_callback read, void* read_context,
                           const Delivery& to, vorlex_stats* stats) {
  clearStats(stats);
  if (!searcher || !read) return VORLEX_E_ARGUMENT;
  searcher->osError = 0;
  return capi::guarded([&] {
    return capi::runSearch(searcher, std::make_unique<capi::ReadCallbackSource>(read, read_context),
                           InStream::kBufferSize, to, stats);
  });
}

Delivery hits(vorlex_hit_callback onHit, void* context) {
  Delivery to;
  to.onHit = onHit;
  to.context = context;
  return to;
}

Delivery lines(vorlex_line_callback onLine, void* context) {
  Delivery to;
  to.onLine = onLine;
  to.context = context;
  to.lines = true;
  return to;
}

}  // namespace

vorlex_status vorlex_search_buffer(vorlex_searcher* searcher, const char* data, size_t size,
                                   vorlex_hit_callback on_hit, void* context, vorlex_stats* stats) {
  return searchBuffer(searcher, data, size, hits(on_hit, context), stats);
}

vorlex_status vorlex_search_file(vorlex_searcher* searcher, const char* path,
                                 vorlex_hit_callback on_hit, void* context, vorlex_stats* stats) {
  return searchFile(searcher, path, hits(on_hit, context), stats);
}

vorlex_status vorlex_search_stream(vorlex_searcher* searcher, vorlex_read_callback read,
                                   void* read_context, vorlex_hit_callback on_hit, void* context,
                                   vorlex_stats* stats) {
  return searchStream(searcher, read, read_context, hits(on_hit, context), stats);
}

vorlex_status vorlex_search_buffer_lines(vorlex_searcher* searcher, const char* data, size_t size,
                                         vorlex_line_callback on_line, void* context,
                                         vorlex_stats* stats) {
  return searchBuffer(searcher, data, size, lines(on_line, context), stats);
}

vorlex_status vorlex_search_file_lines(vorlex_searcher* searcher, const char* path,
                                       vorlex_line_callback on_line, void* context,
                                       vorlex_stats* stats) {
  return searchFile(searcher, path, lines(on_line, context), stats);
}

vorlex_status vorlex_search_stream_lines(vorlex_searcher* searcher, vorlex_read_callback read,
                                         void* read_context, vorlex_line_callback on_line,
                                         void* context, vorlex_stats* stats) {
  return searchStream(searcher, read, read_context, lines(on_line, context), stats);
}

vorlex_status vorlex_searcher_set_selection(vorlex_searcher* searcher,
                                            const vorlex_selection* selection) {
  constexpr uint32_t kKnownFlags =
      VORLEX_SELECT_INVERT | VORLEX_SELECT_WORDS | VORLEX_SELECT_LINES | VORLEX_SELECT_BREAKS;
  if (!searcher) return VORLEX_E_ARGUMENT;
  if (!selection) {
    searcher->selection = Selection{};
    return VORLEX_OK;
  }
  if ((selection->flags & ~kKnownFlags) || selection->binary > VORLEX_BINARY_SKIP)
    return VORLEX_E_ARGUMENT;
  Selection s;
  s.invert = (selection->flags & VORLEX_SELECT_INVERT) != 0;
  s.words = (selection->flags & VORLEX_SELECT_WORDS) != 0;
  s.wholeLines = (selection->flags & VORLEX_SELECT_LINES) != 0;
  s.breaks = (selection->flags & VORLEX_SELECT_BREAKS) != 0;
  s.before = selection->before;
  s.after = selection->after;
  s.maxCount = selection->max_count ? selection->max_count : Selection::kNoLimit;
  s.binary = selection->binary == VORLEX_BINARY_NOTE   ? BinaryRule::Note
             : selection->binary == VORLEX_BINARY_SKIP ? BinaryRule::PassOver
                                                       : BinaryRule::Text;
  searcher->selection = s;
  return VORLEX_OK;
}
