// The table itself, on every target: 35 rows, ordinals 1 to 35 in ascending byte order of
// the decorated names.
#include <gtest/gtest.h>

#include <cstring>

#include "export_table.h"

namespace vorlex::test {
namespace {

TEST(ExportTable, OrdinalsFollowTheByteOrderOfTheNames) {
  ASSERT_EQ(kExportCount, 35u);
  for (std::size_t i = 0; i < kExportCount; ++i) {
    EXPECT_EQ(kExportTable[i].ordinal, static_cast<int>(i + 1));
    if (i > 0) {
      EXPECT_LT(std::strcmp(kExportTable[i - 1].decorated, kExportTable[i].decorated), 0)
          << kExportTable[i].decorated;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
