// The hits of the C API: the same lines as the vorlex32 exports find for the same words
// and flags, the same hits from a buffer, a file and a stream of any block size, lines
// of any length in whole-line mode, and the spans and line bytes of each hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi_run.h"
#include "search/sjis_generator.h"
#include "support/temp_folder.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

const uint32_t kFlags[] = {0, 0x08, 0x20, 0x28, 0x10, 0x01, 0x02, 0x40, 0x2A, 0x7F};

// The exports' mode words for one test, put back to 0 afterwards.
class CapiHits : public ::testing::Test {
 protected:
  ~CapiHits() override {
    xSet(0);
    LineMode(0);
    OutputMode(0);
  }
  TempFolder folder_;
};

TEST_F(CapiHits, LiteralLinesAreTheLinesTheExportsFind) {
  SjisGenerator g(4242);
  for (int i = 0; i < 300; ++i) {
    const std::string input = g.text(1 + g.below(g.chance(10) ? 300 : 30));
    std::vector<std::string> terms;
    const int n = g.chance(10) ? 1 + g.below(60) : 1 + g.below(4);
    for (int k = 0; k < n; ++k) terms.push_back(g.termFrom(input));
    const std::string words = g.words(terms);
    const uint32_t flags = kFlags[g.below(10)];
    SCOPED_TRACE("case " + std::to_string(i) + " flags " + std::to_string(flags));

    const std::string in = folder_.write("in.txt", input);
    const std::string out = folder_.path("out.txt");
    folder_.write("out.txt", "");
    xSet(static_cast<int32_t>(flags));
    LineMode(1);
    const int32_t count = FileLinexIncMult(in.c_str(), out.c_str(), words.c_str());
    xSet(0);

    vorlex_status status;
    SearcherPtr s = makeSearcher(words, flags, VORLEX_LINE_PIECES, &status);
    if (!s) {
      // Words whose first term is blank: the export finds nothing either.
      EXPECT_EQ(status, VORLEX_E_NO_TERMS);
      EXPECT_EQ(readFile(out), "");
      continue;
    }
    const CapiRun r = searchFile(s.get(), in);
    ASSERT_EQ(r.status, VORLEX_OK);
    EXPECT_EQ(numberedLines(r.hits), readFile(out));
    EXPECT_EQ(r.stats.hit_lines, static_cast<uint64_t>(count));
    EXPECT_EQ(r.stats.hits, r.hits.size());
    // The span is a stretch of the line that one of the terms found.
    for (const HitRecord& h : r.hits) {
      EXPECT_LE(h.matchOffset + h.matchLength, h.line.size());
      EXPECT_GE(h.term, 0);
      EXPECT_LT(h.term, vorlex_searcher_term_count(s.get()));
    }
  }
}

TEST_F(CapiHits, BufferFileAndStreamGiveTheSameHits) {
  SjisGenerator g(99);
  const uint32_t options[] = {0, VORLEX_CUT_OUTS, VORLEX_PATTERN, VORLEX_PATTERN | VORLEX_CUT_OUTS,
                              VORLEX_LINE_PIECES, VORLEX_PATTERN | VORLEX_LINE_PIECES};
  const std::size_t blocks[] = {1, 2, 7, 4095, 4096, 65536};
  for (int i = 0; i < 60; ++i) {
    const std::string input = g.text(1 + g.below(60));
    const uint32_t o = options[i % 6];
    std::vector<std::string> terms;
    for (int k = 0; k < 1 + g.below(3); ++k) {
      terms.push_back((o & VORLEX_PATTERN) ? g.patternFrom(input) : g.termFrom(input));
    }
    const std::string words = g.words(terms);
    const uint32_t flags = kFlags[g.below(10)];
    SCOPED_TRACE("case " + std::to_string(i) + " words [" + words + "]");
    vorlex_status status;
    // Each input kind gets a fresh searcher: the pattern dialect carries state over.
    SearcherPtr a = makeSearcher(words, flags, o, &status);
    if (!a) {
      EXPECT_TRUE(status == VORLEX_E_NO_TERMS || status == VORLEX_E_PATTERN);
      continue;
    }
    const std::string file = folder_.write("in.txt", input);
    const CapiRun fromBuffer = searchBuffer(a.get(), input);
    ASSERT_EQ(fromBuffer.status, VORLEX_OK);
    SearcherPtr b = makeSearcher(words, flags, o);
    const CapiRun fromFile = searchFile(b.get(), file);
    EXPECT_EQ(serialized(fromFile.hits), serialized(fromBuffer.hits));
    EXPECT_EQ(fromFile.stats.lines, fromBuffer.stats.lines);
    for (std::size_t size : blocks) {
      SearcherPtr c = makeSearcher(words, flags, o);
      const CapiRun fromStream = searchStream(c.get(), input, size);
      EXPECT_EQ(fromStream.status, VORLEX_OK);
      EXPECT_EQ(serialized(fromStream.hits), serialized(fromBuffer.hits)) << "blocks of " << size;
    }
  }
}

TEST_F(CapiHits, WholeLinesHaveAnyLength) {
  // A term at byte 9000 of a 10000-byte line, and one across the first 4095-byte cut.
  std::string line(10000, 'x');
  line.replace(9000, 3, "abc");
  line.replace(4093, 4, "PQRS");
  const std::string input = "first\n" + line + "\nlast abc\n";
  struct Case {
    uint32_t options;
    std::string words;
    std::vector<HitRecord> expected;
  };
  const Case cases[] = {
      {0, "abc", {{2, line, 9000, 3, 0}, {3, "last abc", 5, 3, 0}}},
      {VORLEX_PATTERN, "a#c", {{2, line, 9000, 3, 0}, {3, "last abc", 5, 3, 0}}},
      {0, "PQRS", {{2, line, 4093, 4, 0}}},
      // In pieces the line is three lines of 4095, 4095 and 1810 bytes, and the term
      // across the cut is in none of them.
      {VORLEX_LINE_PIECES, "abc",
       {{4, line.substr(8190), 810, 3, 0}, {5, "last abc", 5, 3, 0}}},
      {VORLEX_LINE_PIECES, "PQRS", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words + " options " + std::to_string(c.options));
    SearcherPtr s = makeSearcher(c.words, 0, c.options);
    const CapiRun r = searchBuffer(s.get(), input);
    ASSERT_EQ(r.status, VORLEX_OK);
    EXPECT_EQ(serialized(r.hits), serialized(c.expected));
    EXPECT_EQ(r.stats.lines, (c.options & VORLEX_LINE_PIECES) ? 5u : 3u);
  }
}

TEST_F(CapiHits, SpansAndLineBytes) {
  struct Case {
    const char* name;
    std::string input;
    std::string words;
    uint32_t flags;
    uint32_t options;
    std::vector<HitRecord> expected;
  };
  const std::string kanji = "\x8c\x9f\x8d\xf5";  // two double-byte characters
  const Case cases[] = {
      {"CR before the line feed stays in the line", "xabc\r\n", "abc", 0, 0,
       {{1, "xabc\r", 1, 3, 0}}},
      {"a line without a line feed at the end", "q\nabc", "abc", 0, 0, {{2, "abc", 0, 3, 0}}},
      {"the first term that occurs, whole line", "def abc\n", "abc\ndef", 0, 0,
       {{1, "def abc", 4, 3, 0}}},
      {"folded case spans the text's bytes", "xxABCxx\n", "abc", VORLEX_FOLD_TOLOWER, 0,
       {{1, "xxABCxx", 2, 3, 0}}},
      {"double-byte text before the match", kanji + "abc\n", "abc", 0, 0,
       {{1, kanji + "abc", 4, 3, 0}}},
      {"width folded: a full-width match is two bytes a character",
       "\x82\x60\x82\x61\n", "AB", VORLEX_FOLD_TONARROW, 0, {{1, "\x82\x60\x82\x61", 0, 4, 0}}},
      {"a zero byte ends the text, not the line's bytes", std::string("ab\0abc\nabc\n", 11), "abc",
       0, 0, {{2, "abc", 0, 3, 0}}},
      {"cut-outs: every match of the pattern", "abab ab\n", "ab", 0,
       VORLEX_PATTERN | VORLEX_CUT_OUTS,
       {{1, "abab ab", 0, 2, 0}, {1, "abab ab", 2, 2, 0}, {1, "abab ab", 5, 2, 0}}},
      {"cut-outs of two terms", "xy ab\n", "ab\nxy", 0, VORLEX_PATTERN | VORLEX_CUT_OUTS,
       {{1, "xy ab", 3, 2, 0}, {1, "xy ab", 0, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearcherPtr s = makeSearcher(c.words, c.flags, c.options);
    ASSERT_TRUE(s);
    const CapiRun r = searchBuffer(s.get(), c.input);
    ASSERT_EQ(r.status, VORLEX_OK);
    EXPECT_EQ(serialized(r.hits), serialized(c.expected));
  }
}

}  // namespace
}  // namespace vorlex::test
