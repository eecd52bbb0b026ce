// The Searcher on its own: lines of any length, every match of the literal dialect, a
// sink's rule and its stop, lines without hits for the sinks that want them, malformed
// patterns, read errors, and searchers that share nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

// Runs a Searcher over in-memory text and checks the hits a Recorder collects and the counts that
// come back. Most tests build settings with settingsOf and pass them to search, which prepares a
// fresh Searcher, so no state passes from one case to the next. Tests that need the searcher
// itself, for its prepare result, its pattern state or a source that fails, call prepare and run
// directly, with prepare first. An expected hit is written as line number, byte offset in the
// line, byte length and term index.
SearchCounts search(const std::string& input, const std::string& words, SearchSettings settings,
                    Recorder& sink) {
  Searcher searcher;
  EXPECT_NE(searcher.prepare(settings, words.c_str()), PrepareResult::NoWords);
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()));
  return searcher.run(in, sink);
}

SearchSettings settingsOf(Dialect dialect, HitForm form, LineLimit limit, Scan scan) {
  SearchSettings s;
  s.dialect = dialect;
  s.form = form;
  s.lineLimit = limit;
  s.scan = scan;
  return s;
}

// Tests that loop over both scans compare them with the same expected values, so the choice of
// scan must not change a hit, a line number or a count.
const Scan kScans[] = {Scan::PassOver, Scan::LineByLine};

TEST(Searcher, WholeLinesKeepLongLinesOneLine) {
  const std::string input = "x\n" + std::string(10000, 'm') + "needle\nneedle\n";
  for (Scan scan : kScans) {
    Recorder whole;
    const SearchCounts counts =
        search(input, "needle",
               settingsOf(Dialect::Literal, HitForm::Lines, LineLimit::Whole, scan), whole);
    // The second line is 10000 filler bytes and then the needle, so its hit is at offset 10000 and
    // its length is 10006 without the line feed.
    EXPECT_EQ(whole.hits, (std::vector<Seen>{{2, 10000, 6, 0}, {3, 0, 6, 0}}));
    EXPECT_EQ(whole.lineLengths, (std::vector<std::size_t>{10006, 6}));
    EXPECT_EQ(counts.lines, 3u);
    EXPECT_EQ(counts.hitLines, 2u);
    // Cut into 4095-byte pieces, the long line counts as three lines.
    Recorder pieces;
    search(input, "needle", settingsOf(Dialect::Literal, HitForm::Lines, LineLimit::Pieces, scan),
           pieces);
    ASSERT_EQ(pieces.hits.size(), 2u);
    EXPECT_EQ(pieces.hits[0].line, 4u);
    EXPECT_EQ(pieces.hits[1].line, 5u);
  }
}

TEST(Searcher, WholeLinesLongerThanTheInputBuffer) {
  const std::string input = std::string(600000, 'a') + "zz\nzz\n";
  for (Scan scan : kScans) {
    Recorder sink;
    const SearchCounts counts = search(
        input, "zz", settingsOf(Dialect::Literal, HitForm::Lines, LineLimit::Whole, scan), sink);
    // An offset of 600000 shows that positions count from the start of the line, however many
    // reads the line took.
    EXPECT_EQ(sink.hits, (std::vector<Seen>{{1, 600000, 2, 0}, {2, 0, 2, 0}}));
    EXPECT_EQ(counts.lines, 2u);
  }
}

TEST(Searcher, EveryLiteralMatchLeftmostThenLongest) {
  struct Row {
    const char* what;
    std::string line;
    std::string words;
    std::vector<Seen> want;
  } rows[] = {
      {"repeats", "ab ab abab", "ab", {{1, 0, 2, 0}, {1, 3, 2, 0}, {1, 6, 2, 0}, {1, 8, 2, 0}}},
      {"longest at one start", "abcab", "ab\nabc", {{1, 0, 3, 1}, {1, 3, 2, 0}}},
      {"earlier term on a tie", "xyxy", "xy\nxy", {{1, 0, 2, 0}, {1, 2, 2, 0}}},
      {"no overlap", "aaaa", "aaa", {{1, 0, 3, 0}}},
      {"double-byte text", "\x82\xa0\x82\xa2\x82\xa0", "\x82\xa0", {{1, 0, 2, 0}, {1, 4, 2, 0}}},
      {"not inside a double-byte character",
       "\x83\x41"
       "A",
       "A",
       {{1, 2, 1, 0}}},
  };
  // The 0x41 in the last row is the second byte of a double-byte character and equals 'A', so only
  // the separate 'A' at offset 2 may match. That literal is split in two because a hex escape
  // would otherwise take the following 'A' as another digit.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (Scan scan : kScans) {
      Recorder sink;
      search(row.line + "\n", row.words,
             settingsOf(Dialect::Literal, HitForm::Matches, LineLimit::Whole, scan), sink);
      EXPECT_EQ(sink.hits, row.want);
    }
  }
}

TEST(Searcher, ARejectedMatchIsPassedOver) {
  for (Dialect dialect : {Dialect::Literal, Dialect::Pattern}) {
    for (HitForm form : {HitForm::Lines, HitForm::Matches}) {
      Recorder sink;
      sink.minOffset = 3;
      search("ab ab\nab\n", "ab", settingsOf(dialect, form, LineLimit::Whole, Scan::PassOver),
             sink);
      EXPECT_EQ(sink.hits, (std::vector<Seen>{{1, 3, 2, 0}}));
    }
  }
}

TEST(Searcher, LinesWithoutHitsGoToTheSinksThatWantThem) {
  for (Dialect dialect : {Dialect::Literal, Dialect::Pattern}) {
    Recorder sink;
    sink.allLines = true;
    const SearchCounts counts =
        search("a\nb\na\n\nc\n", "a",
               settingsOf(dialect, HitForm::Lines, LineLimit::Whole, Scan::PassOver), sink);
    EXPECT_EQ(sink.hits, (std::vector<Seen>{{1, 0, 1, 0}, {3, 0, 1, 0}}));
    // The empty fourth line is handed over and counted like the others.
    EXPECT_EQ(sink.plainLines, (std::vector<uint64_t>{2, 4, 5}));
    EXPECT_EQ(counts.lines, 5u);
  }
}

TEST(Searcher, TheSinkStopsTheSearch) {
  Recorder sink;
  sink.stopAfter = 2;
  const SearchCounts counts =
      search("a\na\na\na\n", "a",
             settingsOf(Dialect::Literal, HitForm::Lines, LineLimit::Whole, Scan::PassOver), sink);
  EXPECT_EQ(sink.hits.size(), 2u);
  EXPECT_TRUE(counts.stopped);
  // The count stops with the line of the second hit; the two lines after it are not counted.
  EXPECT_EQ(counts.lines, 2u);
}

TEST(Searcher, StrictPatternsRefuseMalformedTerms) {
  struct Row {
    const char* words;
    PrepareResult strict;
  } rows[] = {
      {"[abc", PrepareResult::BadPattern}, {"ok\nx[a", PrepareResult::BadPattern},
      {"a\\", PrepareResult::BadPattern},  {"[a\\]", PrepareResult::BadPattern},
      {"[a]b", PrepareResult::Ready},      {"a\\]", PrepareResult::Ready},
      {"\\\\", PrepareResult::Ready},      {"[\x83\x5d]", PrepareResult::Ready},
      {"a&[b", PrepareResult::BadPattern}, {"\n", PrepareResult::NoTerms},
  };
  // One bad term spoils the whole list, and so does one bad part after '&'. An escaped ']' does
  // not close a class, so "[a\]" stays open. In the row with 0x83 0x5D the second byte equals ']'
  // but belongs to a double-byte character, so the last byte is what closes the class.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words);
    Searcher searcher;
    SearchSettings s;
    s.dialect = Dialect::Pattern;
    EXPECT_EQ(searcher.prepare(s, row.words, true), row.strict);
    // Taken as they stand, they are searched.
    if (row.strict == PrepareResult::BadPattern) {
      // The same searcher is prepared again, so a refused prepare must not keep a later one from
      // succeeding.
      EXPECT_EQ(searcher.prepare(s, row.words, false), PrepareResult::Ready);
    }
  }
}

// Gives some bytes, then fails.
class FailingSource : public ByteSource {
 public:
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    // The first call hands out both lines and the second returns -1, so the failure comes after
    // complete lines have been delivered.
    if (given_) return -1;
    given_ = true;
    const std::string bytes = "hit\nmiss\n";
    const std::size_t n = bytes.size() < capacity ? bytes.size() : capacity;
    bytes.copy(buffer, n);
    return static_cast<std::ptrdiff_t>(n);
  }
  int error() const override { return given_ ? EIO : 0; }

 private:
  bool given_ = false;
};

TEST(Searcher, AReadErrorEndsTheInputAndIsTold) {
  Searcher searcher;
  SearchSettings s;
  s.lineLimit = LineLimit::Whole;
  ASSERT_EQ(searcher.prepare(s, "hit"), PrepareResult::Ready);
  InStream in(std::make_unique<FailingSource>());
  Recorder sink;
  const SearchCounts counts = searcher.run(in, sink);
  // The hit read before the failure is still reported; the error shows in the counts and in the
  // stream's error code.
  EXPECT_EQ(sink.hits.size(), 1u);
  EXPECT_TRUE(counts.readFailed);
  EXPECT_EQ(in.readErrorCode(), EIO);
}

TEST(Searcher, ZeroBytesEndTheTextButNotTheLine) {
  // The length is given because a constructor taking only the pointer would stop at the first zero
  // byte. The 19 bytes are a first line of 10 and a second of 9, line feeds included.
  const std::string input("ab\0needle\nneedle\0x\n", 19);
  Recorder sink;
  search(input, "needle",
         settingsOf(Dialect::Literal, HitForm::Lines, LineLimit::Whole, Scan::PassOver), sink);
  EXPECT_EQ(sink.hits, (std::vector<Seen>{{2, 0, 6, 0}}));
  EXPECT_EQ(sink.lineLengths, (std::vector<std::size_t>{8}));
}

TEST(Searcher, EachSearcherKeepsItsOwnPatternState) {
  // '*' repeats the character the last element of the previous attempt matched, so a
  // searcher's state carries over between its runs, but never into another searcher.
  SearchSettings s;
  s.dialect = Dialect::Pattern;
  s.form = HitForm::Matches;
  Searcher first, second;
  ASSERT_EQ(first.prepare(s, "q"), PrepareResult::Ready);
  ASSERT_EQ(second.prepare(s, "q"), PrepareResult::Ready);
  // Neither 'a' nor 'b' occurs in the text or the pattern, so a value left alone can be told from
  // one the run has changed.
  first.patternState().previousChar = MbChar('a');
  second.patternState().previousChar = MbChar('b');
  Recorder a, b;
  InStream inA(std::make_unique<MemorySource>("xqy\n", 4));
  first.run(inA, a);
  EXPECT_EQ(second.patternState().previousChar.code, 'b');
  EXPECT_NE(first.patternState().previousChar.code, 'a');
}

}  // namespace
}  // namespace vorlex::test
