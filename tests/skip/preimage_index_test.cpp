// PreimageIndex: one index per effective CompareFlags value, kept for the process, and
// each one groups exactly the codes text can hold by the code they normalize to.
#include <gtest/gtest.h>

#include <vector>

#include "chars/codepage.h"
#include "chars/normalize.h"
#include "skip/preimage_index.h"

namespace vorlex::test {
namespace {

TEST(PreimageIndex, IsKeptPerEffectiveFlagsValue) {
  const PreimageIndex& folded = PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW);
  EXPECT_EQ(&PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW), &folded);
  EXPECT_EQ(&PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW | 0x80), &folded);
  EXPECT_NE(&PreimageIndex::forFlags(CF_TOLOWER), &folded);
}

TEST(PreimageIndex, GroupsEveryDecodableCodeUnderItsNormalizedForm) {
  const int32_t flagValues[] = {0, CF_TOLOWER | CF_TONARROW, CF_TOHIRA, CF_TOWIDE | CF_TOUPPER, 0x7F};
  for (int32_t flags : flagValues) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    const Normalizer& normalizer = Normalizer::forFlags(flags);
    const PreimageIndex& index = PreimageIndex::forFlags(flags);
    std::vector<uint16_t> group;
    std::vector<int> seen(65536, 0);
    for (unsigned v = 0; v < 65536; ++v) {
      index.codesFor(static_cast<uint16_t>(v), group);
      for (std::size_t k = 0; k < group.size(); ++k) {
        ASSERT_EQ(normalizer(group[k]), v);
        if (k > 0) {
          ASSERT_LT(group[k - 1], group[k]);
        }
        ++seen[group[k]];
      }
    }
    for (unsigned c = 0; c < 65536; ++c) {
      const bool decodable = c != 0 && (c <= 0xFF || _ismbclegal(c));
      ASSERT_EQ(seen[c], decodable ? 1 : 0) << "code " << c;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
