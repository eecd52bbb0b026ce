// The process-wide normalization tables and preimage indexes asked for by eight threads at
// once, for several CompareFlags values, while none of them is built yet: each flags value
// still gets exactly one table and one index, and every thread reads them complete.
// ctest runs it apart from the rest of test_skip (entry skip_threads, label threads) so
// that the tables start unbuilt; the tsan preset has ThreadSanitizer check the handover.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "chars/codepage.h"
#include "chars/normalize.h"
#include "skip/preimage_index.h"
#include "text/width_fold.h"

namespace vorlex::test {
namespace {

constexpr int kThreads = 8;
// Distinct effective values, none of them built before (building one under ThreadSanitizer
// takes some 40 ms, and each thread may build its own before one of them is kept).
constexpr int32_t kFlags[] = {0,
                              CF_TOLOWER | CF_TONARROW,
                              CF_TOHIRA,
                              CF_TOKATA | CF_TOWIDE,
                              CF_TOUPPER | CF_SYMBOLS,
                              CF_TONARROW | CF_SYMBOLS,
                              CF_TOHIRA | CF_TOLOWER | CF_TOWIDE,
                              0x7F};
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

// The composing width fold's tables - the folded form of each byte and pair, and the
// index of every spelling per flags value - asked for by eight threads at once while
// none is built: one index per flags value, read complete, and every thread folds alike.
TEST(SharedTablesThreads, EightThreadsFoldingAtOnceShareOneFoldTableAndIndexPerFlags) {
  static constexpr int32_t kFolds[] = {CF_COMPOSING_WIDTH, CF_COMPOSING_WIDTH | CF_TOLOWER,
                                       CF_COMPOSING_WIDTH | CF_TOHIRA | CF_SYMBOLS};
  constexpr std::size_t kFoldValues = sizeof kFolds / sizeof kFolds[0];
  // ﾃﾞｰﾀ ABC, a lone lead byte, TAB, ﾊﾟ; folded データ　ＡＢＣ　, the lone byte's
  // spelling, TAB, パ (under another code page the fold changes nothing).
  const char text[] = "\xC3\xDE\xB0\xC0 ABC \x81\t\xCA\xDF";
  const std::string want =
      mbCodePage() != 932
          ? text
          : "\x83\x66\x81\x5B\x83\x5E\x81\x40\x82\x60\x82\x61\x82\x62\x81\x40\xA2\t\x83\x70";
  std::vector<std::vector<Seen>> seen(kThreads, std::vector<Seen>(kFoldValues));
  std::vector<std::string> folded(kThreads);
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &seen, &folded, &waiting, &text] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      std::vector<char> out;
      const std::size_t n = foldText(text, out);
      folded[t].assign(out.data(), n);
      for (std::size_t k = 0; k < kFoldValues; ++k) {
        seen[t][k].index = &PreimageIndex::forSearch(kFolds[k]);
        seen[t][k].indexSum = indexSum(*seen[t][k].index);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(folded[t], want) << "thread " << t;
    for (std::size_t k = 0; k < kFoldValues; ++k) {
      const PreimageIndex& index = PreimageIndex::forSearch(kFolds[k]);
      EXPECT_EQ(seen[t][k].index, &index) << "thread " << t;
      EXPECT_EQ(seen[t][k].indexSum, indexSum(index)) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
