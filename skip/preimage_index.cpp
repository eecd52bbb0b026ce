// PreimageIndex: one counting pass over the 65536 table entries, and the process-wide
// indexes, one per effective CompareFlags value and fold.
#include "skip/preimage_index.h"

#include "chars/kana_marks.h"
#include "chars/kept_tables.h"
#include "chars/mbchar.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

// Codes that decoding text can give: a nonzero byte, or a legal lead and trail pair.
bool decodable(unsigned code) { return code != 0 && (code <= 0xFF || _ismbclegal(code)); }

// One per effective CompareFlags value, without and with the fold, kept until unloading.
constexpr int kIndexCount = kPerCodeFlagBits + 1;
KeptTables<PreimageIndex, 2 * kIndexCount> g_preimageIndexes;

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

const PreimageIndex& PreimageIndex::kept(int32_t flags, bool composing) {
  const int32_t effective = flags & kPerCodeFlagBits;
  const std::size_t slot = static_cast<std::size_t>(effective) + (composing ? kIndexCount : 0);
  return g_preimageIndexes.get(slot, [effective, composing] {
    return new PreimageIndex(Normalizer::forFlags(effective), composing);
  });
}

const PreimageIndex& PreimageIndex::forFlags(int32_t flags) { return kept(flags, false); }

const PreimageIndex& PreimageIndex::forSearch(int32_t searchFlags) {
  return kept(perCodeFlags(searchFlags), composingFoldApplies(searchFlags));
}

PreimageIndex::PreimageIndex(const Normalizer& normalizer, bool composing)
    : identity_(normalizer.isIdentity() && !composing) {
  if (identity_) return;
  // The normalized code of each spelling (NoChar: none; no code normalizes to it), then
  // a counting sort by it.
  std::vector<uint16_t> target(65536, NoChar);
  groupStart_.assign(65537, 0);
  for (unsigned s = 0; s < 65536; ++s) {
    const uint16_t c = spelledCode(s, composing);
    if (c == NoChar) continue;
    target[s] = normalizer(c);
    ++groupStart_[target[s] + 1u];
  }
  for (unsigned v = 0; v < 65536; ++v) groupStart_[v + 1] += groupStart_[v];
  codes_.resize(groupStart_[65536]);
  std::vector<uint32_t> next(groupStart_.begin(), groupStart_.end() - 1);
  for (unsigned s = 0; s < 65536; ++s) {
    if (target[s] != NoChar) codes_[next[target[s]]++] = static_cast<uint16_t>(s);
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
