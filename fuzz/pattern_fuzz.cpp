// Fuzzes the pattern dialect: TextMatcher::findAllParts with arbitrary patterns and a
// line, against the reference implementation of the tests
// (tests/match/pattern_reference.h), call after call as a search makes them: the cut-out
// loop from the cursor, a second pattern, the first pattern's buffer changed in place,
// and CompareFlags changed between calls.
// Input: two CompareFlags bytes, pattern A, a zero byte, pattern B, a zero byte, the line.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "exports/export_state.h"
#include "fuzz/fuzz_input.h"
#include "match/pattern_reference.h"
#include "match/text_matcher.h"
#include "support/export_modes.h"
#include "support/test_modes.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

namespace {

// The library's matcher and the reference, each on a fresh state of its own, so that
// a run is reproducible; within the run PreviousChar carries over as in a search.
class Pair {
 public:
  Pair() : libState_(std::make_unique<PatternState>()), ref_(refState_) {}

  // One call from cursor; checks the promises of findAllParts and that both agree.
  MatchSpan call(const char*& cursor, const char* pattern, const char* lineEnd) {
    const char* const start = cursor;
    const char* refCursor = cursor;
    const MatchSpan want = ref_.findAllParts(refCursor, pattern);
    // The library's matcher takes the normalization of the flags in force for this call.
    TextMatcher lib(*libState_, vorlex::testing::testNormalizer());
    const MatchSpan got = lib.findAllParts(cursor, pattern);
    VORLEX_FUZZ_CHECK(got.found == want.found);
    VORLEX_FUZZ_CHECK(lib.span.found == want.found);
    VORLEX_FUZZ_CHECK(cursor == refCursor);
    VORLEX_FUZZ_CHECK(libState_->previousChar.code == refState_.previousChar.code);
    VORLEX_FUZZ_CHECK(libState_->patternCopy[PatternState::kCopySize - 1] == 0);

    VORLEX_FUZZ_CHECK(cursor >= start && cursor <= lineEnd);
    if (got.found) {
      VORLEX_FUZZ_CHECK(got.begin == want.begin && got.end == want.end);
      VORLEX_FUZZ_CHECK(got.begin >= start && got.begin <= got.end && got.end <= lineEnd);
      VORLEX_FUZZ_CHECK(cursor == got.end);
    } else if (!*pattern || start == lineEnd) {
      VORLEX_FUZZ_CHECK(cursor == start);
    } else {
      VORLEX_FUZZ_CHECK(cursor == lineEnd);
    }
    return got;
  }

  // As the cut-out search does: from the start, then again from the cursor while matches
  // are not empty. Each such match moves the cursor on, so the loop ends.
  void scanLine(const char* line, const char* lineEnd, const char* pattern) {
    const char* cursor = line;
    MatchSpan span = call(cursor, pattern, lineEnd);
    std::size_t rounds = 0;
    while (span.found && span.begin != span.end && *cursor) {
      const char* from = cursor;
      span = call(cursor, pattern, lineEnd);
      VORLEX_FUZZ_CHECK(!span.found || span.begin == span.end || cursor > from);
      VORLEX_FUZZ_CHECK(++rounds <= static_cast<std::size_t>(lineEnd - line));
    }
  }

 private:
  std::unique_ptr<PatternState> libState_;
  vorlex::test::ReferencePatternState refState_;
  vorlex::test::ReferencePatternMatcher ref_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  const int32_t flagsA = input.compareFlags(), flagsB = input.compareFlags();
  const ExactText patternA = input.text(0);
  const ExactText patternB = input.text(0);
  const ExactText line = input.rest();
  const std::string lineBefore(line.get());
  const char* const lineEnd = line.get() + lineBefore.size();

  // A buffer that first holds pattern A and later, at the same address, pattern B.
  const std::size_t room = std::max(patternA.size(), patternB.size()) + 1;
  std::unique_ptr<char[]> shared(new char[room]);
  std::memcpy(shared.get(), patternA.get(), patternA.size() + 1);

  Pair pair;
  vorlex::test::setCompareFlagsEverywhere(flagsA);
  pair.scanLine(line.get(), lineEnd, shared.get());
  vorlex::test::setCompareFlagsEverywhere(flagsB);
  pair.scanLine(line.get(), lineEnd, patternB.get());
  std::memcpy(shared.get(), patternB.get(), patternB.size() + 1);
  vorlex::test::setCompareFlagsEverywhere(flagsA);
  pair.scanLine(line.get(), lineEnd, shared.get());
  std::memcpy(shared.get(), patternA.get(), patternA.size() + 1);
  vorlex::test::setCompareFlagsEverywhere(flagsB);
  pair.scanLine(line.get(), lineEnd, shared.get());

  // The patterns are only read, and nobody writes into the line.
  VORLEX_FUZZ_CHECK(std::strcmp(shared.get(), patternA.get()) == 0);
  VORLEX_FUZZ_CHECK(lineBefore == line.get());

  // An absent cursor or pattern finds nothing and moves nothing.
  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  const char* none = nullptr;
  VORLEX_FUZZ_CHECK(!matcher.findAllParts(none, patternA.get()).found && none == nullptr);
  const char* cursor = line.get();
  VORLEX_FUZZ_CHECK(!matcher.findAllParts(cursor, nullptr).found && cursor == line.get());
  return 0;
}
