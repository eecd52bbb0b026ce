// Appending a search's hits to a file, as FileLinexIncMult and the command's --append-to
// both write them: the library's own line format (search/line_format_sink.h), each hit
// handed to the file in one append so that other processes appending at the same time
// never split it. A search that appends to the very file it reads would read its own
// hits again and again: such a search reads only what the file held when it began.
#pragma once

#include "platform/append_file.h"
#include "search/searcher.h"
#include "text/in_stream.h"

namespace vorlex {

struct AppendedHits {
  SearchCounts counts;
  bool writeFailed = false;  // the file refused some hit; what it took stays in it
};

// Runs searcher (prepared by the caller) over in, appending each hit to output (open;
// the caller keeps it) with its line number when lineNumbers, or the cut-out matches
// alone when cutOuts. When output is the file in reads, in ends at the file's present
// size. Uses searcher and output during the call only; one thread at a time for each.
AppendedHits appendHits(Searcher& searcher, InStream& in, platform::AppendFile& output,
                        bool lineNumbers, bool cutOuts);

}  // namespace vorlex
