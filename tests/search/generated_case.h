// The generated cases of the line search's property tests: a Shift_JIS input, search
// words taken from it (literal terms or patterns), CompareFlags, the two line modes, an
// input buffer size and now and then an output limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/sjis_generator.h"
#include "support/test_modes.h"
#include "text/in_stream.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex::test {

inline const int32_t kFlags[] = {0, 0x08, 0x20, 0x28, 0x10, 0x01, 0x02, 0x40, 0x2A, 0x7F};
inline const std::size_t kBufferSizes[] = {8192, 10000, 65536, InStream::kBufferSize};

struct Case {
  std::string input;
  std::string words;
  int32_t flags;
  int32_t lineNumbers;
  int32_t logicalLines;
  std::size_t bufferSize;
  std::size_t outputLimit;
};

// Splits words the way every search does; the table keeps what it needs alive.
struct Terms {
  TextBuf text;
  TermList list;
  explicit Terms(const std::string& words) : text(words.c_str()) {
    list.clear();
    list.splitLines(text.text, vorlex::testing::testNormalizer());
  }
};

inline Case makeCase(SjisGenerator& g, bool pattern) {
  Case c;
  c.input = g.text(1 + g.below(g.chance(10) ? 400 : 40));
  std::vector<std::string> terms;
  const int n = g.chance(10) ? 1 + g.below(60) : 1 + g.below(4);
  for (int i = 0; i < n; ++i)
    terms.push_back(pattern ? g.patternFrom(c.input) : g.termFrom(c.input));
  c.words = g.words(terms);
  c.flags = kFlags[g.below(10)];
  c.lineNumbers = g.below(2);
  c.logicalLines = g.below(2);
  c.bufferSize = kBufferSizes[g.below(4)];
  c.outputLimit = g.chance(15) ? static_cast<std::size_t>(1 + g.below(300)) : SIZE_MAX;
  return c;
}

}  // namespace vorlex::test
