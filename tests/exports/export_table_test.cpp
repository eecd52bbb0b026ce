// The table itself, on every target: 35 rows, ordinals 1 to 35 in ascending byte order of
// the decorated names, and the plain names that the decorated ones stand for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

TEST(ExportTable, PlainNamesAreTheUndecoratedOnesAndAllDiffer) {
  EXPECT_EQ(undecorated("_xSet@4"), "xSet");
  EXPECT_EQ(undecorated("_KFindStart@0"), "KFindStart");
  EXPECT_EQ(undecorated("?KSelectionProc@@YGJPAUHWND__@@IIJ@Z"), "KSelectionProc");
  for (std::size_t i = 0; i < kExportCount; ++i) {
    const std::string name = undecorated(kExportTable[i].decorated);
    if (kExportTable[i].plain) {
      EXPECT_EQ(name, kExportTable[i].plain);
    }
    for (std::size_t k = 0; k < i; ++k) {
      EXPECT_NE(name, undecorated(kExportTable[k].decorated));
    }
  }
}

}  // namespace
}  // namespace vorlex::test
