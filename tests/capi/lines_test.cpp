// The C API's line searches: the selection's arguments, the three inputs giving the same
// lines (context kept across the blocks of a stream), CP932 lines and their spans, binary
// data met after the first block, the caller stopping, and the hit searches left as they
// were by a selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "capi_run.h"
#include "support/policy_cases.h"
#include "support/temp_folder.h"
#include "vorlex.h"

namespace vorlex::test {
namespace {

// Value-initialises the struct first, so a field that is not set below stays zero. A maxCount of 0
// sets no limit, and with the default binary mode a zero byte is an ordinary character of its
// line.
vorlex_selection selectionOf(uint32_t flags, uint64_t before, uint64_t after, uint64_t maxCount = 0,
                             uint32_t binary = VORLEX_BINARY_TEXT) {
  vorlex_selection s{};
  s.flags = flags;
  s.binary = binary;
  s.before = before;
  s.after = after;
  s.max_count = maxCount;
  return s;
}

// Goes through the searcher's current selection, so callers set that first. The status is checked
// with EXPECT, which does not return, so the text printed so far still reaches the caller's own
// comparison when the status is wrong. stats may be null.
std::string lines(vorlex_searcher* s, const std::string& data, vorlex_stats* stats = nullptr,
                  vorlex_status expected = VORLEX_OK) {
  PolicyPrint print;
  EXPECT_EQ(vorlex_search_buffer_lines(s, data.data(), data.size(), printPolicyLine, &print, stats),
            expected);
  return print.text;
}

// The stream is built anew on each call, so every search reads the data from its beginning.
std::string streamLines(vorlex_searcher* s, const std::string& data, std::size_t blockSize) {
  BlockStream b{data, blockSize};
  PolicyPrint print;
  EXPECT_EQ(vorlex_search_stream_lines(s, readBlockStream, &b, printPolicyLine, &print, nullptr),
            VORLEX_OK);
  return print.text;
}

const std::string kText = "a1\nb\nc\nd\na2\ne\nf\ng\nh\na3\n";

TEST(CapiLines, TheSelectionsArgumentsAreChecked) {
  SearcherPtr s = makeSearcher("a", 0, 0);
  const vorlex_selection plain{};
  EXPECT_EQ(vorlex_searcher_set_selection(nullptr, &plain), VORLEX_E_ARGUMENT);
  const vorlex_selection invert = selectionOf(VORLEX_SELECT_INVERT, 0, 0);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &invert), VORLEX_OK);
  const vorlex_selection unknownFlag = selectionOf(0x100, 0, 0);
  EXPECT_EQ(vorlex_searcher_set_selection(s.get(), &unknownFlag), VORLEX_E_ARGUMENT);
  const vorlex_selection unknownBinary = selectionOf(0, 0, 0, 0, 7);
  EXPECT_EQ(vorlex_searcher_set_selection(s.get(), &unknownBinary), VORLEX_E_ARGUMENT);
  // A refused selection leaves the one before.
  EXPECT_EQ(lines(s.get(), "a\nb\n"), "2:b\n");
  // A null selection is no error: it puts back the plain search.
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), nullptr), VORLEX_OK);
  EXPECT_EQ(lines(s.get(), "a\nb\n"), "1:a\n");
  PolicyPrint print;
  EXPECT_EQ(vorlex_search_buffer_lines(nullptr, "a", 1, printPolicyLine, &print, nullptr),
            VORLEX_E_ARGUMENT);
  // A null pointer with a length of 1 claims a byte that is not there, so it is refused.
  EXPECT_EQ(vorlex_search_buffer_lines(s.get(), nullptr, 1, printPolicyLine, &print, nullptr),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_file_lines(s.get(), nullptr, printPolicyLine, &print, nullptr),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_stream_lines(s.get(), nullptr, nullptr, printPolicyLine, &print, nullptr),
            VORLEX_E_ARGUMENT);
}

TEST(CapiLines, ABufferAStreamOfAnyBlockAndAFileGiveTheSameLines) {
  TempFolder folder;
  const std::string path = folder.write("in.txt", kText);
  const vorlex_selection cases[] = {
      selectionOf(0, 2, 1),
      selectionOf(VORLEX_SELECT_INVERT, 1, 1),
      selectionOf(0, 3, 0, 2),
      selectionOf(VORLEX_SELECT_BREAKS, 0, 0),
  };
  // A colon follows the number of a selected line and a hyphen that of a context line. Inverted,
  // the a lines become the context, and with one line on each side nothing is left out, so no
  // separator appears. In the last case the breaks flag separates the groups although no context
  // is asked for.
  const char* expected[] = {
      "1:a1\n2-b\n3-c\n4-d\n5:a2\n6-e\n--\n8-g\n9-h\n10:a3\n",
      "1-a1\n2:b\n3:c\n4:d\n5-a2\n6:e\n7:f\n8:g\n9:h\n10-a3\n",
      "2-b\n3-c\n4-d\n5:a2\n",
      "1:a1\n--\n5:a2\n--\n10:a3\n",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    SearcherPtr s = makeSearcher(i == 2 ? "a2" : "a", 0, 0);
    if (i == 2) {
      // The maximum count of a term that one line holds.
      const vorlex_selection more = selectionOf(0, 3, 0, 2);
      ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &more), VORLEX_OK);
    } else {
      ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &cases[i]), VORLEX_OK);
    }
    EXPECT_EQ(lines(s.get(), kText), expected[i]);
    // The text is 23 bytes long. Blocks of 1 cut every line, so the lines kept as context before a
    // match must outlive the reads that brought them, while 64 takes the whole text in one read.
    // One searcher serves all the runs, so line numbers and context must start afresh each time.
    for (std::size_t block : {1, 2, 3, 7, 64})
      EXPECT_EQ(streamLines(s.get(), kText, block), expected[i]);
    PolicyPrint print;
    EXPECT_EQ(vorlex_search_file_lines(s.get(), path.c_str(), printPolicyLine, &print, nullptr),
              VORLEX_OK);
    EXPECT_EQ(print.text, expected[i]);
  }
}

TEST(CapiLines, TheMaximumCountEndsTheSearchWithItsContextAfter) {
  SearcherPtr s = makeSearcher("a", 0, 0);
  const vorlex_selection two = selectionOf(0, 0, 2, 2);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &two), VORLEX_OK);
  vorlex_stats stats{};
  EXPECT_EQ(lines(s.get(), kText, &stats), "1:a1\n2-b\n3-c\n--\n5:a2\n6-e\n7-f\n");
  EXPECT_EQ(stats.hit_lines, 2u);
  EXPECT_EQ(stats.hits, 2u);
  EXPECT_EQ(stats.lines, 7u);
}

TEST(CapiLines, Cp932LinesComeWithEveryMatchAsCutOuts) {
  // 表 (0x955C) ends in a backslash byte.
  const std::string text = "\x95\x5Cz ab ab\nx\n";
  // Term 0 is ab and term 1 is the double-byte character; the span checks below rely on this
  // order.
  SearcherPtr s = makeSearcher("ab\n\x95\x5C", 0, VORLEX_CUT_OUTS);
  const vorlex_selection words = selectionOf(VORLEX_SELECT_WORDS, 0, 1);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &words), VORLEX_OK);
  struct Seen {
    std::string text;
    std::vector<vorlex_span> spans;
    std::vector<int32_t> kinds;
  } seen;
  // Copies the text and the spans because the line's pointers are good only during the call. The
  // text is kept for the selected line alone, or the context line x that follows would overwrite
  // it.
  const auto keep = [](void* context, const vorlex_line* line) -> int {
    auto* s = static_cast<Seen*>(context);
    s->kinds.push_back(line->kind);
    if (line->kind == VORLEX_LINE_SELECTED) {
      s->text.assign(line->text, line->length);
      s->spans.assign(line->matches, line->matches + line->match_count);
    }
    return 0;
  };
  ASSERT_EQ(vorlex_search_buffer_lines(s.get(), text.data(), text.size(), keep, &seen, nullptr),
            VORLEX_OK);
  EXPECT_EQ(seen.text, "\x95\x5Cz ab ab");
  // 表 runs on into the word character z: not a whole word there.
  ASSERT_EQ(seen.spans.size(), 2u);
  // The double-byte character fills bytes 0 and 1, z is byte 2 and a space is byte 3, so the two
  // ab matches begin at bytes 4 and 7.
  EXPECT_EQ(seen.spans[0].offset, 4u);
  EXPECT_EQ(seen.spans[0].length, 2u);
  EXPECT_EQ(seen.spans[0].term, 0);
  EXPECT_EQ(seen.spans[1].offset, 7u);
  EXPECT_EQ(seen.kinds, (std::vector<int32_t>{VORLEX_LINE_SELECTED, VORLEX_LINE_CONTEXT}));
}

TEST(CapiLines, BinaryDataAfterTheFirstBlockIsNotedOrPassedOver) {
  // Blocks of 8 bytes: the zero byte lies in the third, which begins at offset 16.
  const std::string text = std::string("cat one") + "\n" + "cat two" + "\n" + "x" +
                           std::string(1, '\0') + "cat\nmore\ncat\n";
  SearcherPtr s = makeSearcher("cat", 0, 0);
  const vorlex_selection note = selectionOf(0, 0, 0, 0, VORLEX_BINARY_NOTE);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &note), VORLEX_OK);
  // The first two blocks hold one whole line each and are delivered as text before the zero byte
  // is met. From there on one note stands for the remaining matches.
  EXPECT_EQ(streamLines(s.get(), text, 8), "1:cat one\n2:cat two\nbinary file matches\n");
  // In a buffer the first block holds the zero byte: all of it is binary.
  EXPECT_EQ(lines(s.get(), text), "binary file matches\n");
  const vorlex_selection skip = selectionOf(0, 0, 0, 0, VORLEX_BINARY_SKIP);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &skip), VORLEX_OK);
  BlockStream b{text, 8};
  vorlex_line binary{};
  // The struct is copied whole, but only its numbers may be read after the search, not its
  // pointers.
  const auto findBinary = [](void* context, const vorlex_line* line) {
    if (line->kind == VORLEX_LINE_BINARY) *static_cast<vorlex_line*>(context) = *line;
    return 0;
  };
  PolicyPrint print;
  EXPECT_EQ(vorlex_search_stream_lines(s.get(), readBlockStream, &b, findBinary, &binary, nullptr),
            VORLEX_OK);
  // Passed over where the block holding the zero byte begins, after two lines.
  EXPECT_EQ(binary.kind, VORLEX_LINE_BINARY);
  EXPECT_EQ(binary.line_number, 3u);
  EXPECT_EQ(binary.offset, 16u);
  // Rewinds the stream, which the search before has read to its end.
  b.used = 0;
  EXPECT_EQ(
      vorlex_search_stream_lines(s.get(), readBlockStream, &b, printPolicyLine, &print, nullptr),
      VORLEX_OK);
  EXPECT_EQ(print.text, "1:cat one\n2:cat two\nbinary file matches\n");
  // As text, the zero byte is a character of line 3, whose cat after it is found too.
  const vorlex_selection asText = selectionOf(0, 0, 0, 0, VORLEX_BINARY_TEXT);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &asText), VORLEX_OK);
  vorlex_stats stats{};
  lines(s.get(), text, &stats);
  EXPECT_EQ(stats.hit_lines, 4u);
}

TEST(CapiLines, Utf16HoldsItsZeroBytesAsText) {
  vorlex_searcher* made = nullptr;
  ASSERT_EQ(vorlex_searcher_create_utf8("cat", 3, 0, 0, &made), VORLEX_OK);
  SearcherPtr s(made);
  const vorlex_selection note = selectionOf(0, 0, 0, 0, VORLEX_BINARY_NOTE);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &note), VORLEX_OK);
  // The byte order mark of little-endian UTF-16. Each ASCII character below is followed by a zero
  // high byte, which would count as binary data if the mark were not heeded.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("a cat\nno\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  // The line comes out as single bytes, without the zero bytes of the input.
  EXPECT_EQ(lines(s.get(), utf16), "1:a cat\n");
}

TEST(CapiLines, TheCallerStopsTheSearch) {
  SearcherPtr s = makeSearcher("a", 0, 0);
  const vorlex_selection context = selectionOf(0, 1, 1);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &context), VORLEX_OK);
  int calls = 0;
  const auto stopAtThird = [](void* context, const vorlex_line*) {
    return ++*static_cast<int*>(context) == 3 ? 1 : 0;
  };
  vorlex_stats stats{};
  EXPECT_EQ(
      vorlex_search_buffer_lines(s.get(), kText.data(), kText.size(), stopAtThird, &calls, &stats),
      VORLEX_STOPPED);
  // Exactly three calls: none follows the one that asked to stop.
  EXPECT_EQ(calls, 3);
  // Without a callback the search only counts.
  EXPECT_EQ(
      vorlex_search_buffer_lines(s.get(), kText.data(), kText.size(), nullptr, nullptr, &stats),
      VORLEX_OK);
  EXPECT_EQ(stats.hit_lines, 3u);
  EXPECT_EQ(stats.lines, 10u);
}

TEST(CapiLines, AListsEmptyTermSelectsEveryLineAndItsIndexesStay) {
  const char* terms[] = {"zz", "", "b"};
  const size_t lengths[] = {2, 0, 1};
  vorlex_searcher* made = nullptr;
  ASSERT_EQ(vorlex_searcher_create_terms(terms, lengths, 3, 0, 0, nullptr, &made), VORLEX_OK);
  SearcherPtr s(made);
  const std::string text = "a\n\nb\n";
  // The third line's matches, copied in the callback: its spans live only during the call.
  std::vector<vorlex_span> third;
  const auto keepThird = [](void* context, const vorlex_line* line) {
    if (line->line_number == 3)
      static_cast<std::vector<vorlex_span>*>(context)->assign(line->matches,
                                                              line->matches + line->match_count);
    return 0;
  };
  vorlex_stats stats{};
  ASSERT_EQ(
      vorlex_search_buffer_lines(s.get(), text.data(), text.size(), keepThird, &third, &stats),
      VORLEX_OK);
  EXPECT_EQ(stats.hit_lines, 3u);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].term, 2);  // the caller's index of "b"
  // On whole lines the empty term takes only the empty line; inverted, the others.
  const vorlex_selection whole = selectionOf(VORLEX_SELECT_LINES, 0, 0);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &whole), VORLEX_OK);
  EXPECT_EQ(lines(s.get(), text), "2:\n3:b\n");
  const vorlex_selection inverted = selectionOf(VORLEX_SELECT_LINES | VORLEX_SELECT_INVERT, 0, 0);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &inverted), VORLEX_OK);
  EXPECT_EQ(lines(s.get(), text), "1:a\n");
}

TEST(CapiLines, TheHitSearchesKeepEveryMatch) {
  SearcherPtr s = makeSearcher("a", 0, 0);
  const vorlex_selection inverted =
      selectionOf(VORLEX_SELECT_INVERT | VORLEX_SELECT_LINES, 0, 0, 1);
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &inverted), VORLEX_OK);
  const CapiRun r = searchBuffer(s.get(), kText);
  EXPECT_EQ(r.hits.size(), 3u);
}

}  // namespace
}  // namespace vorlex::test
