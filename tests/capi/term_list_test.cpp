// Searchers made from a list of terms (vorlex_searcher_create_terms): any number of
// terms, each searched for as it is written, compared with grep -F given the same terms
// in a file; the limits a term can break, each named with its term; UTF-8 terms.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "capi_run.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// Checks searchers built from term lists by comparing their hits with grep's or with hits written
// out by hand. Most searchers come from one helper, which fills arrays of pointers and lengths,
// makes the searcher and returns it with its status and problem report. Runs are reduced to sets
// of line numbers where grep is the judge, since grep names lines and not offsets. Elsewhere
// offset, length and term number are compared as well. The argument checks call the C functions
// directly, because the helper cannot pass null arrays or a null result pointer.
struct Made {
  vorlex_status status = VORLEX_OK;
  vorlex_term_problem problem{};
  SearcherPtr searcher;
};

// The pointers lead into the strings of the caller's vector, so nothing is copied here. Passing
// lengths lets a term hold zero bytes, which a zero-ended text could not.
Made makeTerms(const std::vector<std::string>& terms, uint32_t flags = 0, uint32_t options = 0,
               bool utf8 = false) {
  std::vector<const char*> texts;
  std::vector<size_t> lengths;
  for (const std::string& t : terms) {
    texts.push_back(t.data());
    lengths.push_back(t.size());
  }
  Made m;
  m.problem.limit = -1;  // must be overwritten
  // Starts as a pointer that is not null, so a create call that fails without storing null is
  // noticed by the tests that expect no searcher. The reset below relies on the call having
  // replaced it.
  vorlex_searcher* s = reinterpret_cast<vorlex_searcher*>(&s);
  const auto create = utf8 ? vorlex_searcher_create_terms_utf8 : vorlex_searcher_create_terms;
  m.status = create(texts.data(), lengths.data(), texts.size(), flags, options, &m.problem, &s);
  m.searcher.reset(s);
  return m;
}

// The numbers of the lines with a hit.
std::set<uint64_t> hitLines(const CapiRun& r) {
  // A set, because one line may give several hits while grep prints its number once.
  std::set<uint64_t> lines;
  for (const HitRecord& h : r.hits) lines.insert(h.lineNumber);
  return lines;
}

#ifndef _WIN32
// The numbers of the lines `grep -a -F -n -f terms file` selects, in the C locale (bytes).
std::set<uint64_t> grepLines(const TempFolder& folder, const std::vector<std::string>& terms,
                             const std::string& text) {
  std::string words;
  // A line feed ends each term, so an empty term becomes an empty line, which grep takes as a
  // pattern matching every line. A term holding a line feed would be split into two patterns and
  // must not be passed here.
  for (const std::string& t : terms) words += t + "\n";
  const std::string wordsPath = folder.write("terms", words);
  const std::string textPath = folder.write("text", text);
  std::FILE* p =
      popen(("LC_ALL=C grep -a -F -n -f '" + wordsPath + "' '" + textPath + "'").c_str(), "r");
  std::set<uint64_t> lines;
  // Without grep the set is empty, which differs from the non-empty results the callers compare it
  // with, so the tests fail instead of passing unnoticed.
  if (!p) return lines;
  std::string out;  // read whole, since lines may hold zero bytes
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  pclose(p);
  for (std::size_t at = 0; at < out.size();) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    // The number ends at the first colon of the record, so later colons in the line do no harm:
    // "4:foo bar" gives 4.
    lines.insert(std::stoull(out.substr(at, out.find(':', at) - at)));
    at = end + 1;
  }
  return lines;
}
#endif

TEST(CapiTermList, TermsAsWrittenAsGrepTakesThem) {
#ifdef _WIN32
  GTEST_SKIP() << "grep is the reference, and Wine has none";
#else
  // Lines with zero bytes, which are characters of lines and terms as grep -a reads them.
  const std::string zeros = std::string("zero\0byte\n", 10) + std::string("x\0\0y\n", 5);
  const std::string text = zeros +
                           "foo\n"
                           "foo bar\n"
                           "say \"hi\"\n"
                           "quote\" end\n"
                           "tab\tafter\n"
                           "line with cr\r\n"
                           "line without\n"
                           "  two leading\n"
                           "trailing  \n"
                           "'single'\n"
                           "\n";
  struct Case {
    const char* name;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"a trailing blank is kept", {"foo "}},
      {"a lone double quote", {"\""}},
      {"a quoted word", {"\"hi\""}},
      {"a single quote", {"'"}},
      {"a trailing tab", {"tab\t"}},
      {"a CR at the end matches a CR LF line", {"cr\r"}},
      {"leading blanks", {"  two"}},
      {"two trailing blanks", {"trailing  "}},
      {"an empty term matches every line", {"", "foo"}},
      {"an empty term among others", {"zzz", "", "quote"}},
      {"blanks alone", {" "}},
      {"a zero byte inside a term", {std::string("o\0b", 3)}},
      {"two zero bytes", {std::string("\0\0", 2), "zzz"}},
      {"a zero byte alone", {std::string(1, '\0')}},
      {"a term after a zero byte of the line", {"byte"}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made m = makeTerms(c.terms);
    ASSERT_EQ(m.status, VORLEX_OK) << vorlex_status_text(m.status);
    EXPECT_EQ(m.problem.limit, VORLEX_TERM_FINE);
    EXPECT_EQ(vorlex_searcher_term_count(m.searcher.get()), static_cast<int32_t>(c.terms.size()));
    const std::set<uint64_t> expected = grepLines(folder, c.terms, text);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(hitLines(searchBuffer(m.searcher.get(), text)), expected);
    // The same terms with cut-outs must select the same lines; how many hits a line gives plays no
    // part in this comparison.
    Made cut = makeTerms(c.terms, 0, VORLEX_CUT_OUTS);
    EXPECT_EQ(hitLines(searchBuffer(cut.searcher.get(), text)), expected);
  }
#endif
}

TEST(CapiTermList, TenThousandAndOneTerms) {
  std::vector<std::string> terms;
  // The multiplier and the modulus are distinct primes and i stays below the modulus, so no two
  // terms are alike and a hit's term number is unambiguous. The closing semicolon keeps a term
  // from matching the front of a longer number: "w79;" is not in "w7919;". The largest product,
  // 79190000, fits an int.
  for (int i = 0; i <= 10000; ++i) terms.push_back("w" + std::to_string(i * 7919 % 100003) + ";");
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "line " + std::to_string(i) + " holds w" + std::to_string(i * 37) + "; and more\n";
  }
  // Puts the term with the highest index, "w87627;", on the last line, so the final hit must carry
  // number 10000.
  text += "the last term: " + terms.back() + "\n";
  Made m = makeTerms(terms);
  ASSERT_EQ(m.status, VORLEX_OK) << vorlex_status_text(m.status);
  EXPECT_EQ(vorlex_searcher_term_count(m.searcher.get()), 10001);
  const CapiRun r = searchBuffer(m.searcher.get(), text);
  ASSERT_EQ(r.status, VORLEX_OK);
  ASSERT_FALSE(r.hits.empty());
  // Each hit names a term its line holds at its offset.
  for (const HitRecord& h : r.hits) {
    // The range is asserted before the number is used as an index into the terms.
    ASSERT_GE(h.term, 0);
    ASSERT_LT(h.term, 10001);
    EXPECT_EQ(h.line.substr(h.matchOffset, h.matchLength), terms[static_cast<size_t>(h.term)]);
  }
  EXPECT_EQ(r.hits.back().term, 10000);
  EXPECT_EQ(r.stats.hit_lines, hitLines(r).size());
#ifndef _WIN32
  TempFolder folder;
  EXPECT_EQ(hitLines(r), grepLines(folder, terms, text));
#endif
}

TEST(CapiTermList, EachLimitNamesItsTerm) {
  struct Case {
    const char* name;
    std::vector<std::string> terms;
    uint32_t options;
    bool utf8;
    vorlex_status status;
    int32_t limit;
    // Index of the refused term, counted from 0 with empty terms included; 0 when nothing is
    // refused.
    size_t term;
    // The largest size or count allowed, such as 255 bytes or 60 patterns; 0 where the limit is
    // not a number.
    size_t bound;
  };
  const std::string bytes256(256, 'a');
  std::vector<std::string> sixtyOne;
  for (int i = 0; i < 61; ++i) sixtyOne.push_back("p" + std::to_string(i));
  std::vector<std::string> emptyFirst = sixtyOne;
  // Now p60 stands at index 61. The expected bound is still 60, so the empty term takes an index
  // but does not count as a pattern.
  emptyFirst.insert(emptyFirst.begin(), "");
  std::string parts;
  // 61 parts joined by 60 ampersands make 121 bytes, below the 255 byte bound, so the limit on
  // parts is the one that is met.
  for (int i = 0; i < 61; ++i) parts += i ? "&x" : "x";
  // Several cases put "ok" before the bad term, so that the expected index differs from the 0 the
  // report starts with.
  const Case cases[] = {
      {"a line feed", {"ok", "a\nb"}, 0, false, VORLEX_E_TERM, VORLEX_TERM_LINE_FEED, 1, 0},
      {"a line feed, UTF-8", {"a\n"}, 0, true, VORLEX_E_TERM, VORLEX_TERM_LINE_FEED, 0, 0},
      {"a zero byte in lines read in pieces",
       {"ok", "ok", std::string("b\0c", 3)},
       VORLEX_LINE_PIECES,
       false,
       VORLEX_E_TERM,
       VORLEX_TERM_ZERO_BYTE,
       2,
       0},
      {"a zero byte in a pattern",
       {std::string("b\0c", 3)},
       VORLEX_PATTERN,
       false,
       VORLEX_E_TERM,
       VORLEX_TERM_ZERO_BYTE,
       0,
       0},
      {"a zero byte in a literal term",
       {"ok", std::string("b\0c", 3)},
       0,
       false,
       VORLEX_OK,
       VORLEX_TERM_FINE,
       0,
       0},
      {"not UTF-8", {"ok", "\xff"}, 0, true, VORLEX_E_ENCODING, VORLEX_TERM_NOT_UTF8, 1, 0},
      {"an unclosed class",
       {"ok", "[ab"},
       VORLEX_PATTERN,
       false,
       VORLEX_E_PATTERN,
       VORLEX_TERM_MALFORMED,
       1,
       0},
      {"a lone backslash",
       {"a\\"},
       VORLEX_PATTERN,
       false,
       VORLEX_E_PATTERN,
       VORLEX_TERM_MALFORMED,
       0,
       0},
      {"a pattern of 256 bytes",
       {"ok", bytes256},
       VORLEX_PATTERN,
       false,
       VORLEX_E_PATTERN,
       VORLEX_TERM_PATTERN_BYTES,
       1,
       255},
      {"a pattern of 61 parts",
       {parts},
       VORLEX_PATTERN,
       false,
       VORLEX_E_PATTERN,
       VORLEX_TERM_PATTERN_PARTS,
       0,
       60},
      {"61 patterns", sixtyOne, VORLEX_PATTERN, false, VORLEX_E_PATTERN, VORLEX_TERM_PATTERN_COUNT,
       60, 60},
      {"61 patterns after an empty term", emptyFirst, VORLEX_PATTERN, false, VORLEX_E_PATTERN,
       VORLEX_TERM_PATTERN_COUNT, 61, 60},
      {"the same terms, literal: no limit", sixtyOne, 0, false, VORLEX_OK, VORLEX_TERM_FINE, 0, 0},
      {"a long literal term",
       {std::string(100000, 'a')},
       0,
       false,
       VORLEX_OK,
       VORLEX_TERM_FINE,
       0,
       0},
      {"malformed patterns as literal terms",
       {"[ab", "a\\"},
       0,
       false,
       VORLEX_OK,
       VORLEX_TERM_FINE,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made m = makeTerms(c.terms, 0, c.options, c.utf8);
    EXPECT_EQ(m.status, c.status) << vorlex_status_text(m.status);
    EXPECT_EQ(m.problem.limit, c.limit);
    EXPECT_EQ(m.problem.term, c.term);
    EXPECT_EQ(m.problem.bound, c.bound);
    EXPECT_EQ(m.searcher != nullptr, c.status == VORLEX_OK);
  }
}

TEST(CapiTermList, Arguments) {
  const char* one[] = {"abc"};
  const size_t length[] = {3};
  vorlex_searcher* s = nullptr;
  vorlex_term_problem problem{};
  EXPECT_EQ(vorlex_searcher_create_terms(one, length, 1, 0, 0, &problem, nullptr),
            VORLEX_E_ARGUMENT);
  // Null arrays are an argument error when the count is 1; with a count of 0, further down, the
  // answer is that there are no terms.
  EXPECT_EQ(vorlex_searcher_create_terms(nullptr, nullptr, 1, 0, 0, &problem, &s),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(s, nullptr);
  const char* missing[] = {"abc", nullptr};
  const size_t lengths[] = {3, 2};
  EXPECT_EQ(vorlex_searcher_create_terms(missing, lengths, 2, 0, 0, &problem, &s),
            VORLEX_E_ARGUMENT);
  // With no lengths a null term has no end to look for, so it is refused here, though a stated
  // length of 0 makes it acceptable.
  EXPECT_EQ(vorlex_searcher_create_terms(missing, nullptr, 2, 0, 0, &problem, &s),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_searcher_create_terms(one, length, 1, 0x80, 0, &problem, &s), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_searcher_create_terms(one, length, 1, 0, 0x80, &problem, &s), VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_searcher_create_terms(nullptr, nullptr, 0, 0, 0, &problem, &s),
            VORLEX_E_NO_TERMS);
  EXPECT_EQ(s, nullptr);
  // A null term of no length is an empty term; lengths null: terms end at a zero byte;
  // problem may be null.
  const size_t none[] = {3, 0};
  EXPECT_EQ(vorlex_searcher_create_terms(missing, none, 2, 0, 0, nullptr, &s), VORLEX_OK);
  EXPECT_EQ(vorlex_searcher_term_count(s), 2);
  // Released by hand, because the next create call overwrites the raw pointer.
  vorlex_searcher_destroy(s);
  const char* terms[] = {"abc ", "xy"};
  ASSERT_EQ(vorlex_searcher_create_terms(terms, nullptr, 2, 0, 0, nullptr, &s), VORLEX_OK);
  SearcherPtr held(s);
  const CapiRun r = searchBuffer(s, "abc\nabc d\nxyz\n");
  ASSERT_EQ(r.hits.size(), 2u);
  EXPECT_EQ(r.hits[0].lineNumber, 2u);
  EXPECT_EQ(r.hits[1].term, 1);
  EXPECT_STRNE(vorlex_status_text(VORLEX_E_TERM), "unknown status");
}

TEST(CapiTermList, AnEmptyTermGivesEveryOtherLineAHitOfNoWidth) {
  Made m = makeTerms({"b", "", "c"});
  ASSERT_EQ(m.status, VORLEX_OK);
  const CapiRun r = searchBuffer(m.searcher.get(), "abc\nxyz\n\nc\n");
  const std::vector<HitRecord> expected = {
      {1, "abc", 1, 1, 0}, {2, "xyz", 0, 0, 1}, {3, "", 0, 0, 1}, {4, "c", 0, 1, 2}};
  EXPECT_EQ(serialized(r.hits), serialized(expected));
  // The line feed at the end opens no fifth line.
  EXPECT_EQ(r.stats.lines, 4u);
  EXPECT_EQ(r.stats.hit_lines, 4u);
  EXPECT_EQ(r.stats.hits, 4u);
  // Alone, and stopped by the callback on a line of its own.
  Made alone = makeTerms({""});
  ASSERT_EQ(alone.status, VORLEX_OK);
  // A last line without a line feed counts too.
  EXPECT_EQ(searchBuffer(alone.searcher.get(), "a\nb\nc").hits.size(), 3u);
  // The callback stops at the second hit, with a third line still to come.
  const CapiRun stopped = searchBuffer(alone.searcher.get(), "a\nb\nc\n", 2);
  EXPECT_EQ(stopped.status, VORLEX_STOPPED);
  EXPECT_EQ(stopped.hits.size(), 2u);
  // In the pattern dialect the terms after it are searched for too.
  Made pattern = makeTerms({"", "^x.z"}, 0, VORLEX_PATTERN);
  ASSERT_EQ(pattern.status, VORLEX_OK);
  const CapiRun p = searchBuffer(pattern.searcher.get(), "abc\nxyz\n");
  ASSERT_EQ(p.hits.size(), 2u);
  EXPECT_EQ(p.hits[0].term, 0);
  EXPECT_EQ(p.hits[1].term, 1);
  EXPECT_EQ(p.hits[1].matchLength, 3u);
}

TEST(CapiTermList, Utf8Terms) {
  Made m = makeTerms({"😀 ", "検索\"", "ﾃﾞｰﾀ"}, VORLEX_FOLD_COMPOSING_WIDTH, 0, true);
  ASSERT_EQ(m.status, VORLEX_OK) << vorlex_status_text(m.status);
  const CapiRun r = searchBuffer(m.searcher.get(), "😀\n😀 x\n検索\n\"検索\"\nデータ\n");
  ASSERT_EQ(r.status, VORLEX_OK);
  const std::vector<HitRecord> expected = {
      {2, "😀 x", 0, 5, 0}, {4, "\"検索\"", 1, 7, 1}, {5, "データ", 0, 9, 2}};
  EXPECT_EQ(serialized(r.hits), serialized(expected));
  EXPECT_STREQ(vorlex_input_encoding(m.searcher.get()), "UTF-8");
}

}  // namespace
}  // namespace vorlex::test
