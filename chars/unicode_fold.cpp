// The folds of carried characters: binary searches over the generated tables.
#include "chars/unicode_fold.h"

#include <algorithm>
#include <iterator>

#include "chars/normalize.h"

namespace vorlex {

namespace {

#include "chars/unicode_fold_table.inc"

struct FoldStep {
  int32_t bits;  // any of them turns the step on
  const CarriedFold* begin;
  const CarriedFold* end;
};

// In this order: kana first, whose targets are code page 932 katakana that the per-code
// table then folds on (sound marks, small kana) as it folds those it has.
const FoldStep kSteps[] = {
    {CF_TOKATA | CF_TOHIRA, std::begin(kKanaFolds), std::end(kKanaFolds)},
    {CF_TOLOWER | CF_TOUPPER, std::begin(kCaseFolds), std::end(kCaseFolds)},
    {CF_FOLD_SOUND_MARKS, std::begin(kSoundMarkFolds), std::end(kSoundMarkFolds)},
    {CF_FOLD_SMALL_KANA, std::begin(kSmallKanaFolds), std::end(kSmallKanaFolds)},
    {CF_FOLD_DASHES, std::begin(kDashFolds), std::end(kDashFolds)},
    {CF_FOLD_MIDDLE_DOTS, std::begin(kMiddleDotFolds), std::end(kMiddleDotFolds)},
};

}  // namespace

int32_t carriedFoldBits() {
  int32_t bits = 0;
  for (const FoldStep& step : kSteps) bits |= step.bits;
  return bits;
}

uint32_t foldCarried(uint32_t codePoint, int32_t flags) {
  uint32_t c = codePoint;
  for (const FoldStep& step : kSteps) {
    if (!(flags & step.bits) || isCp932Char(c)) continue;
    const CarriedFold* found = std::lower_bound(
        step.begin, step.end, c, [](const CarriedFold& e, uint32_t v) { return e.codePoint < v; });
    if (found != step.end && found->codePoint == c) c = found->target;
  }
  return c;
}

uint32_t composeWithMark(uint32_t base, uint32_t mark) {
  const Composition* end = std::end(kCompositions);
  const Composition* found = std::lower_bound(std::begin(kCompositions), end, base,
                                              [mark](const Composition& e, uint32_t b) {
                                                return e.base < b || (e.base == b && e.mark < mark);
                                              });
  return found != end && found->base == base && found->mark == mark ? found->composed : 0;
}

const CarriedFold* carriedFoldTable(int32_t bit, std::size_t* count) {
  for (const FoldStep& step : kSteps) {
    if (step.bits & bit) {
      *count = static_cast<std::size_t>(step.end - step.begin);
      return step.begin;
    }
  }
  *count = 0;
  return nullptr;
}

const Composition* compositionTable(std::size_t* count) {
  *count = std::size(kCompositions);
  return kCompositions;
}

}  // namespace vorlex
