// The shared library as a host loads it, called from eight threads at once: each call
// gives what it gives alone, and nothing crashes or corrupts memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vorlex::test {
namespace {

#ifdef _WIN32
#define VORLEX_HOST_CALL __stdcall
#else
#define VORLEX_HOST_CALL
#endif

using LinexIncMultFn = int32_t(VORLEX_HOST_CALL*)(const char*, const char*);
using XIncMultFn = char*(VORLEX_HOST_CALL*)(const char*, const char*);
using FileLinexIncMultFn = int32_t(VORLEX_HOST_CALL*)(const char*, const char*, const char*);

// The library loaded for the test program's life, and its functions by name: the
// decorated name of a 32-bit Windows build, or the plain one.
class Library {
 public:
  Library() {
#ifdef _WIN32
    handle_ = LoadLibraryA(VORLEX_LIBRARY_FILE);
#else
    handle_ = dlopen(VORLEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#endif
  }
  bool loaded() const { return handle_ != nullptr; }

  template <typename Fn>
  Fn find(const char* plain, const char* decorated) const {
#ifdef _WIN32
    FARPROC f = GetProcAddress(static_cast<HMODULE>(handle_), decorated);
    if (!f) f = GetProcAddress(static_cast<HMODULE>(handle_), plain);
    // Through the generic function type, which any function pointer converts to quietly.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(f));
#else
    (void)decorated;
    return reinterpret_cast<Fn>(dlsym(handle_, plain));
#endif
  }

 private:
  void* handle_ = nullptr;
};

TEST(LibraryThreads, EightThreadsSearchAtOnce) {
  static Library library;
  ASSERT_TRUE(library.loaded());
  const auto linexIncMult = library.find<LinexIncMultFn>("LinexIncMult", "_LinexIncMult@8");
  const auto xIncMult = library.find<XIncMultFn>("xIncMult", "_xIncMult@8");
  const auto fileLinexIncMult =
      library.find<FileLinexIncMultFn>("FileLinexIncMult", "_FileLinexIncMult@12");
  ASSERT_TRUE(linexIncMult && xIncMult && fileLinexIncMult);

  TempFolder folder;
  std::string input;
  for (int i = 0; i < 300; ++i) input += i % 4 ? "nothing here\n" : "xx needle yy\n";
  const std::string file = folder.write("in.txt", input);
  const char* words = "absent\r\nneedle\r\nzz";
  const std::string expected = xIncMult(file.c_str(), words);
  ASSERT_EQ(expected.size(), 75u * 13);

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string out = folder.path("out" + std::to_string(t) + ".txt");
      for (int i = 0; i < 300; ++i) {
        switch ((t + i) % 3) {
          case 0:
            if (linexIncMult("xx needle yy", words) != 4) ++wrong;
            break;
          case 1:
            // Only thread 0 reads the shared result buffer, so its text stays its own.
            if (t == 0) {
              const char* got = xIncMult(file.c_str(), words);
              if (!got || expected != got) ++wrong;
            } else if (linexIncMult("no", words) != 0) {
              ++wrong;
            }
            break;
          default:
            if (fileLinexIncMult(file.c_str(), out.c_str(), words) != 75) ++wrong;
            break;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace vorlex::test
