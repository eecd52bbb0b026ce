// Helpers for the character tests: the code page in force, texts built from character
// codes, and a scope that sets the tests' CompareFlags and puts the old value back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "chars/codepage.h"
#include "support/test_modes.h"

namespace vorlex::test {

inline bool under932() { return mbCodePage() == 932; }
inline bool singleByteMode() { return mbCodePage() == 0; }

#define REQUIRE_CODE_PAGE_932() \
  if (!::vorlex::test::under932()) GTEST_SKIP() << "only under code page 932"
#define REQUIRE_SINGLE_BYTE_MODE() \
  if (!::vorlex::test::singleByteMode()) GTEST_SKIP() << "only in single-byte mode"

// The bytes of a text made of the given codes: one byte up to 0xFF, else high then low.
inline std::string textOf(std::initializer_list<unsigned> codes) {
  std::string s;
  for (unsigned c : codes) {
    if (c > 0xFF) s += static_cast<char>(c >> 8);
    s += static_cast<char>(c & 0xFF);
  }
  return s;
}

inline std::string hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", v);
  return buf;
}

// CompareFlags for the length of a scope (support/test_modes.h).
using vorlex::testing::CompareFlagsScope;

}  // namespace vorlex::test
