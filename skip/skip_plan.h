// The needles that let a search pass over lines, made from all of its terms: a line
// holding none of them cannot match any term, and a term none of whose needles (owned by
// bit i for term i) a line holds cannot match in it. Each answers false when some term
// gives no such guarantee; the search then reads every line.
#pragma once

#include <optional>

#include "match/literal_term.h"
#include "skip/needle_finder.h"
#include "text/encoded_text.h"
#include "text/termlist.h"

namespace vorlex {

// terms were prepared under compareFlags (a search's flags: under CF_COMPOSING_WIDTH the
// terms are folded ones, and the needles spell every way the text can write them),
// which the needles must also follow. text: the encoding the needles are spelt in (null:
// CP932); it must outlive the call.
bool planLiteralSkips(const std::optional<LiteralTerm>* terms, int count, int32_t compareFlags,
                      NeedleFinder& finder, const EncodedText* text = nullptr);
bool planPatternSkips(const TermList& terms, int32_t compareFlags, NeedleFinder& finder,
                      const EncodedText* text = nullptr);

}  // namespace vorlex
