// PreimageIndex: for a normalization table, the raw character codes that text can hold
// (single bytes and legal double-byte pairs) grouped by the code they normalize to. A
// text character compares equal to a normalized code exactly when it is in its group.
#pragma once

#include <cstdint>
#include <vector>

#include "chars/normalize.h"

namespace vorlex {

class PreimageIndex {
 public:
  explicit PreimageIndex(const Normalizer& normalizer);

  // The raw codes whose normalized form is code, in ascending order.
  void codesFor(uint16_t code, std::vector<uint16_t>& out) const;

 private:
  bool identity_;
  std::vector<uint32_t> groupStart_;   // 65537 offsets into codes_
  std::vector<uint16_t> codes_;
};

}  // namespace vorlex
