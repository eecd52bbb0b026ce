// Telling a file's encoding from its first block.
#include <gtest/gtest.h>

#include <string>

#include "decode/input_encoding.h"
#include "support/encoded_text.h"

namespace vorlex::test {
namespace {

// Checks how the encoding of a block of bytes is guessed, how a chosen encoding changes that
// guess, and how detection resumes once a run of ASCII has passed. A table of byte strings goes
// through detectEncoding with Auto, and the result's encoding, mark length and flags are compared
// row by row. Names are parsed into encodings and back. The last test uses the two calls in order:
// asciiPrefixLength finds where ASCII ends, and detectAfterAscii judges the bytes from there on.
const InputEncoding kCp932 = InputEncoding::Cp932, kUtf8 = InputEncoding::Utf8,
                    kLe = InputEncoding::Utf16Le, kBe = InputEncoding::Utf16Be,
                    kEuc = InputEncoding::EucJp, kJis = InputEncoding::Iso2022Jp;

// The length is passed because a string built from a bare literal stops at its first zero byte:
// bytes("GIF\0", 4) keeps 4 bytes where the plain conversion would keep 3.
std::string bytes(const char* text, std::size_t n) { return std::string(text, n); }

// CP932 is also the answer when nothing better is proven, so the encoding alone does not tell
// plain ASCII, binary data and undecodable bytes apart. The flags do.
TEST(Detection, EncodingOfTheFirstBlock) {
  // Rows are filled by position, so a new field belongs at the end with a default. A row that
  // stops early expects no mark and no flags.
  struct Case {
    const char* name;
    std::string block;
    InputEncoding encoding;
    // Bytes the mark takes at the start of the block: 3 for EF BB BF, 2 for FF FE or FE FF.
    std::size_t mark = 0;
    bool binary = false;
    bool ascii = false;
    // Set when the bytes fit no encoding. C0 AF fails as UTF-8 yet leaves this false, since CP932
    // reads it as two half-width katakana.
    bool undecodable = false;
  };
  // Reused by the CP932, UTF-8, UTF-16 and EUC-JP rows, so the same characters are told apart by
  // their bytes alone.
  const std::string japanese = "日本語のテキスト、検索する。\n";
  const Case cases[] = {
      {"ASCII is not told yet", "plain text\n", kCp932, 0, false, true},
      {"an escape that designates nothing is ASCII", "\x1B[1mbold\x1B[0m\n", kCp932, 0, false,
       true},
      {"CP932", sjis("検索\n"), kCp932},
      {"CP932 text", sjis(japanese), kCp932},
      {"half-width katakana", "\xB1\xB2\n", kCp932},
      {"UTF-8", "検索\n", kUtf8},
      {"UTF-8 text", japanese, kUtf8},
      {"UTF-8 cut at the end of the block", "検ab\xE6\xA4", kUtf8},
      {"only a cut sequence is no proof", "ab\xE6\xA4", kCp932},
      {"UTF-8 mark", "\xEF\xBB\xBFx", kUtf8, 3},
      {"UTF-8 mark on CP932 bytes", "\xEF\xBB\xBF" + sjis("検索"), kUtf8, 3},
      {"UTF-16LE mark", bytes("\xFF\xFEx\0", 4), kLe, 2},
      {"UTF-16BE mark", bytes("\xFE\xFF\0x", 4), kBe, 2},
      {"UTF-16LE without a mark", encodeAs(japanese + "abc\n", "UTF-16LE"), kLe},
      {"UTF-16BE without a mark", encodeAs(japanese + "abc\n", "UTF-16BE"), kBe},
      {"short UTF-16LE", bytes("a\0b\0\n\0", 6), kLe},
      {"UTF-16 with its one U+4E00", encodeAs("一 abc def\n", "UTF-16LE"), kLe},
      {"a zero byte", bytes("GIF\0", 4), kCp932, 0, true},
      {"UTF-8 with a zero byte", bytes("検\0", 4), kCp932, 0, true},
      {"zero bytes on both sides", bytes("ab\0\0cd\0\0", 8), kCp932, 0, true},
      {"controls are no UTF-16", bytes("\x01\0\x02\0\x03\0", 6), kCp932, 0, true},
      {"an overlong form is no UTF-8", "\xC0\xAF", kCp932},
      {"a surrogate is no UTF-8", "\xED\xA0\x80", kCp932, 0, false, false, true},
      {"ISO-2022-JP", "\x1B$B%F%9%H\x1B(B\n", kJis},
      {"ISO-2022-JP of 1978", "\x1B$@%F%9%H\x1B(B\n", kJis},
      {"ISO-2022-JP half-width katakana", "\x1B(I4=\x1B(B\n", kJis},
      {"ISO-2022-JP-2004", "\x1B$(Q!!\x1B(B\n", kJis},
      {"ISO-2022-JP, plane 2", "\x1B$(P!!\x1B(B\n", kJis},
      {"escapes with 8-bit bytes are not ISO-2022-JP", "\x1B$B" + sjis("検索"), kCp932},
      {"EUC-JP", encodeAs(japanese, "EUC-JP"), kEuc},
      {"EUC-JP katakana", "\xA5\xC6\xA5\xB9\xA5\xC8\n", kEuc},
      {"EUC-JP kanji of half-width katakana bytes", "\xBF\xCD\xC0\xB8\n", kEuc},  // 人生
      // Half-width katakana of EUC-JP alone read better as first-level kanji of CP932 (nkf
      // says so too).
      {"EUC-JP half-width katakana alone", "\x8E\xC3\x8E\xBD\n", kCp932},
      {"EUC-JP half-width katakana among kana", "\xA4\xA2\x8E\xC3\x8E\xBD\n", kEuc},
      {"EUC-JP plane 2", "\x8F\xB0\xA1\xA4\xA2\n", kEuc},
      // Two bytes that are CP932 ﾃｽ, UTF-8 ý and an EUC-JP kanji: CP932.
      {"CP932 half-width katakana, valid UTF-8 too", "\xC3\xBD\n", kCp932},
      {"CP932 half-width katakana at the end", "\xC3\xBD", kCp932},
      {"Latin-1 letters in a word are UTF-8", "caf\xC3\xA9\n", kUtf8},
      {"Latin-1 signs are UTF-8", "\xC2\xA9 2020\n", kUtf8},
      {"many two-byte characters are UTF-8", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\n", kUtf8},
      {"Cyrillic is UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8\n", kUtf8},
      // Second-level kanji of CP932 whose bytes EUC-JP reads too: a tie keeps CP932.
      {"CP932 that EUC-JP reads as well", "\xE0\xA1\n", kCp932},
      {"bytes of no encoding", "\x80\xFF\xFE\x80\n", kCp932, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Detected d = detectEncoding(c.block.data(), c.block.size(), InputEncoding::Auto);
    EXPECT_EQ(encodingName(d.encoding), std::string(encodingName(c.encoding)));
    EXPECT_EQ(d.markLength, c.mark);
    EXPECT_EQ(d.binary, c.binary);
    EXPECT_EQ(d.ascii, c.ascii);
    EXPECT_EQ(d.undecodable, c.undecodable);
  }
}

TEST(Detection, ChosenEncodings) {
  const Detected chosen = detectEncoding("x", 1, InputEncoding::Utf16Be);
  EXPECT_EQ(chosen.encoding, InputEncoding::Utf16Be);
  // A mark says the order whatever was chosen.
  EXPECT_EQ(detectEncoding("\xFF\xFEx", 4, InputEncoding::Utf16Be).encoding, kLe);
  // A4 A2 is あ in EUC-JP, but an explicit choice of CP932 is kept without guessing.
  EXPECT_EQ(detectEncoding("\xA4\xA2", 2, kCp932).encoding, kCp932);
  // Choosing an encoding does not switch off the binary check: one zero byte still sets the flag.
  EXPECT_TRUE(detectEncoding("a\0", 2, kEuc).binary);
  // Case, hyphens and underscores vary among these spellings. A bare "utf-16" gives little-endian.
  const struct {
    const char* name;
    InputEncoding encoding;
  } names[] = {
      {"auto", InputEncoding::Auto},
      {"UTF_16be", kBe},
      {"utf-16", kLe},
      {"Shift_JIS", kCp932},
      {"sjis", kCp932},
      {"Windows-31J", kCp932},
      {"utf8", kUtf8},
      {"EUC-JP", kEuc},
      {"eucJP-ms", kEuc},
      {"euc-jis-2004", kEuc},
      {"ISO-2022-JP", kJis},
      {"iso-2022-jp-2004", kJis},
      {"jis", kJis},
  };
  for (const auto& n : names) {
    InputEncoding e;
    EXPECT_TRUE(parseInputEncoding(n.name, &e)) << n.name;
    EXPECT_EQ(e, n.encoding) << n.name;
  }
  InputEncoding e;
  // An unknown name is reported by the return value, not replaced with a default encoding.
  EXPECT_FALSE(parseInputEncoding("latin1", &e));
  // Each shown name reads back.
  for (InputEncoding shown : {kCp932, kUtf8, kLe, kBe, kEuc, kJis}) {
    EXPECT_TRUE(parseInputEncoding(encodingName(shown), &e));
    EXPECT_EQ(e, shown);
  }
}

TEST(Detection, AfterAscii) {
  const std::string ascii(100, 'a');
  EXPECT_EQ(asciiPrefixLength(ascii.data(), ascii.size()), ascii.size());
  // ESC [ selects no character set, so the whole string counts as ASCII, escape included.
  const std::string ansi = "a\x1B[0mb";
  EXPECT_EQ(asciiPrefixLength(ansi.data(), ansi.size()), ansi.size());
  const std::string jis = "ab\x1B$B%F\x1B(B";
  // The prefix stops before ESC $ B, at offset 2. The escape must stay in the rest, because
  // without it %F would look like plain ASCII.
  EXPECT_EQ(asciiPrefixLength(jis.data(), jis.size()), 2u);
  EXPECT_EQ(detectAfterAscii(jis.data() + 2, jis.size() - 2).encoding, kJis);
  const std::string utf8 = "ab検索\n";
  EXPECT_EQ(asciiPrefixLength(utf8.data(), utf8.size()), 2u);
  EXPECT_EQ(detectAfterAscii(utf8.data() + 2, utf8.size() - 2).encoding, kUtf8);
  // After ASCII zero bytes are text, not UTF-16 nor binary.
  const std::string zeros = std::string("\xA5\xC6\xA5\xB9\0", 5);
  // The same zero byte in a first block would make it binary, as in the "GIF" row. Here the four
  // bytes before it, two EUC-JP katakana, still decide the encoding.
  const Detected d = detectAfterAscii(zeros.data(), zeros.size());
  EXPECT_EQ(d.encoding, kEuc);
  EXPECT_FALSE(d.binary);
}

}  // namespace
}  // namespace vorlex::test
