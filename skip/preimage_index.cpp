// PreimageIndex: one counting pass over the 65536 table entries, and the process-wide
// indexes, one per effective CompareFlags value.
#include "skip/preimage_index.h"

#include "chars/kept_tables.h"
#include "chars/mbchar.h"

namespace vorlex {

namespace {

// Codes that decoding text can give: a nonzero byte, or a legal lead and trail pair.
bool decodable(unsigned code) { return code != 0 && (code <= 0xFF || _ismbclegal(code)); }

constexpr int kIndexCount = 128;  // one per effective CompareFlags value, kept until unloading
KeptTables<PreimageIndex, kIndexCount> g_preimageIndexes;

}  // namespace

const PreimageIndex& PreimageIndex::forFlags(int32_t flags) {
  const int32_t effective = flags & (kIndexCount - 1);
  return g_preimageIndexes.get(static_cast<std::size_t>(effective), [effective] {
    return new PreimageIndex(Normalizer::forFlags(effective));
  });
}


PreimageIndex::PreimageIndex(const Normalizer& normalizer) : identity_(normalizer.isIdentity()) {
  if (identity_) return;
  groupStart_.assign(65537, 0);
  for (unsigned c = 0; c < 65536; ++c) {
    if (decodable(c)) ++groupStart_[normalizer(static_cast<uint16_t>(c)) + 1];
  }
  for (unsigned v = 0; v < 65536; ++v) groupStart_[v + 1] += groupStart_[v];
  codes_.resize(groupStart_[65536]);
  std::vector<uint32_t> next(groupStart_.begin(), groupStart_.end() - 1);
  for (unsigned c = 0; c < 65536; ++c) {
    if (decodable(c)) codes_[next[normalizer(static_cast<uint16_t>(c))]++] = static_cast<uint16_t>(c);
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
