// One row of a bad-input table: what is passed, the call, and the result it must give.
// Texts in the rows are guarded (badinput/guarded_text.h), so a read past a terminator
// faults inside the call that made it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorlex::test {

struct Row {
  std::string what;
  std::function<int64_t()> call;
  int64_t expected;
};

inline void expectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) EXPECT_EQ(row.call(), row.expected) << row.what;
}

// A pointer result as a row value: 0 for null, 1 for any other address.
inline int64_t presence(const void* p) { return p ? 1 : 0; }

}  // namespace vorlex::test
