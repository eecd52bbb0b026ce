// Terms prepared as written (any number, none trimmed) against a plain reference: the
// lines selected are those where some term occurs; every match is the leftmost-longest
// walk over each line. Both the listed set (up to 60 terms) and the set of many terms
// must agree with it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Whether each byte of a CP932 line begins a character.
std::vector<bool> characterStarts(const std::string& line) {
  std::vector<bool> starts(line.size() + 1, false);
  const auto* p = reinterpret_cast<const unsigned char*>(line.c_str());
  for (std::size_t at = 0; at < line.size();) {
    starts[at] = true;
    int width;
    decodeAt(p + at, &width);
    at += static_cast<std::size_t>(width);
  }
  return starts;
}

// The leftmost-longest matches of a line (each beginning a character), each walk going
// on after the match taken.
std::vector<Seen> referenceMatches(uint64_t number, const std::string& line,
                                   const std::vector<std::string>& terms) {
  const std::vector<bool> starts = characterStarts(line);
  std::vector<Seen> out;
  for (std::size_t from = 0; from < line.size();) {
    Seen best{0, std::string::npos, 0, -1};
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (terms[i].empty()) continue;
      std::size_t at = line.find(terms[i], from);
      while (at != std::string::npos && !starts[at]) at = line.find(terms[i], at + 1);
      if (at == std::string::npos) continue;
      if (best.term < 0 || at < best.offset ||
          (at == best.offset && terms[i].size() > best.length)) {
        best = {number, at, terms[i].size(), static_cast<int>(i)};
      }
    }
    if (best.term < 0) break;
    out.push_back(best);
    from = best.offset + best.length;
  }
  return out;
}

std::vector<Seen> run(const std::vector<std::string>& terms, const std::string& input, HitForm form,
                      Scan scan = Scan::PassOver, ZeroBytes zeroBytes = ZeroBytes::EndText,
                      int32_t flags = 0) {
  Searcher searcher;
  SearchSettings settings;
  settings.form = form;
  settings.scan = scan;
  settings.zeroBytes = zeroBytes;
  settings.compareFlags = flags;
  settings.lineLimit = LineLimit::Whole;
  EXPECT_EQ(searcher.prepareTerms(settings, terms), PrepareResult::Ready);
  EXPECT_EQ(searcher.termCount(), static_cast<int>(terms.size()));
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()));
  Recorder recorder;
  searcher.run(in, recorder);
  return recorder.hits;
}

TEST(WrittenTerms, AgreeWithAPlainSearchForFewAndManyTerms) {
  std::mt19937 random(24);
  const char alphabet[] = "ab c\"";
  const auto text = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % 5];
    return s;
  };
  for (int round = 0; round < 40; ++round) {
    const std::size_t count = round % 2 ? 5 + random() % 50 : 61 + random() % 300;
    std::vector<std::string> terms;
    for (std::size_t i = 0; i < count; ++i) terms.push_back(text(1 + random() % 6));
    std::string input;
    for (int i = 0; i < 30; ++i) input += text(random() % 40) + "\n";
    const std::vector<std::string> lines = linesOf(input);
    std::vector<Seen> every;
    std::vector<uint64_t> selected;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::vector<Seen> m = referenceMatches(n + 1, lines[n], terms);
      every.insert(every.end(), m.begin(), m.end());
      if (!m.empty()) selected.push_back(n + 1);
    }
    SCOPED_TRACE(count);
    EXPECT_EQ(run(terms, input, HitForm::Matches), every);
    std::vector<uint64_t> got;
    for (const Seen& s : run(terms, input, HitForm::Lines)) {
      got.push_back(s.line);
      const std::string& line = lines[s.line - 1];
      ASSERT_LT(s.term, static_cast<int>(terms.size()));
      EXPECT_EQ(line.substr(s.offset, s.length), terms[s.term]);
    }
    EXPECT_EQ(got, selected);
  }
}

// Thousands of terms (past what the table of byte pairs serves, so that lines are
// passed over by the filter of the terms' grams), of ASCII and double-byte characters
// whose trail bytes are ASCII letters (ア is 83 41: "A" never matches inside it) and
// half-width kana: the lines read and the matches are those of the plain search, whether
// lines are passed over or not.
TEST(WrittenTerms, AgreeWithAPlainSearchForThousandsOfTerms) {
  std::mt19937 random(20);
  const std::vector<std::string> alphabet = {"A", "b", "c", "\x83\x41", "\x82\xa0", "\xb1", " "};
  const auto text = [&](std::size_t characters) {
    std::string s;
    for (std::size_t i = 0; i < characters; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 4; ++round) {
    std::vector<std::string> terms;
    const std::size_t shortest = 2 + static_cast<std::size_t>(round);  // characters
    for (std::size_t i = 0; i < 6000; ++i) terms.push_back(text(shortest + random() % 3));
    std::string input;
    for (int i = 0; i < 300; ++i) {
      std::string line = text(random() % 30);
      if (random() % 3 == 0) line += terms[random() % terms.size()] + text(random() % 5);
      input += line + "\n";
    }
    const std::vector<std::string> lines = linesOf(input);
    std::vector<Seen> every;
    std::vector<uint64_t> selected;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::vector<Seen> m = referenceMatches(n + 1, lines[n], terms);
      every.insert(every.end(), m.begin(), m.end());
      if (!m.empty()) selected.push_back(n + 1);
    }
    SCOPED_TRACE(round);
    ASSERT_LT(selected.size(), lines.size());  // some lines are passed over
    for (const Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      EXPECT_EQ(run(terms, input, HitForm::Matches, scan), every);
      std::vector<uint64_t> got;
      for (const Seen& s : run(terms, input, HitForm::Lines, scan)) got.push_back(s.line);
      EXPECT_EQ(got, selected);
    }
  }
}

// Where the settings take a zero byte as ordinary, it is a character of lines and of
// terms: few terms without one (the listed set, trying each line to its end), few or
// many with one (the set of many terms), under a fold of case too (which leaves the
// zero byte and the lower-case letters alone).
TEST(WrittenTerms, AZeroByteIsACharacterWhereTheSettingsSaySo) {
  std::mt19937 random(9);
  const std::vector<std::string> alphabet = {"a", "b", std::string(1, '\0'), "\x83\x41", " "};
  const auto text = [&](std::size_t characters, bool zero) {
    std::string s;
    for (std::size_t i = 0; i < characters; ++i) {
      s += alphabet[random() % (zero ? alphabet.size() : 2)];
    }
    return s;
  };
  for (int round = 0; round < 60; ++round) {
    const bool zeroTerms = round % 3 != 0;
    const std::size_t count = round % 2 ? 1 + random() % 20 : 61 + random() % 100;
    std::vector<std::string> terms;
    for (std::size_t i = 0; i < count; ++i) terms.push_back(text(1 + random() % 4, zeroTerms));
    std::string input;
    for (int i = 0; i < 20; ++i) input += text(random() % 20, true) + "\n";
    const std::vector<std::string> lines = linesOf(input);
    std::vector<Seen> every;
    std::vector<uint64_t> selected;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::vector<Seen> m = referenceMatches(n + 1, lines[n], terms);
      every.insert(every.end(), m.begin(), m.end());
      if (!m.empty()) selected.push_back(n + 1);
    }
    SCOPED_TRACE(round);
    const int32_t flags = round % 4 == 1 ? CF_TOLOWER : 0;
    EXPECT_EQ(run(terms, input, HitForm::Matches, Scan::PassOver, ZeroBytes::Ordinary, flags),
              every);
    std::vector<uint64_t> got;
    for (const Seen& s :
         run(terms, input, HitForm::Lines, Scan::PassOver, ZeroBytes::Ordinary, flags)) {
      got.push_back(s.line);
    }
    EXPECT_EQ(got, selected);
  }
}

TEST(WrittenTerms, KeepBlanksQuotesAndCarriageReturns) {
  for (const std::size_t padding : {0, 100}) {
    std::vector<std::string> terms(padding, "never-there");
    terms.push_back("foo ");
    terms.push_back("\"");
    terms.push_back("x\r");
    const std::string input = "foo\nfoo bar\nsay \"hi\"\nx\nx\r\n";
    std::vector<uint64_t> lines;
    for (const Seen& s : run(terms, input, HitForm::Lines)) lines.push_back(s.line);
    EXPECT_EQ(lines, (std::vector<uint64_t>{2, 3, 5}));
  }
}

TEST(WrittenTerms, ThePatternDialectSaysWhichLimitATermBreaks) {
  SearchSettings settings;
  settings.dialect = Dialect::Pattern;
  Searcher searcher;
  TermProblem problem;
  EXPECT_EQ(searcher.prepareTerms(settings, {"ok", "[abc"}, &problem), PrepareResult::BadPattern);
  EXPECT_EQ(problem.limit, TermLimit::Malformed);
  EXPECT_EQ(problem.term, 1u);
  EXPECT_EQ(searcher.prepareTerms(settings, {std::string(256, 'a')}, &problem),
            PrepareResult::OverLimit);
  EXPECT_EQ(problem.limit, TermLimit::PatternBytes);
  EXPECT_EQ(searcher.prepareTerms(settings, std::vector<std::string>(61, "a"), &problem),
            PrepareResult::OverLimit);
  EXPECT_EQ(problem.limit, TermLimit::PatternCount);
  EXPECT_EQ(problem.term, 60u);
  settings.dialect = Dialect::Literal;
  EXPECT_EQ(searcher.prepareTerms(settings, {"a", std::string("b\0c", 3)}, &problem),
            PrepareResult::OverLimit);
  EXPECT_EQ(problem.limit, TermLimit::ZeroByte);
  EXPECT_EQ(problem.term, 1u);
  // Taken as ordinary, the zero byte is refused only where matching still ends at it.
  settings.zeroBytes = ZeroBytes::Ordinary;
  EXPECT_EQ(searcher.prepareTerms(settings, {"a", std::string("b\0c", 3)}, &problem),
            PrepareResult::Ready);
  EXPECT_EQ(problem.limit, TermLimit::None);
  for (const int32_t flags : {int32_t{CF_COMPOSING_WIDTH}, int32_t{CF_FOLD_DASHES}}) {
    settings.compareFlags = flags;
    EXPECT_EQ(searcher.prepareTerms(settings, {"a", std::string("b\0c", 3)}, &problem),
              PrepareResult::OverLimit);
    EXPECT_EQ(problem.limit, TermLimit::ZeroByte);
  }
  settings.compareFlags = 0;
  settings.dialect = Dialect::Pattern;
  EXPECT_EQ(searcher.prepareTerms(settings, {std::string("b\0c", 3)}, &problem),
            PrepareResult::OverLimit);
  EXPECT_EQ(problem.limit, TermLimit::ZeroByte);
  settings.dialect = Dialect::Literal;
  settings.zeroBytes = ZeroBytes::EndText;
  EXPECT_EQ(searcher.prepareTerms(settings, {}, &problem), PrepareResult::NoTerms);
  EXPECT_EQ(searcher.prepareTerms(settings, std::vector<std::string>(5000, "a"), &problem),
            PrepareResult::Ready);
  EXPECT_EQ(searcher.termCount(), 5000);
}

}  // namespace
}  // namespace vorlex::test
