// Allocation failures: this test program replaces the global operator new with one that
// can be told to fail at the n-th allocation, and every n in turn must give
// VORLEX_E_NO_MEMORY or the same hits as without the failure, never a crash, a leak or
// a failure reported as "no hit".
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "capi_run.h"

namespace {

// Allocations still to go before the one that fails; negative: none fails.
std::atomic<long> g_allocationsBeforeFailure{-1};

void* allocate(std::size_t n) {
  if (g_allocationsBeforeFailure.load() >= 0 && g_allocationsBeforeFailure.fetch_sub(1) == 0) {
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vorlex::test {
namespace {

struct Outcome {
  vorlex_status create = VORLEX_OK;
  vorlex_status search = VORLEX_OK;
  std::size_t hits = 0;
  bool failureUsed = false;  // the armed allocation was reached
};

Outcome createAndSearch(long failAt, uint32_t options) {
  const std::string words = "abc\ndef\n[x-z]";
  const std::string text = "abc\nxx def\nnothing\nyabc\n";
  Outcome o;
  int hits = 0;
  auto count = [](void* c, const vorlex_hit*) -> int {
    ++*static_cast<int*>(c);
    return 0;
  };
  vorlex_searcher* s = nullptr;
  g_allocationsBeforeFailure = failAt;
  o.create = vorlex_searcher_create(words.data(), words.size(), 0, options, &s);
  if (o.create == VORLEX_OK) {
    o.search = vorlex_search_buffer(s, text.data(), text.size(), count, &hits, nullptr);
  }
  o.failureUsed = g_allocationsBeforeFailure.load() < 0;
  g_allocationsBeforeFailure = -1;
  vorlex_searcher_destroy(s);
  o.hits = static_cast<std::size_t>(hits);
  return o;
}

TEST(CapiNoMemory, EveryAllocationThatFailsIsReported) {
  for (uint32_t options : {0u, unsigned{VORLEX_PATTERN | VORLEX_CUT_OUTS}}) {
    SCOPED_TRACE(options);
    const Outcome clean = createAndSearch(-1, options);
    ASSERT_EQ(clean.create, VORLEX_OK);
    ASSERT_EQ(clean.search, VORLEX_OK);
    ASSERT_GT(clean.hits, 0u);
    int createFailures = 0, searchFailures = 0;
    for (long n = 0;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n));
      const Outcome o = createAndSearch(n, options);
      if (!o.failureUsed) {
        // Past the last allocation: everything succeeded as without the failure.
        EXPECT_EQ(o.create, VORLEX_OK);
        EXPECT_EQ(o.search, VORLEX_OK);
        EXPECT_EQ(o.hits, clean.hits);
        break;
      }
      if (o.create != VORLEX_OK) {
        EXPECT_EQ(o.create, VORLEX_E_NO_MEMORY);
        ++createFailures;
      } else if (o.search != VORLEX_OK) {
        EXPECT_EQ(o.search, VORLEX_E_NO_MEMORY);
        ++searchFailures;
      } else {
        // The engine did without that allocation (a pass over lines it could not plan
        // reads every line instead): the hits must be the same.
        EXPECT_EQ(o.hits, clean.hits);
      }
      ASSERT_LT(n, 10000) << "the calls never stop allocating";
    }
    EXPECT_GT(createFailures, 0);
    EXPECT_GT(searchFailures, 0);
  }
}

}  // namespace
}  // namespace vorlex::test
