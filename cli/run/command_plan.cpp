// From options to the command's plan.
#include "cli/run/command_plan.h"
#include "cli/args/messages.h"

#include <cstdlib>

#include "chars/normalize.h"
#include "text/romaji_terms.h"

namespace vorlex::cli {

// Turns the parsed options into one plan, then readies searchers from it. The user's encoding is
// opened first because the search words are built through it, and each check that fails stops the
// build with its message in error. Romaji expansion changes words.terms in place, so it must be
// done before prepare hands the terms and settings to a searcher. The plan holds a pointer to the
// options and its printer settings point at its own text member, so a built plan must stay where
// it is.
bool CommandPlan::build(const Options& o, bool colour, std::string* error) {
  if (!text.open(o.encoding.empty() ? platform::TextConverter::localeEncoding() : o.encoding,
                 error))
    return false;
  InputEncoding encoding = InputEncoding::Auto;
  if (!o.inputEncoding.empty() && !parseInputEncoding(o.inputEncoding, &encoding)) {
    *error = translatedFormat(
        "unknown input encoding '%s' (auto, cp932, utf-8, utf-16, utf-16le, utf-16be, euc-jp or "
        "iso-2022-jp)",
        o.inputEncoding.c_str());
    return false;
  }
  // The message names one option only, -c before -l before -L: with both -c and -l given it names
  // -c.
  if (o.json && (o.count || o.filesWithMatches || o.filesWithoutMatch)) {
    *error = translatedFormat("--json prints lines and takes no %s", o.count              ? "-c"
                                                                     : o.filesWithMatches ? "-l"
                                                                                          : "-L");
    return false;
  }
  if (!buildSearchWords(o, text, &words, error, &stdinUsed)) return false;

  settings.compareFlags = o.flags;
  if (o.romaji) {
    if (o.patternDialect) {
      *error = "--romaji takes literal terms, not -K patterns";
      return false;
    }
    // Tells loadReadingIndex whether the user chose the dictionary or the default path is used.
    const bool named = !o.romajiDictionary.empty();
    std::unique_ptr<ReadingIndex> index;
    if (!loadReadingIndex(named ? o.romajiDictionary : kDefaultRomajiDictionary, named, &index,
                          error) ||
        !expandRomajiTerms(words.terms, index.get(), error)) {
      return false;
    }
    // Added to the user's own flags, which stay in force.
    settings.compareFlags |= romajiSearchFlags();
  }
  settings.dialect = o.patternDialect ? Dialect::Pattern : Dialect::Literal;
  settings.lineLimit = LineLimit::Whole;
  // Passing over lines looks for line feeds; the records of -z end in zero bytes.
  if (o.nullData) settings.scan = Scan::LineByLine;
  settings.carried = CarriedRuns::Whole;
  // A zero byte in a line (under -a) or in a term is a character, as grep reads it.
  settings.zeroBytes = ZeroBytes::Ordinary;
  // With -c, -l, -L or -q no line is printed, so eachMatch below stays false even under -o and the
  // engine is asked for HitForm::Lines.
  const bool printsLines = !o.count && !o.filesWithMatches && !o.filesWithoutMatch && !o.quiet;
  options = &o;
  this->encoding = encoding;
  print.options = &o;
  print.text = &text;
  print.color = !o.quiet && !o.json && colour;
  if (print.color) {
    Colors& colors = print.colors;
    const char* legacy = std::getenv("GREP_COLOR");
    const bool legacyRead = colors.readLegacy(legacy);
    colors.read(std::getenv("GREP_COLORS"));
    // Tested once GREP_COLORS has been read too: the warning is left out when both match colours
    // are marked as given.
    if (legacyRead && !(colors.selectedMatchGiven && colors.contextMatchGiven)) {
      warning = std::string("warning: GREP_COLOR='") + legacy +
                "' is deprecated; use GREP_COLORS='mt=" + legacy + "'";
    }
  }
  print.eachMatch = printsLines && (print.color || o.onlyMatching || o.json || o.column);
  print.everyLine = words.everyLine;
  settings.form = print.eachMatch ? HitForm::Matches : HitForm::Lines;
  return true;
}

bool CommandPlan::prepare(Searcher& searcher, std::string* error) const {
  TermProblem problem;
  const PrepareResult r = searcher.prepareTerms(settings, words.terms, &problem);
  // Having no terms is not an error here; only a refused term is.
  if (r == PrepareResult::Ready || r == PrepareResult::NoTerms) return true;
  if (error) *error = termProblemText(words, problem, text);
  return false;
}

}  // namespace vorlex::cli
