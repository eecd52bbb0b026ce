// Fuzzes the two splits of a TermList over arbitrary bytes: search words split at line
// ends into trimmed terms, and a pattern split at its '&' separators.
// Input: one CompareFlags byte, then the text.
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "support/test_modes.h"
#include "text/termlist.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

namespace {

// Slots a split must not write are preset to this address, which no split produces.
char g_untouched;

void presetSlots(TermList& list) {
  for (char*& s : list.slots) s = &g_untouched;
}

// The slots from n on are the ones the split did not write: they keep their preset.
void checkUnwrittenSlots(const TermList& list, int n) {
  for (int i = n; i < TermList::kSlots; ++i) VORLEX_FUZZ_CHECK(list.slots[i] == &g_untouched);
}

void fuzzSplitLines(const ExactText& source) {
  ExactText text(reinterpret_cast<const uint8_t*>(source.get()), source.size());
  TermList list;
  presetSlots(list);
  const int n = list.splitLines(text.get(), vorlex::testing::testNormalizer());
  if (!*source.get()) {
    VORLEX_FUZZ_CHECK(n == 0);
    return;
  }
  VORLEX_FUZZ_CHECK(n >= 1 && n <= TermList::kSlots);
  checkUnwrittenSlots(list, n);
  // Every term before the last written slot is a real one; the last ends the list (no
  // token, or a term that trimming emptied) unless the table is full.
  for (int i = 0; i + 1 < n; ++i) {
    VORLEX_FUZZ_CHECK(list.slots[i] != nullptr);
    VORLEX_FUZZ_CHECK(std::strlen(list.slots[i]) > 0);
  }
  if (n < TermList::kSlots) {
    VORLEX_FUZZ_CHECK(list.slots[n - 1] == nullptr || *list.slots[n - 1] == 0);
  }
}

void fuzzSplitParts(const ExactText& source) {
  ExactText text(reinterpret_cast<const uint8_t*>(source.get()), source.size());
  const std::size_t length = std::strlen(text.get());
  TermList list;
  presetSlots(list);
  const int n = list.splitParts(text.get());
  if (length == 0) {
    VORLEX_FUZZ_CHECK(n == 0);
    return;
  }
  VORLEX_FUZZ_CHECK(n >= 1 && n <= TermList::kSlots);
  checkUnwrittenSlots(list, n);
  // Parts are non-empty tokens inside the text. The last written slot is empty after
  // fewer than 59 parts, and may hold the 60th part in a full table.
  for (int i = 0; i < n; ++i) {
    const char* part = list.slots[i];
    if (i == n - 1) {
      VORLEX_FUZZ_CHECK(part == nullptr || n == TermList::kSlots);
      if (!part) break;
    }
    VORLEX_FUZZ_CHECK(part != nullptr);
    VORLEX_FUZZ_CHECK(part >= text.get() && part < text.get() + length);
    VORLEX_FUZZ_CHECK(*part != 0);
    VORLEX_FUZZ_CHECK(part + std::strlen(part) <= text.get() + length);
  }
}

// markSeparators turns some '&' into the mark and changes no other byte.
void fuzzMarkSeparators(const ExactText& source) {
  ExactText text(reinterpret_cast<const uint8_t*>(source.get()), source.size());
  markSeparators(text.get(), '&');
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char before = source.get()[i], after = text.get()[i];
    VORLEX_FUZZ_CHECK(after == before || (before == '&' && after == char(SeparatorMark)));
  }
}

// trimTerm rewrites in place and never makes a term longer than it was.
void fuzzTrimTerm(const ExactText& source) {
  ExactText text(reinterpret_cast<const uint8_t*>(source.get()), source.size());
  const std::size_t before = std::strlen(text.get());
  VORLEX_FUZZ_CHECK(trimTerm(text.get(), vorlex::testing::testNormalizer()) == text.get());
  VORLEX_FUZZ_CHECK(std::strlen(text.get()) <= before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  vorlex::testing::testModes().compareFlags = input.compareFlags();
  const ExactText source = input.rest();
  fuzzSplitLines(source);
  fuzzSplitParts(source);
  fuzzMarkSeparators(source);
  fuzzTrimTerm(source);
  return 0;
}
