// What a searcher keeps after a search: a long line's buffers go back when the search
// returns, not when the searcher is destroyed, so that a host that keeps its searchers
// does not keep the memory of the longest line it ever met.
#include <gtest/gtest.h>

#include <string>

#include "capi_run.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>

namespace vorlex::test {
namespace {

uint64_t heapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks and mapped ones
}

TEST(CapiLineMemory, ALongLinesBuffersGoBackAfterTheSearch) {
  const std::string line = std::string(48u << 20, 'x') + " harbor\nshort harbor\n";
  for (const uint32_t options : {0u, unsigned{VORLEX_CUT_OUTS}, unsigned{VORLEX_PATTERN}}) {
    SCOPED_TRACE(options);
    vorlex_status status;
    SearcherPtr searcher = makeSearcher("harbor", 0, options, &status);
    ASSERT_TRUE(searcher);
    const uint64_t before = heapBytesInUse();
    vorlex_stats stats;
    ASSERT_EQ(
        vorlex_search_buffer(searcher.get(), line.data(), line.size(), nullptr, nullptr, &stats),
        VORLEX_OK);
    EXPECT_EQ(stats.hit_lines, 2u);
    // The 48 MiB line went through a buffer of the searcher's own at least once.
    EXPECT_LT(heapBytesInUse(), before + (4u << 20));
  }
}

}  // namespace
}  // namespace vorlex::test
#endif
