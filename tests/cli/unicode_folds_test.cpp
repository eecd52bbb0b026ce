// The folds of characters code page 932 lacks, through the command: kana composed with a
// combining sound mark under -W and -J, -i on letters outside code page 932, the dashes
// and middle dots it lacks, ゔ ゕ ゖ under --kana. Each case on a UTF-8 file and on a
// UTF-16 file, in both dialects, the term as it is written (composed or not); -o shows
// the file's own text. tests/cli/unicode_reference.py holds the same folds against NFC
// and GNU grep -i over whole blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/fold_table.h"

namespace vorlex::test {
namespace {

// A Japanese word beside each line, so that a short one is told as UTF-8.
std::string framed(const std::string& line) {
  return "本文<" + line.substr(0, line.size() - 1) + ">\n";
}

class UnicodeFolds : public FoldTableTest {
 protected:
  // Runs every case of table on a UTF-8 file and a UTF-16 file, in both dialects.
  void check(const FoldTable& table) {
    checkForms(table, {{"utf8", [](const std::string& line) { return framed(line); }},
                       {"utf16", [](const std::string& line) {
                          return "\xFF\xFE" + encodeAs(framed(line), "UTF-16LE");
                        }}});
  }
};

TEST_F(UnicodeFolds, Compositions) {
  check({{"-W"},
         {
             {"ガイド", "カ\u3099イド", "カ\u3099イド"},
             {"カ\u3099イド", "ガイド", "ガイド"},
             {"カ\u3099イド", "ｶﾞｲﾄﾞ", "ｶﾞｲﾄﾞ"},
             {"パス", "ハ\u309Aス", "ハ\u309Aス"},
             {"パス", "ﾊ\u309Aｽ", "ﾊ\u309Aｽ"},
             {"ｶ\u3099", "ガ", "ガ"},
             {"ゞ", "ゝ\u3099", "ゝ\u3099"},
             {"ゔ", "う\u3099", "う\u3099"},
             {"ｱﾞ", "ア\u3099", "ア\u3099"},  // no composed form: the mark reads ゛, as ﾞ
             {"カイド", "カ\u3099イド", nullptr},
             {"ガ", "カ\u309A", nullptr},
             {"カ", "ガ", nullptr},
         }});
  check({{"-i"},
         {
             {"ガ", "カ\u3099", nullptr},  // composing belongs to -W
         }});
  check({{"-J"},
         {
             {"がいど", "カ\u3099イド", "カ\u3099イド"},
             {"ぱすた", "ﾊ\u309Aｽﾀ", "ﾊ\u309Aｽﾀ"},
             {"ヴ", "う\u3099", "う\u3099"},
             {"いすず", "いすゝ\u3099",
              "いすゝ\u3099"},  // ゝ + U+3099 is ゞ, which repeats す voiced
         }});
  check({{"-W", "--kana"},
         {
             {"ヴ", "ゔ", "ゔ"},
             {"ゔ", "ｳﾞ", "ｳﾞ"},
             {"ヵ", "ゕ", "ゕ"},
             {"ヶ", "ゖ", "ゖ"},
         }});
  check({{"--fold-sound-marks"},
         {
             {"う", "ゔ", "ゔ"},
             {"ワ", "ヷ", "ヷ"},
         }});
  check({{"--fold-small-kana"},
         {
             {"か", "ゕ", "ゕ"},
             {"ク", "ㇰ", "ㇰ"},
         }});
}

TEST_F(UnicodeFolds, CaseOutsideCodePage932) {
  check({{"-i"},
         {
             {"café", "CAFÉ", "CAFÉ"},
             {"CAFÉ", "café", "café"},
             {"ÄRGER", "ärger", "ärger"},
             {"ǆ", "ǅ", "ǅ"},
             {"σοφός", "ΣΟΦΌΣ", "ΣΟΦΌΣ"},
             {"Σx", "ςx", "ςx"},
             {"ς", "Σ", "Σ"},
             {"ї", "Ї", "Ї"},
             {"ё", "Ё", "Ё"},
             {"i", "ı", "ı"},
             {"µ", "Μ", "Μ"},
             {"i", "İ", nullptr},
             {"ß", "ẞ", nullptr},
             {"é", "e", nullptr},
         }});
  check({{},
         {
             {"é", "É", nullptr},
         }});
  check({{"-J"},
         {
             {"ｃａｆé", "CAFÉ", "CAFÉ"},
         }});
}

TEST_F(UnicodeFolds, DashesAndMiddleDots) {
  check({{"--fold-dashes"},
         {
             {"サーバ", "サ–バ", "サ–バ"},
             {"サーバ", "サ‑バ", "サ‑バ"},
             {"サーバ", "サ‒バ", "サ‒バ"},
             {"1-2", "1–2", "1–2"},
             {"e-mail", "e‑mail", "e‑mail"},
             {"1ー2", "1–2", nullptr},
         }});
  check({{"--fold-middle-dots"},
         {
             {"x・y", "x·y", "x·y"},
             {"・", "•", "•"},
             {"‧", "･", "･"},
         }});
  check({{},
         {
             {"x・y", "x·y", nullptr},
             {"サーバ", "サ–バ", nullptr},
         }});
}

TEST_F(UnicodeFolds, ManyTerms) {
  // More terms than the listed set holds go through the joint pass, folded alike.
  std::string words;
  for (int i = 0; i < 70; ++i) words += "word" + std::to_string(i) + "\n";
  words += "café\nガイド\n";
  const std::string list = temp_.write("words.txt", words);
  const std::string file = temp_.write("many.txt", "CAFÉ\nカ\u3099イド\nnone\n");
  const CommandResult r = runCommand({"-J", "-o", "-f", list, file});
  EXPECT_EQ(r.out, "CAFÉ\nカ\u3099イド\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace vorlex::test
