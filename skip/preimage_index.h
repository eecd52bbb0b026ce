// PreimageIndex: for a normalization table, the raw character codes that text can hold
// (single bytes and legal double-byte pairs) grouped by the code they normalize to. A
// text character compares equal to a normalized code exactly when it is in its group.
// Under the composing width fold the groups hold spellings instead: every way the text
// can write a character that folds and normalizes to the code - a byte, a double-byte
// code, or a half-width katakana and its sound mark (written as one code, kana byte
// high: 0xB6DE for ｶﾞ).
// Building one walks all 65536 codes, so each is built on first use and kept until the
// library is unloaded, one per effective flags value like the tables it indexes.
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
  // The index that a search under searchFlags compares with: forFlags of its per-code
  // flags, or, when the composing width fold applies, the spellings of the folded text.
  static const PreimageIndex& forSearch(int32_t searchFlags);

  // The raw codes (spellings) whose normalized form is code, in ascending order.
  void codesFor(uint16_t code, std::vector<uint16_t>& out) const;

 private:
  PreimageIndex(const Normalizer& normalizer, bool composing);
  // The index of flags' table, of the folded text's spellings or not.
  static const PreimageIndex& kept(int32_t flags, bool composing);

  bool identity_;
  std::vector<uint32_t> groupStart_;  // 65537 offsets into codes_
  std::vector<uint16_t> codes_;
};

}  // namespace vorlex
