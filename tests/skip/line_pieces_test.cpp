// The piece arithmetic of the fast search against the line reader itself: on inputs
// with lines of every length around the 4095-byte cut, the pieces counted and located
// are those that reading line by line gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "skip/line_pieces.h"

namespace vorlex::test {
namespace {

// The start offsets of the pieces, read as the line search reads lines.
std::vector<std::size_t> pieceStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  std::size_t p = 0;
  while (p < text.size()) {
    starts.push_back(p);
    std::size_t stored = 0;
    while (p < text.size() && stored < 4095 && text[p] != '\n') {
      ++p;
      ++stored;
    }
    if (stored < 4095 && p < text.size()) ++p;  // the line feed
  }
  return starts;
}

std::string randomText(std::mt19937& rng) {
  static const std::size_t lengths[] = {0,    1,    80,   2047, 2048, 4094,
                                        4095, 4096, 8190, 8191, 9000, 20000};
  std::string t;
  const int lines = std::uniform_int_distribution<int>(0, 12)(rng);
  for (int i = 0; i < lines; ++i) {
    t += std::string(lengths[std::uniform_int_distribution<int>(0, 11)(rng)], 'x');
    if (i + 1 < lines || rng() % 2) t += '\n';
  }
  return t;
}

TEST(LinePieces, CountAndPlaceAsTheLineReaderDoes) {
  std::mt19937 rng(11);
  for (int round = 0; round < 400; ++round) {
    const std::string text = randomText(rng);
    const std::vector<std::size_t> starts = pieceStarts(text);
    const char* base = text.data();
    const char* end = base + text.size();
    SCOPED_TRACE("round " + std::to_string(round));
    for (std::size_t a = 0; a < starts.size(); ++a) {
      for (std::size_t b = a; b < starts.size(); b += 1 + b / 3) {
        EXPECT_EQ(countPieces(base + starts[a], base + starts[b]), b - a);
      }
      const std::size_t next = a + 1 < starts.size() ? starts[a + 1] : text.size();
      // Every byte of a piece (and its line feed) belongs to it.
      for (std::size_t q = starts[a]; q < next; q += 1 + (next - starts[a]) / 7) {
        EXPECT_EQ(pieceStartOf(base, base + q), base + starts[a]);
      }
      const char* pieceEndAt = pieceEnd(base + starts[a], end);
      if (a + 1 < starts.size() || (!text.empty() && text.back() == '\n')) {
        ASSERT_NE(pieceEndAt, nullptr);
        const std::size_t e = static_cast<std::size_t>(pieceEndAt - base);
        EXPECT_TRUE(e == next || e + 1 == next);
      }
    }
    // The whole text: complete pieces up to the start of the unfinished one.
    const char* unfinished = unfinishedPieceStart(base, end);
    EXPECT_EQ(countPieces(base, unfinished), starts.size() - (unfinished < end ? 1 : 0));
  }
}

}  // namespace
}  // namespace vorlex::test
