// Writing a character out normalized: the bytes appended under each fold, and a stream
// that fills up keeping what fits.
#include <gtest/gtest.h>

#include <string>

#include "chars/mbchar.h"
#include "chars/test_support.h"
#include "support/test_modes.h"
#include "text/byte_stream.h"
#include "text/mbcharseq.h"

namespace vorlex {
namespace {

using test::hex;

// The bytes writeNormalized appends for one character under flags, written three times.
std::string written(MbChar c, int32_t flags) {
  test::CompareFlagsScope scope(flags);
  char area[8] = {};
  MemoryOutStream out(area, sizeof area);
  EXPECT_EQ(&writeNormalized(out, c, vorlex::testing::testNormalizer()), &out);
  writeNormalized(out, c, vorlex::testing::testNormalizer());
  writeNormalized(out, c, vorlex::testing::testNormalizer());
  return std::string(area, out.size());
}

TEST(NormalizedMbChar, WriteNormalizedAppendsTheNormalizedBytes) {
  REQUIRE_CODE_PAGE_932();
  struct WriteCase {
    unsigned code;
    int32_t flags;
    std::string once;
  };
  const WriteCase cases[] = {
      {0x82A0, 0x20, "\xB1"},  {0x82A0, 0, "\x82\xA0"}, {0x889F, 0x7F, "\x88\x9F"},
      {'a', 0x10, "\x82\x81"}, {'a', 0x04, "A"},        {0, 0x7F, ""},
      {0x0082, 0, "\x82"},  // a lone lead byte stays one byte
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(written(MbChar(static_cast<uint16_t>(c.code)), c.flags), c.once + c.once + c.once)
        << hex(c.code) << " flags " << hex(c.flags);
  }
}

TEST(NormalizedMbChar, WriteNormalizedToACutStreamKeepsWhatFits) {
  REQUIRE_CODE_PAGE_932();
  test::CompareFlagsScope scope(0);
  char area[3] = {};
  MemoryOutStream out(area, sizeof area);
  const MbChar a(0x82A0);
  writeNormalized(out, a, vorlex::testing::testNormalizer());
  writeNormalized(out, a, vorlex::testing::testNormalizer());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(std::string(area, out.size()), "\x82\xA0\x82");
}

}  // namespace
}  // namespace vorlex
