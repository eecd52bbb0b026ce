// Searcher: preparing the words once, and the one line loop of every search. The loop
// reads a line (or a line piece), lets the term set try it, and counts; before each
// read it may pass over the lines that no term can match (skip/line_skipper.h), which
// changes nothing the sink sees but the time it takes.
#include "search/searcher.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "chars/carried_run.h"
#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "match/char_starts.h"
#include "match/pattern_syntax.h"
#include "search/proven_matches.h"
#include "search/term_set.h"
#include "skip/line_pieces.h"
#include "skip/line_skipper.h"
#include "text/context_fold.h"
#include "text/unicode_fold.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

// How much of the first text the probes of a single needle are chosen on: enough to
// tell rare bytes from common ones.
constexpr std::size_t kTuningSample = 64 * 1024;

// Cuts the terminated term to at most limit bytes, at the start of the character that
// would cross the limit: a double-byte character, or a carried run, stays whole or goes.
void cutAtCharacter(char* term, std::size_t limit) {
  auto* s = reinterpret_cast<unsigned char*>(term);
  std::size_t at = 0;
  while (s[at]) {
    int width = 1;
    if (carriedValueAt(s + at) != kNotCarried) {
      width = static_cast<int>(kCarriedRunSize);
    } else {
      decodeAt(s + at, &width);
    }
    if (at + static_cast<std::size_t>(width) > limit) {
      s[at] = 0;
      return;
    }
    at += static_cast<std::size_t>(width);
  }
}

// Hands the matches of one line to the sink, with the sink's answers.
class LineReporter : public HitReporter {
 public:
  LineReporter(HitSink& sink, SearchCounts& counts) : sink_(sink), counts_(counts) {}

  void startLine(uint64_t number, uint64_t start, const char* line, std::size_t length,
                 const RawLine& raw) {
    hit_.lineNumber = number;
    hit_.lineStart = start;
    hit_.line = line;
    hit_.lineLength = length;
    hit_.raw = raw;
    hitsOnLine_ = 0;
  }
  int hitsOnLine() const { return hitsOnLine_; }

  Answer report(std::size_t offset, std::size_t length, int term) override {
    hit_.matchOffset = offset;
    hit_.matchLength = length;
    hit_.term = term;
    if (!sink_.accepts(hit_)) return Answer::Rejected;
    ++hitsOnLine_;
    if (counts_.stopped) return Answer::Stop;
    ++counts_.hits;
    if (!sink_.onHit(hit_)) {
      counts_.stopped = true;
      return Answer::Stop;
    }
    return Answer::Taken;
  }
  bool stopped() const override { return counts_.stopped; }
  std::size_t resumeAfterRejection() const override { return sink_.resumeAfter(hit_); }

 private:
  HitSink& sink_;
  SearchCounts& counts_;
  Hit hit_;
  int hitsOnLine_ = 0;
};

}  // namespace

Searcher::Searcher() = default;
Searcher::~Searcher() = default;

int Searcher::termCount() const {
  if (writtenCount_ >= 0) return writtenCount_;
  // The list ends at its first empty slot or empty term (a blank line of the words).
  int n = 0;
  while (n < TermList::kSlots && termList_.slots[n] && *termList_.slots[n]) ++n;
  return n;
}

void Searcher::reset(const SearchSettings& settings) {
  terms_.reset();
  needles_.clear();
  termList_.clear();
  written_.clear();
  writtenCount_ = -1;
  settings_ = settings;
  wholeLines_ = settings.lineLimit == LineLimit::Whole;
}

int32_t Searcher::engineFlags() const {
  return settings_.compareFlags | (settings_.carried == CarriedRuns::Whole ? CF_CARRIED_FOLDS : 0);
}

void Searcher::makeListedSet() {
  const bool pattern = settings_.dialect == Dialect::Pattern;
  const bool whole = settings_.carried == CarriedRuns::Whole;
  const int32_t flags = engineFlags();
  if (unicodeFoldApplies(flags)) {
    terms_ = makeUnicodeTerms(termList_, flags, pattern, pattern_, whole);
  } else if (composingFoldApplies(flags)) {
    terms_ = makeComposingTerms(termList_, flags, pattern, pattern_, whole);
  } else if (contextFoldApplies(flags)) {
    terms_ = makeContextTerms(termList_, flags, pattern, pattern_, whole);
  } else if (pattern) {
    terms_ = makePatternTerms(termList_, flags, pattern_, whole);
  } else {
    terms_ = makeLiteralTerms(termList_, flags);
  }
}

PrepareResult Searcher::prepare(const SearchSettings& settings, const char* words,
                                bool strictPatterns) {
  reset(settings);
  words_ = std::make_unique<TextBuf>(words);
  const bool haveWords = words_->hasBlock();
  // Under the composing fold the terms are split as they were written (so that a
  // full-width character never turns into a pattern character) and folded afterwards.
  // So are they under the context folds, which read a character's neighbours as written.
  const bool composing = composingFoldApplies(settings.compareFlags);
  const bool inContext = contextFoldApplies(settings.compareFlags);
  const int32_t splitFlags = composing || inContext ? 0 : perCodeFlags(settings.compareFlags);
  if (haveWords) termList_.splitLines(words_->text, Normalizer::forFlags(splitFlags));
  const bool pattern = settings.dialect == Dialect::Pattern;
  // The matcher reads a pattern's first kMaxPatternBytes bytes. Where a carried run is one
  // character (the words of UTF-8 searchers), a longer pattern is cut before the
  // character that would be split; the vorlex32 functions keep their cut at the byte.
  if (pattern && haveWords && settings.carried == CarriedRuns::Whole) {
    for (int i = 0; i < TermList::kSlots && termList_.slots[i]; ++i)
      cutAtCharacter(termList_.slots[i], kMaxPatternBytes);
  }
  if (pattern && haveWords && strictPatterns) {
    for (int i = 0; i < TermList::kSlots && termList_.slots[i]; ++i) {
      if (patternSyntaxError(termList_.slots[i])) return PrepareResult::BadPattern;
    }
  }
  makeListedSet();
  if (!haveWords) return PrepareResult::NoWords;
  const bool noTerms = !termList_.slots[0] || !*termList_.slots[0];
  return noTerms ? PrepareResult::NoTerms : PrepareResult::Ready;
}

namespace {

// The limit a pattern breaks, or None.
TermLimit patternLimitBroken(const std::string& term) {
  if (patternSyntaxError(term.c_str())) return TermLimit::Malformed;
  std::string parts = term.substr(term[0] == '^' ? 1 : 0);
  if (parts.size() > Searcher::kMaxPatternBytes) return TermLimit::PatternBytes;
  markSeparators(&parts[0], '&');
  int count = 0;
  bool inPart = false;
  for (char c : parts) {
    const bool separator = static_cast<unsigned char>(c) == SeparatorMark;
    if (!separator && !inPart) ++count;
    inPart = !separator;
  }
  return count > Searcher::kMaxPatternParts ? TermLimit::PatternParts : TermLimit::None;
}

}  // namespace

PrepareResult Searcher::prepareTerms(const SearchSettings& settings, std::vector<std::string> terms,
                                     TermProblem* problem) {
  reset(settings);
  words_.reset();
  const bool pattern = settings.dialect == Dialect::Pattern;
  const auto broken = [&](TermLimit limit, std::size_t term) {
    if (problem) *problem = TermProblem{limit, term};
    return limit == TermLimit::Malformed ? PrepareResult::BadPattern : PrepareResult::OverLimit;
  };
  const bool composing = composingFoldApplies(settings.compareFlags);
  const bool inContext = contextFoldApplies(settings.compareFlags);
  const bool zeroEndsText =
      settings.zeroBytes == ZeroBytes::EndText || pattern || composing || inContext;
  bool someZero = false;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].find('\0') != std::string::npos) {
      if (zeroEndsText) return broken(TermLimit::ZeroByte, i);
      someZero = true;
    }
    if (!pattern) continue;
    if (i == kMaxPatterns) return broken(TermLimit::PatternCount, i);
    if (!terms[i].empty()) {
      const TermLimit limit = patternLimitBroken(terms[i]);
      if (limit != TermLimit::None) return broken(limit, i);
    }
  }
  if (problem) *problem = TermProblem{};
  writtenCount_ = static_cast<int>(terms.size());
  const PrepareResult made = terms.empty() ? PrepareResult::NoTerms : PrepareResult::Ready;
  const bool someEmpty =
      std::any_of(terms.begin(), terms.end(), [](const std::string& t) { return t.empty(); });
  if (!pattern &&
      (someEmpty || someZero || terms.size() > static_cast<std::size_t>(TermList::kSlots))) {
    const int32_t flags = engineFlags();
    terms_ = unicodeFoldApplies(flags) ? makeUnicodeManyTerms(std::move(terms), flags)
             : composing               ? makeComposingManyTerms(std::move(terms), flags)
             : inContext               ? makeContextManyTerms(std::move(terms), flags)
                                       : makeManyLiteralTerms(std::move(terms), flags);
    return made;
  }
  // Few enough for the listed sets: a list that points at the terms as they are (in the
  // pattern dialect an empty term ends it, as a blank line ends the words).
  written_ = std::move(terms);
  for (std::size_t i = 0; i < written_.size() && !written_[i].empty(); ++i)
    termList_.slots[i] = &written_[i][0];
  makeListedSet();
  return made;
}

bool Searcher::readLine(InStream& in, EncodedText* text, uint64_t number) {
  lineBuffer_[0] = 0;
  if (text) {
    if (!readOwnLine(in, *text)) return false;
    decodeOwnLine(*text, number);
    return true;
  }
  if (in.failed()) return false;
  if (!wholeLines_) {
    lineLength_ = in.readLine(lineBuffer_, kLineBufferSize - 1);
    line_ = lineBuffer_;
    return !in.failed();
  }
  // A whole line is tried where the input's buffer holds it; a line of a buffer the
  // stream cannot write its terminator into is copied, into no more room than it needs.
  std::size_t n = 0;
  bool terminated = false;
  const char* read = in.readLineInPlace(&n, &terminated);
  if (!read) return false;
  if (terminated) {
    lineLength_ = n;
    line_ = read;
  } else {
    if (wholeLine_.capacity() < n + 1) {
      std::vector<char>().swap(wholeLine_);
      wholeLine_.reserve(n + 1);
    }
    wholeLine_.assign(read, read + n);
    wholeLine_.push_back(0);
    lineLength_ = n;
    line_ = wholeLine_.data();
  }
  return true;
}

std::size_t Searcher::lineOffsetOf(std::size_t rawOffset, const EncodedText* text) const {
  if (!text) return std::min(rawOffset, lineLength_);
  const uint32_t* offsets = rawOffsets_.data();
  return static_cast<std::size_t>(std::lower_bound(offsets, offsets + lineLength_, rawOffset) -
                                  offsets);
}

bool Searcher::readOwnLine(InStream& in, const EncodedText& text, std::size_t seenLength) {
  if (in.failed()) return false;
  std::size_t n = 0;
  const char* read = nullptr;
  bool terminated = false;
  if (text.lineFeed() != LineFeed::Byte) {
    n = in.readLine(rawLine_, text.lineFeed());
    read = in.failed() ? nullptr : rawLine_.data();
  } else if (seenLength != kUnseenLength) {
    read = in.readLineInPlaceEndingAt(seenLength, &n, &terminated);
  } else {
    read = in.readLineInPlace(&n, &terminated);
  }
  if (!read) return false;
  raw_ = read;
  rawLength_ = n;
  return true;
}

void Searcher::decodeOwnLine(EncodedText& text, uint64_t number) {
  lineLength_ = text.decodeLine(raw_, rawLength_, number, wholeLine_, rawOffsets_);
  line_ = wholeLine_.data();
}

bool Searcher::reportProven(const ProvenMatches& proof, std::size_t from, uint64_t fromOwners,
                            bool eachMatch, HitReporter& reporter) {
  const ProvenMatches::Verdict verdict =
      proof.find(raw_, rawLength_, eachMatch, proven_, from, fromOwners);
  if (verdict == ProvenMatches::Verdict::Unsure) return false;
  for (const Span& span : proven_) {
    if (reporter.report(span.offset, span.length, span.term) == HitReporter::Answer::Stop) break;
  }
  return true;
}

namespace {

// Whether a needle of finder that spells a whole term (NeedleFinder::kWholeTerm) lies at
// line[offset], within the line's length bytes, and begins a character there: then it is
// a match of that term.
bool wholeTermAt(const NeedleFinder& finder, const char* line, std::size_t length,
                 std::size_t offset) {
  uint64_t owners = 0;
  const char* at = line + offset;
  if (finder.find(at, line + length, &owners) != at || !(owners & NeedleFinder::kWholeTerm)) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  return CharStarts(bytes).startsChar(bytes + offset);
}

}  // namespace

const NeedleFinder* Searcher::finderFor(const EncodedText* text, InStream& in,
                                        const ProvenMatches** proof) {
  const int key = text ? text->spellingKey() : -1;
  auto kept = std::find_if(needles_.begin(), needles_.end(),
                           [key](const Needles& n) { return n.spellingKey == key; });
  const bool firstRun = kept == needles_.end();
  if (firstRun) {
    auto finder = std::make_unique<NeedleFinder>();
    const bool skippable = terms_->planSkips(*finder, text);
    needles_.push_back(
        Needles{key, std::move(finder), skippable, text ? terms_->proveMatches(*text) : nullptr});
    kept = needles_.end() - 1;
  }
  *proof = kept->proof.get();
  if (!kept->skippable) return nullptr;
  in.fetchMore();
  const std::size_t sample = std::min(in.windowSize(), kTuningSample);
  if (firstRun) kept->finder->tune(in.window(), sample);
  if (firstRun && kept->proof) kept->proof->tune(in.window(), sample);
  return kept->finder.get();
}

SearchCounts Searcher::run(InStream& in, HitSink& sink, EncodedText* text,
                           ZeroFreeNotes* zeroFree) {
  SearchCounts counts;
  if (!terms_ || !in.clear()) return counts;
  LineReporter reporter(sink, counts);
  const bool allLines = sink.wantsAllLines();
  const bool eachMatch = settings_.form == HitForm::Matches;
  std::optional<LineSkipper> skipper;
  const NeedleFinder* finder = nullptr;
  const ProvenMatches* proof = nullptr;
  if (settings_.scan == Scan::PassOver && !allLines) finder = finderFor(text, in, &proof);
  // A sink that takes lines in their own bytes spares the decoding of those the proof
  // settles.
  if (!sink.takesOwnLines()) proof = nullptr;
  // The proof's needles pass over the same lines, and the one the skipper stops at is the
  // line's first, where the proof then begins.
  if (finder && proof) finder = &proof->needles();
  if (finder) {
    skipper.emplace(*finder, terms_->keepsPassedLines(),
                    wholeLines_ || text ? kNoPieceLimit : kPieceLimit,
                    text ? text->lineFeed() : LineFeed::Byte, sink.wantsLineNumbers(), zeroFree);
  }
  // With several literal terms, only those whose needles the line holds can match in it
  // (a set of more terms than a candidate has bits tries them all).
  const bool someTerms = skipper && settings_.dialect == Dialect::Literal && terms_->count() > 1 &&
                         terms_->count() <= TermList::kSlots;
  // In CP932 lines (where characters are told back from any byte), a needle the skipper
  // stopped at that spells a whole term is a match, which is all a sink that needs no
  // matches is told of the line: the terms are not tried on it.
  const bool wholeTermsProve =
      skipper && !text && !proof && !sink.needsMatches() && CharStarts::applies();
  while (in.clear()) {
    if (counts.stopped) break;
    if (skipper) skipper->skip(in, counts.lines);
    const uint64_t start = in.offset();
    // Whether the needle the skipper stopped at lies in the line's first length own bytes.
    const uint64_t needle = skipper ? skipper->needleAt() : LineSkipper::kNoNeedle;
    const auto needleIn = [&](std::size_t length) {
      return needle != LineSkipper::kNoNeedle && needle >= start && needle - start < length;
    };
    if (proof) {
      // The skipper has seen where the line ends.
      const uint64_t feed = skipper ? skipper->lineFeedAt() : LineSkipper::kNoNeedle;
      const std::size_t seen = feed != LineSkipper::kNoNeedle && feed >= start
                                   ? static_cast<std::size_t>(feed - start)
                                   : kUnseenLength;
      if (!readOwnLine(in, *text, seen)) continue;
      ++counts.lines;
      reporter.startLine(counts.lines, start, raw_, rawLength_, RawLine{raw_, rawLength_, nullptr});
      const bool known = needleIn(rawLength_);
      const std::size_t from = known ? static_cast<std::size_t>(needle - start) : 0;
      if (reportProven(*proof, from, known ? skipper->needleOwners() : 0, eachMatch, reporter)) {
        if (reporter.hitsOnLine() > 0) {
          ++counts.hitLines;
          if (!counts.stopped && !sink.onLineDone(counts.lines)) counts.stopped = true;
        }
        continue;
      }
      decodeOwnLine(*text, counts.lines);
    } else {
      if (!readLine(in, text, counts.lines + 1)) continue;
      ++counts.lines;
    }
    const char* line = line_;
    if (skipper && line[0] && terms_->keepsPassedLines()) skipper->forgetPassedLine();
    // The text the terms are tried on: the whole line, or up to its first zero byte.
    const std::size_t length =
        settings_.zeroBytes == ZeroBytes::Ordinary ? lineLength_ : std::strlen(line);
    // The needles are spelt in the input's own bytes.
    const char* spelt = text ? raw_ : line;
    LineHints hints;
    if (someTerms) hints.candidates = finder->ownersIn(spelt, spelt + (text ? rawLength_ : length));
    // No match begins more than the needles' lead before the first needle.
    if (finder && needleIn(text ? rawLength_ : lineLength_) && finder->lead() < needle - start) {
      hints.matchesFrom =
          lineOffsetOf(static_cast<std::size_t>(needle - start) - finder->lead(), text);
    }
    const RawLine raw = text ? RawLine{raw_, rawLength_, rawOffsets_.data()} : RawLine{};
    reporter.startLine(counts.lines, start, line, lineLength_, raw);
    const bool proven =
        wholeTermsProve && length == lineLength_ && needleIn(lineLength_) &&
        (skipper->needleOwners() & NeedleFinder::kWholeTerm) &&
        wholeTermAt(*finder, line, length, static_cast<std::size_t>(needle - start));
    if (!proven || reporter.report(static_cast<std::size_t>(needle - start), 0, 0) ==
                       HitReporter::Answer::Rejected) {
      terms_->tryLine(line, length, hints, eachMatch, reporter);
    }
    if (reporter.hitsOnLine() > 0) {
      ++counts.hitLines;
      if (!counts.stopped && !sink.onLineDone(counts.lines)) counts.stopped = true;
    } else if (allLines && !counts.stopped) {
      if (!sink.onPlainLine(PlainLine{counts.lines, start, line, lineLength_, raw}))
        counts.stopped = true;
    }
  }
  counts.readFailed = in.readError();
  // Trying the terms leaves the pattern state as the last non-empty line made it. When
  // the search passed over that line, it is tried now, reporting nothing (it holds no
  // match), so that the state is the same as a line-by-line search leaves it.
  if (skipper && skipper->lastPassedLine()) {
    const std::string& passed = *skipper->lastPassedLine();
    if (text) {
      text->decodeLine(passed.data(), passed.size(), 0, wholeLine_, rawOffsets_);
    } else if (wholeLines_) {
      wholeLine_.assign(passed.begin(), passed.end());
      wholeLine_.push_back(0);
    } else {
      std::memcpy(lineBuffer_, passed.c_str(), passed.size() + 1);
    }
    terms_->replayPassedLine(wholeLines_ || text ? wholeLine_.data() : lineBuffer_, eachMatch);
    lineBuffer_[0] = 0;
    if (wholeLines_ || text) wholeLine_[0] = 0;
  }
  line_ = lineBuffer_;
  raw_ = nullptr;
  releaseLongLines();
  return counts;
}

void Searcher::releaseLongLines() {
  if (wholeLine_.capacity() > kKeptLineMemory) std::vector<char>(1, 0).swap(wholeLine_);
  if (rawLine_.capacity() > kKeptLineMemory) std::vector<char>().swap(rawLine_);
  if (rawOffsets_.capacity() > kKeptLineMemory / sizeof(uint32_t)) {
    std::vector<uint32_t>().swap(rawOffsets_);
  }
}

}  // namespace vorlex
