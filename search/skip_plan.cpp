// Planning the passes over lines for both dialects under the current CompareFlags.
#include "search/skip_plan.h"

#include "chars/normalize.h"
#include "search/needle_plan.h"
#include "search/pattern_needles.h"

namespace vorlex {

// The first count entries of terms must hold values.
bool planLiteralSkips(const std::optional<LiteralTerm>* terms, int count, NeedleFinder& finder) {
  NeedlePlan plan(PreimageIndex::current(), finder);
  for (int i = 0; i < count; ++i) {
    const LiteralTerm& term = *terms[i];
    // Bit i marks term i, so term 3 carries mask 8. One refused term ends the plan, since lines
    // matching only that term could be passed over.
    if (!plan.addTerm(term.target(), static_cast<std::size_t>(term.targetLength()), uint64_t{1} << i)) {
      return false;
    }
  }
  // Reached only with every term's needles added; a false return leaves the finder unprepared.
  finder.prepare();
  return true;
}

bool planPatternSkips(const TermList& terms, NeedleFinder& finder) {
  const Normalizer& normalizer = Normalizer::current();
  NeedlePlan plan(PreimageIndex::current(), finder);
  // The list ends at its first null slot, or at kSlots when full.
  for (int i = 0; i < TermList::kSlots && terms.slots[i]; ++i) {
    if (!addPatternTermNeedles(terms.slots[i], plan, normalizer, uint64_t{1} << i)) return false;
  }
  finder.prepare();
  return true;
}

}  // namespace vorlex
