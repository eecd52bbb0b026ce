// The search of one input by a handle of the C API, shared by its calls: the input read
// through a ByteSource, decoded for a searcher of UTF-8 words, its hits handed to the
// caller's callback, its counts turned into a status.
#pragma once

#include <cstddef>
#include <memory>

#include "text/byte_source.h"
#include "vorlex.h"

namespace vorlex::capi {

// Searches source (owned) with bufferSize bytes of read buffer; sets searcher's osError
// and lastEncoding, fills *stats when not null. Throws what the engine throws (run it
// inside guarded()).
vorlex_status runSearch(vorlex_searcher* searcher, std::unique_ptr<ByteSource> source,
                        std::size_t bufferSize, vorlex_hit_callback onHit, void* context,
                        vorlex_stats* stats);

}  // namespace vorlex::capi
