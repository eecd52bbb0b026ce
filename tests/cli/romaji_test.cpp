// The command's --romaji: a term in romaji finds its kana in every script and width, the
// words of a reading dictionary (a small one written here, and none), a partial last
// syllable, and a term that stands for too much is refused; the dictionary's index is
// kept in the cache folder and read back from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

class Romaji : public ::testing::Test {
 protected:
  CommandResult run(std::vector<std::string> args) {
    RunSetting setting;
    setting.environment = {{"XDG_CACHE_HOME", temp_.path("cache")}};
    return runCommand(args, setting);
  }

  TempFolder temp_;
};

const char kText[] =
    "検索する\nケンサク\nけんさく\nｹﾝｻｸ\nＫＥＮＳＡＫＵ\nタと\n東京\n日本語\nけんさ\nきんさく\n";

TEST_F(Romaji, ReadingsAndWordsInEveryFormOnBothEncodings) {
  const std::string dictionary = temp_.write(
      "small.skk", encodeAs(";; okuri-nasi entries.\nけんさく /検索/研削/\nとうきょう /東京/\n"
                            "にほんご /日本語/\n",
                            "EUC-JP"));
  const std::string empty = temp_.write("empty.skk", ";; nothing\n");
  const std::string files[] = {temp_.write("cp932.txt", sjis(kText)),
                               temp_.write("utf8.txt", kText)};
  struct Case {
    std::vector<std::string> terms;
    std::string withDictionary, without;
  };
  const Case cases[] = {
      {{"kensaku"},
       "1:検索する\n2:ケンサク\n3:けんさく\n4:ｹﾝｻｸ\n5:ＫＥＮＳＡＫＵ\n",
       "2:ケンサク\n3:けんさく\n4:ｹﾝｻｸ\n5:ＫＥＮＳＡＫＵ\n"},
      {{"tato"}, "6:タと\n", "6:タと\n"},
      {{"toukyou", "nihongo"}, "7:東京\n8:日本語\n", ""},
      {{"kensak"},
       "1:検索する\n2:ケンサク\n3:けんさく\n4:ｹﾝｻｸ\n5:ＫＥＮＳＡＫＵ\n",
       "2:ケンサク\n3:けんさく\n4:ｹﾝｻｸ\n5:ＫＥＮＳＡＫＵ\n"},
      {{"検索"}, "1:検索する\n", "1:検索する\n"},  // a term that is no romaji stays itself
  };
  for (const std::string& file : files) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.terms[0] + " in " + file);
      for (const std::string& dict : {dictionary, empty}) {
        std::vector<std::string> args = {"--romaji-dictionary", dict, "-n"};
        for (const std::string& t : c.terms) args.insert(args.end(), {"-e", t});
        args.push_back(file);
        const CommandResult r = run(args);
        EXPECT_EQ(r.out, dict == dictionary ? c.withDictionary : c.without);
        EXPECT_EQ(r.err, "");
      }
    }
  }
  // The index went to the cache folder, and a second search reads it from there.
  std::size_t cached = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp_.path("cache/vorlex"))) {
    cached += entry.path().extension() == ".idx" ? 1 : 0;
  }
  EXPECT_EQ(cached, 2u);
}

TEST_F(Romaji, RefusalsSayWhy) {
  const std::string file = temp_.write("t.txt", "x\n");
  const CommandResult missing = run({"--romaji-dictionary", temp_.path("none.skk"), "ka", file});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.skk"), std::string::npos) << missing.err;
  const CommandResult pattern = run({"--romaji", "-K", "ka", file});
  EXPECT_EQ(pattern.status, 2);
  EXPECT_NE(pattern.err.find("--romaji"), std::string::npos) << pattern.err;
  std::string huge;  // each "nna" reads んな or んあ: 2^12 readings
  for (int i = 0; i < 12; ++i) huge += "nna";
  const CommandResult refused = run({"--romaji", huge, file});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("more than 2000 terms"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace vorlex::test
