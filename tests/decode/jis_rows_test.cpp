// The JIS look-ups convert a row's codes in one call: every code of both planes gives what
// converting it alone gives (each encoding's characters, taken in the planes' order of
// precedence), the codes iconv refuses among them included.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "decode/jis_map.h"

namespace vorlex {
namespace {

// A code converted alone: its characters, or count 0 when iconv refuses it.
JisChar alone(iconv_t h, int plane, unsigned row, unsigned cell) {
  std::string code;
  if (plane == 2) code += '\x8F';
  code += static_cast<char>(0xA0 + row);
  code += static_cast<char>(0xA0 + cell);
  char* src = &code[0];
  unsigned char bytes[16];
  char* dst = reinterpret_cast<char*>(bytes);
  std::size_t left = code.size(), space = sizeof bytes;
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  JisChar c;
  if (iconv(h, &src, &left, &dst, &space) == static_cast<std::size_t>(-1) || left != 0) return c;
  if (iconv(h, nullptr, nullptr, &dst, &space) == static_cast<std::size_t>(-1)) return c;
  const std::size_t got = (sizeof bytes - space) / 4;
  if (got < 1 || got > 2) return c;
  c.count = static_cast<int>(got);
  for (std::size_t k = 0; k < got; ++k) {
    const unsigned char* b = bytes + 4 * k;
    c.codePoint[k] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  return c;
}

bool privateUse(const JisChar& c) {
  return c.count == 1 && c.codePoint[0] >= 0xE000 && c.codePoint[0] <= 0xF8FF;
}

TEST(JisRows, EveryCodeAsWhenConvertedAlone) {
  const iconv_t x0213 = iconv_open("UTF-32LE", "EUC-JISX0213");
  const iconv_t ms = iconv_open("UTF-32LE", "EUC-JP-MS");
  ASSERT_NE(x0213, reinterpret_cast<iconv_t>(-1));
  ASSERT_NE(ms, reinterpret_cast<iconv_t>(-1));
  int found = 0, refused = 0;
  for (int plane = 1; plane <= 2; ++plane) {
    for (unsigned row = 1; row <= 94; ++row) {
      for (unsigned cell = 1; cell <= 94; ++cell) {
        const JisChar a = alone(x0213, plane, row, cell), b = alone(ms, plane, row, cell);
        JisChar expected;
        if (plane == 1) {
          expected = a.count ? a : b;
        } else {
          expected = b.count && !privateUse(b) ? b : a.count ? a : b;
        }
        JisChar got;
        const bool has = platformJisChar(plane, row, cell, &got);
        SCOPED_TRACE("plane " + std::to_string(plane) + " row " + std::to_string(row) + " cell " +
                     std::to_string(cell));
        ASSERT_EQ(has, expected.count > 0);
        if (!has) {
          ++refused;
          continue;
        }
        ++found;
        ASSERT_EQ(got.count, expected.count);
        EXPECT_EQ(got.codePoint[0], expected.codePoint[0]);
        if (got.count == 2) {
          EXPECT_EQ(got.codePoint[1], expected.codePoint[1]);
        }
      }
    }
  }
  // Both kinds are met: the test sees codes that convert and codes that do not.
  EXPECT_GT(found, 10000);
  EXPECT_GT(refused, 100);
  iconv_close(x0213);
  iconv_close(ms);
}

}  // namespace
}  // namespace vorlex
#endif
