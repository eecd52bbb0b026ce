// The hits of the C API: the same lines as the vorlex32 exports find for the same words
// and flags, the same hits from a buffer, a file and a stream of any block size, lines
// of any length in whole-line mode, and the spans and line bytes of each hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi_run.h"
#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "support/sjis_generator.h"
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

// What the exports' search into the result buffer gives for a pattern search (the
// search dialog's pipeline) from the pattern state a new searcher starts with; "<full>"
// when the result buffer filled up.
std::string exportPatternSearch(const std::string& file, const std::string& words) {
  platform::LockHolder hold(g_exports.lock);
  g_exports.searcher.patternState() = PatternState();
  InStream in(platform::openForReading(file.c_str()));
  const char* result = collectHits(in, words.c_str(), Dialect::Pattern);
  if (!result) return "<none>";
  const std::string text(result);
  return text.size() >= static_cast<std::size_t>(ExportState::kResultTextLimit) - 1 ? "<full>"
                                                                                    : text;
}

TEST_F(CapiHits, PatternHitsAreWhatTheExportsFind) {
  SjisGenerator g(1717);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string input = g.text(1 + g.below(30));
    std::vector<std::string> terms;
    const int n = g.chance(10) ? 1 + g.below(60) : 1 + g.below(4);
    for (int k = 0; k < n; ++k) terms.push_back(g.patternFrom(input));
    const std::string words = g.words(terms);
    const uint32_t flags = kFlags[g.below(10)];
    const bool wholeLines = g.below(2) != 0;
    SCOPED_TRACE("case " + std::to_string(i) + " flags " + std::to_string(flags) + " words [" +
                 words + "]" + (wholeLines ? " lines" : " cut-outs"));
    const std::string in = folder_.write("in.txt", input);
    xSet(static_cast<int32_t>(flags));
    LineMode(1);
    OutputMode(wholeLines ? 1 : 0);
    const std::string expected = exportPatternSearch(in, words);
    xSet(0);
    if (expected == "<full>") continue;

    vorlex_status status;
    const uint32_t options =
        VORLEX_PATTERN | VORLEX_LINE_PIECES | (wholeLines ? 0 : VORLEX_CUT_OUTS);
    SearcherPtr s = makeSearcher(words, flags, options, &status);
    if (!s) {
      // A blank first term finds nothing; a malformed term the C API refuses.
      EXPECT_TRUE(status == VORLEX_E_NO_TERMS || status == VORLEX_E_PATTERN) << status;
      if (status == VORLEX_E_NO_TERMS) {
        EXPECT_EQ(expected, "");
      }
      continue;
    }
    const CapiRun r = searchFile(s.get(), in);
    ASSERT_EQ(r.status, VORLEX_OK);
    EXPECT_EQ(wholeLines ? numberedLines(r.hits) : cutOuts(r.hits), expected);
    ++compared;
  }
  EXPECT_GT(compared, 250);
}

TEST_F(CapiHits, EachLiteralMatchBeginsWithTheLinesHit) {
  // One hit a line is the first term that occurs, at its leftmost match; every match
  // of the same line starts with that one when several terms begin there, and the
  // matches of a line never overlap.
  SjisGenerator g(31);
  for (int i = 0; i < 200; ++i) {
    const std::string input = g.text(1 + g.below(40));
    std::vector<std::string> terms;
    for (int k = 0; k < 1 + g.below(4); ++k) terms.push_back(g.termFrom(input));
    const std::string words = g.words(terms);
    const uint32_t flags = kFlags[g.below(10)];
    SCOPED_TRACE("case " + std::to_string(i) + " words [" + words + "]");
    SearcherPtr lines = makeSearcher(words, flags, 0);
    if (!lines) continue;
    SearcherPtr matches = makeSearcher(words, flags, VORLEX_CUT_OUTS);
    const CapiRun l = searchBuffer(lines.get(), input);
    const CapiRun m = searchBuffer(matches.get(), input);
    EXPECT_EQ(l.stats.hit_lines, m.stats.hit_lines);
    EXPECT_GE(m.hits.size(), l.hits.size());
    std::size_t k = 0;
    for (const HitRecord& hit : l.hits) {
      while (k < m.hits.size() && m.hits[k].lineNumber < hit.lineNumber) ++k;
      ASSERT_LT(k, m.hits.size());
      ASSERT_EQ(m.hits[k].lineNumber, hit.lineNumber);
      // The line's matches: none before the line's hit, none overlapping.
      std::size_t end = 0;
      bool seen = false;
      for (std::size_t j = k; j < m.hits.size() && m.hits[j].lineNumber == hit.lineNumber; ++j) {
        EXPECT_GE(m.hits[j].matchOffset, end);
        end = m.hits[j].matchOffset + m.hits[j].matchLength;
        seen |= m.hits[j].matchOffset == hit.matchOffset;
      }
      EXPECT_TRUE(seen) << "line " << hit.lineNumber;
    }
  }
}

TEST_F(CapiHits, BufferFileAndStreamGiveTheSameHits) {
  SjisGenerator g(99);
  const uint32_t options[] = {0,
                              VORLEX_CUT_OUTS,
                              VORLEX_PATTERN,
                              VORLEX_PATTERN | VORLEX_CUT_OUTS,
                              VORLEX_LINE_PIECES,
                              VORLEX_PATTERN | VORLEX_LINE_PIECES};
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
      {VORLEX_LINE_PIECES, "abc", {{4, line.substr(8190), 810, 3, 0}, {5, "last abc", 5, 3, 0}}},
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
      {"CR before the line feed stays in the line",
       "xabc\r\n",
       "abc",
       0,
       0,
       {{1, "xabc\r", 1, 3, 0}}},
      {"a line without a line feed at the end", "q\nabc", "abc", 0, 0, {{2, "abc", 0, 3, 0}}},
      {"the first term that occurs, whole line",
       "def abc\n",
       "abc\ndef",
       0,
       0,
       {{1, "def abc", 4, 3, 0}}},
      {"folded case spans the text's bytes",
       "xxABCxx\n",
       "abc",
       VORLEX_FOLD_TOLOWER,
       0,
       {{1, "xxABCxx", 2, 3, 0}}},
      {"double-byte text before the match",
       kanji + "abc\n",
       "abc",
       0,
       0,
       {{1, kanji + "abc", 4, 3, 0}}},
      {"width folded: a full-width match is two bytes a character",
       "\x82\x60\x82\x61\n",
       "AB",
       VORLEX_FOLD_TONARROW,
       0,
       {{1, "\x82\x60\x82\x61", 0, 4, 0}}},
      {"a zero byte is a character of a literal search's line",
       std::string("ab\0abc\nabc\n", 11),
       "abc",
       0,
       0,
       {{1, std::string("ab\0abc", 6), 3, 3, 0}, {2, "abc", 0, 3, 0}}},
      {"literal cut-outs on both sides of a zero byte",
       std::string("ab\0ab\n", 6),
       "ab",
       VORLEX_FOLD_TOLOWER,
       VORLEX_CUT_OUTS,
       {{1, std::string("ab\0ab", 5), 0, 2, 0}, {1, std::string("ab\0ab", 5), 3, 2, 0}}},
      {"in pieces a zero byte ends the text, not the line's bytes",
       std::string("ab\0abc\nabc\n", 11),
       "abc",
       0,
       VORLEX_LINE_PIECES,
       {{2, "abc", 0, 3, 0}}},
      {"in a pattern search a zero byte ends the text",
       std::string("ab\0abc\nabc\n", 11),
       "abc",
       0,
       VORLEX_PATTERN,
       {{2, "abc", 0, 3, 0}}},
      {"under the composing width fold a zero byte ends the text",
       std::string("ab\0abc\nabc\n", 11),
       "abc",
       VORLEX_FOLD_COMPOSING_WIDTH,
       0,
       {{2, "abc", 0, 3, 0}}},
      {"cut-outs: every match of the pattern",
       "abab ab\n",
       "ab",
       0,
       VORLEX_PATTERN | VORLEX_CUT_OUTS,
       {{1, "abab ab", 0, 2, 0}, {1, "abab ab", 2, 2, 0}, {1, "abab ab", 5, 2, 0}}},
      {"pattern cut-outs of two terms: term by term",
       "xy ab\n",
       "ab\nxy",
       0,
       VORLEX_PATTERN | VORLEX_CUT_OUTS,
       {{1, "xy ab", 3, 2, 0}, {1, "xy ab", 0, 2, 1}}},
      {"literal cut-outs of two terms: left to right",
       "xy ab\n",
       "ab\nxy",
       0,
       VORLEX_CUT_OUTS,
       {{1, "xy ab", 0, 2, 1}, {1, "xy ab", 3, 2, 0}}},
      {"literal cut-outs: the longest where two begin",
       "abcd ab\n",
       "ab\nabc",
       0,
       VORLEX_CUT_OUTS,
       {{1, "abcd ab", 0, 3, 1}, {1, "abcd ab", 5, 2, 0}}},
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
