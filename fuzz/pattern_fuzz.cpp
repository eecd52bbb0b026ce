// Fuzzes the pattern dialect: TextMatcher::findAllParts with an arbitrary pattern and
// line, once from the start and then again and again from the cursor, as the cut-out
// search does. Input: one CompareFlags byte, the pattern up to a zero byte, the line.
#include <cstring>
#include <string>

#include "frame/mode_words.h"
#include "fuzz/fuzz_input.h"
#include "match/text_matcher.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

namespace {

// What findAllParts promises about the span and the cursor for one call from start.
void checkOutcome(const MatchSpan& span, const char* start, const char* cursor,
                  const char* lineEnd, bool patternEmpty) {
  VORLEX_FUZZ_CHECK(cursor >= start && cursor <= lineEnd);
  if (span.found) {
    VORLEX_FUZZ_CHECK(span.begin >= start && span.begin <= span.end && span.end <= lineEnd);
    VORLEX_FUZZ_CHECK(cursor == span.end);
  } else if (patternEmpty || start == lineEnd) {
    VORLEX_FUZZ_CHECK(cursor == start);
  } else {
    VORLEX_FUZZ_CHECK(cursor == lineEnd);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  setCompareFlags(input.compareFlags());
  const ExactText pattern = input.text(0);
  const ExactText line = input.rest();
  const std::string patternBefore(pattern.get());
  const std::string lineBefore(line.get());
  const char* const lineEnd = line.get() + lineBefore.size();
  const bool patternEmpty = patternBefore.empty();

  // A fresh state per input keeps runs reproducible; within the input PreviousChar
  // carries over from call to call as it does in a search.
  PatternState state;
  TextMatcher matcher(state);

  const char* cursor = line.get();
  MatchSpan span = matcher.findAllParts(cursor, pattern.get());
  checkOutcome(span, line.get(), cursor, lineEnd, patternEmpty);
  VORLEX_FUZZ_CHECK(state.patternCopy[PatternState::kCopySize - 1] == 0);

  // From the cursor on, every non-empty match moves the cursor forward, so the loop of
  // the cut-out search ends after at most one round per byte.
  std::size_t rounds = 0;
  while (span.found && span.begin != span.end && *cursor) {
    const char* from = cursor;
    span = matcher.findAllParts(cursor, pattern.get());
    checkOutcome(span, from, cursor, lineEnd, patternEmpty);
    VORLEX_FUZZ_CHECK(!span.found || span.begin == span.end || cursor > from);
    VORLEX_FUZZ_CHECK(++rounds <= lineBefore.size());
  }

  // The pattern is only read; the line is written into by nobody.
  VORLEX_FUZZ_CHECK(patternBefore == pattern.get());
  VORLEX_FUZZ_CHECK(lineBefore == line.get());

  // An absent cursor or pattern finds nothing and moves nothing.
  const char* none = nullptr;
  VORLEX_FUZZ_CHECK(!matcher.findAllParts(none, pattern.get()).found && none == nullptr);
  cursor = line.get();
  VORLEX_FUZZ_CHECK(!matcher.findAllParts(cursor, nullptr).found && cursor == line.get());
  return 0;
}
