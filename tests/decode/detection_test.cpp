// Telling a file's encoding from its first block.
#include <gtest/gtest.h>

#include <string>

#include "decode/input_encoding.h"
#include "support/encoded_text.h"

namespace vorlex::test {
namespace {

TEST(Detection, EncodingOfTheFirstBlock) {
  struct Case {
    const char* name;
    std::string block;
    InputEncoding encoding;
    std::size_t mark;
    bool binary;
  };
  const Case cases[] = {
      {"ASCII", "plain text\n", InputEncoding::Cp932, 0, false},
      {"CP932", sjis("検索\n"), InputEncoding::Cp932, 0, false},
      {"half-width katakana", "\xB1\xB2\n", InputEncoding::Cp932, 0, false},
      {"UTF-8", "検索\n", InputEncoding::Utf8, 0, false},
      {"UTF-8 cut at the end of the block", "検ab\xE6\xA4", InputEncoding::Utf8, 0, false},
      {"only a cut sequence is no proof", "ab\xE6\xA4", InputEncoding::Cp932, 0, false},
      {"UTF-8 mark", "\xEF\xBB\xBFx", InputEncoding::Utf8, 3, false},
      {"UTF-16LE mark", std::string("\xFF\xFEx\0", 4), InputEncoding::Utf16Le, 2, false},
      {"UTF-16BE mark", std::string("\xFE\xFF\0x", 4), InputEncoding::Utf16Be, 2, false},
      {"a zero byte", std::string("GIF\0", 4), InputEncoding::Cp932, 0, true},
      {"UTF-8 with a zero byte", std::string("検\0", 4), InputEncoding::Cp932, 0, true},
      {"an overlong form is no UTF-8", "\xC0\xAF", InputEncoding::Cp932, 0, false},
      {"a surrogate is no UTF-8", "\xED\xA0\x80", InputEncoding::Cp932, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Detected d = detectEncoding(c.block.data(), c.block.size(), InputEncoding::Auto);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(d.markLength, c.mark);
    EXPECT_EQ(d.binary, c.binary);
  }
  const Detected chosen = detectEncoding("x", 1, InputEncoding::Utf16Be);
  EXPECT_EQ(chosen.encoding, InputEncoding::Utf16Be);
  InputEncoding e;
  EXPECT_TRUE(parseInputEncoding("UTF_16be", &e));
  EXPECT_EQ(e, InputEncoding::Utf16Be);
  EXPECT_FALSE(parseInputEncoding("latin1", &e));
}

}  // namespace
}  // namespace vorlex::test
