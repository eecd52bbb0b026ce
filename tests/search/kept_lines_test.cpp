// KeptLines against a deque of copies: lines of every length with and without their own
// bytes and matches, kept and let go in the orders the context before a line makes
// (a window of n lines, and all of them until a selected line clears them), across the
// moves of the rings' live parts.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "decode/file_text.h"
#include "decode/unicode_map.h"
#include "search/kept_lines.h"

namespace vorlex {
namespace {

struct Copy {
  uint64_t number, start;
  std::string text, raw;
  std::vector<uint32_t> offsets;
  std::vector<Span> matches;
};

Copy makeLine(std::mt19937& random, uint64_t number) {
  Copy c{number, number * 100, {}, {}, {}, {}};
  const std::size_t length = random() % 4 == 0 ? random() % 20000 : random() % 40;
  for (std::size_t i = 0; i < length; ++i) c.text += static_cast<char>('a' + random() % 26);
  if (random() % 2) {
    c.raw = c.text + "raw";
    for (std::size_t i = 0; i <= length; ++i) c.offsets.push_back(static_cast<uint32_t>(i));
  }
  for (std::size_t m = random() % 3; m > 0; --m)
    c.matches.push_back(Span{random() % 10, random() % 5, static_cast<int>(m)});
  return c;
}

void expectSame(const KeptLines& kept, const std::deque<Copy>& copies) {
  ASSERT_EQ(kept.size(), copies.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const ShownLine line = kept.at(i);
    const Copy& c = copies[i];
    EXPECT_EQ(line.kind, LineKind::Context);
    EXPECT_EQ(line.number, c.number);
    EXPECT_EQ(line.start, c.start);
    ASSERT_EQ(std::string(line.text, line.length), c.text);
    EXPECT_EQ(line.text[line.length], '\0');
    if (c.offsets.empty()) {
      EXPECT_EQ(line.raw.bytes, nullptr);
    } else {
      ASSERT_NE(line.raw.bytes, nullptr);
      EXPECT_EQ(std::string(line.raw.bytes, line.raw.length), c.raw);
      EXPECT_EQ(std::vector<uint32_t>(line.raw.offsets, line.raw.offsets + c.offsets.size()),
                c.offsets);
    }
    ASSERT_EQ(line.matchCount, c.matches.size());
    for (std::size_t m = 0; m < c.matches.size(); ++m) {
      EXPECT_EQ(line.matches[m].offset, c.matches[m].offset);
      EXPECT_EQ(line.matches[m].length, c.matches[m].length);
      EXPECT_EQ(line.matches[m].term, c.matches[m].term);
    }
  }
}

TEST(KeptLines, TheSameAsCopiesOfEachLine) {
  std::mt19937 random(23);
  for (const std::size_t window :
       {std::size_t{1}, std::size_t{3}, std::size_t{200}, std::size_t{1000000}}) {
    SCOPED_TRACE(window);
    KeptLines kept;
    std::deque<Copy> copies;
    for (uint64_t number = 1; number <= 3000; ++number) {
      if (random() % 500 == 0) {  // a selected line shows and lets go of them all
        expectSame(kept, copies);
        kept.clear();
        copies.clear();
      }
      if (kept.size() >= window) {
        kept.dropOldest();
        copies.pop_front();
      }
      copies.push_back(makeLine(random, number));
      const Copy& c = copies.back();
      ShownLine line;
      line.number = c.number;
      line.start = c.start;
      line.text = c.text.data();
      line.length = c.text.size();
      if (!c.offsets.empty()) line.raw = RawLine{c.raw.data(), c.raw.size(), c.offsets.data()};
      line.matches = c.matches.data();
      line.matchCount = c.matches.size();
      kept.keep(line);
      if (number % 97 == 0) expectSame(kept, copies);
    }
    expectSame(kept, copies);
  }
}

// With a decoder, a line with own bytes is kept as those bytes and shown decoded: the
// same text and offsets as the search gave.
TEST(KeptLines, OwnBytesDecodedAgainWhenShown) {
  // Decoding looks characters up in the map (and keeps what it finds for every later test).
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  FileText utf8(InputEncoding::Utf8);
  const std::vector<std::string> raws = {"検索 abc", "", "é ｱ 😀", std::string(70000, 'x') + "あ"};
  std::vector<Copy> copies;
  KeptLines kept(&utf8);
  for (std::size_t i = 0; i < raws.size(); ++i) {
    std::vector<char> text;
    std::vector<uint32_t> offsets;
    const std::size_t n = utf8.decodeLine(raws[i].data(), raws[i].size(), 0, text, offsets);
    copies.push_back(Copy{i + 1,
                          i * 10,
                          std::string(text.data(), n),
                          raws[i],
                          std::vector<uint32_t>(offsets.begin(), offsets.begin() + n + 1),
                          {Span{0, 1, 0}}});
    ShownLine line;
    line.number = i + 1;
    line.start = i * 10;
    line.text = text.data();
    line.length = n;
    line.raw = RawLine{raws[i].data(), raws[i].size(), offsets.data()};
    line.matches = copies.back().matches.data();
    line.matchCount = 1;
    kept.keep(line);
  }
  expectSame(kept, std::deque<Copy>(copies.begin(), copies.end()));
  kept.dropOldest();
  expectSame(kept, std::deque<Copy>(copies.begin() + 1, copies.end()));
}

}  // namespace
}  // namespace vorlex
