// Carried runs read whole (CarriedRuns::Whole): a character that CP932 lacks is one
// character to both dialects. A table of the pattern elements on such characters, the
// vorlex32 reading that keeps a run as three characters, and a property: a search whole
// gives the same hits as the same search on text where each run is replaced by a CP932
// character of its own (at the same place in the order of codes), so that no hit ever
// begins or ends inside a run.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chars/carried_run.h"
#include "chars/normalize.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

std::string carried(uint32_t value) {
  char run[kCarriedRunSize];
  putCarriedRun(run, value);
  return std::string(run, kCarriedRunSize);
}

const std::string kTsuchiYoshi = carried(0x20BB7);  // 𠮷
const std::string kGrinning = carried(0x1F600);     // 😀
const std::string kBeaming = carried(0x1F601);      // 😁
const std::string kJoy = carried(0x1F602);          // 😂
const std::string kRawFF = carried(kRawByteBase + 0xFF);
const std::string kNoKanji = "\x96\xec";  // 野
const std::string kIe = "\x89\xc6";       // 家
const std::string kE = "\x8a\x47";        // 絵
const std::string kJi = "\x8e\x9a";       // 字
const std::string kGeta = "\x81\xac";     // 〓

std::vector<Seen> search(const std::string& input, const std::string& words, Dialect dialect,
                         CarriedRuns carried, Scan scan, HitForm form = HitForm::Matches,
                         int32_t flags = 0) {
  SearchSettings settings;
  settings.dialect = dialect;
  settings.form = form;
  settings.lineLimit = LineLimit::Whole;
  settings.scan = scan;
  settings.carried = carried;
  settings.compareFlags = flags;
  Searcher searcher;
  searcher.prepare(settings, words.c_str());
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()));
  Recorder sink;
  searcher.run(in, sink);
  return sink.hits;
}

struct Case {
  const char* name;
  std::string pattern, line;
  std::vector<Seen> hits;  // on line 1
};

class WholeCharacters : public ::testing::TestWithParam<Case> {};

TEST_P(WholeCharacters, PatternElementsTakeACarriedRunWhole) {
  for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
    EXPECT_EQ(search(GetParam().line + "\n", GetParam().pattern, Dialect::Pattern,
                     CarriedRuns::Whole, scan),
              GetParam().hits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeCharacters,
    ::testing::Values(
        Case{"DotBeforeTerm", "." + kNoKanji + kIe, kTsuchiYoshi + kNoKanji + kIe, {{1, 0, 10, 0}}},
        Case{"DotBetween", kE + "." + kJi, kE + kGrinning + kJi, {{1, 0, 10, 0}}},
        Case{"DotOnRawByte", "x.y", "x" + kRawFF + "y", {{1, 0, 8, 0}}},
        Case{"DotsEachMatch",
             ".",
             kGrinning + "a" + kBeaming,
             {{1, 0, 6, 0}, {1, 6, 1, 0}, {1, 7, 6, 0}}},
        Case{"NegatedClass", "[^a]" + kNoKanji, kTsuchiYoshi + kNoKanji, {{1, 0, 8, 0}}},
        Case{"NegatedClassOfIt", "[^" + kGrinning + "]", kGrinning + kBeaming, {{1, 6, 6, 0}}},
        Case{"ClassHoldsIt",
             kE + "[a" + kGrinning + "]" + kJi,
             kE + kGrinning + kJi,
             {{1, 0, 10, 0}}},
        Case{"ClassLacksIt", kE + "[" + kGrinning + "]" + kJi, kE + kBeaming + kJi, {}},
        Case{"Range",
             "[" + kGrinning + "-" + kBeaming + "]",
             kJoy + kBeaming + kGrinning,
             {{1, 6, 6, 0}, {1, 12, 6, 0}}},
        Case{"StarRepeatsIt",
             kGrinning + "*x",
             "a" + kGrinning + kGrinning + kGrinning + "x",
             {{1, 1, 19, 0}}},
        Case{"ClassStar", "[" + kGrinning + "]*x", kGrinning + kGrinning + "x", {{1, 0, 13, 0}}},
        Case{"Escaped", "\\" + kGrinning, "a" + kGrinning, {{1, 1, 6, 0}}},
        Case{"Optional", "a#" + kGrinning + "b", "a" + kGrinning + "b", {{1, 0, 8, 0}}},
        Case{"StarAfterAFailedTerm", "a\n.*", "b" + kGrinning + kGrinning, {{1, 0, 13, 1}}},
        Case{"GetaOnlyGeta", kGeta, kGrinning + kRawFF + kTsuchiYoshi, {}},
        Case{"NotEqualToItsFirstCharacter", std::string("\x85") + kGrinning[1], kGrinning, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CarriedRuns, TheVorlex32ReadingKeepsThreeCharacters) {
  // '.' takes the last of the run's three characters, as the exports always have.
  EXPECT_EQ(search(kTsuchiYoshi + kNoKanji + kIe + "\n", "." + kNoKanji + kIe, Dialect::Pattern,
                   CarriedRuns::Split, Scan::LineByLine),
            (std::vector<Seen>{{1, 4, 6, 0}}));
  EXPECT_EQ(search(kE + kGrinning + kJi + "\n", kE + "." + kJi, Dialect::Pattern,
                   CarriedRuns::Split, Scan::LineByLine),
            std::vector<Seen>{});
}

TEST(CarriedRuns, NoFoldChangesOrReachesTheRowsOfRuns) {
  for (int32_t flags = 0; flags <= kPerCodeFlagBits; ++flags) {
    const Normalizer& n = Normalizer::forFlags(flags);
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
      const bool inRows = code >> 8 == 0x85 || code >> 8 == 0x86;
      const uint16_t form = n(static_cast<uint16_t>(code));
      if (inRows) ASSERT_EQ(form, code) << "flags " << flags;
      else ASSERT_FALSE(form >> 8 == 0x85 || form >> 8 == 0x86) << code << " flags " << flags;
    }
  }
}

// One token of the property's texts: its bytes when runs are read whole, and its
// stand-in, a CP932 character that keeps the tokens' order of codes.
struct Token {
  std::string whole, standIn;
};

const std::vector<Token>& tokens() {
  static const std::vector<Token> all = {
      {"a", "a"},
      {"b", "b"},
      {"B", "B"},
      {"\x82\xa0", "\x82\xa0"},  // あ
      {kE, kE},
      {kGrinning, "\xea\x40"},
      {kBeaming, "\xea\x41"},
      {kRawFF, "\xea\x42"},
  };
  return all;
}

// A text of tokens in both spellings, with where each token begins in each.
struct TwoTexts {
  std::string whole, standIn;
  std::vector<std::size_t> wholeStarts, standInStarts;
  void add(const Token& t) {
    wholeStarts.push_back(whole.size());
    standInStarts.push_back(standIn.size());
    whole += t.whole;
    standIn += t.standIn;
  }
  void addRaw(const std::string& s) {
    whole += s;
    standIn += s;
  }
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  const Token& token() { return tokens()[pick(tokens().size())]; }
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  void pattern(TwoTexts& out) {
    if (pick(5) == 0) out.addRaw("^");
    const std::size_t parts = 1 + (pick(4) == 0);
    for (std::size_t p = 0; p < parts; ++p) {
      if (p) out.addRaw("&");
      if (pick(6) == 0) out.addRaw("@");
      const std::size_t elements = 1 + pick(4);
      for (std::size_t e = 0; e < elements; ++e) element(out);
    }
  }

  void line(TwoTexts& out) {
    const std::size_t length = pick(9);
    for (std::size_t i = 0; i < length; ++i) out.add(token());
    out.addRaw("\n");
  }

 private:
  void element(TwoTexts& out) {
    switch (pick(8)) {
      case 0: out.addRaw("."); break;
      case 1: out.addRaw("*"); break;
      case 2: out.addRaw("#"); break;
      case 3:
        out.addRaw("\\");
        out.add(token());
        break;
      case 4: {
        out.addRaw(pick(3) == 0 ? "[^" : "[");
        const std::size_t members = 1 + pick(3);
        for (std::size_t m = 0; m < members; ++m) {
          out.add(token());
          if (pick(3) == 0) {
            out.addRaw("-");
            out.add(token());
          }
        }
        out.addRaw("]");
        break;
      }
      default: out.add(token()); break;
    }
  }

  std::mt19937 random_;
};

// The hits of the whole text in the stand-in text's offsets; a hit that begins or ends
// where no token does fails the test.
std::vector<Seen> inStandInOffsets(const std::vector<Seen>& hits, const std::string& input,
                                   const std::vector<TwoTexts>& lines) {
  std::vector<Seen> mapped;
  for (const Seen& h : hits) {
    const TwoTexts& line = lines[h.line - 1];
    std::vector<std::size_t> whole = line.wholeStarts, standIn = line.standInStarts;
    whole.push_back(line.whole.size() - 1);  // the line's end, before its line feed
    standIn.push_back(line.standIn.size() - 1);
    auto to = [&](std::size_t offset) -> std::size_t {
      for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == offset) return standIn[i];
      }
      ADD_FAILURE() << "a hit splits a character at " << offset << " in line " << h.line << " of "
                    << ::testing::PrintToString(input);
      return SIZE_MAX;
    };
    const std::size_t begin = to(h.offset);
    mapped.push_back({h.line, begin, to(h.offset + h.length) - begin, h.term});
  }
  return mapped;
}

TEST(WholeCharactersProperty, HitsAsOnCharactersOfTheirOwn) {
  Generator generate(19);
  std::size_t hits = 0;
  for (int round = 0; round < 20000; ++round) {
    TwoTexts words;
    generate.pattern(words);
    if (generate.pick(3) == 0) {
      words.addRaw("\n");
      generate.pattern(words);
    }
    std::vector<TwoTexts> lines(1 + generate.pick(4));
    std::string whole, standIn;
    for (TwoTexts& l : lines) {
      generate.line(l);
      whole += l.whole;
      standIn += l.standIn;
    }
    const Dialect dialect = generate.pick(4) == 0 ? Dialect::Literal : Dialect::Pattern;
    const int32_t flags = generate.pick(3) == 0 ? CF_TOUPPER : 0;
    const Scan scan = generate.pick(2) ? Scan::PassOver : Scan::LineByLine;
    for (HitForm form : {HitForm::Lines, HitForm::Matches}) {
      const std::vector<Seen> got = inStandInOffsets(
          search(whole, words.whole, dialect, CarriedRuns::Whole, scan, form, flags), whole, lines);
      const std::vector<Seen> want =
          search(standIn, words.standIn, dialect, CarriedRuns::Split, scan, form, flags);
      hits += want.size();
      ASSERT_EQ(got, want) << "words " << ::testing::PrintToString(words.whole) << " text "
                           << ::testing::PrintToString(whole);
    }
  }
  EXPECT_GT(hits, 1000u);  // the generator makes searches that find something
}

}  // namespace
}  // namespace vorlex::test
