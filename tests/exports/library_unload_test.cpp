// A host that loads the library, searches under several CompareFlags values and unloads
// it, again and again: what the library builds for those searches (its normalization
// tables and their indexes) and what its run-time library keeps go with it, so the
// host's heap stays where it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#endif

#include "support/host_library.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// The bytes of the process's heap blocks in use.
uint64_t heapBytesInUse() {
#ifdef _WIN32
  uint64_t total = 0;
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(256, heaps);
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return total;
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks and mapped ones
#endif
}

// Loads the library, searches under each flags value through three exports, unloads it.
void cycle(const std::string& input, const std::string& output) {
  HostLibrary library;
  ASSERT_TRUE(library.ok());
  for (const int32_t flags : {0x04, 0x28, 0x27, 0x6F}) {  // each folds case
    library.xSet(flags);
    ASSERT_NE(library.xIncMult(input.c_str(), "ABC\nxyz"), nullptr);
    EXPECT_EQ(library.LinexIncMult("the abc line", "ABC"), 5);
    EXPECT_EQ(library.FileLinexIncMult(input.c_str(), output.c_str(), "XYZ"), 1);
  }
  library.xSet(0);
}

#if defined(__SANITIZE_ADDRESS__)
#define VORLEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLEX_ASAN 1
#endif
#endif

TEST(LibraryUnload, LoadingSearchingAndUnloadingAgainAndAgainKeepsMemoryFlat) {
  TempFolder folder;
  const std::string input = folder.write("in.txt", "the abc line\nmiss\nxyz\n");
  const std::string output = folder.path("out.txt");
  for (int i = 0; i < 5; ++i) cycle(input, output);  // the first cycles settle the heap
  const uint64_t before = heapBytesInUse();
  constexpr int kCycles = 150;
  for (int i = 0; i < kCycles; ++i) cycle(input, output);
  const uint64_t after = heapBytesInUse();
#ifndef VORLEX_ASAN
  // Each cycle builds about 1.7 MB of tables; keeping them would add some 250 MB. The
  // bound leaves room for the system's own bookkeeping of a load (a few hundred bytes
  // under Wine) but not for the 19 KB the C++ run-time library keeps on Windows.
  EXPECT_LT(after, before + (1u << 20)) << "before " << before << ", after " << after;
#else
  // The sanitizer keeps freed memory aside; its leak check at the end looks instead.
  (void)before;
  (void)after;
#endif
}

#ifdef _WIN32
// The next thread-local storage index the system would give: the lowest free one.
DWORD nextTlsIndex() {
  const DWORD index = TlsAlloc();
  if (index != TLS_OUT_OF_INDEXES) TlsFree(index);
  return index;
}

// Each load takes thread-local storage indexes for the run-time library's threads; an
// unload that kept them would leave a host with none after about a thousand cycles (the
// system has 1,088), and the library would then end the process at its next load.
TEST(LibraryUnload, LoadingAndUnloadingGivesBackThreadLocalStorage) {
  const DWORD first = nextTlsIndex();
  ASSERT_NE(first, TLS_OUT_OF_INDEXES);
  for (int i = 0; i < 3000; ++i) {
    HostLibrary library;
    ASSERT_TRUE(library.ok()) << "cycle " << i;
    ASSERT_EQ(library.LinexIncMult("the abc line", "abc"), 5) << "cycle " << i;
    if (i == 0) {
      // Loaded, the library holds what it takes; the count shows the test sees it.
      EXPECT_GE(nextTlsIndex(), first);
    }
  }
  EXPECT_EQ(nextTlsIndex(), first);
}
#endif

}  // namespace
}  // namespace vorlex::test
