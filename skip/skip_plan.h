// The needles that let a search pass over lines, made from all of its terms: a line
// holding none of them cannot match any term, and a term none of whose needles (owned by
// bit i for term i) a line holds cannot match in it. Each answers false when some term
// gives no such guarantee; the search then reads every line.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
// The same for any number of literal terms, each a row of the codes its match must
// normalize to (rows[i]; an empty row is a term that never matches; a row may hold
// the code 0 of a zero byte, and then no line is passed over); every needle is owned
// by bit 0, and those that spell a whole row also by NeedleFinder::kWholeTerm, unless
// endsText[i] (its term matches only a run that ends the text).
bool planRowSkips(const std::vector<std::vector<uint16_t>>& rows,
                  const std::vector<uint8_t>& endsText, int32_t compareFlags, NeedleFinder& finder,
                  const EncodedText* text = nullptr);
bool planPatternSkips(const TermList& terms, int32_t compareFlags, NeedleFinder& finder,
                      const EncodedText* text = nullptr);

}  // namespace vorlex
