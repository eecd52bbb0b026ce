// The composing width fold through the Searcher: which texts a term finds and which bytes
// each hit covers, in both dialects, for whole lines and line pieces, passing over lines
// and reading every line, alone and with the case, kana and symbol folds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

// Searches code page 932 texts, in all but one test with the composing width fold on, and compares
// each hit's line, byte offset, length and term number with lists written by hand. A table row
// gives a term, a line and the spans expected in it; onLine turns the spans into hits, and
// expectHits checks them through hitsOf for both line limits, both scans and both hit forms. Spans
// count bytes of the text as it stands, not of its folded form. Cases with several terms, or with
// results that differ between whole lines and pieces, call hitsOf directly.
constexpr int32_t W = CF_COMPOSING_WIDTH;

// Bytes of the unfolded line: ﾃﾞ has length 2 because it is written C3 DE, although the fold makes
// one character of it, and データ has length 6 where ﾃﾞｰﾀ has 4.
struct Span {
  std::size_t offset, length;
};

// Every hit of a search of input (each hit as line, offset, length and term).
std::vector<Seen> hitsOf(const std::string& input, const std::string& words, int32_t flags,
                         Dialect dialect, HitForm form, LineLimit limit, Scan scan) {
  // The settings are built afresh for each search, and so are the Searcher, the stream and the
  // recorder below, so no pattern state or hits pass from one combination of modes to the next.
  SearchSettings s;
  s.compareFlags = flags;
  s.dialect = dialect;
  s.form = form;
  s.lineLimit = limit;
  s.scan = scan;
  Searcher searcher;
  // A term list that cannot be prepared shows up here as a failure of its own. EXPECT does not
  // leave the function, so the search still runs and the caller's comparison may fail as well.
  EXPECT_EQ(searcher.prepare(s, words.c_str(), true), PrepareResult::Ready);
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()));
  // With its default fields the recorder accepts a match at any offset and does not ask to stop,
  // so the list holds what the Searcher delivers, in the order of delivery.
  Recorder sink;
  searcher.run(in, sink);
  return sink.hits;
}

// The hits every way of searching gives: the same for whole lines and pieces (the texts
// are short) and for both scans; one per line or every match.
void expectHits(const std::string& input, const std::string& words, int32_t flags, Dialect dialect,
                const std::vector<Seen>& every) {
  // The list for one hit per line is derived from the full one by keeping the first entry of each
  // line. This needs the entries in line order, and it holds for a single term. With several terms
  // the hit of a line may be another match than the first of the full list, as SeveralLiteralTerms
  // shows.
  std::vector<Seen> firsts;
  for (const Seen& s : every) {
    if (firsts.empty() || firsts.back().line != s.line) firsts.push_back(s);
  }
  for (LineLimit limit : {LineLimit::Whole, LineLimit::Pieces}) {
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      SCOPED_TRACE(std::string(limit == LineLimit::Whole ? "whole lines" : "pieces") +
                   (scan == Scan::PassOver ? ", passing over lines" : ", line by line"));
      // The two hit forms are compared separately because they may stop at different points in a
      // line: for spans {0, 4} and {4, 4} on one line the first call must give both and the second
      // just {0, 4}. An empty list demands no hit from either.
      EXPECT_EQ(hitsOf(input, words, flags, dialect, HitForm::Matches, limit, scan), every);
      EXPECT_EQ(hitsOf(input, words, flags, dialect, HitForm::Lines, limit, scan), firsts);
    }
  }
}

// The term number is 0 throughout, so this suits word lists of a single term. Lines count from 1.
std::vector<Seen> onLine(uint64_t line, const std::vector<Span>& spans) {
  std::vector<Seen> hits;
  for (const Span& s : spans) hits.push_back({line, s.offset, s.length, 0});
  return hits;
}

// Term and line are code page 932 bytes written as escapes. Some literals are broken in two, such
// as "\xBD" "1", because a hex escape takes in all hex digits after it: written together, \xBD1
// would be one value too large for a char. Digits and the letters a to f in either case need such
// a break. An empty want is a check too: the term must not be found in the line at all.
struct Row {
  const char* what;
  int32_t flags;
  std::string term;
  std::string line;
  std::vector<Span> want;  // every match in the line
};

// Rows whose terms hold no pattern character: both dialects find the same.
const Row kBothDialects[] = {
    {"ﾃﾞｰﾀ finds データ",
     W,
     "\xC3\xDE\xB0\xC0",
     "\x8C\xA9\x82\xE9\x83\x66\x81\x5B\x83\x5E",
     {{4, 6}}},
    {"データ finds ﾃﾞｰﾀ",
     W,
     "\x83\x66\x81\x5B\x83\x5E",
     "\x8C\xA9\x82\xE9\xC3\xDE\xB0\xC0",
     {{4, 4}}},
    {"ﾃﾞｰﾀ finds itself",
     W,
     "\xC3\xDE\xB0\xC0",
     "\xC3\xDE\xB0\xC0\xC3\xDE\xB0\xC0",
     {{0, 4}, {4, 4}}},
    {"ﾊﾟｽ finds パス", W, "\xCA\xDF\xBD", "\x83\x70\x83\x58", {{0, 4}}},
    {"パス finds ﾊﾟｽ", W, "\x83\x70\x83\x58", "\xCA\xDF\xBD", {{0, 3}}},
    {"ﾊﾞｽ finds バス", W, "\xCA\xDE\xBD", "\x83\x6F\x83\x58", {{0, 4}}},
    {"バス finds ﾊﾞｽ", W, "\x83\x6F\x83\x58", "\xCA\xDE\xBD", {{0, 3}}},
    {"バス is neither パス nor ハス",
     W,
     "\x83\x6F\x83\x58",
     "\xCA\xDF\xBD \xCA\xDE\xBD \xCA\xBD \x83\x70\x83\x58 \x83\x6E\x83\x58",
     {{4, 3}}},
    {"パス is neither バス nor ハス",
     W,
     "\x83\x70\x83\x58",
     "\xCA\xDF\xBD \xCA\xDE\xBD \xCA\xBD \x83\x6F\x83\x58 \x83\x6E\x83\x58",
     {{0, 3}}},
    {"ハス is neither バス nor パス",
     W,
     "\x83\x6E\x83\x58",
     "\xCA\xDF\xBD \xCA\xDE\xBD \xCA\xBD \x83\x6F\x83\x58 \x83\x70\x83\x58",
     {{8, 2}}},
    {"ｳﾞｧｲｵﾘﾝ finds ヴァイオリン",
     W,
     "\xB3\xDE\xA7\xB2\xB5\xD8\xDD",
     "\x82\xCC\x83\x94\x83\x40\x83\x43\x83\x49\x83\x8A\x83\x93",
     {{2, 12}}},
    {"ヴァイオリン finds ｳﾞｧｲｵﾘﾝ",
     W,
     "\x83\x94\x83\x40\x83\x43\x83\x49\x83\x8A\x83\x93",
     "\x82\xCC\xB3\xDE\xA7\xB2\xB5\xD8\xDD",
     {{2, 7}}},
    {"ABC finds ＡＢＣ", W, "ABC", "x\x82\x60\x82\x61\x82\x62", {{1, 6}}},
    {"ＡＢＣ finds ABC", W, "\x82\x60\x82\x61\x82\x62", "xABC", {{1, 3}}},
    {"mixed widths in term and text",
     W,
     "A\xCA\xDE\xBD"
     "1",
     "\x82\x60\x83\x6F\xBD\x82\x50\x82\x60\xCA\xDE\x83\x58"
     "1",
     {{0, 7}, {7, 7}}},
    {"ｰ and ー are one", W, "\xB0", "\x81\x5B\xB0", {{0, 2}, {2, 1}}},
    {"case still counts", W, "ABC", "abc", {}},
    {"hiragana stay hiragana", W, "\xC3\xDE\xB0\xC0", "\x82\xC5\x81\x5B\x82\xBD", {}},
    {"ｱｲｳ is not あいう", W, "\xB1\xB2\xB3", "\x82\xA0\x82\xA2\x82\xA4", {}},
    {"a term ﾃ does not match inside ﾃﾞ", W, "\xC3", "\xC3\xDE\xBD\xC3", {{3, 1}}},
    {"a term テ does not match inside ﾃﾞ", W, "\x83\x65", "\xC3\xDE\xC3", {{2, 1}}},
    {"a ﾞ composed with its kana is not a mark", W, "\xDE", "\xC3\xDE\xBD", {}},
    {"ﾞｽ does not begin inside ﾃﾞ", W, "\xDE\xBD", "\xC3\xDE\xBD", {}},
    {"a match that ends next to a ﾞ", W, "\xB1", "\xB1\xDE\xB2", {{0, 1}}},
    {"a match that begins at a lone ﾞ", W, "\xDE\xB2", "\xB1\xDE\xB2", {{1, 2}}},
    {"ｱﾞ has no composed form: ア and ゛", W, "\x83\x41\x81\x4A", "\xB1\xDE", {{0, 2}}},
    {"ﾜﾞ: code page 932 has no ヷ", W, "\x83\x8F", "\xDC\xDE", {{0, 1}}},
    {"ﾜﾞ is ワ and ゛", W, "\x83\x8F\x81\x4A", "\xDC\xDE", {{0, 2}}},
    {"ﾃﾞ is not テ゛", W, "\xC3\xDE", "\x83\x65\x81\x4A\xC3\xDE", {{4, 2}}},
    {"a lone ﾞ at the start of a line", W, "\x81\x4A", "\xDE\xC3\xDE", {{0, 1}}},
    {"a lone ﾟ is ゜", W, "\x81\x4B", "\xDF\x81\x4B", {{0, 1}, {1, 2}}},
    {"ﾊﾟ after another mark", W, "\x83\x70", "\xDE\xCA\xDF\xDF", {{1, 2}}},
    {"a full-width space is a space", W, "A B", "\x82\x60\x81\x40\x82\x61", {{0, 6}}},
    {"half-width punctuation", W, "\xA2\xB1\xA3", "\x81\x75\x83\x41\x81\x76", {{0, 6}}},
    {"a lone lead byte before ASCII stays alone",
     W,
     "1",
     "\x81"
     "1",
     {{1, 1}}},
    {"a lone lead byte does not pair with the full-width form after it",
     W,
     "\x81\x40"
     "1",
     "\x81 1",
     {{1, 2}}},
    {"a lone lead byte at the end of a line",
     W,
     "\x82\x82",
     "a\x82\x82"
     "\x81",
     {{1, 2}}},
    {"a lone lead byte is not the half-width kana it is spelt with",
     W,
     "\xA2",
     "\x81 \xA2",
     {{2, 1}}},
    {"a half-width kana is not a lone lead byte", W, "\xA2", "\x81\t\xA2\x81", {{2, 1}}},
    {"undefined bytes stay themselves", W, "\xA0", "\x80\xA0\xFD", {{1, 1}}},
    {"control bytes stay",
     W,
     "\t"
     "\xC3\xDE",
     "\t"
     "\x83\x66",
     {{0, 3}}},
    // With the other folds.
    {"ABC finds abc under CF_TOLOWER",
     W | CF_TOLOWER,
     "ABC",
     "abc\x82\x81\x82\x82\x82\x83\x82\x60\x82\x61\x82\x62",
     {{0, 3}, {3, 6}, {9, 6}}},
    {"ａｂｃ finds ABC under CF_TOUPPER",
     W | CF_TOUPPER,
     "\x82\x81\x82\x82\x82\x83",
     "ABC",
     {{0, 3}}},
    {"CF_TOWIDE does not stop the case fold",
     W | CF_TOWIDE | CF_TOLOWER,
     "abc",
     "\x82\x60\x82\x61\x82\x62",
     {{0, 6}}},
    {"でーた finds ﾃﾞｰﾀ under CF_TOHIRA",
     W | CF_TOHIRA,
     "\x82\xC5\x81\x5B\x82\xBD",
     "\xC3\xDE\xB0\xC0",
     {{0, 4}}},
    {"ﾃﾞｰﾀ finds でーた under CF_TOHIRA",
     W | CF_TOHIRA,
     "\xC3\xDE\xB0\xC0",
     "\x82\xC5\x81\x5B\x82\xBD",
     {{0, 6}}},
    {"ﾊﾟ finds ぱ under CF_TOKATA", W | CF_TOKATA, "\xCA\xDF", "\x82\xCE\x82\xCF", {{2, 2}}},
    {"ｱｲｳ finds あいう under CF_TOKATA",
     W | CF_TOKATA,
     "\xB1\xB2\xB3",
     "\x82\xA0\x82\xA2\x82\xA4",
     {{0, 6}}},
    {"ヴ has no hiragana form", W | CF_TOHIRA, "\xB3\xDE", "\x82\xA4\x83\x45\x83\x94", {{4, 2}}},
    {"digits under CF_SYMBOLS",
     W | CF_SYMBOLS,
     "1\x82\x51",
     "\x82\x50"
     "2",
     {{0, 3}}},
    {"symbols under CF_SYMBOLS", W | CF_SYMBOLS, "\x81\x7B$", "+\x81\x90", {{0, 3}}},
    {"CF_SYMBOLS keeps the kana apart",
     W | CF_SYMBOLS,
     "\xCA\xDE\xBD",
     "\x83\x70\x83\x58\x83\x6F\x83\x58",
     {{4, 4}}},
    {"everything at once",
     W | CF_TOLOWER | CF_TOHIRA | CF_SYMBOLS,
     "\xC3\xDE\xB0\xC0\x82\x60"
     "1",
     "\x82\xC5\x81\x5B\x82\xBD"
     "a\x82\x50",
     {{0, 9}}},
    {"CF_TONARROW does not join バス and パス",
     W | CF_TONARROW,
     "\x83\x6F\x83\x58",
     "\x83\x70\x83\x58\x83\x6E\x83\x58",
     {}},
    {"CF_TONARROW does not join あ and ｱ", W | CF_TONARROW, "\xB1", "\x82\xA0", {}},
};

// A row worth tracing is the one of mixed widths. Its line holds the same word twice: 82 60, 83
// 6F, BD, 82 50 makes seven bytes, and 82 60, CA DE, 83 58, 31 makes seven more. Both fold to the
// same four characters as the term, which gives {0, 7} and {7, 7}. The rows on lone marks show the
// other side: a ﾞ that composes with the kana before it belongs to that character, so a term
// cannot match it or begin at it.
TEST(ComposingWidth, TermsFindTheTextsAReaderTakesThemFor) {
  for (const Row& row : kBothDialects) {
    SCOPED_TRACE(row.what);
    for (Dialect dialect : {Dialect::Literal, Dialect::Pattern}) {
      SCOPED_TRACE(dialect == Dialect::Literal ? "literal" : "pattern");
      expectHits("x\n" + row.line + "\n", row.term, row.flags, dialect, onLine(2, row.want));
    }
  }
}

// Without the fold the same flags keep today's per-code meaning.
TEST(ComposingWidth, CompareFlagsAloneKeepTheirMeaning) {
  // These flags lack W, so each code is folded by itself and no pair is composed. ﾃﾞ then stays
  // two characters, which is why テ under CF_TOWIDE matches its first byte alone, {0, 1}; with the
  // fold the same term passes over ﾃﾞ.
  const struct {
    const char* what;
    int32_t flags;
    std::string term;
    std::string line;
    std::vector<Span> want;
  } rows[] = {
      {"CF_TONARROW: ﾃﾞｰﾀ is not データ",
       CF_TONARROW,
       "\x83\x66\x81\x5B\x83\x5E",
       "\xC3\xDE\xB0\xC0",
       {}},
      {"CF_TONARROW drops the mark: バス finds ﾊｽ",
       CF_TONARROW,
       "\x83\x6F\x83\x58",
       "\xCA\xBD",
       {{0, 2}}},
      {"CF_TONARROW joins あ and ｱ",
       CF_TONARROW,
       "\xB1\xB2\xB3",
       "\x82\xA0\x82\xA2\x82\xA4",
       {{0, 6}}},
      {"CF_TOWIDE: ﾃﾞ is テ and ゛", CF_TOWIDE, "\x83\x65", "\xC3\xDE", {{0, 1}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    expectHits(row.line + "\n", row.term, row.flags, Dialect::Literal, onLine(1, row.want));
  }
}

// The pattern is folded as well as the text, so a class holds composed full-width characters:
// [ﾊﾟﾊﾞ] has two members, not four bytes, and does not match ﾊ. Width is folded but case is not:
// in the line d, Ｂ, ｂ, b the range [a-c] passes over the capital at offset 1 and finds {3, 2} and
// {5, 1}. An escape between ﾃ and ﾞ keeps them two characters, so that pattern finds テ゛ but not
// ﾃﾞ.
TEST(ComposingWidth, PatternCharactersKeepTheirMeaning) {
  const Row rows[] = {
      {"'.' is one character, ﾃﾞ included",
       W,
       ".\xB0\xC0",
       "\xC3\xDE\xB0\xC0 \x83\x66\x81\x5B\x83\x5E",
       {{0, 4}, {5, 6}}},
      {"'.' between",
       W,
       "\xC3\xDE.\xC0",
       "\xC3\xDE\xB0\xC0 \x83\x66\x81\x5B\x83\x5E",
       {{0, 4}, {5, 6}}},
      {"a class member composes",
       W,
       "[\xCA\xDF\xCA\xDE]\xBD",
       "\xCA\xDF\xBD \xCA\xDE\xBD \xCA\xBD \x83\x70\x83\x58 \x83\x6F\x83\x58 \x83\x6E\x83\x58",
       {{0, 3}, {4, 3}, {11, 4}, {16, 4}}},
      {"a class range runs over full-width codes",
       W,
       "[\xB1-\xB5]",
       "\x82\xA9\x83\x43\xB2",
       {{2, 2}, {4, 1}}},
      {"a negated class", W, "[^\xB0]\xB0", "\x81\x5B\xB0\x83\x66\x81\x5B", {{3, 4}}},
      {"a range of full-width letters",
       W,
       "[a-c]",
       "d\x82\x61\x82\x82"
       "b",
       {{3, 2}, {5, 1}}},
      {"an escaped dot is a dot of either width", W, "\\.", "a.\x81\x44", {{1, 1}, {2, 2}}},
      {"an escaped backslash is a yen sign", W, "\\\\", "\\\x81\x8F", {{0, 1}, {1, 2}}},
      {"an escaped & is no separator", W, "\xCA\\&", "\xCA&\x83\x6E\x81\x95", {{0, 2}, {2, 4}}},
      {"'*' repeats a folded character",
       W,
       "\x83\x66\x81\x5B*\x83\x5E",
       "\xC3\xDE\xB0\xB0\xB0\xC0",
       {{0, 6}}},
      {"'#' lets one other character come first",
       W,
       "\xC3\xDE#\xB0\xC0",
       "\xC3\xDEx\xB0\xC0 \x83\x66\x81\x5B\x83\x5E",
       {{0, 5}, {6, 6}}},
      {"'^' anchors at the line's start", W, "^\xC3\xDE", "\x83\x66\xC3\xDE", {{0, 2}}},
      {"'&' joins parts", W, "\xC3\xDE&\xC0", "\x83\x66\x81\x5B\xC0", {{0, 5}}},
      {"'@' gives a part of no width", W, "\xB1&@\xC3\xDE", "\x83\x41\xC3\xDE", {{0, 2}}},
      {"a pattern ﾃ does not match inside ﾃﾞ", W, "\xC3", "\xC3\xDE", {}},
      {"'\\' keeps ﾃ and ﾞ apart", W, "\xC3\\\xDE", "\xC3\xDE\x83\x65\x81\x4A", {{2, 4}}},
      {"\\t is a TAB", W, "\\tA", "\tA", {{0, 2}}},
      {"with CF_TOLOWER", W | CF_TOLOWER, "[A-C]\xC3\xDE", "b\x83\x66", {{0, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Pattern dialect alone: in the literal dialect characters such as '.' and '[' would stand for
    // themselves and the spans would not hold.
    expectHits(row.line + "\n", row.term, row.flags, Dialect::Pattern, onLine(1, row.want));
  }
}

TEST(ComposingWidth, LinesOfAnyLength) {
  // A pair cut by the 4095-byte piece limit is two characters, one in each piece.
  const std::string longLine = std::string(4094, 'x') + "\xC3\xDE\xB0\xC0";
  for (Dialect dialect : {Dialect::Literal, Dialect::Pattern}) {
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      const std::string input = longLine + "\n";
      // In the whole line the pair at offsets 4094 and 4095 composes, so データ covers the last four
      // bytes.
      EXPECT_EQ(hitsOf(input, "\x83\x66\x81\x5B\x83\x5E", W, dialect, HitForm::Matches,
                       LineLimit::Whole, scan),
                (std::vector<Seen>{{1, 4094, 4, 0}}));
      // The first piece ends with ﾃ at offset 4094 and the second begins with ﾞ. Neither piece
      // holds a デ, so the term is not found.
      EXPECT_EQ(hitsOf(input, "\x83\x66\x81\x5B\x83\x5E", W, dialect, HitForm::Matches,
                       LineLimit::Pieces, scan),
                std::vector<Seen>{});
      EXPECT_EQ(
          hitsOf(input, "\x81\x4A\x81\x5B", W, dialect, HitForm::Matches, LineLimit::Pieces, scan),
          (std::vector<Seen>{{2, 0, 2, 0}}));
      // Uncut, the same ﾞ belongs to デ and there is no mark to find.
      EXPECT_EQ(
          hitsOf(input, "\x81\x4A\x81\x5B", W, dialect, HitForm::Matches, LineLimit::Whole, scan),
          std::vector<Seen>{});
      // Far into a line that no piece limit cuts.
      const std::string far =
          std::string(100000, 'y') + "\xCA\xDF\xBD" + std::string(100000, 'y') + "\n";
      // The offset must stay exact behind 100000 single-byte characters, and the length is that of
      // the three half-width bytes in the text, not of the four-byte term.
      EXPECT_EQ(
          hitsOf(far, "\x83\x70\x83\x58", W, dialect, HitForm::Matches, LineLimit::Whole, scan),
          (std::vector<Seen>{{1, 100000, 3, 0}}));
    }
  }
}

TEST(ComposingWidth, ALoneMarkAtTheEndOfTheInput) {
  for (Dialect dialect : {Dialect::Literal, Dialect::Pattern}) {
    expectHits("\xC3\x0A\xDE", "\x81\x4A", W, dialect, {{2, 0, 1, 0}});
    expectHits("\xC3\x0A\xC3\xDE", "\x81\x4A", W, dialect, {});
    expectHits("\xC3\x0A\xC3\xDE", "\x83\x66", W, dialect, {{2, 0, 2, 0}});
  }
}

TEST(ComposingWidth, SeveralLiteralTerms) {
  // Every match: データ and ﾃﾞ begin at the same place and the longer is taken; パス and
  // ﾊﾟｽ tie and the earlier term is taken. One hit per line: the first term that matches.
  const std::string input = "\xC3\xDE\xB0\xC0 \xCA\xDF\xBD\x0A";
  // Line feeds separate the terms, and their numbers count from 0: ﾃﾞ is 0, データ 1, パス 2 and ﾊﾟｽ 3.
  // The last two fold to the same characters, so nothing but their order decides between them.
  const std::string words =
      "\xC3\xDE\x0A\x83\x66\x81\x5B\x83\x5E\x0A\x83\x70\x83\x58\x0A\xCA\xDF\xBD";
  for (LineLimit limit : {LineLimit::Whole, LineLimit::Pieces}) {
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      // データ takes offsets 0 to 3 as term 1. After the space at 4, the three bytes from offset 5 go
      // to term 2.
      EXPECT_EQ(hitsOf(input, words, W, Dialect::Literal, HitForm::Matches, limit, scan),
                (std::vector<Seen>{{1, 0, 4, 1}, {1, 5, 3, 2}}));
      // Term 0 wins with length 2 although term 1 matches more at the same place. This differs
      // from the first entry of the full list, so expectHits cannot be used for these words.
      EXPECT_EQ(hitsOf(input, words, W, Dialect::Literal, HitForm::Lines, limit, scan),
                (std::vector<Seen>{{1, 0, 2, 0}}));
    }
  }
}

}  // namespace
}  // namespace vorlex::test
