// collectHits: the result buffer is emptied, filled by the line form of the hits (cut
// at 32766 bytes) and terminated.
#include "exports/collect.h"

#include "exports/export_state.h"
#include "search/line_format_sink.h"
#include "text/byte_stream.h"

namespace vorlex {

const char* collectHits(InStream& in, const char* words, Dialect dialect, SearchCounts* counts) {
  if (!in.clear()) return nullptr;
  char* buffer = g_exports.resultBuffer;
  MemoryOutStream out(buffer, ExportState::kResultTextLimit);
  buffer[0] = 0;
  buffer[ExportState::kResultTextLimit] = 0;
  const SearchSettings settings = exportSearchSettings(dialect);
  if (g_exports.searcher.prepare(settings, words) == PrepareResult::NoWords) return nullptr;
  LineFormatSink sink(out, g_exports.modes.lineNumberMode != 0, settings.form == HitForm::Matches);
  const SearchCounts done = g_exports.searcher.run(in, sink);
  if (counts) *counts = done;
  out.write("", 1);
  return buffer;
}

}  // namespace vorlex
