// Heap growth steps through glibc's mallopt. Fixing the top pad also fixes the size from
// which a block gets a mapping of its own, which glibc would otherwise raise as large
// blocks are freed: it is set to 1 MiB, above the read buffer of a file (256 KiB), so
// that the buffers of a tree's bigger files are not mapped and unmapped one by one, and
// below what a growing text of many megabytes takes (a mapped block grows in place,
// where one of the heap is copied, both sizes held at once).
#include <cstddef>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/heap_steps.h"

namespace vorlex::platform {

void growHeapsInLargeSteps() {
#if defined(__GLIBC__)
  constexpr int kStep = 1 << 20;
  constexpr int kOwnMappingFrom = 1 << 20;
  mallopt(M_TOP_PAD, kStep);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

}  // namespace vorlex::platform
