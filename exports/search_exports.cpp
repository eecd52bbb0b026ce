// The search exports: xIncMult (a file's hit lines as text), FileLinexIncMult (a file's
// hit lines appended to another file) and LinexIncMult (several terms against one line).
#include "chars/normalize.h"
#include "exports/collect.h"
#include "exports/export_guard.h"
#include "match/text_matcher.h"
#include "platform/append_file.h"
#include "platform/platform.h"
#include "search/append_hits.h"
#include "vorlex32.h"

using namespace vorlex;

// The text returned lies in g_exports.resultBuffer, so the caller must not free it and must copy
// what it needs before another search collects its hits there.
char* VORLEX_CALL xIncMult(const char* fileName, const char* words) {
  return guardedCall<char*>(nullptr, [&]() -> char* {
    InStream in(platform::openForReading(fileName));
    return const_cast<char*>(collectHits(in, words, Dialect::Literal));
  });
}

// Gives the 1-based position of the first term, in list order, that occurs in the line, not the
// leftmost hit: for "abcd" with the terms "cd" then "ab" it returns 3.
int32_t VORLEX_CALL LinexIncMult(const char* line, const char* words) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    TextBuf text(words);
    if (!text.hasBlock()) return 0;
    const Normalizer& normalizer = Normalizer::forFlags(g_exports.modes.compareFlags);
    TermList terms;
    terms.clear();
    terms.splitLines(text.text, normalizer);
    TextMatcher matcher(g_exports.searcher.patternState(), normalizer);
    int32_t position = 0;
    // The bound is tested before the slot is read, so a full table without a null slot ends the
    // loop too.
    for (int i = 0; i < TermList::kSlots && terms.slots[i]; ++i) {
      position = matcher.findLiteral(line, terms.slots[i]);
      if (position != 0) break;
    }
    return position;
  });
}

// A result of 0 can mean no hit lines, a file that did not open, or no words.
int32_t VORLEX_CALL FileLinexIncMult(const char* inputName, const char* outputName,
                                     const char* words) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    InStream in(platform::openForReading(inputName));
    // Checked first, so an unreadable input leaves the output file unopened.
    if (in.failed()) return 0;
    platform::AppendFile output(outputName);
    if (!output.isOpen()) return 0;
    Searcher& searcher = g_exports.searcher;
    if (searcher.prepare(exportSearchSettings(Dialect::Literal), words) == PrepareResult::NoWords) {
      return 0;
    }
    const AppendedHits appended =
        appendHits(searcher, in, output, g_exports.modes.lineNumberMode != 0, false);
    return static_cast<int32_t>(appended.counts.hitLines);
  });
}
