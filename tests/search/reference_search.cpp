// The reference line search: readLine, the line prefix, the two term loops and the hit
// formats, written plainly.
#include "search/reference_search.h"
#include "support/test_modes.h"

#include <cstring>

#include "match/text_matcher.h"
#include "support/search_fixture.h"

namespace vorlex::test {

namespace {

// A byte source with the states the loop tests: failed, at end.
struct ByteInput {
  const std::string& bytes;
  std::size_t pos = 0;
  // eof alone still leaves a line to search, a last one without a line feed; failed means the read
  // found no byte at all.
  bool failed = false, eof = false;
  bool clear() const { return !failed && !eof; }
};

struct Reference {
  char line[4096];
  int32_t lines = 0;
  TextMatcher matcher;
  StringOutStream out;

  Reference(PatternState& state, std::size_t limit)
      : matcher(state, vorlex::testing::testNormalizer()), out(limit) {
    matcher.span.clear();
  }

  // Stores at most 4095 bytes and leaves the rest for the next call, so 5000 bytes and a line feed
  // count as two lines, of 4095 and 905. After exactly 4095 bytes the line feed is still unread,
  // and the next call takes it as an empty line.
  void readLine(ByteInput& in) {
    line[0] = 0;
    if (in.failed) return;
    std::size_t stored = 0;
    for (;;) {
      if (stored == 4095) break;
      if (in.pos == in.bytes.size()) {
        in.eof = true;
        if (stored == 0) in.failed = true;
        break;
      }
      const char c = in.bytes[in.pos++];
      if (c == '\n') break;
      line[stored++] = c;
    }
    line[stored] = 0;
    if (!in.failed) ++lines;
  }

  void writeLinePrefix() {
    if (!vorlex::testing::testModes().lineNumbers) return;
    std::string digits = std::to_string(lines);
    while (digits.size() < 5) digits.insert(digits.begin(), ' ');
    digits += ' ';
    out.write(digits.data(), digits.size());
  }

  void endLine() {
    out.write("\n", 1);
    out.flush();
  }

  void tryLiteralTerm(const char* term) {
    if (term && matcher.findLiteral(line, term) != 0) {
      writeLinePrefix();
      out << line;
      endLine();
    }
  }

  // A whole line ends in LF and keeps its own CR; a cut-out ends in CR LF and gets no number.
  void writeHit() {
    if (vorlex::testing::testModes().logicalLines) {
      writeLinePrefix();
      out << line;
      endLine();
    } else {
      TextBuf b = matcher.extractMatch();
      if (b.hasBlock()) {
        out << b;
        out.write("\r\n", 2);
      }
      b.release();
    }
  }

  // Only findAllParts moves cursor on, so a.b on "a1b a2b" writes a1b, then a2b.
  void tryPatternTerm(const char* term) {
    const char* cursor = line;
    if (!term || !*term) return;
    if (term[0] == '^') {
      matcher.findAllParts(cursor, term + 1);
      if (matcher.span.found && matcher.span.begin == line) {
        writeHit();
      } else {
        // A match further on, as for ^abc in "xabc", is no hit; found is reset because
        // referencePattern reads it to decide whether later terms are tried.
        matcher.span.found = 0;
      }
      return;
    }
    while (*cursor != 0) {
      matcher.findAllParts(cursor, term);
      if (!matcher.span.found) break;
      writeHit();
      // An empty match could be found again at the same place without end.
      if (matcher.span.begin == matcher.span.end) break;
      if (vorlex::testing::testModes().logicalLines) break;
    }
  }
};

}  // namespace

ReferenceRun referenceLiteral(const std::string& input, const TermList& terms,
                              std::size_t outputLimit) {
  PatternState unused;
  Reference r(unused, outputLimit);
  ByteInput in{input};
  int32_t count = 0;
  while (in.clear()) {
    if (r.out.failed()) break;
    r.readLine(in);
    if (in.failed) continue;
    // The first term that occurs ends the loop, so a line is written and counted once.
    for (int i = 0; i < 60 && terms.slots[i]; ++i) {
      r.tryLiteralTerm(terms.slots[i]);
      if (r.matcher.span.found) {
        ++count;
        break;
      }
    }
  }
  return {r.out.text(), count, r.lines};
}

ReferenceRun referencePattern(const std::string& input, const TermList& terms, PatternState& state,
                              std::size_t outputLimit) {
  Reference r(state, outputLimit);
  ByteInput in{input};
  while (in.clear()) {
    if (r.out.failed()) break;
    r.readLine(in);
    if (in.failed) continue;
    for (int i = 0; r.out.good() && i < 60 && terms.slots[i]; ++i) {
      r.tryPatternTerm(terms.slots[i]);
      // Cut-outs are written for every term: "ab cd ab" with ab and cd gives ab, ab, cd. A whole
      // line is written for its first matching term alone.
      if (r.matcher.span.found && vorlex::testing::testModes().logicalLines) break;
    }
  }
  return {r.out.text(), 0, r.lines};
}

}  // namespace vorlex::test
