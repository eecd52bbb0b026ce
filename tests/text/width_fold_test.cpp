// The composing width fold of a text: the folded bytes, the composed pairs of code page
// 932, the spelling of the bytes that stand alone, and offsets taken back to the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/kana_marks.h"
#include "chars/mbchar.h"
#include "text/width_fold.h"

namespace vorlex::test {
namespace {

std::string folded(const std::string& text) {
  std::vector<char> out;
  const std::size_t n = foldText(text.c_str(), out);
  EXPECT_EQ(out[n], 0);
  return std::string(out.data(), n);
}

TEST(WidthFold, TextsFoldToTheirFullWidthForms) {
  const struct {
    const char* what;
    std::string text;
    std::string want;
  } rows[] = {
      {"voiced kana", "\xC3\xDE\xB0\xC0", "\x83\x66\x81\x5B\x83\x5E"},
      {"semi-voiced kana", "\xCA\xDF\xBD", "\x83\x70\x83\x58"},
      {"ｳﾞ", "\xB3\xDE\xA7\xB2\xB5\xD8\xDD", "\x83\x94\x83\x40\x83\x43\x83\x49\x83\x8A\x83\x93"},
      {"no ヷ in code page 932", "\xDC\xDE", "\x83\x8F\x81\x4A"},
      {"no ヺ in code page 932", "\xA6\xDE", "\x83\x92\x81\x4A"},
      {"no semi-voiced カ", "\xB6\xDF", "\x83\x4A\x81\x4B"},
      {"lone marks", "\xDE\xDF\xDE", "\x81\x4A\x81\x4B\x81\x4A"},
      {"a mark after a mark", "\xCA\xDF\xDF", "\x83\x70\x81\x4B"},
      {"a mark after a full-width kana", "\x83\x4A\xDE", "\x83\x4A\x81\x4A"},
      {"half-width punctuation", "\xA1\xA2\xA3\xA4\xA5\xB0",
       "\x81\x42\x81\x75\x81\x76\x81\x41\x81\x45\x81\x5B"},
      {"ASCII", "A z 0~\\", "\x82\x60\x81\x40\x82\x9A\x81\x40\x82\x4F\x81\x50\x81\x8F"},
      {"double-byte characters stay", "\x8A\xBF\x8E\x9A\x82\xA0\x83\x41\x81\x4A",
       "\x8A\xBF\x8E\x9A\x82\xA0\x83\x41\x81\x4A"},
      {"control bytes stay", "\t\r\x01\x1F\x7F", "\t\r\x01\x1F\x7F"},
      {"lone lead bytes and undefined bytes", "\x81 \x9F\t\xE0\x01\xFC",
       "\xA2"
       "\x81\x40"
       "\xC0\t\xC2\x01\xDE"},
      {"undefined bytes", "\x80\xA0\xFD\xFE\xFF", "\xA1\xC1\xFD\xFE\xFF"},
      {"a lone lead byte at the end",
       "a\xB6"
       "\x81",
       "\x82\x81\x83\x4A"
       "\xA2"},
      {"a lead byte with a trail byte is a pair", "\x81\x40\x9F\xFC", "\x81\x40\x9F\xFC"},
      {"the text ends at its first zero byte", std::string("\xC3\xDE\x00\xC3\xDE", 5), "\x83\x66"},
      {"empty", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(folded(row.text), row.want);
  }
}

TEST(WidthFold, ExactlyTheKanaOfCodePage932Compose) {
  const struct {
    unsigned kana;
    unsigned mark;
    uint16_t code;
  } pairs[] = {
      {0xB3, 0xDE, 0x8394},  // ｳﾞ ヴ
      {0xB6, 0xDE, 0x834B}, {0xB7, 0xDE, 0x834D}, {0xB8, 0xDE, 0x834F},
      {0xB9, 0xDE, 0x8351}, {0xBA, 0xDE, 0x8353},  // ｶﾞ-ｺﾞ ガ-ゴ
      {0xBB, 0xDE, 0x8355}, {0xBC, 0xDE, 0x8357}, {0xBD, 0xDE, 0x8359},
      {0xBE, 0xDE, 0x835B}, {0xBF, 0xDE, 0x835D},  // ｻﾞ-ｿﾞ ザ-ゾ
      {0xC0, 0xDE, 0x835F}, {0xC1, 0xDE, 0x8361}, {0xC2, 0xDE, 0x8364},
      {0xC3, 0xDE, 0x8366}, {0xC4, 0xDE, 0x8368},  // ﾀﾞ-ﾄﾞ ダ-ド
      {0xCA, 0xDE, 0x836F}, {0xCB, 0xDE, 0x8372}, {0xCC, 0xDE, 0x8375},
      {0xCD, 0xDE, 0x8378}, {0xCE, 0xDE, 0x837B},  // ﾊﾞ-ﾎﾞ バ-ボ
      {0xCA, 0xDF, 0x8370}, {0xCB, 0xDF, 0x8373}, {0xCC, 0xDF, 0x8376},
      {0xCD, 0xDF, 0x8379}, {0xCE, 0xDF, 0x837C},  // ﾊﾟ-ﾎﾟ パ-ポ
  };
  int composed = 0;
  for (unsigned kana = 0; kana < 256; ++kana) {
    for (unsigned mark = 0; mark < 256; ++mark) {
      uint16_t want = 0;
      for (const auto& p : pairs) {
        if (p.kana == kana && p.mark == mark) want = p.code;
      }
      ASSERT_EQ(composeHalfWidthKana(kana, mark), want) << "kana " << kana << " mark " << mark;
      if (want == 0) continue;
      ++composed;
      // In a text the pair is one character of two bytes.
      const unsigned char text[] = {static_cast<unsigned char>(kana),
                                    static_cast<unsigned char>(mark), 0};
      const FoldedChar c = foldedCharAt(text);
      EXPECT_EQ(c.code, want);
      EXPECT_EQ(c.width, 2);
    }
  }
  EXPECT_EQ(composed, 26);
}

// Every byte that stands alone is spelt by a byte of its own that begins no pair, and no
// two share a spelling.
TEST(WidthFold, BytesThatStandAloneNeverPairInTheFoldedText) {
  std::vector<int> spelt(65536, 0);
  for (unsigned b = 1; b < 256; ++b) {
    const uint16_t code = foldedCodeOf(static_cast<uint16_t>(b));
    ++spelt[code];
    if (code <= 0xFF) {
      EXPECT_FALSE(_ismbblead(code)) << "byte " << b;
    } else {
      EXPECT_TRUE(_ismbclegal(code)) << "byte " << b;
    }
  }
  for (unsigned c = 0; c < 65536; ++c) ASSERT_LE(spelt[c], 1) << "code " << c;
  // The bytes still spelt by one byte keep their order: ranges over them keep their members.
  uint16_t last = 0;
  for (unsigned b = 1; b < 256; ++b) {
    const uint16_t code = foldedCodeOf(static_cast<uint16_t>(b));
    if (code > 0xFF) continue;
    EXPECT_LT(last, code) << "byte " << b;
    last = code;
  }
}

TEST(WidthFold, OffsetsGoBackToTheText) {
  // a ﾃﾞ lone-lead space ｶ: 1, 2, 1, 1 and 1 bytes, folded 2, 2, 1, 2 and 2.
  const std::string text =
      "a\xC3\xDE"
      "\x81 "
      "\xB6";
  ASSERT_EQ(folded(text).size(), 9u);
  FoldedOffsets offsets(text.c_str());
  const std::size_t want[][2] = {{0, 0}, {2, 1}, {4, 3}, {5, 4}, {7, 5}, {9, 6}, {2, 1}, {9, 6}};
  for (const auto& w : want) EXPECT_EQ(offsets.originOf(w[0]), w[1]) << "folded " << w[0];
  // Inside a folded character: the end of the character.
  EXPECT_EQ(offsets.originOf(3), 3u);
  EXPECT_EQ(offsets.originOf(100), 6u);
}

}  // namespace
}  // namespace vorlex::test
