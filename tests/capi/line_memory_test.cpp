// What a searcher holds for a long line: while it searches, the line once (where the
// input's buffer holds it, or one copy of a caller's buffer) and not a buffer grown to
// twice its size; after the search, nothing of it, so that a host that keeps its
// searchers does not keep the memory of the longest line it ever met.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "capi_run.h"
#include "support/temp_folder.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>

namespace vorlex::test {
namespace {

uint64_t heapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks and mapped ones
}

struct Peak {
  uint64_t most = 0;
  static int onHit(void* context, const vorlex_hit*) {
    Peak* peak = static_cast<Peak*>(context);
    peak->most = std::max(peak->most, heapBytesInUse());
    return 0;
  }
};

struct Stream {
  const std::string* data;
  std::size_t at = 0;
  static ptrdiff_t read(void* context, char* buffer, size_t capacity) {
    Stream* s = static_cast<Stream*>(context);
    const std::size_t n = std::min(capacity, s->data->size() - s->at);
    std::memcpy(buffer, s->data->data() + s->at, n);
    s->at += n;
    return static_cast<ptrdiff_t>(n);
  }
};

enum class Call { Buffer, File, Stream };

TEST(CapiLineMemory, ALongLineIsHeldOnceAndGivenBackAfterTheSearch) {
  const std::size_t length = 48u << 20;
  const std::string text = std::string(length, 'x') + " harbor\nshort harbor\n";
  TempFolder temp;
  const std::string path = temp.write("long.txt", text);
  for (const Call call : {Call::Buffer, Call::File, Call::Stream}) {
    for (const uint32_t options : {0u, unsigned{VORLEX_CUT_OUTS}, unsigned{VORLEX_PATTERN}}) {
      SCOPED_TRACE(static_cast<int>(call) * 10 + options);
      vorlex_status status;
      SearcherPtr searcher = makeSearcher("harbor", 0, options, &status);
      ASSERT_TRUE(searcher);
      const uint64_t before = heapBytesInUse();
      Peak peak;
      Stream stream{&text};
      vorlex_stats stats;
      const vorlex_status searched =
          call == Call::Buffer ? vorlex_search_buffer(searcher.get(), text.data(), text.size(),
                                                      Peak::onHit, &peak, &stats)
          : call == Call::File
              ? vorlex_search_file(searcher.get(), path.c_str(), Peak::onHit, &peak, &stats)
              : vorlex_search_stream(searcher.get(), Stream::read, &stream, Peak::onHit, &peak,
                                     &stats);
      ASSERT_EQ(searched, VORLEX_OK);
      EXPECT_EQ(stats.hit_lines, 2u);
      // A read input's buffer grows by a quarter at a time to hold the line.
      EXPECT_LT(peak.most, before + length + length / 4 + (4u << 20));
      EXPECT_LT(heapBytesInUse(), before + (4u << 20));
    }
  }
}

}  // namespace
}  // namespace vorlex::test
#endif
