// PreimageIndex: for a normalization table, the raw character codes that text can hold
// (single bytes and legal double-byte pairs) grouped by the code they normalize to. A
// text character compares equal to a normalized code exactly when it is in its group.
// Building one walks all 65536 codes, so each is built on first use and kept until the
// library is unloaded, one per effective CompareFlags value like the tables it indexes.
#pragma once

#include <cstdint>
#include <vector>

#include "chars/normalize.h"

namespace vorlex {

class PreimageIndex {
 public:
  // The index of Normalizer::forFlags(flags), built on first use and kept until the
  // library is unloaded; any thread may ask for any index at any time.
  static const PreimageIndex& forFlags(int32_t flags);

  // The raw codes whose normalized form is code, in ascending order.
  void codesFor(uint16_t code, std::vector<uint16_t>& out) const;

 private:
  explicit PreimageIndex(const Normalizer& normalizer);

  bool identity_;
  std::vector<uint32_t> groupStart_;   // 65537 offsets into codes_
  std::vector<uint16_t> codes_;
};

}  // namespace vorlex
