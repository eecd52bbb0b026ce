// The search into an appended file: its own output cut off, hits through the line format.
#include "search/append_hits.h"

#include "platform/file_identity.h"
#include "search/line_format_sink.h"
#include "text/append_out_stream.h"

namespace vorlex {

namespace {

void stopAtOwnOutput(InStream& in, const platform::AppendFile& output) {
  if (!platform::sameFile(in.file(), output)) return;
  const int64_t size = platform::fileSize(in.file());
  in.stopAfter(size > 0 ? static_cast<uint64_t>(size) : 0);
}

}  // namespace

AppendedHits appendHits(Searcher& searcher, InStream& in, platform::AppendFile& output,
                        bool lineNumbers, bool cutOuts) {
  stopAtOwnOutput(in, output);
  AppendOutStream out(output);  // each hit one append, whole
  LineFormatSink sink(out, lineNumbers, cutOuts);
  AppendedHits appended;
  appended.counts = searcher.run(in, sink);
  out.flush();  // cut-outs wait for it
  appended.writeFailed = out.failed();
  return appended;
}

}  // namespace vorlex
