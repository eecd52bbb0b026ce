// What the property tests over generated texts in several encodings share: a fixture with the
// Unicode map open and a seeded generator, and UTF-16 made from UTF-8 by hand (iconv refuses
// the bytes that are no UTF-8 some texts hold on purpose).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "decode/unicode_map.h"

namespace vorlex::test {

class RandomTextTest : public ::testing::Test {
 protected:
  explicit RandomTextTest(uint32_t seed) : rng(seed) {}
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(openUnicodeMap(&error)) << error;
  }
  // A number in [0, n).
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  }
  std::mt19937 rng;
};

// utf8 in UTF-16 of the byte order asked for: each character's units, U+FFFD for a byte
// that is no UTF-8.
inline std::string utf16Of(const std::string& utf8, bool bigEndian) {
  std::string out;
  const auto unit = [&](uint32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length;
    bool complete;
    uint32_t c = decodeUtf8(utf8.data() + i, utf8.size() - i, &length, &complete);
    i += length;
    if (c == kNoCharacter) c = 0xFFFD;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

}  // namespace vorlex::test
