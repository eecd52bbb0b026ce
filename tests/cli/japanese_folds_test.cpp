// The Japanese folds of the command, each a table of what it must equate and what it must
// keep apart, tried on a CP932 file and on a UTF-8 file, in the literal and the pattern
// dialect; -o shows the file's own text (髙橋 for 高橋), and with --encoding cp932 its
// very bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/fold_table.h"

namespace vorlex::test {
namespace {

class JapaneseFolds : public FoldTableTest {
 protected:
  // Runs every case of table on a CP932 file and a UTF-8 file, in both dialects.
  void check(const FoldTable& table) {
    checkForms(table, {{"cp932", [](const std::string& line) { return sjis(line); }},
                       {"utf8", [](const std::string& line) { return line; }}});
  }
};

TEST_F(JapaneseFolds, SoundMarks) {
  check({{"--fold-sound-marks"},
         {
             {"ハス", "バス", "バス"},
             {"ハス", "パス", "パス"},
             {"パス", "ハス", "ハス"},
             {"かき", "がぎ", "がぎ"},
             {"ウ", "ヴ", "ヴ"},
             {"ほ", "ぽ", "ぽ"},
             {"ハス", "ハヌ", nullptr},
             {"ハス", "はす", nullptr},  // kana stay apart without --kana
             {"カ", "ヵ", nullptr},      // a small kana is not a sound mark
         }});
  check({{"--fold-sound-marks", "-W"},
         {
             {"ハス", "ﾊﾞｽ", "ﾊﾞｽ"},
             {"ﾊｽ", "パス", "パス"},
             {"ハス", "ﾊﾟｽ です", "ﾊﾟｽ"},
         }});
}

TEST_F(JapaneseFolds, SmallKana) {
  check({{"--fold-small-kana"},
         {
             {"ア", "ァ", "ァ"},
             {"つ", "っ", "っ"},
             {"ケ", "ヶ", "ヶ"},
             {"カ", "ヵ", "ヵ"},
             {"きやく", "きゃく", "きゃく"},
             {"ﾂ", "ｯ", "ｯ"},
             {"ア", "イ", nullptr},
             {"つ", "ず", nullptr},
         }});
}

TEST_F(JapaneseFolds, Dashes) {
  check({{"--fold-dashes"},
         {
             {"サーバ", "サ─バ", "サ─バ"},
             {"サーバ", "サ－バ", "サ－バ"},
             {"サーバ", "サ―バ", "サ―バ"},
             {"サーバ", "サ━バ", "サ━バ"},
             {"サーバ", "サ‐バ", "サ‐バ"},
             {"サーバ", "サｰバ", "サｰバ"},
             {"サーバ", "サ-バ", "サ-バ"},
             {"サ─バ", "サーバ", "サーバ"},
             {"e-mail", "e-mail", "e-mail"},
             {"e-mail", "e‐mail", "e‐mail"},
             {"1-2", "1－2", "1－2"},
             {"eーmail", "e-mail", nullptr},  // between Latin letters a dash is a hyphen
             {"e-mail", "eーmail", nullptr},
             {"サーバ", "サ=バ", nullptr},
         }});
}

TEST_F(JapaneseFolds, MiddleDots) {
  check({{"--fold-middle-dots"},
         {
             {"A・B", "A･B", "A･B"},
             {"･", "・", "・"},
             {"・", "。", nullptr},
         }});
}

TEST_F(JapaneseFolds, VSounds) {
  check({{"--fold-v-sounds"},
         {
             {"バイオリン", "ヴァイオリン", "ヴァイオリン"},
             {"ヴァイオリン", "バイオリン", "バイオリン"},
             {"ビ", "ヴィ", "ヴィ"},
             {"ブ", "ヴ", "ヴ"},
             {"ベ", "ヴェ", "ヴェ"},
             {"ボ", "ヴォ", "ヴォ"},
             {"ジ", "ヂ", "ヂ"},
             {"ズ", "ヅ", "ヅ"},
             {"オ", "ヲ", "ヲ"},
             {"バ", "ハ", nullptr},
             {"ボ", "ポ", nullptr},
         }});
  check({{"--fold-v-sounds", "-W"},
         {
             {"バイオリン", "ｳﾞｧｲｵﾘﾝ", "ｳﾞｧｲｵﾘﾝ"},
         }});
}

TEST_F(JapaneseFolds, Variants) {
  check({{"--fold-variants"},
         {
             {"高橋", "髙橋", "髙橋"},
             {"髙橋", "高橋", "高橋"},
             {"山崎", "山﨑", "山﨑"},
             {"国語", "國語", "國語"},
             {"広", "廣", "廣"},
             {"辺", "邊", "邊"},
             {"芸", "藝", "藝"},
             {"広", "广", nullptr},  // a Chinese simplified form is no variant
             {"廣", "广", nullptr},
             {"高", "橋", nullptr},
         }});
}

TEST_F(JapaneseFolds, IterationMarks) {
  check({{"--fold-iteration-marks"},
         {
             {"佐佐木", "佐々木", "佐々木"},
             {"佐々木", "佐佐木", "佐佐木"},
             {"時時", "時々", "時々"},
             {"いすず", "いすゞ", "いすゞ"},
             {"ふぶき", "ふゞき", "ふゞき"},
             {"ここ", "こゝ", "こゝ"},
             {"バナナ", "バナヽ", "バナヽ"},
             {"木木", "佐々木", nullptr},
             {"々", "、々", "々"},  // after no kanji the mark stays itself
             {"いすす", "いすゞ", nullptr},
         }});
}

TEST_F(JapaneseFolds, FoldsCombine) {
  check({{"--fold-variants", "--fold-iteration-marks", "--fold-dashes", "--kana"},
         {
             {"高高", "髙々", "髙々"},
             {"さーばー", "サ─バ─", "サ─バ─"},
         }});
  check({{"--fold-sound-marks", "--fold-small-kana", "--fold-v-sounds"},
         {
             {"ハ", "ヴァ", "ヴァ"},     // ヴァ is バ, which is ハ
             {"フア", "ヴァ", nullptr},  // ヴァ is one character
             {"は", "ヴァ", nullptr},    // kana stay apart without --kana
             {"ツ", "ッ", "ッ"},
             {"ス", "ヅ", "ヅ"},  // ヅ is ズ first, then ス
         }});
}

TEST_F(JapaneseFolds, JapaneseIsTheEverydaySet) {
  for (const char* option : {"-J", "--japanese"}) {
    check({{option},
           {
               {"さーば", "サ─バ", "サ─バ"},
               {"サーバ", "ｻｰﾊﾞ", "ｻｰﾊﾞ"},
               {"データ", "ﾃﾞｰﾀ", "ﾃﾞｰﾀ"},
               {"abc", "ＡＢＣ", "ＡＢＣ"},
               {"No.123", "Ｎｏ．１２３", "Ｎｏ．１２３"},
               {"高橋", "髙橋", "髙橋"},
               {"佐佐木", "佐々木", "佐々木"},
               {"A・B", "A･B", "A･B"},
               {"ハス", "バス", nullptr},  // sound marks, small kana and v-sounds stay apart
               {"ア", "ァ", nullptr},
               {"バイオリン", "ヴァイオリン", nullptr},
               {"広", "广", nullptr},
           }});
  }
}

TEST_F(JapaneseFolds, MatchesAreTheFilesOwnBytes) {
  const std::string file = temp_.write("names.txt", sjis("名簿: 髙橋、山﨑、佐々木\n"));
  const CommandResult r =
      runCommand({"--encoding", "cp932", "--fold-variants", "--fold-iteration-marks", "-o", "-e",
                  sjis("高橋"), "-e", sjis("山崎"), "-e", sjis("佐佐木"), file});
  EXPECT_EQ(r.out, sjis("髙橋\n山﨑\n佐々木\n"));
  const CommandResult colored =
      runCommand({"--color=always", "--fold-variants", "高橋", temp_.write("u.txt", "x髙橋y\n")});
  EXPECT_NE(colored.out.find("髙橋\x1b["), std::string::npos) << colored.out;
}

TEST_F(JapaneseFolds, ManyTermsFoldAsFewDo) {
  // Past the listed set's 60 terms the terms go to the one-pass set, folded the same way.
  std::vector<std::string> args = {"--fold-iteration-marks", "--fold-dashes", "-W", "-o"};
  for (int i = 0; i < 70; ++i) args.insert(args.end(), {"-e", "語" + std::to_string(i)});
  args.insert(args.end(), {"-e", "佐佐木", "-e", "サーバ"});
  args.push_back(temp_.write("many.txt", sjis("佐々木 ｻ-ﾊﾞ\n")));
  const CommandResult r = runCommand(args);
  EXPECT_EQ(r.out, "佐々木\nｻ-ﾊﾞ\n");
}

TEST_F(JapaneseFolds, FlagsTakesTheFoldBits) {
  const std::string file = temp_.write("f.txt", sjis("髙橋\n"));
  EXPECT_EQ(runCommand({"--flags", "0x4000", "-c", "高橋", file}).out, "1\n");
  EXPECT_EQ(runCommand({"--flags", "0x10000", "-c", "高橋", file}).status, 2);
}

}  // namespace
}  // namespace vorlex::test
