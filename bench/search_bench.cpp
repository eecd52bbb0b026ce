// The line search's inner parts on real Japanese text: the needle finder for one needle
// and for sixty, the piece count, and whole searches (one term, sixty terms, folding
// flags, a two-part pattern) over a file in memory. The text is bench/corpus/ja-10m.txt
// (made by bench/run.sh; the folder can be named in VORLEX_CORPUS_DIR), read from the
// working folder; without it the benchmarks report an error and skip. The searches for
// hostile terms make their own input.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "exports/export_state.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
#include "skip/line_pieces.h"
#include "skip/needle_finder.h"
#include "text/textbuf.h"

namespace {

std::string corpusFile(const char* name) {
  const char* dir = std::getenv("VORLEX_CORPUS_DIR");
  return std::string(dir && *dir ? dir : "bench/corpus") + "/" + name;
}

const std::string& corpus() {
  static const std::string text = [] {
    std::ifstream in(corpusFile("ja-10m.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return text;
}

std::string toCp932(const char* utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string in(utf8), out(in.size() * 2, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  iconv(cd, &from, &inLeft, &to, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// The sixty words bench/run.sh chose, one a line in CP932.
std::vector<std::string> sixtyWords() {
  std::ifstream in(corpusFile("words60.txt"), std::ios::binary);
  std::vector<std::string> words;
  for (std::string w; std::getline(in, w);) {
    if (!w.empty()) words.push_back(w);
  }
  return words;
}

bool haveCorpus(benchmark::State& state) {
  if (corpus().empty()) state.SkipWithError("bench/corpus/ja-10m.txt is missing: run bench/run.sh");
  return !corpus().empty();
}

// Every occurrence, as the line search asks for them: from just after the last one.
void scanAll(benchmark::State& state, const vorlex::NeedleFinder& finder) {
  const char* begin = corpus().data();
  const char* end = begin + corpus().size();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const char* p = begin; (p = finder.find(p, end)) != nullptr; ++p) ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
}

void BM_NeedleFinderOneNeedle(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  vorlex::NeedleFinder finder;
  const std::string term = toCp932("文字コード");
  finder.add(term.data(), term.size());
  finder.prepare();
  scanAll(state, finder);
}
BENCHMARK(BM_NeedleFinderOneNeedle);

void BM_NeedleFinderSixtyNeedles(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  vorlex::NeedleFinder finder;
  for (const std::string& w : sixtyWords()) finder.add(w.data(), w.size());
  finder.prepare();
  scanAll(state, finder);
}
BENCHMARK(BM_NeedleFinderSixtyNeedles);

void BM_CountPieces(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vorlex::countPieces(corpus().data(), corpus().data() + corpus().size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_CountPieces);

// A whole search of the corpus into a stream that keeps nothing.
class Discard : public vorlex::OutStream {
 public:
  bool write(const char*, std::size_t) override { return true; }
};

void searchText(benchmark::State& state, const std::string& input, const std::string& words,
                int32_t flags, bool pattern, vorlex::Scan scan = vorlex::Scan::PassOver) {
  vorlex::SearchSettings settings;
  settings.compareFlags = flags;
  settings.dialect = pattern ? vorlex::Dialect::Pattern : vorlex::Dialect::Literal;
  settings.scan = scan;
  vorlex::Searcher searcher;
  searcher.prepare(settings, words.c_str());
  for (auto _ : state) {
    std::FILE* f = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    vorlex::InStream in(f);
    Discard out;
    vorlex::LineFormatSink sink(out, false, false);
    benchmark::DoNotOptimize(searcher.run(in, sink).hitLines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void search(benchmark::State& state, const std::string& words, int32_t flags, bool pattern,
            vorlex::Scan scan = vorlex::Scan::PassOver) {
  if (haveCorpus(state)) searchText(state, corpus(), words, flags, pattern, scan);
}

void BM_SearchOneTerm(benchmark::State& state) { search(state, toCp932("文字コード"), 0, false); }
BENCHMARK(BM_SearchOneTerm);

void BM_SearchOneTermLineByLine(benchmark::State& state) {
  search(state, toCp932("文字コード"), 0, false, vorlex::Scan::LineByLine);
}
BENCHMARK(BM_SearchOneTermLineByLine);

void BM_SearchOneTermFolding(benchmark::State& state) {
  search(state, toCp932("文字コード"), vorlex::CF_TOLOWER | vorlex::CF_TONARROW, false);
}
BENCHMARK(BM_SearchOneTermFolding);

std::string sixtyWordLines() {
  std::string words;
  for (const std::string& w : sixtyWords()) words += w + "\n";
  return words;
}

void BM_SearchSixtyTerms(benchmark::State& state) { search(state, sixtyWordLines(), 0, false); }
BENCHMARK(BM_SearchSixtyTerms);

void BM_SearchSixtyTermsLineByLine(benchmark::State& state) {
  search(state, sixtyWordLines(), 0, false, vorlex::Scan::LineByLine);
}
BENCHMARK(BM_SearchSixtyTermsLineByLine);

void BM_SearchSixtyTermsFolding(benchmark::State& state) {
  search(state, sixtyWordLines(), vorlex::CF_TOLOWER | vorlex::CF_TONARROW, false);
}
BENCHMARK(BM_SearchSixtyTermsFolding);

void BM_SearchSixtyTermsFoldingLineByLine(benchmark::State& state) {
  search(state, sixtyWordLines(), vorlex::CF_TOLOWER | vorlex::CF_TONARROW, false,
         vorlex::Scan::LineByLine);
}
BENCHMARK(BM_SearchSixtyTermsFoldingLineByLine);

void BM_SearchTwoPartPattern(benchmark::State& state) {
  search(state, toCp932("漢字&変換"), 0, true);
}
BENCHMARK(BM_SearchTwoPartPattern);

// Hostile terms: sixty terms that share a head of 120 characters with every position of
// every line (of 4095 bytes) and differ only in their last two letters, so that none
// occurs but each almost occurs everywhere. Variants: 0, 'x' lines and 'x' heads;
// 1, the period 'xy'; 2, full-width 'ｘ' lines and 'X' heads under CF_TOLOWER and
// CF_TONARROW; 3, as 0 but every line ends with the last term, its only match; 4, as 0
// but the last term is one that occurs nowhere; 5, heads of 15 'x' only, so that the
// needles (the terms' first 16 characters) never occur but their byte pairs do
// everywhere. The input is 256 lines (1 MB) made in memory.
void BM_SearchHostileTerms(benchmark::State& state) {
  static const char kTails[] = "abcdefghijklmnopqrstuvw";  // neither 'x' nor 'y'
  const int variant = static_cast<int>(state.range(0));
  const std::string unit = variant == 1 ? "xy" : variant == 2 ? toCp932("ｘ") : "x";
  std::string line;
  while (line.size() + unit.size() <= 4095) line += unit;
  line.resize(4095, 'x');
  std::string head;
  while (head.size() < 120) head += variant == 1 ? "xy" : variant == 2 ? "X" : "x";
  std::string words, tail;
  if (variant == 5) head.resize(15);
  for (int k = 0; k < 60; ++k) {
    tail = {kTails[k % 23], kTails[k / 23]};
    words += (variant == 4 && k == 59 ? std::string("zzzzzzzz") : head + tail) + "\n";
  }
  if (variant == 3) line.replace(line.size() - 2, 2, tail);
  std::string input;
  for (int i = 0; i < 256; ++i) input += line + "\n";
  searchText(state, input, words, variant == 2 ? vorlex::CF_TOLOWER | vorlex::CF_TONARROW : 0,
             false);
}
BENCHMARK(BM_SearchHostileTerms)->ArgName("variant")->DenseRange(0, 5);

}  // namespace
