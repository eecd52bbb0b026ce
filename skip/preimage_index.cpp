// PreimageIndex: one counting pass over the 65536 table entries, and the process-wide
// indexes, one per effective CompareFlags value and fold.
#include "skip/preimage_index.h"

#include <algorithm>

#include "chars/kana_marks.h"
#include "chars/kept_tables.h"
#include "chars/mbchar.h"
#include "chars/unicode_fold.h"
#include "text/context_fold.h"
#include "text/unicode_fold.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

// Codes that decoding text can give: a nonzero byte, or a legal lead and trail pair.
bool decodable(unsigned code) { return code != 0 && (code <= 0xFF || _ismbclegal(code)); }

// One per effective flags value, without and with the composing fold, without and with
// the context folds (whose dashes and v-sounds come with the table's flags, so only the
// iteration marks need a bit of their own), kept until unloading.
constexpr std::size_t kIndexCount = kTableSlots;
KeptTables<PreimageIndex, 8 * kIndexCount> g_preimageIndexes;

constexpr uint16_t kKanjiRepeat = 0x8158;                                  // 々
constexpr uint16_t kKanaRepeats[] = {0x8152, 0x8153, 0x8154, 0x8155};      // ヽ ヾ ゝ ゞ
constexpr uint16_t kVSounds[] = {0x836F, 0x8372, 0x8375, 0x8378, 0x837B};  // バ ビ ブ ベ ボ

constexpr uint8_t kRepeatsKanji = 1, kRepeatsKana = 2;

bool isKanjiCode(unsigned code) { return code >= 0x889F && code <= 0xFCFC; }
bool isHalfWidthKana(unsigned code) { return code >= 0xA6 && code <= 0xDD; }

// The code a spelling stands for before normalization, or NoChar when text cannot
// spell it so: the code itself, or under the fold the folded character.
uint16_t spelledCode(unsigned spelling, bool composing) {
  if (!composing) return decodable(spelling) ? static_cast<uint16_t>(spelling) : NoChar;
  if (decodable(spelling)) return foldedCodeOf(static_cast<uint16_t>(spelling));
  const unsigned mark = spelling & 0xFF;
  if (mark != kHalfWidthVoicedMark && mark != kHalfWidthSemiVoicedMark) return NoChar;
  const uint16_t composed = composeHalfWidthKana(spelling >> 8, mark);
  return composed ? composed : NoChar;
}

}  // namespace

const PreimageIndex& PreimageIndex::kept(int32_t flags, bool composing, bool inContext,
                                         bool unicode) {
  const int32_t effective = flags & kTableFlagBits;
  const int32_t context = inContext ? flags & kContextFoldBits : 0;
  const int32_t unicodeFlags = unicode ? effective | (composing ? CF_COMPOSING_WIDTH : 0) : 0;
  const std::size_t slot = tableSlot(effective) + (composing ? kIndexCount : 0) +
                           (context & CF_FOLD_ITERATION_MARKS ? 2 * kIndexCount : 0) +
                           (unicode ? 4 * kIndexCount : 0);
  return g_preimageIndexes.get(slot, [effective, composing, context, unicodeFlags] {
    return new PreimageIndex(Normalizer::forFlags(effective), composing, context, unicodeFlags);
  });
}

const PreimageIndex& PreimageIndex::forFlags(int32_t flags) {
  return kept(flags, false, false, false);
}

const PreimageIndex& PreimageIndex::forSearch(int32_t searchFlags) {
  return kept(perCodeFlags(searchFlags) | (searchFlags & kContextFoldBits),
              composingFoldApplies(searchFlags), contextFoldApplies(searchFlags),
              unicodeFoldApplies(searchFlags));
}

PreimageIndex::PreimageIndex(const Normalizer& normalizer, bool composing, int32_t contextFlags,
                             int32_t unicodeFlags)
    : identity_(normalizer.isIdentity() && !composing && contextFlags == 0 && unicodeFlags == 0),
      rewritesLines_(composing || contextFlags != 0),
      perCharacter_(!composing && contextFlags == 0 && unicodeFlags == 0) {
  if (identity_) return;
  if (unicodeFlags) addCarried(normalizer, composing, unicodeFlags);
  // Each spelling with the normalized code it stands for (target high, spelling low),
  // and the spellings the context folds add, sorted into groups by target.
  std::vector<uint32_t> entries;
  entries.reserve(65536);
  const auto add = [&entries](unsigned target, unsigned spelling) {
    entries.push_back(target << 16 | spelling);
  };
  for (unsigned s = 0; s < 65536; ++s) {
    const uint16_t c = spelledCode(s, composing);
    if (c != NoChar) add(normalizer(c), s);
  }
  if (contextFlags & CF_FOLD_ITERATION_MARKS) {
    repeats_.assign(65536, 0);
    for (uint32_t e : entries) {
      const unsigned target = e >> 16, spelling = e & 0xFFFF;
      if (isKanjiCode(spelling)) repeats_[target] |= kRepeatsKanji;
      if (isKanaCode(static_cast<uint16_t>(spelling)) || isHalfWidthKana(spelling)) {
        repeats_[target] |= kRepeatsKana;
      }
    }
  }
  if (contextFlags & CF_FOLD_DASHES) {
    const uint64_t longVowel = normalizer(kLongVowelMark), hyphen = normalizer('-');
    const std::size_t plain = entries.size();
    for (std::size_t i = 0; i < plain; ++i) {
      const unsigned target = entries[i] >> 16;
      if (target == longVowel) add(static_cast<unsigned>(hyphen), entries[i] & 0xFFFF);
      if (target == hyphen) add(static_cast<unsigned>(longVowel), entries[i] & 0xFFFF);
    }
    const std::size_t carried = carried_.size();
    for (std::size_t i = 0; i < carried; ++i) {
      const uint64_t target = carried_[i] >> 32, point = carried_[i] & 0xFFFFFFFF;
      if (target == longVowel) carried_.push_back(hyphen << 32 | point);
      if (target == hyphen) carried_.push_back(longVowel << 32 | point);
    }
    std::sort(carried_.begin(), carried_.end());
  }
  if (contextFlags & CF_FOLD_V_SOUNDS) {
    if (unspellable_.empty()) unspellable_.assign(65536, 0);
    for (uint16_t v : kVSounds) unspellable_[normalizer(v)] = 1;
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  groupStart_.assign(65537, 0);
  for (uint32_t e : entries) ++groupStart_[(e >> 16) + 1];
  for (unsigned v = 0; v < 65536; ++v) groupStart_[v + 1] += groupStart_[v];
  codes_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) codes_[i] = static_cast<uint16_t>(entries[i]);
}

void PreimageIndex::appendRepeatSpellings(uint16_t previous, uint16_t code,
                                          std::vector<uint16_t>& out) const {
  if (repeats_.empty()) return;
  const uint8_t kinds = repeats_[code];
  // 々 gives the character before it again; ゝ ゞ ヽ ヾ the kana before it with or
  // without its sound mark, so only after a kana.
  if ((kinds & kRepeatsKanji) && (previous == NoChar || previous == code))
    out.push_back(kKanjiRepeat);
  if ((kinds & kRepeatsKana) && (previous == NoChar || (repeats_[previous] & kRepeatsKana))) {
    out.insert(out.end(), std::begin(kKanaRepeats), std::end(kKanaRepeats));
  }
}

// The carried characters that fold to a code page 932 character, by the code they then
// normalize to; the kana and marks that compose, by what they compose to; the carried
// runs' own codes, unspellable.
void PreimageIndex::addCarried(const Normalizer& normalizer, bool composing, int32_t flags) {
  const auto normalized = [&](uint32_t c) -> uint64_t {
    return normalizer(spelledCode(static_cast<uint16_t>(c), composing));
  };
  for (int32_t bit = 1; bit <= 0x8000; bit <<= 1) {
    if (!(flags & bit & carriedFoldBits())) continue;
    std::size_t count;
    const CarriedFold* table = carriedFoldTable(bit, &count);
    for (std::size_t i = 0; i < count; ++i) {
      const uint32_t folded = foldCarried(table[i].codePoint, flags);
      if (isCp932Char(folded)) carried_.push_back(normalized(folded) << 32 | table[i].codePoint);
    }
  }
  unspellable_.assign(65536, 0);
  for (unsigned code = 0x8540; code <= 0x86FC; ++code) unspellable_[code] = 1;
  if (composing) {
    carried_.push_back(normalized(0x814A) << 32 | kCombiningVoicedMark);      // ゛
    carried_.push_back(normalized(0x814B) << 32 | kCombiningSemiVoicedMark);  // ゜
    std::size_t count;
    const Composition* table = compositionTable(&count);
    decomposed_.assign(table, table + count);  // ascending by base: sort by what they make
    std::sort(decomposed_.begin(), decomposed_.end(),
              [](const Composition& a, const Composition& b) { return a.composed < b.composed; });
  }
  std::sort(carried_.begin(), carried_.end());
  carried_.erase(std::unique(carried_.begin(), carried_.end()), carried_.end());
}

void PreimageIndex::decomposedFor(uint32_t composed, std::vector<Composition>& out) const {
  out.clear();
  auto it = std::lower_bound(decomposed_.begin(), decomposed_.end(), composed,
                             [](const Composition& d, uint32_t c) { return d.composed < c; });
  for (; it != decomposed_.end() && it->composed == composed; ++it) out.push_back(*it);
}

void PreimageIndex::carriedFor(uint16_t code, std::vector<uint32_t>& out) const {
  out.clear();
  const uint64_t key = uint64_t{code} << 32;
  for (auto it = std::lower_bound(carried_.begin(), carried_.end(), key);
       it != carried_.end() && (*it >> 32) == code; ++it) {
    out.push_back(static_cast<uint32_t>(*it & 0xFFFFFFFF));
  }
}

void PreimageIndex::codesFor(uint16_t code, std::vector<uint16_t>& out) const {
  out.clear();
  if (identity_) {
    if (decodable(code)) out.push_back(code);
    return;
  }
  out.assign(codes_.begin() + groupStart_[code], codes_.begin() + groupStart_[code + 1u]);
}

}  // namespace vorlex
