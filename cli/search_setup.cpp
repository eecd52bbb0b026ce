// From options to a plan.
#include "cli/search_setup.h"

#include <cstdlib>

namespace vorlex::cli {

// The order of the steps matters: the words are converted through text, so it must be open first,
// and checkTerms() then reads what buildSearchWords() joined. A false return leaves the setup
// partly filled.
bool SearchSetup::build(const Options& o, bool colour, std::string* error) {
  if (!text.open(o.encoding.empty() ? TextConverter::localeEncoding() : o.encoding, error))
    return false;
  InputEncoding encoding = InputEncoding::Auto;
  if (!o.inputEncoding.empty() && !parseInputEncoding(o.inputEncoding, &encoding)) {
    *error = "unknown input encoding '" + o.inputEncoding +
             "' (auto, cp932, utf-8, utf-16, utf-16le, utf-16be, euc-jp or iso-2022-jp)";
    return false;
  }
  if (!buildSearchWords(o, text, &words, error, &stdinUsed)) return false;
  if (!checkTerms(words.cp932, o.flags, o.patternDialect, text, error, &warning)) return false;

  settings.compareFlags = o.flags;
  settings.dialect = o.patternDialect ? Dialect::Pattern : Dialect::Literal;
  settings.lineLimit = LineLimit::Whole;
  const bool printsLines = !o.count && !o.filesWithMatches && !o.filesWithoutMatch && !o.quiet;
  plan.options = &o;
  plan.encoding = encoding;
  plan.print.options = &o;
  // The plan holds the address of this object's own text, so a copy of the setup would still point
  // into the one it was copied from.
  plan.print.text = &text;
  plan.print.color = !o.quiet && !o.json && colour;
  if (plan.print.color) plan.print.colors.read(std::getenv("GREP_COLORS"));
  // Single matches are needed only where lines are printed: with o.count set and colour on,
  // printsLines is false, so eachMatch is false and the form is Lines.
  plan.print.eachMatch = printsLines && (plan.print.color || o.onlyMatching || o.json);
  plan.print.everyLine = words.everyLine;
  settings.form = plan.print.eachMatch ? HitForm::Matches : HitForm::Lines;
  return true;
}

bool SearchSetup::prepare(Searcher& searcher) const {
  // Only empty terms: the engine gets one blank line and reports every line as plain.
  const std::string searched = words.cp932.empty() ? std::string("\n") : words.cp932;
  const PrepareResult r = searcher.prepare(settings, searched.c_str(), true);
  // NoTerms is accepted only when an empty term was given; words files without any words leave
  // everyLine false.
  return r == PrepareResult::Ready || (r == PrepareResult::NoTerms && words.everyLine);
}

}  // namespace vorlex::cli
