// Reading UTF-8, UTF-16, EUC-JP and ISO-2022-JP as CP932: the carried runs of what CP932
// lacks, the characters of each encoding, the same text whatever blocks the input comes
// in and the reader asks for, and a text told only past its ASCII beginning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "decode/cp932_source.h"
#include "decode/jis_map.h"
#include "decode/unicode_map.h"
#include "support/encoded_text.h"
#include "support/trickle_source.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

TEST(Conversion, EveryCarriedValueComesBack) {
  for (uint32_t v = 0; v < kRawByteBase + 256; v += (v < 0x3000 ? 1 : 97)) {
    char bytes[6];
    const std::size_t n = putCp932(bytes, v);
    if (n == 6) {
      EXPECT_EQ(carriedValue(bytes, n), v);
    } else {
      EXPECT_EQ(carriedValue(bytes, n), kNoCharacter);
    }
  }
}

std::string drain(ByteSource& s, std::size_t capacity) {
  std::string out;
  std::vector<char> buffer(capacity);
  for (std::ptrdiff_t n; (n = s.read(buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

std::string decodeAll(const std::string& bytes, InputEncoding encoding) {
  Cp932Source source(std::make_unique<MemorySource>(bytes.data(), bytes.size()), encoding);
  return drain(source, 1 << 16);
}

std::string carried(uint32_t value) {
  std::string out;
  appendCp932(out, value);
  return out;
}

// EUC-JP: kanji, kana, half-width katakana, JIS X 0212, a stray byte, a cut-off character.
const std::string kEuc = "\xC6\xFC\xCB\xDC \xA4\xA2\x8E\xC3\x8E\xBD\n\x8F\xB0\xA1\xFF x\n\xC6";
// ISO-2022-JP: JIS X 0208, half-width katakana by ESC ( I and by SO/SI, JIS X 0201 Roman,
// JIS X 0212, a state that lasts past the line end.
const std::string kJis =
    "\x1B$BF|K\\\x1B(B \x1B(I4=\x1B(B \x0E"
    "4\x0F"
    "a\n\x1B(J\\~\x1B(B\\\n\x1B$(D0!\n0!\x1B(B\n";

TEST(Conversion, CharactersOfEachEncoding) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  // 丂 of JIS X 0212, which CP932 lacks (Wine's code page 20932 lacks it too: there its
  // bytes stay as they are, each of them).
  const auto jis0212 = [](const std::string& bytes) {
    if (jisCharOf(2, 16, 1).count > 0) return carried(0x4E02);
    std::string raw;
    for (char b : bytes) raw += carried(kRawByteBase + static_cast<unsigned char>(b));
    return raw;
  };
  EXPECT_EQ(decodeAll(kEuc, InputEncoding::EucJp),
            sjis("日本 あ") + "\xC3\xBD\n" + jis0212("\x8F\xB0\xA1") +
                carried(kRawByteBase + 0xFF) + " x\n" + carried(kRawByteBase + 0xC6));
  EXPECT_EQ(decodeAll(kJis, InputEncoding::Iso2022Jp),
            sjis("日本 ") + "\xB4\xBD " + "\xB4" + "a\n" + carried(0xA5) + carried(0x203E) +
                "\\\n" + jis0212("0!") + "\n" + jis0212("0!") + "\n");
  // A code of the right form that no set has gives each of its bytes: the text after it
  // keeps its characters.
  EXPECT_EQ(decodeAll("\xA4\xFE\xA4\xA2", InputEncoding::EucJp),
            carried(kRawByteBase + 0xA4) + carried(kRawByteBase + 0xFE) + sjis("あ"));
  // WAVE DASH of EUC-JP is CP932's FULLWIDTH TILDE, noted as what was read.
  Cp932Source wave(std::make_unique<MemorySource>("\xA1\xC1", 2), InputEncoding::EucJp);
  EXPECT_EQ(drain(wave, 64), "\x81\x60");
  EXPECT_EQ(wave.forms().original(1, 0), 0x301Cu);
#ifndef _WIN32
  // JIS X 0213 (Windows has no table of it): a kanji of its plane 1, one of plane 2, and a
  // kana with a combining mark, in EUC-JIS-2004 and ISO-2022-JP-2004.
  EXPECT_EQ(decodeAll("\xAE\xA1|\x8F\xA1\xA1|\xA4\xF7", InputEncoding::EucJp),
            carried(0x4FF1) + "|" + carried(0x20089) + "|" + sjis("か") + carried(0x309A));
  EXPECT_EQ(decodeAll("\x1B$(Q.!\x1B$(P!!\x1B(B", InputEncoding::Iso2022Jp),
            carried(0x4FF1) + carried(0x20089));
#endif
}

TEST(Conversion, TellsTheEncodingPastAsciiBeginning) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::string head(70000, 'a');
  const struct {
    std::string rest;
    InputEncoding told;
    std::string expected;
  } cases[] = {
      {"\n検索\n", InputEncoding::Utf8, "\n" + sjis("検索") + "\n"},
      {"\n\xC6\xFC\xCB\xDC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\n", InputEncoding::EucJp,
       "\n" + sjis("日本のテキスト") + "\n"},
      {"\n\x1B$BF|K\\\x1B(B\n", InputEncoding::Iso2022Jp, "\n" + sjis("日本") + "\n"},
      {"\n" + sjis("検索") + "\x85\x40\n", InputEncoding::Cp932,
       "\n" + sjis("検索") + carried(kRawByteBase + 0x85) + "\x40\n"},
      {"\n\x1B[0m end\n", InputEncoding::Auto, "\n\x1B[0m end\n"},
  };
  for (const auto& c : cases) {
    const std::string input = head + c.rest;
    for (std::size_t step : {1u, 4096u, 1u << 16}) {
      Cp932Source source(std::make_unique<TrickleSource>(input, step), InputEncoding::Auto);
      EXPECT_EQ(drain(source, 8192), head + c.expected) << step;
      EXPECT_EQ(source.encoding(), c.told) << step;
    }
  }
}

TEST(Conversion, DoesNotDependOnTheBlocks) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::string text = "検索 abc 😀 ¥ \xFF end\n" + std::string(3000, 'x') + "かな\n";
  const struct {
    InputEncoding encoding;
    std::string bytes;
  } inputs[] = {
      {InputEncoding::Utf8, text},
      {InputEncoding::Utf16Le, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16LE")},
      {InputEncoding::Utf16Be, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16BE")},
      {InputEncoding::EucJp, kEuc},
      {InputEncoding::Iso2022Jp, kJis},
      {InputEncoding::Auto, std::string(5000, 'a') + "\n検索 😀\n"},
  };
  for (const auto& input : inputs) {
    Cp932Source whole(std::make_unique<MemorySource>(input.bytes.data(), input.bytes.size()),
                      input.encoding);
    const std::string expected = drain(whole, 1 << 16);
    for (std::size_t step : {1u, 2u, 3u, 5u, 4096u}) {
      for (std::size_t capacity : {1u, 7u, 8192u}) {
        Cp932Source trickled(std::make_unique<TrickleSource>(input.bytes, step), input.encoding);
        EXPECT_EQ(drain(trickled, capacity), expected) << step << " " << capacity;
      }
    }
  }
}

}  // namespace
}  // namespace vorlex::test
