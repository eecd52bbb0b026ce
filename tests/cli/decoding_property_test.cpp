// The round trip of EUC-JP and ISO-2022-JP: any text in them, with bytes that are no
// character among its characters, read as CP932 block by block and printed in UTF-8,
// comes out as its own characters in UTF-8, each stray byte as it was. The characters
// and their forms come from iconv (EUC-JP for JIS X 0208 and 0212, EUC-JISX0213 for what
// only JIS X 0213 has), the texts from a seeded generator.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/print/terminal_text.h"
#include "decode/cp932_source.h"
#include "decode/unicode_map.h"
#include "support/trickle_source.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

using cli::TerminalText;

// A character with its spellings: in EUC-JP, and in ISO-2022-JP as the set it is in
// (its designation) and its bytes there.
struct Char {
  std::string utf8, euc, designation, jis;
};

// What iconv's EUC-JP-like encoding `from` reads bytes as, in UTF-8; empty when it
// reads them as no (single) character.
std::string read(const char* from, const std::string& bytes) {
  iconv_t h = iconv_open("UTF-8", from);
  if (h == reinterpret_cast<iconv_t>(-1)) return std::string();
  char out[16];
  char* in = const_cast<char*>(bytes.data());
  char* o = out;
  std::size_t inLeft = bytes.size(), outLeft = sizeof out;
  const bool ok = iconv(h, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1) &&
                  inLeft == 0 &&
                  iconv(h, nullptr, nullptr, &o, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(h);
  return ok ? std::string(out, o) : std::string();
}

std::vector<Char> characters() {
  std::vector<Char> pool;
  for (char c : std::string("abc XYZ 019 ~\\"))
    pool.push_back({std::string(1, c), std::string(1, c), "(B", std::string(1, c)});
  for (int k = 0; k < 63; k += 5) {
    const std::string euc = {static_cast<char>(0x8E), static_cast<char>(0xA1 + k)};
    pool.push_back({read("EUC-JP", euc), euc, "(I", std::string(1, static_cast<char>(0x21 + k))});
  }
  // A sample of each plane's codes: every third row, every seventh cell.
  for (int plane = 1; plane <= 2; ++plane) {
    for (int row = 1; row <= 94; row += (plane == 1 ? 1 : 3)) {
      for (int cell = 1 + row % 7; cell <= 94; cell += 7) {
        std::string euc;
        if (plane == 2) euc += static_cast<char>(0x8F);
        euc += static_cast<char>(0xA0 + row);
        euc += static_cast<char>(0xA0 + cell);
        const std::string jis = {static_cast<char>(0x20 + row), static_cast<char>(0x20 + cell)};
        std::string utf8 = read("EUC-JP", euc);
        std::string designation = plane == 1 ? "$B" : "$(D";
        if (utf8.empty() && read("EUC-JP-MS", euc).empty()) {
          utf8 = read("EUC-JISX0213", euc);
          designation = plane == 1 ? "$(Q" : "$(P";
        }
        if (!utf8.empty()) pool.push_back({utf8, euc, designation, jis});
      }
    }
  }
  return pool;
}

// Reads bytes as CP932 in blocks of step and prints each line in UTF-8.
std::string roundTrip(const std::string& bytes, InputEncoding encoding, std::size_t step) {
  Cp932Source source(std::make_unique<TrickleSource>(bytes, step), encoding);
  std::string cp932;
  char buffer[333];
  for (std::ptrdiff_t n; (n = source.read(buffer, sizeof buffer)) > 0;) cp932.append(buffer, n);
  std::string out;
  uint64_t line = 1;
  for (std::size_t begin = 0; begin <= cp932.size(); ++line) {
    std::size_t end = cp932.find('\n', begin);
    if (end == std::string::npos) end = cp932.size();
    const TextOrigin origin{&source.forms(), line, 0};
    TerminalText::appendUtf8(out, cp932.data() + begin, end - begin, &origin);
    if (end < cp932.size()) out += '\n';
    begin = end + 1;
  }
  return out;
}

TEST(DecodingProperty, EucJpAndIso2022JpComeBackAsTheyWere) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::vector<Char> pool = characters();
  ASSERT_GT(pool.size(), 1000u);
  std::mt19937 random(19);
  for (int round = 0; round < 300; ++round) {
    std::string euc, jis, expectedEuc, expectedJis, set = "(B";
    const int length = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) {
      const unsigned pick = random() % 100;
      if (pick < 4) {  // a line feed
        euc += '\n';
        jis += '\n';
        expectedEuc += '\n';
        expectedJis += '\n';
      } else if (pick < 8) {  // a stray byte: no character in either encoding
        const char stray[] = {'\x80', '\xA0', '\xFF', '\xC8'};
        const char b = stray[random() % 4];
        // C8 begins a character of EUC-JP: alone before ASCII it is none.
        euc += b;
        expectedEuc += b;
        if (b == '\xC8') {
          euc += 'q';
          expectedEuc += 'q';
        }
        jis += b;
        expectedJis += b;
      } else {
        const Char& c = pool[random() % pool.size()];
        euc += c.euc;
        expectedEuc += c.utf8;
        if (c.designation != set) {
          jis += "\x1B" + c.designation;
          set = c.designation;
        }
        jis += c.jis;
        expectedJis += c.utf8;
      }
    }
    if (set != "(B") jis += "\x1B(B";
    for (std::size_t step : {1u, 3u, 4096u}) {
      EXPECT_EQ(roundTrip(euc, InputEncoding::EucJp, step), expectedEuc) << round << " " << step;
      EXPECT_EQ(roundTrip(jis, InputEncoding::Iso2022Jp, step), expectedJis)
          << round << " " << step;
    }
    if (HasFailure()) break;
  }
}

TEST(DecodingProperty, TheCommandPrintsTheFilesOwnLines) {
  const std::vector<Char> pool = characters();
  std::mt19937 random(7);
  TempFolder folder;
  for (int round = 0; round < 20; ++round) {
    std::string euc, utf8;
    for (int line = 0; line < 5; ++line) {
      euc += "L";
      utf8 += "L";
      for (int k = 0; k < 12; ++k) {
        const Char& c = pool[random() % pool.size()];
        euc += c.euc;
        utf8 += c.utf8;
      }
      euc += '\n';
      utf8 += '\n';
    }
    const std::string file = folder.write("euc.txt", euc);
    const CommandResult r = runCommand({"--input-encoding=euc-jp", "L", file});
    EXPECT_EQ(r.out, utf8) << round;
  }
}

}  // namespace
}  // namespace vorlex::test
