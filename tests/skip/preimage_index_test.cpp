// PreimageIndex: one index per effective CompareFlags value, kept for the process, and
// each one groups exactly the codes text can hold by the code they normalize to.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chars/codepage.h"
#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "skip/preimage_index.h"
#include "text/width_fold.h"

namespace vorlex::test {
namespace {

TEST(PreimageIndex, IsKeptPerEffectiveFlagsValue) {
  const PreimageIndex& folded = PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW);
  EXPECT_EQ(&PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW), &folded);
  EXPECT_EQ(&PreimageIndex::forFlags(CF_TOLOWER | CF_TONARROW | 0x80), &folded);
  EXPECT_NE(&PreimageIndex::forFlags(CF_TOLOWER), &folded);
}

TEST(PreimageIndex, GroupsEveryDecodableCodeUnderItsNormalizedForm) {
  const int32_t flagValues[] = {0, CF_TOLOWER | CF_TONARROW, CF_TOHIRA, CF_TOWIDE | CF_TOUPPER,
                                0x7F};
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

// Under the composing width fold a group holds every way the text can write a character
// that folds and normalizes to its code: each one- or two-byte string that the text fold
// reads as one character is in the group of that character's code, and no other string
// is in any group. Under another code page the fold changes nothing.
TEST(PreimageIndex, FoldedGroupsHoldEverySpellingOfTheFoldedCharacter) {
  const int32_t flagValues[] = {CF_COMPOSING_WIDTH, CF_COMPOSING_WIDTH | CF_TOLOWER | CF_TONARROW,
                                CF_COMPOSING_WIDTH | CF_TOHIRA | CF_SYMBOLS,
                                CF_COMPOSING_WIDTH | 0x7F};
  for (int32_t flags : flagValues) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    const Normalizer& normalizer = Normalizer::forFlags(perCodeFlags(flags));
    const PreimageIndex& index = PreimageIndex::forSearch(flags);
    if (mbCodePage() == 932) {
      EXPECT_NE(&index, &PreimageIndex::forFlags(perCodeFlags(flags)));
    } else {
      EXPECT_EQ(&index, &PreimageIndex::forFlags(perCodeFlags(flags)));
    }
    std::vector<uint16_t> group;
    std::vector<int> seen(65536, 0);
    for (unsigned v = 0; v < 65536; ++v) {
      index.codesFor(static_cast<uint16_t>(v), group);
      for (std::size_t k = 0; k < group.size(); ++k) {
        if (k > 0) {
          ASSERT_LT(group[k - 1], group[k]);
        }
        ASSERT_EQ(seen[group[k]], 0) << "spelling " << group[k] << " in two groups";
        seen[group[k]] = static_cast<int>(v) + 1;
      }
    }
    std::vector<char> folded;
    for (unsigned s = 1; s < 65536; ++s) {
      const char bytes[] = {static_cast<char>(s > 0xFF ? s >> 8 : s),
                            static_cast<char>(s > 0xFF ? s & 0xFF : 0), 0};
      if (s > 0xFF && (s & 0xFF) == 0) continue;
      const std::size_t n = foldText(bytes, folded);
      int width;
      const uint16_t code = decodeAt(reinterpret_cast<const unsigned char*>(folded.data()), &width);
      const bool oneCharacter = static_cast<std::size_t>(width) == n &&
                                foldedCharAt(reinterpret_cast<const unsigned char*>(bytes)).width ==
                                    static_cast<int>(std::strlen(bytes));
      const int want = oneCharacter ? normalizer(code) + 1 : 0;
      ASSERT_EQ(seen[s], want) << "spelling " << s;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
