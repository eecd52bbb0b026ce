// The inputs of a search and how each can fail: null arguments, files that cannot be
// opened or read, read callbacks that fail or misbehave, and the hit callback stopping
// a search.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <string>

#include "capi_run.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// Returning 0 lets the search go on.
int countHit(void* context, const vorlex_hit*) {
  ++*static_cast<int*>(context);
  return 0;
}

TEST(CapiInputs, NullArgumentsAndTheStatsTheyLeave) {
  SearcherPtr s = makeSearcher("abc", 0, 0);
  ASSERT_TRUE(s);
  // The sevens are there to be overwritten: a sum of 0 after a refused call shows that the call
  // itself cleared the stats.
  vorlex_stats stats{7, 7, 7};
  EXPECT_EQ(vorlex_search_buffer(nullptr, "abc", 3, nullptr, nullptr, &stats), VORLEX_E_ARGUMENT);
  EXPECT_EQ(stats.lines + stats.hit_lines + stats.hits, 0u);
  stats = {7, 7, 7};
  EXPECT_EQ(vorlex_search_buffer(s.get(), nullptr, 3, nullptr, nullptr, &stats), VORLEX_E_ARGUMENT);
  EXPECT_EQ(stats.lines + stats.hit_lines + stats.hits, 0u);
  EXPECT_EQ(vorlex_search_file(nullptr, "x", nullptr, nullptr, nullptr), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_file(s.get(), nullptr, nullptr, nullptr, nullptr), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_stream(s.get(), nullptr, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  // This callback would end the stream at once without an error, so the null searcher alone
  // accounts for the status.
  EXPECT_EQ(vorlex_search_stream(
                nullptr, [](void*, char*, size_t) -> ptrdiff_t { return 0; }, nullptr, nullptr,
                nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  // An empty buffer, even at null, is an input without lines.
  EXPECT_EQ(vorlex_search_buffer(s.get(), nullptr, 0, nullptr, nullptr, &stats), VORLEX_OK);
  EXPECT_EQ(stats.lines, 0u);
}

// The word stands once in abc and twice in abab, yet two hits are expected: with options 0 a line
// gives one hit however often it matches.
TEST(CapiInputs, CountingWithoutACallback) {
  SearcherPtr s = makeSearcher("ab", 0, 0);
  vorlex_stats stats{};
  const std::string text = "abc\nxyz\nabab\n";
  EXPECT_EQ(vorlex_search_buffer(s.get(), text.data(), text.size(), nullptr, nullptr, &stats),
            VORLEX_OK);
  EXPECT_EQ(stats.lines, 3u);
  EXPECT_EQ(stats.hit_lines, 2u);
  EXPECT_EQ(stats.hits, 2u);
  EXPECT_EQ(vorlex_search_buffer(s.get(), text.data(), text.size(), nullptr, nullptr, nullptr),
            VORLEX_OK);
}

TEST(CapiInputs, NoHitIsNotAnError) {
  SearcherPtr s = makeSearcher("qqq", 0, 0);
  const CapiRun r = searchBuffer(s.get(), "abc\nxyz\n");
  EXPECT_EQ(r.status, VORLEX_OK);
  EXPECT_EQ(r.stats.lines, 2u);
  EXPECT_EQ(r.stats.hit_lines, 0u);
  EXPECT_TRUE(r.hits.empty());
}

struct OpenCase {
  const char* name;
  std::string path;
  int osError;
};

TEST(CapiInputs, FilesThatCannotBeOpened) {
  TempFolder folder;
  const std::string plain = folder.write("plain.txt", "abc\n");
  // On Linux a folder can be opened for reading and fails with EISDIR at the first read, yet its
  // row expects VORLEX_E_OPEN like the others. The path below plain.txt gives ENOTDIR because a
  // file stands where a folder is needed.
  const OpenCase cases[] = {
      {"missing", folder.path("missing.txt"), ENOENT},
      {"in a missing folder", folder.path("none/x.txt"), ENOENT},
      {"a folder", folder.root(), EISDIR},
#ifndef _WIN32
      {"below a file", plain + "/x", ENOTDIR},
#endif
      {"empty path", "", ENOENT},
  };
  // One searcher serves all the rows and the good search after them, so that search starts with an
  // error to clear.
  SearcherPtr s = makeSearcher("abc", 0, 0);
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CapiRun r = searchFile(s.get(), c.path);
    EXPECT_EQ(r.status, VORLEX_E_OPEN);
#ifndef _WIN32
    EXPECT_EQ(r.osError, c.osError);
#else
    EXPECT_NE(r.osError, 0);
#endif
    EXPECT_EQ(r.stats.lines, 0u);
  }
  // A search that succeeds clears the error of the one before it.
  const CapiRun ok = searchFile(s.get(), plain);
  EXPECT_EQ(ok.status, VORLEX_OK);
  EXPECT_EQ(ok.osError, 0);
  EXPECT_EQ(ok.hits.size(), 1u);
}

#ifndef _WIN32
TEST(CapiInputs, AFileWithoutReadPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempFolder folder;
  const std::string file = folder.write("locked.txt", "abc\n");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  SearcherPtr s = makeSearcher("abc", 0, 0);
  const CapiRun r = searchFile(s.get(), file);
  EXPECT_EQ(r.status, VORLEX_E_OPEN);
  EXPECT_EQ(r.osError, EACCES);
}
#endif

#ifdef __linux__
TEST(CapiInputs, AFileThatFailsWhileItIsRead) {
  // The process's own memory file opens, and reading it from offset 0 (unmapped) fails.
  SearcherPtr s = makeSearcher("abc", 0, 0);
  const CapiRun r = searchFile(s.get(), "/proc/self/mem");
  // The status tells at which step the file failed, here after a successful open.
  EXPECT_EQ(r.status, VORLEX_E_READ);
  EXPECT_EQ(r.osError, EIO);
}
#endif

// A stream that gives its text in blocks of five bytes and then ends as it is told.
struct FailingStream {
  std::string text;
  std::ptrdiff_t end;  // what the callback answers once the text is given
  int error;           // the errno it leaves then
  // Bytes given so far; reaching text.size() switches the callback to its end answer.
  std::size_t used = 0;
  int calls = 0;
  int callsAfterEnd = 0;
};

// Answers with the number of bytes written until the text is used up. The 22 bytes of the test's
// text go out as 5, 5, 5, 5 and 2, and the sixth call gives f->end. The first block is "xx ab", so
// the first abc is split between two blocks and the search has to join them.
std::ptrdiff_t readFailing(void* context, char* buffer, std::size_t capacity) {
  auto* f = static_cast<FailingStream*>(context);
  ++f->calls;
  if (f->used == f->text.size()) {
    ++f->callsAfterEnd;
    // With error 0 the old errno stays in place. The row with EPIPE runs before the one that
    // expects EIO, so a value left from an earlier failure must not be reported.
    if (f->error) errno = f->error;
    // Nothing is written to the buffer here, so an answer of 1 << 30 must be refused before such
    // bytes are searched.
    return f->end;
  }
  std::size_t n = f->text.size() - f->used;
  if (n > 5) n = 5;
  if (n > capacity) n = capacity;
  f->text.copy(buffer, n, f->used);
  f->used += n;
  return static_cast<std::ptrdiff_t>(n);
}

struct StreamCase {
  const char* name;
  std::ptrdiff_t end;
  int error;
  vorlex_status expected;
  int osError;
};

TEST(CapiInputs, ReadCallbackEndsAndErrors) {
  // An answer of -1 reports the callback's errno, or EIO when it set none. A number below -1 or
  // above the capacity is no valid answer and gives EINVAL.
  const StreamCase cases[] = {
      {"end of stream", 0, 0, VORLEX_OK, 0},
      {"error with errno", -1, EPIPE, VORLEX_E_READ, EPIPE},
      {"error without errno", -1, 0, VORLEX_E_READ, EIO},
      {"an answer below -1", -2, 0, VORLEX_E_READ, EINVAL},
      {"more than was asked", 1 << 30, 0, VORLEX_E_READ, EINVAL},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearcherPtr s = makeSearcher("abc", 0, 0);
    FailingStream f{"xx abc\nyyy\nabc zz\nlast", c.end, c.error};
    int hits = 0;
    vorlex_stats stats{};
    const vorlex_status status =
        vorlex_search_stream(s.get(), readFailing, &f, countHit, &hits, &stats);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(vorlex_os_error(s.get()), c.osError);
    // The lines given before the end are all searched, and the callback is not asked again.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(stats.hits, 2u);
    // The fourth line, "last", has no line feed and still counts, even in the rows where the read
    // fails right after it.
    EXPECT_EQ(stats.lines, 4u);
    EXPECT_EQ(f.callsAfterEnd, 1);
  }
}

TEST(CapiInputs, TheHitCallbackStopsTheSearch) {
  const uint32_t options[] = {0, VORLEX_CUT_OUTS, VORLEX_PATTERN, VORLEX_PATTERN | VORLEX_CUT_OUTS};
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + " ab ab\n";
  TempFolder folder;
  const std::string file = folder.write("in.txt", text);
  for (uint32_t o : options) {
    SCOPED_TRACE(o);
    SearcherPtr s = makeSearcher("ab", 0, o);
    // With 5000 matching lines, even the stop at 4000 is reached when a line gives just one hit.
    for (std::size_t stopAt : {1u, 3u, 4000u}) {
      const CapiRun b = searchBuffer(s.get(), text, stopAt);
      EXPECT_EQ(b.status, VORLEX_STOPPED);
      EXPECT_EQ(b.hits.size(), stopAt);
      // The hit at which the callback asks to stop is counted too, so the total is stopAt and not
      // one less.
      EXPECT_EQ(b.stats.hits, stopAt);
      const CapiRun f = searchFile(s.get(), file, stopAt);
      EXPECT_EQ(f.status, VORLEX_STOPPED);
      EXPECT_EQ(f.hits.size(), stopAt);
      EXPECT_EQ(serialized(f.hits), serialized(b.hits));
    }
    // Stopped or not, the searcher searches again from the start of a new input.
    const CapiRun all = searchBuffer(s.get(), text);
    EXPECT_EQ(all.status, VORLEX_OK);
    EXPECT_EQ(all.stats.hit_lines, 5000u);
  }
}

TEST(CapiInputs, ACallbackThatThrowsEndsTheSearchWithAnInternalError) {
  SearcherPtr s = makeSearcher("ab", 0, 0);
  const std::string text = "ab\nab\n";
  // The thrown value is an int, so a handler for std::exception alone would miss it. The search
  // that follows shows that the searcher stays usable.
  auto throwing = [](void*, const vorlex_hit*) -> int { throw 42; };
  EXPECT_EQ(vorlex_search_buffer(s.get(), text.data(), text.size(), throwing, nullptr, nullptr),
            VORLEX_E_INTERNAL);
  const CapiRun again = searchBuffer(s.get(), text);
  EXPECT_EQ(again.status, VORLEX_OK);
  EXPECT_EQ(again.hits.size(), 2u);
}

}  // namespace
}  // namespace vorlex::test
