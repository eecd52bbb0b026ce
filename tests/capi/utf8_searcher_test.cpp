// The searchers of UTF-8 words: terms of any character, inputs in each encoding (told
// from their bytes or named), hits in UTF-8 with offsets in those bytes, and the
// characters CP932 lacks whole to both dialects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/capi_run.h"
#include "support/encoded_text.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

SearcherPtr utf8Searcher(const std::string& words, uint32_t options = 0, uint32_t flags = 0,
                         vorlex_status* status = nullptr) {
  vorlex_searcher* s = nullptr;
  const vorlex_status got =
      vorlex_searcher_create_utf8(words.data(), words.size(), flags, options, &s);
  if (status) *status = got;
  return SearcherPtr(s);
}

const std::string kText =
    "一行目 ＡＢＣ\n"
    "絵😀字 𠮷野家\n"
    "〓 と 〜\n";

struct Encoded {
  const char* name;  // as vorlex_input_encoding names it
  std::string bytes;
};

std::vector<Encoded> everyEncoding() {
  return {
      {"UTF-8", kText},
      {"UTF-8", "\xEF\xBB\xBF" + kText},
      {"UTF-16LE", "\xFF\xFE" + encodeAs(kText, "UTF-16LE")},
      {"UTF-16BE", "\xFE\xFF" + encodeAs(kText, "UTF-16BE")},
  };
}

TEST(Utf8Searcher, FindsEveryCharacterInEveryEncoding) {
  TempFolder folder;
  struct Search {
    std::string words;
    uint32_t options;
    std::vector<HitRecord> hits;
  };
  const std::string line2 = "絵😀字 𠮷野家";
  const std::vector<Search> searches = {
      {"😀", 0, {{2, line2, 3, 4, 0}}},
      {"𠮷野", VORLEX_CUT_OUTS, {{2, line2, 11, 7, 0}}},
      {"絵.字", VORLEX_PATTERN | VORLEX_CUT_OUTS, {{2, line2, 0, 10, 0}}},
      {".野家", VORLEX_PATTERN | VORLEX_CUT_OUTS, {{2, line2, 11, 10, 0}}},
      {"[😀]字", VORLEX_PATTERN | VORLEX_CUT_OUTS, {{2, line2, 3, 7, 0}}},
      {"〓", 0, {{3, "〓 と 〜", 0, 3, 0}}},
      {"〜", 0, {{3, "〓 と 〜", 8, 3, 0}}},  // a one-way character comes back as read
      {"ＡＢＣ", 0, {{1, "一行目 ＡＢＣ", 10, 9, 0}}},
  };
  for (const Encoded& e : everyEncoding()) {
    SCOPED_TRACE(::testing::PrintToString(e.bytes.substr(0, 4)));
    const std::string path = folder.write("text.txt", e.bytes);
    for (const Search& search : searches) {
      SCOPED_TRACE(search.words);
      SearcherPtr s = utf8Searcher(search.words, search.options);
      ASSERT_TRUE(s);
      const CapiRun file = searchFile(s.get(), path);
      EXPECT_EQ(file.status, VORLEX_OK);
      EXPECT_EQ(file.hits, search.hits);
      EXPECT_STREQ(vorlex_input_encoding(s.get()), e.name);
      EXPECT_EQ(searchBuffer(s.get(), e.bytes).hits, search.hits);
      EXPECT_EQ(searchStream(s.get(), e.bytes, 5).hits, search.hits);
    }
  }
}

TEST(Utf8Searcher, FoldsTheCharactersCp932Lacks) {
  // -i on letters outside CP932, a kana and a combining sound mark under the composing
  // width fold: hits in the text's own bytes.
  const std::string text = "本文 CAFÉ\n本文 カ\u3099イド\n本文 x·y\n";
  struct Search {
    std::string words;
    uint32_t flags;
    std::vector<HitRecord> hits;
  };
  const std::vector<Search> searches = {
      {"café", VORLEX_FOLD_TOLOWER, {{1, "本文 CAFÉ", 7, 5, 0}}},
      {"ガイド", VORLEX_FOLD_COMPOSING_WIDTH, {{2, "本文 カ\u3099イド", 7, 12, 0}}},
      {"がいど", VORLEX_FOLDS_JAPANESE, {{2, "本文 カ\u3099イド", 7, 12, 0}}},
      {"x・y", VORLEX_FOLD_MIDDLE_DOTS, {{3, "本文 x·y", 7, 4, 0}}},
      {"café", 0, {}},
  };
  for (const Encoded& e : std::vector<Encoded>{
           {"UTF-8", text}, {"UTF-16LE", "\xFF\xFE" + encodeAs(text, "UTF-16LE")}}) {
    for (const Search& search : searches) {
      SCOPED_TRACE(search.words + " in " + e.name);
      SearcherPtr s = utf8Searcher(search.words, VORLEX_CUT_OUTS, search.flags);
      ASSERT_TRUE(s);
      EXPECT_EQ(searchBuffer(s.get(), e.bytes).hits, search.hits);
    }
  }
}

TEST(Utf8Searcher, EucJpAndIso2022Jp) {
  const std::string text = "前置きの行です。\n第一章　港の灯台と〓の話\n終わりの行です。\n";
  const std::vector<HitRecord> want = {{2, "第一章　港の灯台と〓の話", 18, 6, 0}};
  // ISO-2022-JP as iconv writes the text (the Windows converters lack it).
  const std::string jis =
      "\x1B$BA0CV$-$N9T$G$9!#\x1B(B\n\x1B$BBh0l>O!!9A$NEtBf$H\x22.$NOC\x1B(B\n"
      "\x1B$B=*$o$j$N9T$G$9!#\x1B(B\n";
  for (const char* encoding : {"EUC-JP", "ISO-2022-JP"}) {
    SCOPED_TRACE(encoding);
    const std::string bytes = encoding[0] == 'E' ? encodeAs(text, encoding) : jis;
    SearcherPtr s = utf8Searcher("😀\n灯台");
    ASSERT_TRUE(s);
    std::vector<HitRecord> hits = searchBuffer(s.get(), bytes).hits;
    for (HitRecord& h : hits) h.term = 0;
    EXPECT_EQ(hits, want);
    EXPECT_STREQ(vorlex_input_encoding(s.get()), encoding);
    EXPECT_STREQ(vorlex_detect_encoding(bytes.data(), bytes.size()), encoding);
    SearcherPtr geta = utf8Searcher("〓");
    EXPECT_EQ(searchStream(geta.get(), bytes, 7).hits.size(), 1u);
  }
}

TEST(Utf8Searcher, Cp932InputsAndNamedEncodings) {
  const std::string cp932 = sjis("検索 ｶﾅ\n");
  SearcherPtr s = utf8Searcher("ｶﾅ");
  ASSERT_TRUE(s);
  EXPECT_EQ(searchBuffer(s.get(), cp932).hits, (std::vector<HitRecord>{{1, "検索 ｶﾅ", 7, 6, 0}}));
  EXPECT_STREQ(vorlex_input_encoding(s.get()), "CP932");
  // UTF-16 without a mark is read when named.
  const std::string le = encodeAs("ｶﾅ\n", "UTF-16LE");
  EXPECT_EQ(vorlex_searcher_set_input_encoding(s.get(), "utf-16le"), VORLEX_OK);
  EXPECT_EQ(searchBuffer(s.get(), le).hits.size(), 1u);
  EXPECT_STREQ(vorlex_input_encoding(s.get()), "UTF-16LE");
  EXPECT_EQ(vorlex_searcher_set_input_encoding(s.get(), "klingon"), VORLEX_E_ENCODING);
  EXPECT_EQ(searchBuffer(s.get(), le).hits.size(), 1u);  // the earlier choice stays
  EXPECT_EQ(vorlex_searcher_set_input_encoding(s.get(), nullptr), VORLEX_OK);
  EXPECT_EQ(searchBuffer(s.get(), "ｶﾅ\n").hits.size(), 1u);
  EXPECT_STREQ(vorlex_input_encoding(s.get()), "UTF-8");
}

TEST(Utf8Searcher, BytesThatAreNoCharacterComeBackAsTheyStand) {
  // A UTF-8 input (told by its first block) with a byte that is no UTF-8 after it.
  const std::string text = "検索\n" + std::string(70000, 'x') + "\nraw \xFF byte 😀\n";
  SearcherPtr s = utf8Searcher("w . b", VORLEX_PATTERN | VORLEX_CUT_OUTS);
  ASSERT_TRUE(s);
  EXPECT_EQ(searchBuffer(s.get(), text).hits,
            (std::vector<HitRecord>{{3, "raw \xFF byte 😀", 2, 5, 0}}));
  EXPECT_STREQ(vorlex_input_encoding(s.get()), "UTF-8");
  // Read as CP932 (no valid UTF-8 in the first block), 0xFF is a byte of its own.
  SearcherPtr dot = utf8Searcher("w.b", VORLEX_PATTERN | VORLEX_CUT_OUTS);
  EXPECT_EQ(searchBuffer(dot.get(),
                         "raw\xFF"
                         "b\n")
                .hits,
            (std::vector<HitRecord>{{1,
                                     "raw\xFF"
                                     "b",
                                     2, 3, 0}}));
  EXPECT_STREQ(vorlex_input_encoding(dot.get()), "CP932");
  // A first block of ASCII alone: the first bytes after it that are not tell.
  const std::string late = std::string(70000, 'x') + "\n絵😀字\n";
  SearcherPtr emoji = utf8Searcher("😀");
  EXPECT_EQ(searchBuffer(emoji.get(), late).hits, (std::vector<HitRecord>{{2, "絵😀字", 3, 4, 0}}));
  EXPECT_STREQ(vorlex_input_encoding(emoji.get()), "UTF-8");
}

TEST(Utf8Searcher, Refusals) {
  vorlex_status status;
  EXPECT_FALSE(utf8Searcher("\xE6\xA4", 0, 0, &status));
  EXPECT_EQ(status, VORLEX_E_ENCODING);
  EXPECT_FALSE(utf8Searcher("", 0, 0, &status));
  EXPECT_EQ(status, VORLEX_E_NO_TERMS);
  EXPECT_FALSE(utf8Searcher("[😀", VORLEX_PATTERN, 0, &status));
  EXPECT_EQ(status, VORLEX_E_PATTERN);
  // 6000 characters CP932 lacks take 36000 bytes of the engine's words.
  std::string many;
  for (int i = 0; i < 6000; ++i) many += "😀";
  EXPECT_FALSE(utf8Searcher(many, 0, 0, &status));
  EXPECT_EQ(status, VORLEX_E_WORDS_TOO_LONG);
  EXPECT_EQ(vorlex_searcher_create_utf8("x", 1, 0, 0, nullptr), VORLEX_E_ARGUMENT);
  // A CP932 searcher takes no encoding; it reads CP932 and names it so.
  SearcherPtr cp932 = makeSearcher("x", 0, 0);
  EXPECT_EQ(vorlex_searcher_set_input_encoding(cp932.get(), "utf-8"), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_input_encoding(cp932.get()), nullptr);
  searchBuffer(cp932.get(), "x\n");
  EXPECT_STREQ(vorlex_input_encoding(cp932.get()), "CP932");
  EXPECT_EQ(vorlex_searcher_set_input_encoding(nullptr, "utf-8"), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_input_encoding(nullptr), nullptr);
  EXPECT_STRNE(vorlex_status_text(VORLEX_E_ENCODING), "unknown status");
}

// A pattern is read up to 255 bytes of its CP932 form: a longer one ends before the
// character that would cross them (a double-byte one, or one CP932 lacks, 6 bytes there).
TEST(Utf8Searcher, ALongPatternEndsAtACharacter) {
  std::string kana;  // 130 あ: 260 bytes in CP932
  for (int i = 0; i < 130; ++i) kana += "あ";
  SearcherPtr s = utf8Searcher(kana, VORLEX_PATTERN);
  ASSERT_TRUE(s);
  // The first 127 of them are the pattern.
  EXPECT_EQ(searchBuffer(s.get(), kana.substr(0, 127 * 3) + "\n").hits.size(), 1u);
  EXPECT_EQ(searchBuffer(s.get(), kana.substr(0, 126 * 3) + "\n").hits.size(), 0u);
  // 252 x and 😀 take 258 bytes: the pattern is the x alone.
  const std::string xs(252, 'x');
  SearcherPtr run = utf8Searcher(xs + "😀", VORLEX_PATTERN);
  ASSERT_TRUE(run);
  EXPECT_EQ(searchBuffer(run.get(), xs + "y\n").hits.size(), 1u);
  EXPECT_EQ(searchBuffer(run.get(), std::string(251, 'x') + "\n").hits.size(), 0u);
}

TEST(Utf8Searcher, ReadErrorOfTheFirstBlock) {
  SearcherPtr s = utf8Searcher("x");
  vorlex_stats stats{};
  const vorlex_status status = vorlex_search_stream(
      s.get(), [](void*, char*, size_t) -> ptrdiff_t { return -1; }, nullptr, nullptr, nullptr,
      &stats);
  EXPECT_EQ(status, VORLEX_E_READ);
  EXPECT_NE(vorlex_os_error(s.get()), 0);
}

TEST(Utf8Searcher, DetectionAsASearchTellsIt) {
  for (const Encoded& e : everyEncoding()) {
    EXPECT_STREQ(vorlex_detect_encoding(e.bytes.data(), e.bytes.size()), e.name);
  }
  const std::string cp932 = sjis("検索\n");
  EXPECT_STREQ(vorlex_detect_encoding(cp932.data(), cp932.size()), "CP932");
  EXPECT_EQ(vorlex_detect_encoding("plain ASCII\n", 12), nullptr);
  EXPECT_EQ(vorlex_detect_encoding(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace vorlex::test
