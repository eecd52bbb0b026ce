// Searchers on threads: eight threads, each with searchers of its own, search the same
// files at the same time in both dialects and both hit forms, and every thread's hits
// are byte for byte those of the same searches made on one thread. Run under
// ThreadSanitizer by the tsan preset (label "threads").
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capi_run.h"
#include "support/sjis_generator.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

struct SearchSetup {
  std::string words;
  uint32_t flags;
  uint32_t options;
};

class CapiThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    SjisGenerator g(8);
    std::string all;
    for (int i = 0; i < 12; ++i) {
      const std::string text = g.text(200 + 150 * i);
      files_.push_back(folder_.write("file" + std::to_string(i) + ".txt", text));
      all += text;
    }
    for (uint32_t options : {0u, unsigned{VORLEX_CUT_OUTS}, unsigned{VORLEX_PATTERN},
                             unsigned{VORLEX_PATTERN | VORLEX_CUT_OUTS}}) {
      for (uint32_t flags : {0u, 0x28u, 0x7Fu}) {
        std::vector<std::string> terms;
        for (int k = 0; k < 1 + g.below(5); ++k) {
          terms.push_back((options & VORLEX_PATTERN) ? g.patternFrom(all) : g.termFrom(all));
        }
        setups_.push_back({g.words(terms), flags, options});
      }
    }
  }

  // Every setup over every file, in order, with searchers of this call's own: each
  // file's status, lines and a digest of its hits (every field and the line's bytes;
  // the hits themselves would take more memory than eight 32-bit threads have).
  std::string searchAll(std::size_t* hitCount = nullptr) const {
    std::string out;
    for (const SearchSetup& s : setups_) {
      vorlex_status status;
      SearcherPtr searcher = makeSearcher(s.words, s.flags, s.options, &status);
      out += "setup " + std::to_string(status) + "\n";
      if (!searcher) continue;
      for (const std::string& f : files_) {
        const CapiRun r = searchFile(searcher.get(), f);
        out += std::to_string(r.status) + " " + std::to_string(r.stats.lines) + "\n";
        if (hitCount) *hitCount += r.hits.size();
        const std::string hits = serialized(r.hits);
        out += std::to_string(hits.size()) + " " + std::to_string(std::hash<std::string>()(hits)) +
               "\n";
      }
    }
    return out;
  }

  TempFolder folder_;
  std::vector<std::string> files_;
  std::vector<SearchSetup> setups_;
};

TEST_F(CapiThreads, EightThreadsFindWhatOneThreadFinds) {
  std::size_t hits = 0;
  const std::string expected = searchAll(&hits);
  ASSERT_GT(hits, 1000u);  // the searches do find things

  constexpr int kThreads = 8;
  std::vector<std::string> got(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Start together, so that the searches overlap.
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      got[t] = searchAll();
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(got[t] == expected) << "thread " << t << " found other hits";
  }
}

}  // namespace
}  // namespace vorlex::test
