// The literal matcher on one long Japanese line: LinexInc for a term that is absent and
// one that occurs at the end, with CompareFlags 0 and with case and width folded (0x28),
// and the same searches through a term prepared once, as the line search engine does;
// and a prepared hostile term, which almost occurs at every position of its line.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "chars/normalize.h"
#include "exports/export_state.h"
#include "match/literal_term.h"
#include "vorlex32.h"

namespace {

std::string toCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  std::string out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  char* to = out.data();
  const std::size_t r = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("text does not convert");
  out.resize(out.size() - outLeft);
  return out;
}

const char kParagraph[] =
    "今日は朝から雨が降っていたので、図書館で古い新聞の記事を調べることにした。"
    "ＰＣの画面に映る文字は小さく、ｶﾀｶﾅの見出しも混じっている。"
    "検索システムでは全角と半角、ひらがなとカタカナを区別しない設定が便利だ。"
    "2024年の資料によると、市内の図書館は１２か所あり、蔵書数は約３５万冊である。"
    "帰りに駅前の喫茶店でコーヒーを飲みながら、メモをノートにまとめた (memo.txt)。";

// About 4000 bytes of CP932 on one line, ending with the present term.
const std::string& line() {
  static const std::string text = [] {
    const std::string paragraph = toCp932(kParagraph);
    std::string s;
    while (s.size() < 4000) s += paragraph;
    return s + toCp932("天気予報");
  }();
  return text;
}

const std::string& term(bool present) {
  static const std::string found = toCp932("天気予報");
  static const std::string absent = toCp932("の季節");  // の begins many near-matches
  return present ? found : absent;
}

void LinexIncOnALine(benchmark::State& state) {
  const bool present = state.range(0) != 0;
  vorlex::setCompareFlags(static_cast<int32_t>(state.range(1)));
  const std::string& text = line();
  const std::string& t = term(present);
  for (auto _ : state) benchmark::DoNotOptimize(LinexInc(text.c_str(), t.c_str()));
  if (LinexInc(text.c_str(), t.c_str()) == 0 ? present : !present)
    state.SkipWithError("wrong answer");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  vorlex::setCompareFlags(0);
}

void PreparedTermOnALine(benchmark::State& state) {
  const bool present = state.range(0) != 0;
  const vorlex::LiteralTerm prepared(
      term(present).c_str(), vorlex::Normalizer::forFlags(static_cast<int32_t>(state.range(1))));
  const std::string& text = line();
  vorlex::MatchSpan span;
  for (auto _ : state) benchmark::DoNotOptimize(prepared.find(text.c_str(), span));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// 'x' 120 times and "ab" on a line of 4095 'x' (flags 0) or of 2047 full-width 'ｘ' and
// an 'x' (CF_TOLOWER and CF_TONARROW, the term in capitals).
void PreparedHostileTerm(benchmark::State& state) {
  const int32_t flags = static_cast<int32_t>(state.range(0));
  const std::string term = std::string(120, flags ? 'X' : 'x') + "ab";
  const vorlex::LiteralTerm prepared(term.c_str(), vorlex::Normalizer::forFlags(flags));
  std::string text;
  while (text.size() + 2 <= 4095) text += flags ? toCp932("ｘ") : "xx";
  text.resize(4095, 'x');
  vorlex::MatchSpan span;
  for (auto _ : state) benchmark::DoNotOptimize(prepared.find(text.c_str(), span));
  if (span.found) state.SkipWithError("wrong answer");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// Arguments: present (1) or absent (0), then CompareFlags.
BENCHMARK(LinexIncOnALine)->ArgNames({"present", "flags"})->ArgsProduct({{0, 1}, {0, 0x28}});
BENCHMARK(PreparedTermOnALine)->ArgNames({"present", "flags"})->ArgsProduct({{0, 1}, {0, 0x28}});
BENCHMARK(PreparedHostileTerm)->ArgName("flags")->Arg(0)->Arg(0x28);

}  // namespace
