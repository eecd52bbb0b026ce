// LineSearcher: reading lines, writing hits in their formats, the two search loops and
// the searches into the result buffer.
#include "search/line_searcher.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "chars/normalize.h"
#include "frame/process_state.h"
#include "match/literal_set.h"
#include "search/line_skipper.h"
#include "search/skip_plan.h"

namespace vorlex {

namespace {

// The terms of a literal search, prepared once for the normalization in force.
struct PreparedLiterals {
  std::optional<LiteralTerm> terms[TermList::kSlots];
  int count = 0;
  LiteralSet set;  // the same terms, asked together

  explicit PreparedLiterals(const TermList& list) {
    const Normalizer& normalizer = Normalizer::current();
    while (count < TermList::kSlots && list.slots[count]) {
      terms[count].emplace(list.slots[count], normalizer);
      set.add(*terms[count]);
      ++count;
    }
  }
};

}  // namespace

LineSearcher::LineSearcher(Scan scan) : scan_(scan) { matcher_.span.clear(); }

void LineSearcher::readLine(InStream& in) {
  g_lineBuffer[0] = 0;
  if (in.failed()) return;
  in.readLine(g_lineBuffer, kLineBufferSize - 1);
  if (!in.failed()) lines_ = static_cast<int32_t>(static_cast<uint32_t>(lines_) + 1);
}

void LineSearcher::writeLinePrefix(OutStream& out) {
  if (!g_modes.lineNumberMode) return;
  char prefix[16];
  const int n = std::snprintf(prefix, sizeof prefix, "%5ld ", static_cast<long>(lines_));
  out.write(prefix, static_cast<std::size_t>(n));
}

OutStream& LineSearcher::endLine(OutStream& out) {
  out.write("\n", 1);
  out.flush();
  return out;
}

void LineSearcher::writeLine(OutStream& out) {
  writeLinePrefix(out);
  out.write(g_lineBuffer, std::strlen(g_lineBuffer));
  endLine(out);
}

void LineSearcher::writeHit(OutStream& out) {
  hitOnLine_ = true;
  if (g_modes.logicalLineMode) {
    writeLine(out);
    return;
  }
  TextBuf match = matcher_.extractMatch();
  if (match.hasBlock()) {
    out << match;
    out.write("\r\n", 2);
  }
}

void LineSearcher::tryPatternTerm(OutStream& out, const char* term) {
  const char* cursor = g_lineBuffer;
  if (!term || !*term) return;
  MatchSpan& span = matcher_.span;
  if (term[0] == '^') {
    const MatchSpan found = matcher_.findAllParts(cursor, term + 1);
    if (found.found && span.begin == g_lineBuffer) {
      writeHit(out);
    } else {
      span.found = 0;
    }
    return;
  }
  while (*cursor) {
    if (!matcher_.findAllParts(cursor, term).found) break;
    writeHit(out);
    if (span.begin == span.end) break;
    if (g_modes.logicalLineMode) break;
  }
}

int32_t LineSearcher::searchLiteral(InStream& in, OutStream& out, const TermList& terms) {
  int32_t count = 0;
  if (!in.clear()) return 0;
  PreparedLiterals prepared(terms);
  NeedleFinder finder;
  std::optional<LineSkipper> skipper;
  if (scan_ == Scan::PassOver && planLiteralSkips(prepared.terms, prepared.count, finder)) {
    in.fetchMore();
    finder.tune(in.window(), in.windowSize());
    skipper.emplace(finder, false);
  }
  // With several terms, only those whose needles the line holds can match in it.
  const bool someTerms = skipper && prepared.count > 1;
  while (in.clear()) {
    if (out.failed()) break;
    if (skipper) skipper->skip(in, lines_);
    readLine(in);
    if (in.failed()) continue;
    const uint64_t candidates =
        someTerms ? finder.ownersIn(g_lineBuffer, g_lineBuffer + std::strlen(g_lineBuffer)) : ~uint64_t{0};
    if (prepared.set.find(g_lineBuffer, candidates, matcher_.span) >= 0) {
      writeLine(out);
      ++count;
    }
  }
  return count;
}

void LineSearcher::tryPatternTerms(OutStream& out, const TermList& terms) {
  for (int i = 0; out.good() && i < TermList::kSlots && terms.slots[i]; ++i) {
    tryPatternTerm(out, terms.slots[i]);
    if (matcher_.span.found && g_modes.logicalLineMode) break;
  }
}

void LineSearcher::searchPattern(InStream& in, OutStream& out, const TermList& terms) {
  patternHitLines_ = 0;
  NeedleFinder finder;
  std::optional<LineSkipper> skipper;
  if (in.clear() && scan_ == Scan::PassOver && planPatternSkips(terms, finder)) {
    in.fetchMore();
    finder.tune(in.window(), in.windowSize());
    skipper.emplace(finder, true);
  }
  while (in.clear()) {
    if (out.failed()) break;
    if (skipper) skipper->skip(in, lines_);
    readLine(in);
    if (in.failed()) continue;
    if (skipper && g_lineBuffer[0]) skipper->forgetPassedLine();
    hitOnLine_ = false;
    tryPatternTerms(out, terms);
    patternHitLines_ += hitOnLine_;
  }
  // Trying the terms leaves the pattern dialect's process-wide state as the last
  // non-empty line made it. When the search passed over that line, it is tried now,
  // writing nothing (it holds no match), so that the state is the same as ever.
  if (skipper && skipper->lastPassedLine()) {
    std::strcpy(g_lineBuffer, skipper->lastPassedLine());
    NullOutStream discard;  // the replay is only for its effect on the pattern state
    tryPatternTerms(discard, terms);
    g_lineBuffer[0] = 0;
  }
}

const char* LineSearcher::collect(InStream& in, const char* words, Dialect dialect) {
  matcher_.span.clear();
  if (!in.clear()) return nullptr;
  MemoryOutStream out(g_resultBuffer, kResultTextLimit);
  g_resultBuffer[0] = 0;
  g_resultBuffer[kResultTextLimit] = 0;
  TextBuf text(words);
  if (!text.hasBlock()) return nullptr;
  TermList terms;
  terms.clear();
  terms.splitLines(text.text);
  if (dialect == Dialect::Literal) {
    searchLiteral(in, out, terms);
  } else {
    searchPattern(in, out, terms);
  }
  out.write("", 1);
  return g_resultBuffer;
}

const char* LineSearcher::collectLiteral(InStream& in, const char* words) {
  return collect(in, words, Dialect::Literal);
}

const char* LineSearcher::collectPattern(InStream& in, const char* words) {
  return collect(in, words, Dialect::Pattern);
}

}  // namespace vorlex
