// Running the command: the words prepared once into a Searcher, then each input file
// searched, its hits printed (or appended to a file, or only counted).
#include "cli/command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/hit_printer.h"
#include "cli/input_files.h"
#include "cli/text_converter.h"
#include "chars/normalize.h"
#include "platform/append_file.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
#include "search/own_output.h"
#include "text/append_out_stream.h"
#include "text/textbuf.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace vorlex::cli {

namespace {

constexpr int kFound = 0, kNotFound = 1, kError = 2;

void report(const std::string& what) { std::fprintf(stderr, "vorlex: %s\n", what.c_str()); }

// The search words in CP932: the terms, then the words files, one after the other.
bool buildWords(const Options& o, TextConverter& converter, std::string* words) {
  std::string converted;
  for (const std::string& term : o.terms) {
    if (!converter.toCp932(term, &converted)) {
      report("the term '" + term + "' has no CP932 form");
      return false;
    }
    if (!words->empty()) *words += '\n';
    *words += converted;
  }
  for (const std::string& name : o.wordFiles) {
    std::string bytes, reason;
    if (!readWholeFile(name, &bytes, &reason)) {
      report(name + ": " + reason);
      return false;
    }
    if (!converter.toCp932(bytes, &converted)) {
      report(name + ": the words do not convert to CP932");
      return false;
    }
    if (!words->empty()) *words += '\n';
    *words += converted;
  }
  return true;
}

// Whether the words give at least one term; warns when some are left out.
bool checkWords(const std::string& words, int32_t compareFlags) {
  if (words.size() > static_cast<std::size_t>(TextBuf::kMaxLength)) {
    report("the search words are longer than 32766 bytes");
    return false;
  }
  TextBuf text(words.c_str());
  TermList terms;
  terms.clear();
  if (text.hasBlock()) terms.splitLines(text.text, Normalizer::forFlags(compareFlags));
  if (!terms.slots[0] || !*terms.slots[0]) {
    report("no search terms (the words are empty, or their first line is blank)");
    return false;
  }
  if (terms.slots[TermList::kSlots - 1]) {
    // A full table: tell when the words held more lines than it keeps.
    int lines = 0;
    bool inLine = false;
    for (char c : words) {
      const bool breaks = c == '\r' || c == '\n';
      if (!breaks && !inLine) ++lines;
      inLine = !breaks;
    }
    if (lines > TermList::kSlots) report("only the first 60 search terms are used");
  }
  return true;
}

struct Search {
  const Options& options;
  Searcher& searcher;
  HitPrinter& printer;
  bool labels;
  bool failed = false;
  bool found = false;

  // Searches one input; name is "-" for standard input.
  void file(const std::string& name) {
    std::string reason;
    std::FILE* f = name == "-" ? stdin : openInputFile(name, &reason);
    if (!f) {
      report(name + ": " + reason);
      failed = true;
      return;
    }
    InStream in(f, f != stdin);
    const std::string label = name == "-" ? "(standard input)" : name;
    std::unique_ptr<platform::AppendFile> appended;
    std::unique_ptr<OutStream> sink;
    if (!options.appendTo.empty()) {
      appended = std::make_unique<platform::AppendFile>(options.appendTo.c_str());
      if (!appended->isOpen()) {
        report(options.appendTo + ": cannot be opened for appending");
        failed = true;
        return;
      }
      stopAtOwnOutput(in, *appended);
      sink = std::make_unique<AppendOutStream>(*appended);
    } else if (options.count) {
      sink = std::make_unique<NullOutStream>();  // a search that only counts
    }
    printer.setLabel(labels ? label + ":" : "");
    OutStream& out = sink ? *sink : printer;
    LineFormatSink format(out, options.lineNumbers,
                          searcher.settings().form == HitForm::Matches);
    const uint64_t hits = searcher.run(in, format).hitLines;
    if (hits > 0) found = true;
    if (sink) sink->flush();  // hits the search does not flush (cut-out) wait for this
    if (out.failed() && &out != &printer) {
      report(options.appendTo + ": write error");
      failed = true;
    }
    if (options.count) {
      const std::string line = (labels ? label + ":" : "") + std::to_string(hits) + "\n";
      printer.setLabel("");
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }
};

}  // namespace

int runCommand(const Options& o) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  TextConverter converter;
  std::string error;
  if (!converter.open(o.encoding.empty() ? TextConverter::localeEncoding() : o.encoding, &error)) {
    report(error);
    return kError;
  }
  std::string words;
  if (!buildWords(o, converter, &words)) return kError;
  if (!checkWords(words, o.flags)) return kError;
  SearchSettings settings;
  settings.compareFlags = o.flags;
  settings.dialect = o.pattern ? Dialect::Pattern : Dialect::Literal;
  settings.form = o.pattern && o.onlyMatching ? HitForm::Matches : HitForm::Lines;
  Searcher searcher;
  searcher.prepare(settings, words.c_str());

  HitPrinter printer(stdout, converter);
  const std::vector<std::string> files = o.files.empty() ? std::vector<std::string>{"-"} : o.files;
  Search search{o, searcher, printer, (files.size() > 1 || o.fileNames) && !o.noFileNames};
  for (const std::string& name : files) {
    search.file(name);
    if (printer.failed()) break;
  }
  if (!printer.finish()) {
    report("write error on standard output");
    return kError;
  }
  if (search.failed) return kError;
  return search.found ? kFound : kNotFound;
}

}  // namespace vorlex::cli
