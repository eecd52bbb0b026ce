// -w in every output form against grep: where the longest match at a place is not a
// whole word, a shorter term matching there still is ("New" in "New Yorker" when "New
// York" is given too), so that -o, --color and --json select the lines plain -w and -c
// select and mark the same words.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

struct WordCase {
  std::vector<std::string> terms;
  std::string text;
};

const std::vector<WordCase> kCases = {
    {{"New York", "New"}, "a New Yorker story\nNew York is big\nNewYork New\n"},
    {{"New", "New York"}, "a New Yorker story\nthe New Yorkers\n"},
    {{"abc", "ab", "a"}, "abcd ab abx a\nabc_ a-b\n"},
    {{"ab", "abc"}, "abcd abx\nxabc ab\n"},
    {{"検索エンジン", "検索"}, "検索エンジンの 検索 説明\n検索エンジンx\n「検索」と検索エンジン\n"},
    {{"foo bar", "foo", "bar"}, "foo barbaz foo_bar\nfoo barbar bar\n"},
};

const std::vector<std::vector<std::string>> kForms = {
    {},     {"-c"}, {"-n"}, {"-o"}, {"-o", "-n"}, {"--color=always"}, {"--color=always", "-o"},
    {"-l"}, {"-v"},
};

class WordForms : public ::testing::Test {
 protected:
  TwinFolders twins_;
};

TEST_F(WordForms, EveryFormSelectsAndMarksAsGrepDoes) {
  for (std::size_t c = 0; c < kCases.size(); ++c) {
    const std::string file = "case" + std::to_string(c) + ".txt";
    twins_.write(file, kCases[c].text);
    for (const std::vector<std::string>& form : kForms) {
      std::vector<std::string> args = {"-w"};
      args.insert(args.end(), form.begin(), form.end());
      std::string shown = file;
      for (const std::string& t : kCases[c].terms) {
        args.push_back("-e");
        args.push_back(t);
        shown += " -e '" + t + "'";
      }
      args.push_back(file);
      for (const std::string& a : form) shown += " " + a;
      SCOPED_TRACE(shown);
      const TwinResult r = runBoth(twins_, args);
      EXPECT_EQ(r.vorlex.out, r.grep.out);
      EXPECT_EQ(r.vorlex.status, r.grep.status);
    }
  }
}

// --json (grep has none) gives one match entry for each word grep -o prints.
TEST_F(WordForms, JsonMarksTheWordsGrepMarks) {
  for (std::size_t c = 0; c < kCases.size(); ++c) {
    const std::string file = "case" + std::to_string(c) + ".txt";
    twins_.write(file, kCases[c].text);
    std::vector<std::string> json = {"--json", "-w"}, only = {"-o", "-w"};
    for (const std::string& t : kCases[c].terms) {
      for (auto* args : {&json, &only}) {
        args->push_back("-e");
        args->push_back(t);
      }
    }
    json.push_back(file);
    only.push_back(file);
    SCOPED_TRACE(file);
    const TwinResult j = runBoth(twins_, json);
    const TwinResult o = runBoth(twins_, only);
    std::size_t words = 0, starts = 0;
    for (char ch : o.grep.out) words += ch == '\n';
    for (std::size_t at = 0; (at = j.vorlex.out.find("\"start\"", at)) != std::string::npos; ++at) {
      ++starts;
    }
    EXPECT_EQ(starts, words) << j.vorlex.out;
  }
}

// Generated lines of letters, digits, '_', blanks, punctuation and Japanese, and terms
// from the same pieces: -w and -x in the forms that look on after a match turned down
// (the search then goes on where a word, or nothing, can begin) against grep.
TEST_F(WordForms, GeneratedLinesAgainstGrep) {
  const std::vector<std::string> pieces = {"a", "b", "ab", "_",  "1",  " ",
                                           "-", ",", "検", "索", "ア", "、"};
  std::mt19937 rng(24);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int file = 0; file < 24; ++file) {
    std::string text;
    for (int line = 1 + pick(4); line > 0; --line) {
      for (int k = pick(30); k > 0; --k) text += pieces[pick(static_cast<int>(pieces.size()))];
      text += "\n";
    }
    const std::string name = "gen" + std::to_string(file) + ".txt";
    twins_.write(name, text);
    std::vector<std::string> terms;
    for (int t = 1 + pick(3); t > 0; --t) {
      std::string term;
      for (int k = 1 + pick(3); k > 0; --k) term += pieces[pick(static_cast<int>(pieces.size()))];
      if (term.find_first_not_of(' ') == std::string::npos || term.back() == ' ') term += "a";
      if (term.front() == ' ') term = "b" + term;
      terms.push_back(term);
    }
    for (const std::vector<std::string>& form : std::vector<std::vector<std::string>>{
             {"-w", "-o"}, {"-w", "-c"}, {"-w", "--color=always"}, {"-x", "-c"}, {"-x", "-o"}}) {
      std::vector<std::string> args = form;
      std::string shown = name + " '" + text + "'";
      for (const std::string& t : terms) {
        args.push_back("-e");
        args.push_back(t);
        shown += " -e '" + t + "'";
      }
      args.push_back(name);
      for (const std::string& a : form) shown += " " + a;
      SCOPED_TRACE(shown);
      const TwinResult r = runBoth(twins_, args);
      EXPECT_EQ(r.vorlex.out, r.grep.out);
      EXPECT_EQ(r.vorlex.status, r.grep.status);
    }
  }
}

}  // namespace
}  // namespace vorlex::test
