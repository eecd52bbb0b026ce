// The search of one input by a handle of the C API, shared by its calls: the input read
// through a ByteSource, decoded for a searcher of UTF-8 words, its hits or its selected
// lines handed to the caller's callback, its counts turned into a status.
#pragma once

#include <cstddef>
#include <memory>

#include "decode/source_detection.h"
#include "text/byte_source.h"
#include "vorlex.h"

namespace vorlex::capi {

// Where a search's results go: hits to a hit callback, or lines (under the searcher's
// selection) to a line callback.
struct Delivery {
  vorlex_hit_callback onHit = nullptr;
  vorlex_line_callback onLine = nullptr;
  void* context = nullptr;
  bool lines = false;
};

// Searches source (owned) with bufferSize bytes of read buffer, its results to to; sets
// searcher's osError and lastEncoding, fills *stats when not null. told: what
// detectEncoding told of source's first block with the searcher's input encoding, when the
// caller has told it already (for a searcher of UTF-8 words). Throws what the engine
// throws (run it inside guarded()).
vorlex_status runSearch(vorlex_searcher* searcher, std::unique_ptr<ByteSource> source,
                        std::size_t bufferSize, const Delivery& to, vorlex_stats* stats,
                        const Detected* told = nullptr);

}  // namespace vorlex::capi
