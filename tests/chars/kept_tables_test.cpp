// KeptTables: a slot's table is built once and handed to every later caller, and the
// destruction of the slots deletes each table built, wherever its slot lies, and no other.
#include <gtest/gtest.h>

#include <stdexcept>

#include "chars/kept_tables.h"

namespace vorlex {
namespace {

int g_live = 0;  // tables made and not yet deleted

struct Counted {
  explicit Counted(int v) : value(v) { ++g_live; }
  ~Counted() { --g_live; }
  int value;
};

TEST(KeptTables, BuildsEachSlotOnceAndDeletesWhatItBuilt) {
  {
    KeptTables<Counted, 4096> tables;
    int builds = 0;
    const auto build = [&](int v) {
      return [&builds, v] {
        ++builds;
        return new Counted(v);
      };
    };
    const Counted& first = tables.get(7, build(7));
    EXPECT_EQ(&tables.get(7, build(70)), &first);
    EXPECT_EQ(first.value, 7);
    EXPECT_EQ(tables.get(0, build(0)).value, 0);
    EXPECT_EQ(tables.get(4095, build(4095)).value, 4095);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(g_live, 3);
  }
  EXPECT_EQ(g_live, 0);
}

TEST(KeptTables, ABuildThatThrowsKeepsNothing) {
  {
    KeptTables<Counted, 8> tables;
    EXPECT_THROW(tables.get(1, []() -> Counted* { throw std::runtime_error("no table"); }),
                 std::runtime_error);
    EXPECT_EQ(tables.get(1, [] { return new Counted(1); }).value, 1);
    EXPECT_EQ(g_live, 1);
  }
  EXPECT_EQ(g_live, 0);
}

}  // namespace
}  // namespace vorlex
