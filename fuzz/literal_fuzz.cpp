// Fuzzes the literal dialect through its two exports, LinexInc and LinexHeadinc, and
// through TextMatcher, against the reference implementation of the tests
// (tests/match/literal_reference.h). Input: one CompareFlags byte, the term up to a
// zero byte, the text.
#include <cstring>
#include <string>

#include "exports/export_state.h"
#include "fuzz/fuzz_input.h"
#include "match/literal_reference.h"
#include "match/text_matcher.h"
#include "support/export_modes.h"
#include "support/test_modes.h"
#include "vorlex32.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  vorlex::test::setCompareFlagsEverywhere(input.compareFlags());
  const ExactText term = input.text(0);
  const ExactText text = input.rest();
  const std::string textBefore(text.get());
  // The reference keeps positions in 16 bits, like the text types it is built on; the
  // library counts them in full, so the two agree below 32767 bytes.
  const bool comparable = textBefore.size() < 32767;

  const int32_t position = LinexInc(text.get(), term.get());
  VORLEX_FUZZ_CHECK(position >= 0 && static_cast<std::size_t>(position) <= textBefore.size());
  int referenceLength = 0;
  const int head = LinexHeadinc(text.get(), term.get());
  VORLEX_FUZZ_CHECK(head == reference::compareAt(text.get(), term.get(), &referenceLength));
  if (head && !textBefore.empty()) VORLEX_FUZZ_CHECK(position == 1);

  MatchSpan expected;
  const int16_t referencePosition = reference::findLiteral(text.get(), term.get(), expected);
  if (comparable) VORLEX_FUZZ_CHECK(position == referencePosition);

  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  VORLEX_FUZZ_CHECK(matcher.findLiteral(text.get(), term.get()) == position);
  VORLEX_FUZZ_CHECK(matcher.span.found == (position != 0));
  if (matcher.span.found) {
    VORLEX_FUZZ_CHECK(matcher.span.begin == text.get() + position - 1);
    VORLEX_FUZZ_CHECK(matcher.span.end > matcher.span.begin);
    VORLEX_FUZZ_CHECK(matcher.span.end <= text.get() + textBefore.size());
    if (comparable) {
      VORLEX_FUZZ_CHECK(matcher.span.begin == expected.begin);
      VORLEX_FUZZ_CHECK(matcher.span.end == expected.end);
    }
    // The cut-out holds exactly the matched bytes and leaves the subject as it was.
    const TextBuf cut = matcher.extractMatch();
    const std::string matched(matcher.span.begin, matcher.span.end);
    VORLEX_FUZZ_CHECK(cut.hasBlock() && matched == cut.text);
  }
  VORLEX_FUZZ_CHECK(textBefore == text.get());
  return 0;
}
