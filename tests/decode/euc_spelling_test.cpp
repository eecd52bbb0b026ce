// The byte forms of characters in EUC-JP: each reads back as its character, and the
// characters with more than one code have them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/char_decoder.h"
#include "decode/euc_spelling.h"
#include "decode/jis_map.h"

namespace vorlex::test {
namespace {

std::vector<std::string> spellings(uint32_t c) {
  std::vector<std::string> out;
  appendEucForms(c, out);
  return out;
}

TEST(EucSpelling, EachFormReadsBack) {
  EXPECT_EQ(spellings('A'), std::vector<std::string>{"A"});
  EXPECT_EQ(spellings(0x3042), std::vector<std::string>{"\xA4\xA2"});  // あ
  EXPECT_EQ(spellings(0xFF83), std::vector<std::string>{"\x8E\xC3"});  // ﾃ
  EXPECT_EQ(spellings(0x301C), std::vector<std::string>{"\xA1\xC1"});  // 〜
  EXPECT_TRUE(spellings(0x1F600).empty());                             // 😀
#ifndef _WIN32  // code page 20932 has no NEC row
  EXPECT_EQ(spellings(0x2252).size(), 2u) << "≒: row 2 and the NEC row 13";
#endif
  // Every form of a sample of characters reads back as the character alone.
  for (uint32_t c : {0x3042u, 0x6F22u, 0x5B57u, 0x2252u, 0xFF5Eu, 0x4E02u, 0x2460u, 0x7E8Au}) {
    for (const std::string& form : spellings(c)) {
      CharDecoder decoder(InputEncoding::EucJp);
      DecodedChar d;
      ASSERT_TRUE(decoder.next(form.data(), form.size(), true, &d));
      EXPECT_EQ(d.length, form.size()) << std::hex << c;
      EXPECT_EQ(d.count, 1) << std::hex << c;
      EXPECT_EQ(d.value[0], c) << std::hex << c;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
