// Detection against nkf's guess (nkf --guess) on texts long enough for nkf to answer
// surely. On short blocks the two part on purpose: nkf takes C3 BD for EUC-JP, which
// here stays CP932 (ﾃｽ), and knows no UTF-16 without a mark.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "decode/input_encoding.h"
#include "support/encoded_text.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// nkf's guess for a file, as this detection names encodings ("ASCII" for nkf's ASCII).
std::string nkfGuess(const std::string& path) {
  std::FILE* p = popen(("nkf --guess '" + path + "' 2>/dev/null").c_str(), "r");
  if (!p) return "no nkf";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
  pclose(p);
  if (out.empty()) return "no nkf";
  const std::string first = out.substr(0, out.find_first_of(" \n"));
  if (first == "Shift_JIS" || first == "CP932") return "CP932";
  if (first == "UTF-16") return out.find("BE") != std::string::npos ? "UTF-16BE" : "UTF-16LE";
  return first;  // UTF-8, EUC-JP, ISO-2022-JP, ASCII
}

std::string detected(const std::string& bytes) {
  const Detected d = detectEncoding(bytes.data(), bytes.size(), InputEncoding::Auto);
  if (d.ascii) return "ASCII";
  return encodingName(d.encoding);
}

TEST(NkfAgreement, EachEncoding) {
  const std::string text =
      "検索エンジンは、日本語の文書を行ごとに調べます。\n"
      "ファイルの文字コードを判定して、その行を表示する。\n"
      "半角カナ ｶﾀｶﾅ と記号「」・ー、数字 12345 も含む。\n";
  const std::string noKana = "東京都の天気は晴れです。明日も晴れるでしょう。\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CP932", sjis(text)},
      {"CP932 without half-width katakana", sjis(noKana)},
      {"EUC-JP", encodeAs(text, "EUC-JP")},
      {"EUC-JP without half-width katakana", encodeAs(noKana, "EUC-JP")},
      {"EUC-JP-MS", encodeAs(noKana, "EUC-JP-MS")},
      {"UTF-8", text},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
      {"ISO-2022-JP", encodeAs(noKana, "ISO-2022-JP")},
      {"UTF-16LE with its mark", "\xFF\xFE" + encodeAs(text, "UTF-16LE")},
      {"UTF-16BE with its mark", "\xFE\xFF" + encodeAs(text, "UTF-16BE")},
      {"ASCII", "plain text only\n"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string guess = nkfGuess(folder.write("text", c.bytes));
    ASSERT_NE(guess, "no nkf") << "nkf is needed (scripts/setup.sh installs it)";
    EXPECT_EQ(detected(c.bytes), guess);
  }
}

}  // namespace
}  // namespace vorlex::test
#endif
