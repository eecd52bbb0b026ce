// VORLEX_ROMAJI: a romaji term of a list finds its kana in every form, its full-width
// form and (with Debian's skkdic installed) its dictionary words; hits name the romaji
// term; the option's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capi/capi_run.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// The reading index is cached in a folder of the test's own.
class CapiRomaji : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    _putenv_s("LOCALAPPDATA", temp_.path("cache").c_str());
#else
    setenv("XDG_CACHE_HOME", temp_.path("cache").c_str(), 1);
#endif
  }
  SearcherPtr make(const std::vector<std::string>& terms, uint32_t options, vorlex_status* status,
                   vorlex_term_problem* problem = nullptr) {
    std::vector<const char*> texts;
    for (const std::string& t : terms) texts.push_back(t.c_str());
    vorlex_searcher* s = nullptr;
    *status = vorlex_searcher_create_terms_utf8(texts.data(), nullptr, texts.size(), 0, options,
                                                problem, &s);
    return SearcherPtr(s);
  }
  TempFolder temp_;
};

TEST_F(CapiRomaji, ReadingsInEveryFormAndDictionaryWords) {
  const std::string text =
      "本文 けんさく\n"
      "本文 ケンサク\n"
      "本文 ｹﾝｻｸ\n"
      "本文 ｋｅｎｓａｋｕ\n"
      "本文 検索\n"
      "本文 タと\n"
      "本文 none\n";
  vorlex_status status;
  SearcherPtr s = make({"zzz", "kensaku", "tato"}, VORLEX_ROMAJI, &status);
  ASSERT_EQ(status, VORLEX_OK);
  EXPECT_EQ(vorlex_searcher_term_count(s.get()), 3);
  std::vector<uint64_t> lines;
  std::vector<int> terms;
  for (const HitRecord& h : searchBuffer(s.get(), text).hits) {
    lines.push_back(h.lineNumber);
    terms.push_back(h.term);
  }
  const bool dictionary = std::filesystem::exists("/usr/share/skk/SKK-JISYO.L");
  std::vector<uint64_t> wantLines = {1, 2, 3, 4, 6};
  std::vector<int> wantTerms = {1, 1, 1, 1, 2};
  if (dictionary) {
    wantLines.insert(wantLines.begin() + 4, 5);
    wantTerms.insert(wantTerms.begin() + 4, 1);
  }
  EXPECT_EQ(lines, wantLines);
  EXPECT_EQ(terms, wantTerms);
}

TEST_F(CapiRomaji, Refusals) {
  vorlex_status status;
  // Not with the pattern dialect, not with the words of vorlex_searcher_create.
  EXPECT_EQ(make({"kensaku"}, VORLEX_ROMAJI | VORLEX_PATTERN, &status), nullptr);
  EXPECT_EQ(status, VORLEX_E_ARGUMENT);
  vorlex_searcher* s = nullptr;
  EXPECT_EQ(vorlex_searcher_create_utf8("kensaku", 7, 0, VORLEX_ROMAJI, &s), VORLEX_E_ARGUMENT);
  EXPECT_EQ(s, nullptr);
  // A term that stands for too many: one line of a problem naming it.
  std::string huge;  // each "nna" reads んな or んあ: 2^12 readings
  for (int i = 0; i < 12; ++i) huge += "nna";
  vorlex_term_problem problem;
  EXPECT_EQ(make({"abc", huge}, VORLEX_ROMAJI, &status, &problem), nullptr);
  EXPECT_EQ(status, VORLEX_E_TERM);
  EXPECT_EQ(problem.limit, VORLEX_TERM_ROMAJI_EXPANSION);
  EXPECT_EQ(problem.term, 1u);
  EXPECT_EQ(problem.bound, 2000u);
}

}  // namespace
}  // namespace vorlex::test
