// The kanji variant table and its look-up: a binary search over the sorted entries.
#include "chars/kanji_variants.h"

#include <algorithm>
#include <iterator>

namespace vorlex {

namespace {

constexpr KanjiVariant kVariants[] = {
#include "chars/kanji_variants_table.inc"
};

}  // namespace

uint16_t kanjiVariantBase(uint16_t code) {
  const KanjiVariant* end = std::end(kVariants);
  const KanjiVariant* found =
      std::lower_bound(std::begin(kVariants), end, code,
                       [](const KanjiVariant& entry, uint16_t c) { return entry.code < c; });
  return found != end && found->code == code ? found->base : code;
}

const KanjiVariant* kanjiVariantTable(std::size_t* count) {
  *count = std::size(kVariants);
  return kVariants;
}

}  // namespace vorlex
