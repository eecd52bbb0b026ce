// The process-wide normalization tables and preimage indexes asked for by eight threads at
// once, for several CompareFlags values, while none of them is built yet: each flags value
// still gets exactly one table and one index, and every thread reads them complete.
// ctest runs it apart from the rest of test_skip (entry skip_threads, label threads) so
// that the tables start unbuilt; the tsan preset has ThreadSanitizer check the handover.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "chars/normalize.h"
#include "skip/preimage_index.h"

namespace vorlex::test {
namespace {

constexpr int kThreads = 8;
// Distinct effective values, none of them built before (building one under ThreadSanitizer
// takes some 40 ms, and each thread may build its own before one of them is kept).
constexpr int32_t kFlags[] = {
    0, CF_TOLOWER | CF_TONARROW, CF_TOHIRA, CF_TOKATA | CF_TOWIDE, CF_TOUPPER | CF_SYMBOLS,
    CF_TONARROW | CF_SYMBOLS, CF_TOHIRA | CF_TOLOWER | CF_TOWIDE, 0x7F};
constexpr std::size_t kFlagValues = sizeof kFlags / sizeof kFlags[0];
// Each thread reads every kSampleStep-th code of a table and an index (reading all of them
// in eight threads makes ThreadSanitizer's run long); the test's thread reads all of a table.
constexpr unsigned kSampleStep = 97;

// What one thread saw of the table and the index of one flags value.
struct Seen {
  const Normalizer* table = nullptr;
  const PreimageIndex* index = nullptr;
  uint64_t tableSum = 0;
  uint64_t indexSum = 0;
};

// The normalized forms of every step-th code.
uint64_t tableSum(const Normalizer& table, unsigned step) {
  uint64_t sum = 0;
  for (unsigned c = 0; c < 65536; c += step) sum = sum * 31 + table(static_cast<uint16_t>(c));
  return sum;
}

// The group sizes and members of every kSampleStep-th code.
uint64_t indexSum(const PreimageIndex& index) {
  uint64_t sum = 0;
  std::vector<uint16_t> group;
  for (unsigned v = 0; v < 65536; v += kSampleStep) {
    index.codesFor(static_cast<uint16_t>(v), group);
    sum = sum * 31 + group.size();
    for (uint16_t c : group) sum = sum * 31 + c;
  }
  return sum;
}

TEST(SharedTablesThreads, EightThreadsAskingAtOnceGetOneCompleteTableAndIndexPerFlags) {
  std::vector<std::vector<Seen>> seen(kThreads, std::vector<Seen>(kFlagValues));
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &seen, &waiting] {
      // All threads start together and walk the flags values in the same order, so that
      // they ask for each table while it is still unbuilt.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (std::size_t k = 0; k < kFlagValues; ++k) {
        const int32_t flags = kFlags[k];
        Seen& mine = seen[t][k];
        // Half the threads reach the table through the index that is built from it.
        if (t % 2 == 0) mine.table = &Normalizer::forFlags(flags);
        mine.index = &PreimageIndex::forFlags(flags);
        if (t % 2 != 0) mine.table = &Normalizer::forFlags(flags);
        mine.tableSum = tableSum(*mine.table, kSampleStep);
        mine.indexSum = indexSum(*mine.index);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (std::size_t k = 0; k < kFlagValues; ++k) {
    const int32_t flags = kFlags[k];
    SCOPED_TRACE("flags " + std::to_string(flags));
    const Normalizer& table = Normalizer::forFlags(flags);
    const PreimageIndex& index = PreimageIndex::forFlags(flags);
    for (unsigned c = 0; c < 65536; ++c) {
      ASSERT_EQ(table(static_cast<uint16_t>(c)), normalizeCode(static_cast<uint16_t>(c), flags))
          << "code " << c;
    }
    const uint64_t expectedTable = tableSum(table, kSampleStep);
    const uint64_t expectedIndex = indexSum(index);
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_EQ(seen[t][k].table, &table) << "thread " << t;
      ASSERT_EQ(seen[t][k].index, &index) << "thread " << t;
      ASSERT_EQ(seen[t][k].tableSum, expectedTable) << "thread " << t;
      ASSERT_EQ(seen[t][k].indexSum, expectedIndex) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
