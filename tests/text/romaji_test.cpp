// Romaji readings against the kana they must give (the spellings of input methods, n and
// っ, partial syllables), what gives none, and the reading index built from an SKK
// dictionary: its words, its look-ups, and index bytes that are no index.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/encoded_text.h"
#include "text/reading_index.h"
#include "text/romaji.h"

namespace vorlex {
namespace {

using test::sjis;

bool reads(const std::string& romaji, const std::string& kanaUtf8) {
  bool over = false;
  const std::vector<std::string> r = romajiReadings(romaji, 4000, &over);
  return std::find(r.begin(), r.end(), sjis(kanaUtf8)) != r.end();
}

TEST(Romaji, ReadsAsInputMethodsDo) {
  const struct {
    const char* romaji;
    const char* kana;
  } cases[] = {
      {"kensaku", "けんさく"},
      {"toukyou", "とうきょう"},
      {"nihongo", "にほんご"},
      {"shi", "し"},
      {"si", "し"},
      {"tsu", "つ"},
      {"tu", "つ"},
      {"chi", "ち"},
      {"ti", "ち"},
      {"fu", "ふ"},
      {"hu", "ふ"},
      {"ji", "じ"},
      {"zi", "じ"},
      {"sha", "しゃ"},
      {"sya", "しゃ"},
      {"ja", "じゃ"},
      {"zya", "じゃ"},
      {"jya", "じゃ"},
      {"kka", "っか"},
      {"matcha", "まっちゃ"},
      {"kitte", "きって"},
      {"konnichiha", "こんにちは"},
      {"kanni", "かんい"},
      {"kan'i", "かんい"},
      {"kanni", "かんに"},
      {"hon", "ほん"},
      {"honn", "ほん"},
      {"kana", "かな"},
      {"saba-", "さばー"},
      {"va", "ヴァ"},
      {"xtu", "っ"},
      {"ltsu", "っ"},
      {"KENSAKU", "けんさく"},
      {"tato", "たと"},
      // A trailing partial syllable reads as each syllable it begins.
      {"kensak", "けんさく"},
      {"kensak", "けんさか"},
      {"kensak", "けんさきょ"},
      {"hon", "ほの"},
      {"sh", "しゃ"},
      {"ky", "きゅ"},
  };
  for (const auto& c : cases) EXPECT_TRUE(reads(c.romaji, c.kana)) << c.romaji << " " << c.kana;
  EXPECT_FALSE(reads("kana", "かんあ"));  // n before a vowel is な行
  EXPECT_FALSE(reads("kensaku", "けんさ"));
}

TEST(Romaji, WhatIsNoRomajiGivesNothing) {
  bool over = false;
  for (const char* text : {"", "q", "kq", "東京", "ken saku", "-ka", "k1"}) {
    EXPECT_TRUE(romajiReadings(text, 100, &over).empty()) << text;
    EXPECT_FALSE(over);
  }
  EXPECT_TRUE(isRomaji("kan'i"));
  EXPECT_FALSE(isRomaji("'kani"));
}

TEST(Romaji, TheLimitIsKept) {
  bool over = false;
  EXPECT_LE(romajiReadings("nnnnnnnnnnnnnnnnnnnnnnnn", 10, &over).size(), 10u);
  EXPECT_TRUE(over);
}

std::string euc(const std::string& utf8) { return test::encodeAs(utf8, "EUC-JP"); }

TEST(ReadingIndex, WordsOfAnSkkDictionary) {
  const std::string dictionary =
      euc(";; okuri-ari entries.\nかk /書/欠/\n;; okuri-nasi entries.\n"
          "けんさく /検索/研削/献策;計画を上に提案する/(concat \"a\\057b\")/\n"
          "とうきょう /東京/東教/\nにほんご /日本語/\nabc /ＡＢＣ/\n");
  const ReadingIndex index(buildReadingIndex(dictionary.data(), dictionary.size()));
  ASSERT_TRUE(index.valid());
  EXPECT_EQ(index.entries(), 3u);  // the inflected stem and the Latin reading are no words
  std::vector<std::string> words;
  index.wordsFor(sjis("けんさく"), words);
  EXPECT_EQ(words, (std::vector<std::string>{sjis("検索"), sjis("研削"), sjis("献策")}));
  words.clear();
  index.wordsFor(sjis("とうきょう"), words);
  EXPECT_EQ(words, (std::vector<std::string>{sjis("東京"), sjis("東教")}));
  words.clear();
  index.wordsFor(sjis("けんさ"), words);
  index.wordsFor(sjis("にほんごう"), words);
  EXPECT_TRUE(words.empty());
}

TEST(ReadingIndex, BytesThatAreNoIndexFindNothing) {
  const std::string dictionary = euc("けんさく /検索/\nにほんご /日本語/\n");
  const std::string good = buildReadingIndex(dictionary.data(), dictionary.size());
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    const ReadingIndex index(good.substr(0, cut));
    std::vector<std::string> words;
    index.wordsFor(sjis("にほんご"), words);
    EXPECT_FALSE(index.valid() && words.empty() && cut > 20) << cut;
  }
  std::string bad = good;
  bad[8] = '\x7F';  // an entry count past the bytes
  EXPECT_FALSE(ReadingIndex(bad).valid());
  EXPECT_FALSE(ReadingIndex("VXRI0001").valid());
}

}  // namespace
}  // namespace vorlex
