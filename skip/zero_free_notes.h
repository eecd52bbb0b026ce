// ZeroFreeNotes: what a search tells the watcher of an input's zero bytes (the binary
// rule) about the stretches it looked at whole on its way to the next needle and found
// no zero byte in, so that the watcher need not read those bytes a second time.
#pragma once

#include <cstdint>

namespace vorlex {

class ZeroFreeNotes {
 public:
  virtual ~ZeroFreeNotes() = default;
  // The input's bytes [from, to) (offsets from its start) hold no zero byte. Called on
  // the searching thread, in the order the search reads the input.
  virtual void zeroFree(uint64_t from, uint64_t to) = 0;
};

}  // namespace vorlex
