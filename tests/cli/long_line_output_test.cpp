// A line far longer than the printer's output buffer goes out in parts: printed whole,
// coloured, or only matching, from CP932, EUC-JP and UTF-8 files (a character CP932 lacks
// carried through the line), every character must come out as the file holds it, with
// no part cut inside a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

// Where two texts first differ, for the message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         ", first difference at " + std::to_string(i);
}

// About size bytes of mixed text, each kind of character met at every distance from the
// parts' ends: kana, kanji, ASCII, half-width kana and a character only UTF-8 holds.
std::string mixedText(std::size_t size, bool onlyCp932) {
  const std::vector<std::string> pieces = {"あ", "漢字", "a", "bc", "ｱ", "表", "ー", "def"};
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) {
    text += pieces[i % pieces.size()];
    if (i % 7 == 3) text += onlyCp932 ? "ｶﾅ" : "\xF0\x9F\x98\x80";  // 😀
  }
  return text;
}

TEST(LongLineOutput, EveryCharacterComesOutWhole) {
  TempFolder temp;
  struct Case {
    std::string encoding;  // of the file
    bool carried;          // the line holds a character CP932 lacks
    std::string codePage;  // VORLEX_CODEPAGE: 0 knows no double-byte characters
  };
  for (const Case& c :
       {Case{"UTF-8", true, "932"}, Case{"UTF-8", true, "0"}, Case{"CP932", false, "932"},
        Case{"CP932", false, "0"}, Case{"EUC-JP", false, "932"}}) {
    SCOPED_TRACE(c.encoding + " " + c.codePage);
    RunSetting setting;
    setting.environment = {{"VORLEX_CODEPAGE", c.codePage}};
    const std::string line = mixedText(600000, !c.carried) + " 検索";
    const std::string text = "前の行\n" + line + "\n後の行\n";
    const std::string path =
        temp.write("long.txt", c.encoding == "UTF-8" ? text : encodeAs(text, c.encoding));
    CommandResult r = runCommand({"検索", path}, setting);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == line + "\n") << firstDifference(r.out, line + "\n");
    r = runCommand({"--color=always", "検索", path}, setting);
    const std::string coloured =
        line.substr(0, line.size() - 6) + "\x1b[01;31m\x1b[K検索\x1b[m\x1b[K\n";
    EXPECT_TRUE(r.out == coloured) << firstDifference(r.out, coloured);
    r = runCommand({"-C1", "-n", "検索", path}, setting);
    const std::string numbered = "1-前の行\n2:" + line + "\n3-後の行\n";
    EXPECT_TRUE(r.out == numbered) << firstDifference(r.out, numbered);
  }
}

}  // namespace
}  // namespace vorlex::test
