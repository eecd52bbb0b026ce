// The line search's inner parts on real Japanese text: the needle finder for one needle
// and for sixty, the piece count, and whole searches (one term, sixty terms, folding
// flags, a two-part pattern) over a file in memory. The text is bench/corpus/ja-10m.txt
// (made by bench/run.sh; the folder can be named in VORLEX_CORPUS_DIR), read from the
// working folder; without it the benchmarks report an error and skip.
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
#include "skip/line_pieces.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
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

void search(benchmark::State& state, const std::string& words, int32_t flags, bool pattern,
            vorlex::Scan scan = vorlex::Scan::PassOver) {
  if (!haveCorpus(state)) return;
  vorlex::SearchSettings settings;
  settings.compareFlags = flags;
  settings.dialect = pattern ? vorlex::Dialect::Pattern : vorlex::Dialect::Literal;
  settings.scan = scan;
  vorlex::Searcher searcher;
  searcher.prepare(settings, words.c_str());
  for (auto _ : state) {
    std::FILE* f = fmemopen(const_cast<char*>(corpus().data()), corpus().size(), "rb");
    vorlex::InStream in(f);
    Discard out;
    vorlex::LineFormatSink sink(out, false, false);
    benchmark::DoNotOptimize(searcher.run(in, sink).hitLines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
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

void BM_SearchSixtyTerms(benchmark::State& state) {
  std::string words;
  for (const std::string& w : sixtyWords()) words += w + "\n";
  search(state, words, 0, false);
}
BENCHMARK(BM_SearchSixtyTerms);

void BM_SearchTwoPartPattern(benchmark::State& state) {
  search(state, toCp932("漢字&変換"), 0, true);
}
BENCHMARK(BM_SearchTwoPartPattern);

}  // namespace
