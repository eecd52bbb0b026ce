// Benchmarks of the pattern dialect: whole patterns over a short and a long line of
// Japanese text, with carried runs read as three characters (the vorlex32 functions) and
// as one (the other faces), and the copy and split that every call makes.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "exports/export_state.h"
#include "match/text_matcher.h"

namespace {

using vorlex::PatternState;
using vorlex::TextMatcher;

std::string toCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

const std::string& shortLine() {
  static const std::string line =
      toCp932("検索語は一行に一つずつ書き、ＡＢＣと abc の違いを無視するかどうかを選べます。");
  return line;
}

const std::string& longLine() {
  static const std::string line = [] {
    std::string s;
    while (s.size() < 4000) s += shortLine();
    return s.substr(0, 4000 - 4000 % 2);
  }();
  return line;
}

const std::string& pattern(int which) {
  static const std::string patterns[] = {
      toCp932("行列&計算"),           // two literal parts, absent
      toCp932("一つ&無視"),           // two literal parts, present
      toCp932("[Ａ-Ｚ]*&ab.&@選べ"),  // class, repetition, '.', a zero-width part
      toCp932(".無視"),               // a '.' first: every position is tried
      toCp932("[あ-ん]無視"),         // a class first
  };
  return patterns[which];
}

void BM_FindAllParts(benchmark::State& st, const std::string& text) {
  const std::string& p = pattern(static_cast<int>(st.range(0)));
  vorlex::g_exports.modes.compareFlags = static_cast<int32_t>(st.range(1));
  PatternState state;
  TextMatcher matcher(state, vorlex::Normalizer::forFlags(vorlex::g_exports.modes.compareFlags),
                      st.range(2) != 0);
  for (auto _ : st) {
    const char* cursor = text.c_str();
    benchmark::DoNotOptimize(matcher.findAllParts(cursor, p.c_str()));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
  vorlex::g_exports.modes.compareFlags = 0;
}

void BM_ShortLine(benchmark::State& st) { BM_FindAllParts(st, shortLine()); }
void BM_LongLine(benchmark::State& st) { BM_FindAllParts(st, longLine()); }
BENCHMARK(BM_ShortLine)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 0x28}, {0, 1}});
BENCHMARK(BM_LongLine)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 0x28}, {0, 1}});

// What findAllParts spends on preparing the pattern before any matching.
void BM_CopyAndSplit(benchmark::State& st) {
  const std::string& p = pattern(static_cast<int>(st.range(0)));
  PatternState state;
  for (auto _ : st) {
    std::memset(state.patternCopy, 0, sizeof state.patternCopy);
    std::strncpy(state.patternCopy, p.c_str(), PatternState::kCopySize - 1);
    benchmark::DoNotOptimize(state.partList.splitParts(state.patternCopy));
  }
}
BENCHMARK(BM_CopyAndSplit)->DenseRange(0, 2);

}  // namespace
