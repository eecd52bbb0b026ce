// Reporting the encoding of each input.
#include "cli/run/encoding_report.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/args/messages.h"
#include "cli/print/terminal_text.h"
#include "cli/run/command_walk.h"
#include "decode/source_detection.h"
#include "text/file_source.h"
#include "walk/file_system.h"

namespace vorlex::cli {

namespace {

// Detects the encoding of each input of a walk and prints it as one line. showEncodings settles
// the terminal's encoding and the one asked for first, so a bad name ends it before any input is
// opened. The walk then calls back for each item, describe words what was detected, and the exit
// status is made from what the callbacks recorded.
std::string describe(const Detected& d) {
  // Binary goes before ASCII, and either one leaves out the notes on a mark or invalid bytes.
  if (d.binary) return "binary";
  if (d.ascii) return "ASCII";
  std::string name = encodingName(d.encoding);
  if (d.markLength > 0) name += " (BOM)";
  if (d.undecodable) name += " (invalid bytes)";
  return name;
}

}  // namespace

int showEncodings(const Options& o) {
  TerminalText text;
  std::string error;
  InputEncoding chosen = InputEncoding::Auto;
  if (!text.open(o.encoding.empty() ? platform::TextConverter::localeEncoding() : o.encoding,
                 &error) ||
      (!o.inputEncoding.empty() && !parseInputEncoding(o.inputEncoding, &chosen))) {
    if (error.empty())
      error = translatedFormat("unknown input encoding '%s'", o.inputEncoding.c_str());
    std::fprintf(stderr, "vorlex: %s\n", error.c_str());
    return 2;
  }
  bool failed = false, reported = false;
  const auto problem = [&](const std::string& what) {
    // Lines already printed go out first, so a message keeps its place among them when both
    // streams reach one terminal.
    std::fflush(stdout);
    // Empty when -s silenced a walk problem.
    if (!what.empty()) std::fprintf(stderr, "vorlex: %s\n", text.fileName(what).c_str());
  };
  const WalkOptions walkOptions = walkOptionsOf(o);
  FileWalk walk(walkOptions, [&](const WalkProblem& p) { problem(walkMessage(p, o)); });
  walk.walk(o.files, [&](const WalkItem& item) {
    int code = 0;
    std::unique_ptr<InputFile> file = InputFile::open(item.path, &code);
    Detected d;
    if (!file || !detectSource(*file, chosen, &d)) {
      if (!o.noMessages) problem(item.shown + ": " + errorText(file ? file->error() : code));
      // Recorded even when -s hides the message, so the status is still 2.
      failed = true;
      return true;
    }
    const std::string line = text.fileName(item.shown) +
                             (o.nullAfterName ? std::string(1, '\0') : ": ") + describe(d) + "\n";
    reported = true;
    // Written by length, because the zero byte after the name would end a C string early.
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
  });
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "vorlex: write error\n");
    return 2;
  }
  // Errors outrank reports: nine inputs told and one unreadable give 2.
  if (failed || walk.failed()) return 2;
  return reported ? 0 : 1;
}

}  // namespace vorlex::cli
