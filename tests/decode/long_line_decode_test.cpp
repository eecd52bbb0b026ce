// A line decoded in one call is the same as its parts decoded one by one: the CP932 form
// and the offsets into the raw line, for lines far longer than the blocks the room for
// the CP932 form is made in, with characters of every length (and bytes that are no
// character) lying across every block's end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "decode/file_text.h"
#include "support/encoded_text.h"

namespace vorlex {
namespace {

struct Decoded {
  std::string text;
  std::vector<uint32_t> offsets;
};

Decoded decodeWhole(FileText& decoder, const std::string& raw) {
  std::vector<char> out;
  std::vector<uint32_t> offsets;
  const std::size_t n = decoder.decodeLine(raw.data(), raw.size(), 0, out, offsets);
  EXPECT_EQ(out[n], '\0');
  return Decoded{std::string(out.data(), n),
                 std::vector<uint32_t>(offsets.begin(), offsets.begin() + n + 1)};
}

TEST(LongLineDecode, TheWholeLineAsItsPartsOneByOne) {
  std::mt19937 random(7);
  const std::vector<std::string> characters = {"a", "bc", "é", "あ", "漢", "ｱ", "😀", "ー"};
  for (const char* encoding : {"UTF-8", "UTF-16LE", "UTF-16BE", "EUC-JP"}) {
    SCOPED_TRACE(encoding);
    const InputEncoding which = std::string(encoding) == "UTF-8"      ? InputEncoding::Utf8
                                : std::string(encoding) == "EUC-JP"   ? InputEncoding::EucJp
                                : std::string(encoding) == "UTF-16LE" ? InputEncoding::Utf16Le
                                                                      : InputEncoding::Utf16Be;
    // Parts of a few characters each, encoded one by one.
    std::vector<std::string> parts;
    std::size_t size = 0;
    while (size < 300000) {
      std::string utf8;
      for (int k = random() % 5; k >= 0; --k) {
        const std::string& c = characters[random() % characters.size()];
        if (c == "😀" && std::string(encoding) == "EUC-JP") continue;
        utf8 += c;
      }
      parts.push_back(std::string(encoding) == "UTF-8" ? utf8 : test::encodeAs(utf8, encoding));
      if (std::string(encoding) == "UTF-8" && random() % 50 == 0) parts.back() += "\xFF";
      size += parts.back().size();
    }
    FileText decoder(which);
    Decoded expected;
    std::string raw;
    for (const std::string& part : parts) {
      const Decoded d = decodeWhole(decoder, part);
      for (std::size_t i = 0; i < d.text.size(); ++i)
        expected.offsets.push_back(static_cast<uint32_t>(raw.size() + d.offsets[i]));
      expected.text += d.text;
      raw += part;
    }
    expected.offsets.push_back(static_cast<uint32_t>(raw.size()));
    const Decoded whole = decodeWhole(decoder, raw);
    ASSERT_EQ(whole.text.size(), expected.text.size());
    EXPECT_TRUE(whole.text == expected.text);
    EXPECT_TRUE(whole.offsets == expected.offsets);
  }
}

}  // namespace
}  // namespace vorlex
