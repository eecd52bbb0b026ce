// Thousands of literal terms searched together against a plain search that tries every
// term at every character of every line (LiteralTerm::matchesAt). The terms share
// prefixes and suffixes, stand at lines' starts and ends, are sometimes one byte long,
// and hold ASCII letters that are also the trail bytes of double-byte characters (ア is
// 83 41, カ is 83 4A), so a term may occur in the bytes across two characters, which is no
// match. Asked for lines, each line's hit is its first match to end (the longest of those
// ending there, the lowest-numbered term of those); asked for every match, the
// leftmost-longest walk. A sink that refuses matches before an offset moves both. The same
// hits come through a UTF-8 copy of the text searched in its own bytes, through read
// buffers small enough that lines straddle them, with or without passing over lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "decode/file_text.h"
#include "decode/unicode_map.h"
#include "match/literal_term.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "support/encoded_text.h"
#include "text/file_source.h"
#include "text/in_stream.h"

namespace vorlex::test {
namespace {

// UTF-8 characters the lines and terms are made of (every one in CP932), and the
// double-byte characters among them whose trail bytes are ASCII letters, with those.
const char* const kPool[] = {"A", "J", "C", "L",  "b",  "a",  "ア", "カ", "イ", "キ", "ガ",
                             "ｱ", "ｶ", "ﾞ", "あ", "Ａ", "ａ", "文", "字", " ",  "-"};
constexpr std::size_t kPoolSize = sizeof kPool / sizeof kPool[0];
const char* const kTrailLetters[][2] = {{"ア", "A"}, {"カ", "J"}, {"イ", "C"}, {"キ", "L"}};

// One match of a term on a line, as byte offsets of the line.
struct Match {
  std::size_t begin, end;
  int term;
};

// Every match of every term on a CP932 line, by the plain search.
std::vector<Match> plainMatches(const std::string& line, const std::vector<LiteralTerm>& terms) {
  std::vector<Match> out;
  const auto* p = reinterpret_cast<const unsigned char*>(line.c_str());
  for (std::size_t at = 0; at < line.size();) {
    for (std::size_t t = 0; t < terms.size(); ++t) {
      int length = 0;
      if (terms[t].canMatch() && terms[t].matchesAt(line.c_str() + at, &length)) {
        out.push_back({at, at + static_cast<std::size_t>(length), static_cast<int>(t)});
      }
    }
    int width;
    decodeAt(p + at, &width);
    at += static_cast<std::size_t>(width);
  }
  return out;
}

// The hits a search shows on one line: the first match to end of those beginning at
// minOffset or later, or the leftmost-longest walk from there.
std::vector<Seen> referenceHits(uint64_t number, const std::vector<Match>& matches, bool every,
                                std::size_t minOffset) {
  std::vector<Seen> out;
  const auto seen = [&](const Match& m) { return Seen{number, m.begin, m.end - m.begin, m.term}; };
  if (!every) {
    const Match* first = nullptr;
    for (const Match& m : matches) {
      if (m.begin < minOffset) continue;
      if (!first || m.end < first->end ||
          (m.end == first->end &&
           (m.begin < first->begin || (m.begin == first->begin && m.term < first->term)))) {
        first = &m;
      }
    }
    if (first) out.push_back(seen(*first));
    return out;
  }
  for (std::size_t from = minOffset;;) {
    const Match* best = nullptr;
    for (const Match& m : matches) {
      if (m.begin < from) continue;
      if (!best || m.begin < best->begin ||
          (m.begin == best->begin &&
           (m.end > best->end || (m.end == best->end && m.term < best->term)))) {
        best = &m;
      }
    }
    if (!best) return out;
    out.push_back(seen(*best));
    from = best->end;
  }
}

class ManyTermsProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(openUnicodeMap(&error)) << error;
  }
  std::mt19937 rng{20270103};
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  }
  std::string chars(std::size_t n) {
    std::string s;
    for (; n > 0; --n) s += kPool[below(kPoolSize)];
    return s;
  }
  // The byte offset of each UTF-8 character of s, and s's size.
  static std::vector<std::size_t> charOffsets(const std::string& s) {
    std::vector<std::size_t> at{0};
    while (at.back() < s.size()) {
      const auto lead = static_cast<unsigned char>(s[at.back()]);
      at.push_back(at.back() + (lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4));
    }
    return at;
  }
  // The UTF-8 characters of s from character a, n of them (fewer at its end).
  static std::string charsOf(const std::string& s, std::size_t a, std::size_t n) {
    const std::vector<std::size_t> at = charOffsets(s);
    const std::size_t chars = at.size() - 1;
    if (a >= chars) return std::string();
    return s.substr(at[a], at[std::min(a + n, chars)] - at[a]);
  }
  static std::size_t charCount(const std::string& s) { return charOffsets(s).size() - 1; }

  // A generated case: lines in UTF-8 and in CP932 (both with their line feeds) and terms
  // in CP932.
  struct Generated {
    std::vector<std::string> cp932Lines, terms;
    std::string utf8, cp932;
  };
  Generated generate(int round) {
    std::vector<std::string> lines(100 + below(200));
    for (std::string& line : lines) line = chars(below(8) == 0 ? 200 + below(300) : below(30));
    // Terms from some of the lines (at their starts and ends, and inside), random ones,
    // ones that occur only in the bytes across two characters of a line (the trail byte
    // of ア and the characters after it), and ones made longer at either end, so that
    // many share a prefix or a suffix.
    std::vector<std::string> terms;
    const std::size_t count = round % 3 == 0 ? 300 + below(300) : 5000 + below(3000);
    const bool oneByte = round % 4 == 1;
    while (terms.size() < count) {
      const std::string& line = lines[below(lines.size() / 4 + 1)];
      const std::size_t chars = charCount(line);
      const std::size_t n = oneByte && below(50) == 0 ? 1
                            : below(20) == 0          ? 2 + below(2)
                                                      : 4 + below(3);
      std::string term;
      switch (below(5)) {
        case 0: term = charsOf(line, 0, n); break;
        case 1: term = chars >= n ? charsOf(line, chars - n, n) : line; break;
        case 2: term = charsOf(line, chars > 0 ? below(chars) : 0, n); break;
        case 3: term = this->chars(n); break;
        default: {
          const std::string& across = lines[below(lines.size())];
          const std::size_t at = charCount(across) > 0 ? below(charCount(across)) : 0;
          for (const auto& pair : kTrailLetters) {
            if (charsOf(across, at, 1) == pair[0]) term = pair[1] + charsOf(across, at + 1, n - 1);
          }
        }
      }
      if (charCount(term) != n) continue;  // the line or the character ran out
      terms.push_back(term);
      if (below(3) == 0) terms.push_back(term + this->chars(1 + below(2)));
      if (below(3) == 0) terms.push_back(this->chars(1 + below(2)) + term);
    }
    Generated g;
    for (const std::string& t : terms) g.terms.push_back(sjis(t));
    for (const std::string& line : lines) {
      g.cp932Lines.push_back(sjis(line));
      g.utf8 += line + "\n";
      g.cp932 += g.cp932Lines.back() + "\n";
    }
    return g;
  }
};

std::vector<Seen> search(const std::vector<std::string>& terms, const SearchSettings& settings,
                         const std::string& bytes, InputEncoding encoding, std::size_t bufferSize,
                         std::size_t minOffset) {
  Searcher searcher;
  EXPECT_EQ(searcher.prepareTerms(settings, terms), PrepareResult::Ready);
  Recorder recorder;
  recorder.minOffset = minOffset;
  InStream in(std::make_unique<MemorySource>(bytes.data(), bytes.size()), bufferSize);
  if (encoding == InputEncoding::Utf8) {
    FileText text(encoding);
    searcher.run(in, recorder, &text);
  } else {
    searcher.run(in, recorder);
  }
  return recorder.hits;
}

TEST_F(ManyTermsProperty, HitsOfThePlainSearch) {
  const int32_t kFlags[] = {0, CF_TOLOWER, CF_TONARROW | CF_TOLOWER, CF_TOWIDE, CF_TOKATA};
  for (int round = 0; round < 12; ++round) {
    const Generated g = generate(round);
    SearchSettings settings;
    settings.compareFlags = kFlags[below(sizeof kFlags / sizeof kFlags[0])];
    settings.lineLimit = LineLimit::Whole;
    const Normalizer& n = Normalizer::forFlags(settings.compareFlags);
    std::vector<LiteralTerm> prepared;
    prepared.reserve(g.terms.size());
    for (const std::string& t : g.terms) prepared.emplace_back(t.c_str(), t.size(), n);
    std::vector<std::vector<Match>> matches;
    for (const std::string& line : g.cp932Lines) matches.push_back(plainMatches(line, prepared));

    for (const HitForm form : {HitForm::Lines, HitForm::Matches}) {
      const std::size_t minOffset = below(4) == 0 ? below(12) : 0;
      std::vector<Seen> want;
      for (std::size_t k = 0; k < g.cp932Lines.size(); ++k) {
        const std::vector<Seen> hits =
            referenceHits(k + 1, matches[k], form == HitForm::Matches, minOffset);
        want.insert(want.end(), hits.begin(), hits.end());
      }
      ASSERT_FALSE(want.empty());
      settings.form = form;
      for (const Scan scan : {Scan::PassOver, Scan::LineByLine}) {
        settings.scan = scan;
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << " flags " << settings.compareFlags << " terms "
                     << g.terms.size() << (form == HitForm::Lines ? " lines" : " matches")
                     << (scan == Scan::PassOver ? " passing over" : " line by line") << " from "
                     << minOffset);
        const std::size_t bufferSize = below(2) ? InStream::kMinBufferSize : InStream::kBufferSize;
        EXPECT_EQ(search(g.terms, settings, g.cp932, InputEncoding::Cp932, bufferSize, minOffset),
                  want);
        EXPECT_EQ(search(g.terms, settings, g.utf8, InputEncoding::Utf8, bufferSize, minOffset),
                  want);
      }
    }
  }
}

// Under the folds that rewrite the lines they try (the composing width fold, the
// context folds), which the plain search does not know: passing over lines gives the
// hits reading every line gives.
TEST_F(ManyTermsProperty, PassingOverLinesUnderTheRewritingFolds) {
  const int32_t kFlags[] = {CF_COMPOSING_WIDTH, CF_FOLD_DASHES | CF_FOLD_ITERATION_MARKS,
                            kEverydayJapaneseFolds};
  for (int round = 0; round < 6; ++round) {
    const Generated g = generate(round);
    SearchSettings settings;
    settings.compareFlags = kFlags[round % 3];
    settings.lineLimit = LineLimit::Whole;
    settings.form = round < 3 ? HitForm::Lines : HitForm::Matches;
    SearchSettings everyLine = settings;
    everyLine.scan = Scan::LineByLine;
    const std::vector<Seen> want =
        search(g.terms, everyLine, g.cp932, InputEncoding::Cp932, InStream::kBufferSize, 0);
    ASSERT_FALSE(want.empty());
    SCOPED_TRACE(::testing::Message() << "round " << round << " flags " << settings.compareFlags);
    EXPECT_EQ(search(g.terms, settings, g.cp932, InputEncoding::Cp932, InStream::kMinBufferSize, 0),
              want);
    EXPECT_EQ(search(g.terms, settings, g.utf8, InputEncoding::Utf8, InStream::kMinBufferSize, 0),
              want);
  }
}

}  // namespace
}  // namespace vorlex::test
