// Planning the passes over lines for both dialects under a search's flags.
#include "skip/skip_plan.h"

#include <algorithm>

#include "chars/normalize.h"
#include "skip/needle_plan.h"
#include "skip/pattern_needles.h"

namespace vorlex {

bool planLiteralSkips(const std::optional<LiteralTerm>* terms, int count, int32_t compareFlags,
                      NeedleFinder& finder, const EncodedText* text) {
  NeedlePlan plan(PreimageIndex::forSearch(compareFlags), finder, text);
  for (int i = 0; i < count; ++i) {
    const LiteralTerm& term = *terms[i];
    if (!plan.addTerm(term.target(), static_cast<std::size_t>(term.targetLength()),
                      uint64_t{1} << i)) {
      return false;
    }
  }
  finder.setLead(plan.lead());
  finder.prepare();
  return true;
}

bool planRowSkips(const std::vector<std::vector<uint16_t>>& rows, int32_t compareFlags,
                  NeedleFinder& finder, const EncodedText* text) {
  NeedlePlan plan(PreimageIndex::forSearch(compareFlags), finder, text);
  for (const std::vector<uint16_t>& row : rows) {
    // A zero byte is no code the spellings know; such a term's lines are all read.
    if (std::find(row.begin(), row.end(), 0) != row.end()) return false;
    if (!row.empty() && !plan.addTerm(row.data(), row.size(), 1)) return false;
  }
  finder.setLead(plan.lead());
  finder.prepare();
  return true;
}

bool planPatternSkips(const TermList& terms, int32_t compareFlags, NeedleFinder& finder,
                      const EncodedText* text) {
  const Normalizer& normalizer = Normalizer::forFlags(perCodeFlags(compareFlags));
  NeedlePlan plan(PreimageIndex::forSearch(compareFlags), finder, text);
  for (int i = 0; i < TermList::kSlots && terms.slots[i]; ++i) {
    if (!addPatternTermNeedles(terms.slots[i], plan, normalizer, uint64_t{1} << i)) return false;
  }
  finder.prepare();
  return true;
}

}  // namespace vorlex
