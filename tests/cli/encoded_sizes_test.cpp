// The command on the same text in CP932, UTF-8 and UTF-16 of both orders, at sizes that
// take each of its ways of reading a file (within the first block, read block by block,
// mapped whole): every search prints the same, the text's own lines with their line
// numbers, match spans and counts, whatever the encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

// Lines of kana of both widths, letters of both cases, CRLF ends and the one-way FULLWIDTH
// TILDE; a few lines hold a term, the rest are filler.
std::string makeText(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    if (i % 997 == 3) {
      text += "設定ファイル を読む Abc\n";
    } else if (i % 1499 == 7) {
      text += "ﾌｧｲﾙ名 と データ～\r\n";
    } else if (i % 2003 == 11) {
      text += std::string(5000, 'x') + "ふぁいる" + std::string(3000, 'y') + "\n";
    } else {
      text += "これは埋め草の行です。番号 " + std::to_string(i) + " abc\n";
    }
  }
  return text;
}

TEST(EncodedSizes, EveryEncodingPrintsTheSameAtEverySize) {
  TempFolder temp;
  const std::vector<std::vector<std::string>> searches = {
      {"-n", "ファイル"},
      {"-c", "ファイル"},
      {"-n", "-i", "-W", "--kana", "ファイル"},
      {"-o", "-n", "--color=always", "-W", "ファイル"},
      {"-n", "-i", "abc"},
      {"-c", "-v", "ファイル"},
      {"-n", "-K", "ファ[イィ]ル"},
      {"-n", "データ～"},
      {"-n", "-C", "1", "を読む"},
  };
  // 40 lines fit in the first block, 4000 are read block by block, 40000 (over 1 MB) are
  // mapped.
  for (std::size_t lines : {40u, 4000u, 40000u}) {
    const std::string text = makeText(lines);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"CP932", sjis(text)},
        {"UTF-8", text},
        {"UTF-16LE", "\xFF\xFE" + encodeAs(text, "UTF-16LE")},
        {"UTF-16BE", "\xFE\xFF" + encodeAs(text, "UTF-16BE")},
    };
    for (const auto& search : searches) {
      std::string want;
      for (const auto& [name, bytes] : files) {
        const std::string path = temp.write(name + std::to_string(lines) + ".txt", bytes);
        std::vector<std::string> args = search;
        args.push_back(path);
        const CommandResult r = runCommand(args);
        SCOPED_TRACE(name + ", " + std::to_string(lines) + " lines, " + search[search.size() - 1]);
        EXPECT_EQ(r.err, "");
        if (name == "CP932") {
          want = r.out;
          EXPECT_NE(want, "") << search[0];
        } else {
          EXPECT_EQ(r.out, want) << search[0];
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorlex::test
