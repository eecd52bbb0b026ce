// Running the command: the user's encoding, the words, one prepared Searcher for each
// worker, the walk over the inputs, and the exit status. --append-to takes a path of its
// own that writes exactly what FileLinexIncMult writes.
#include "cli/run/command.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/args/messages.h"
#include "cli/print/json_lines.h"
#include "cli/print/terminal_text.h"
#include "cli/run/command_plan.h"
#include "cli/run/command_walk.h"
#include "cli/run/encoding_report.h"
#include "cli/run/file_search.h"
#include "cli/run/ordered_output.h"
#include "platform/append_file.h"
#include "platform/heap_steps.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "search/append_hits.h"
#include "search/searcher.h"
#include "text/in_stream.h"
#include "text/textbuf.h"
#include "walk/threaded_walk.h"

namespace vorlex::cli {

namespace {

constexpr int kFound = 0, kNotFound = 1, kError = 2;

int64_t nanosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              start)
      .count();
}

void report(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "vorlex: %s\n", what.c_str());
}

bool colorWanted(ColorMode mode) {
  if (mode != ColorMode::Auto) return mode == ColorMode::Always;
  const char* term = std::getenv("TERM");
  if (term && std::string(term) == "dumb") return false;
  return platform::standardOutputShowsColours();
}

// The options that --append-to leaves to the printing path.
const char* appendConflict(const Options& o) {
  if (o.invert) return "-v";
  if (o.wordRegexp) return "-w";
  if (o.lineRegexp) return "-x";
  if (o.count) return "-c";
  if (o.filesWithMatches) return "-l";
  if (o.filesWithoutMatch) return "-L";
  if (o.quiet) return "-q";
  if (o.before >= 0 || o.after >= 0) return "-A, -B or -C";
  if (o.maxCount >= 0) return "-m";
  if (o.json) return "--json";
  if (o.directories == DirectoryAction::Recurse) return "-r";
  if (o.onlyMatching && !o.patternDialect) return "-o without -K";
  return nullptr;
}

// --append-to: each file searched as FileLinexIncMult searches it (CP932 bytes, lines
// in pieces of 4095 bytes, the library's own form of hits), appended to the output.
int appendToFile(const Options& o, const std::string& words) {
  if (const char* conflict = appendConflict(o)) {
    report(translatedFormat("--append-to writes hits as FileLinexIncMult does and takes no %s",
                            conflict));
    return kError;
  }
  SearchSettings settings;
  settings.compareFlags = o.flags;
  settings.dialect = o.patternDialect ? Dialect::Pattern : Dialect::Literal;
  const bool cutOuts = o.patternDialect && o.onlyMatching;
  settings.form = cutOuts ? HitForm::Matches : HitForm::Lines;
  settings.lineLimit = LineLimit::Pieces;
  Searcher searcher;
  searcher.prepare(settings, words.c_str(), true);
  bool failed = false, found = false;
  const std::vector<std::string> files = o.files.empty() ? std::vector<std::string>{"-"} : o.files;
  for (const std::string& name : files) {
    std::FILE* input = name == "-" ? stdin : platform::openForReading(name.c_str());
    if (!input) {
      if (!o.noMessages) report(translatedFormat("%s: cannot be opened for reading", name.c_str()));
      failed = true;
      continue;
    }
    InStream in(input, input != stdin);
    platform::AppendFile appended(o.appendTo.c_str());
    if (!appended.isOpen()) {
      report(translatedFormat("%s: cannot be opened for appending", o.appendTo.c_str()));
      return kError;
    }
    const AppendedHits hits = appendHits(searcher, in, appended, o.lineNumbers, cutOuts);
    const SearchCounts& counts = hits.counts;
    if (counts.hitLines > 0) found = true;
    if (hits.writeFailed) {
      report(translatedFormat("%s: write error", o.appendTo.c_str()));
      return kError;
    }
    if (counts.readFailed) {
      if (!o.noMessages) report(translatedFormat("%s: read error", name.c_str()));
      failed = true;
    }
  }
  if (failed) return kError;
  return found ? kFound : kNotFound;
}

// Ends the process at once when -q has seen a selected line: nothing more can change
// the outcome, and grep stops there too.
void endQuietly() {
  std::fflush(stderr);
  std::_Exit(kFound);
}

}  // namespace

int runCommand(const Options& given) {
  const auto started = std::chrono::steady_clock::now();
  Options o = given;
  {
    std::string error;
    if (!readGlobFiles(&o, &error)) {
      report(error);
      return kError;
    }
  }
  platform::useBinaryStandardStreams();
  static char outBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
  if (o.showEncoding) return showEncodings(o);

  const std::unique_ptr<CommandPlan> plan = std::make_unique<CommandPlan>();
  std::string error;
  if (!plan->build(o, colorWanted(o.color), &error)) {
    report(error);
    return kError;
  }
  if (!plan->warning.empty()) report(plan->warning);
  const SearchWords& words = plan->words;
  if (!o.appendTo.empty()) {
    const std::string joined = words.joined();
    if (words.everyLine || joined.empty()) {
      report(_("no search terms (the words are empty, or one of them is)"));
      return kError;
    }
    if (joined.size() > static_cast<std::size_t>(TextBuf::kMaxLength)) {
      report(
          translatedFormat("--append-to takes search words of at most %d bytes, as "
                           "FileLinexIncMult does",
                           static_cast<int>(TextBuf::kMaxLength)));
      return kError;
    }
    return appendToFile(o, joined);
  }
  // grep reads nothing then, but for naming the inputs with -L.
  if (o.maxCount == 0 && !o.filesWithoutMatch) return kNotFound;
  plan->output = standardOutputStatus();
  const TerminalText& text = plan->text;

  // File names go before the lines with -H, or when more than one input may be read.
  const bool recurse = o.directories == DirectoryAction::Recurse;
  bool names = o.files.size() > 1 || (recurse && o.files.empty());
  if (recurse && o.files.size() == 1)
    names = fileStatus(o.files[0], true).kind == FileKind::Directory;
  plan->print.names = o.names == NameMode::Always || (o.names == NameMode::Default && names);

  unsigned jobs = o.jobs > 0 ? static_cast<unsigned>(o.jobs) : std::thread::hardware_concurrency();
  if (jobs == 0) jobs = 1;
  if (!recurse && o.files.size() <= 1) jobs = 1;
  // The first searcher is prepared here, to refuse the terms the engine cannot take; each other
  // worker prepares its own on its thread, alike (the same words and settings).
  Searcher first;
  if (!plan->prepare(first, &error)) {
    report(error);
    return kError;
  }

  // The window: how far the walk may run ahead of the printing; wide enough that a
  // worker held up on one input seldom stops the others.
  const std::size_t window = 256 * static_cast<std::size_t>(jobs);
  OrderedOutput output(stdout, stderr, o.lineBuffered, window);
  std::atomic<bool> failed{false};
  std::atomic<bool> found{false};
  // --json: the files' statistics for the summary at the end.
  std::mutex statsLock;
  json::Stats totals;
  const WalkOptions walkOptions = walkOptionsOf(o);
  FileWalk walk(walkOptions, [&](const WalkProblem& problem) {
    const std::string message = walkMessage(problem, o);
    if (message.empty()) return;
    OutputPart& part = output.open();
    part.message("vorlex: " + text.fileName(message) + "\n");
    part.finish();
  });
  const auto searchOne = [&](const WalkItem& item, Searcher& searcher, OutputPart& part,
                             FolderFiles& folders) {
    if (item.path == "-" && plan->stdinUsed) {
      part.finish();  // -f - has read standard input already
      return;
    }
    const uint64_t place = part.place();
    const FileOutcome outcome = searchFile(item, *plan, searcher, part, folders);
    if (outcome.failed) failed = true;
    if (outcome.jsonPrinted) {
      std::lock_guard<std::mutex> guard(statsLock);
      totals.add(outcome.jsonStats);
    }
    if (outcome.selected > 0) {
      found = true;
      if (o.quiet) {
        // grep stops at the first selected line, after what the inputs before it printed
        // (their messages); those may still be searched by other workers.
        output.waitPrinted(place);
        endQuietly();
      }
    }
  };

  if (jobs == 1) {
    FolderFiles folders;
    walk.walk(o.files, [&](const WalkItem& item) {
      searchOne(item, first, output.open(), folders);
      return !output.failed();
    });
  } else {
    struct Work {
      WalkItem item;
      OutputPart* part = nullptr;
    };
    platform::growHeapsInLargeSteps();  // the threads' heaps, from their first block
    WalkThreads threads;
    threads.workers = jobs - 1;  // the walk's thread is one of the jobs; the others search
    threads.window = window;     // never fuller than the output's window
    threads.listers = recurse ? std::min(jobs, 4u) : 0;
    walkOnThreads<Work>(
        walk, o.files, threads,
        [&](const WalkItem& item, Work& next) {
          next.item = item;
          next.part = &output.open();
          return !output.failed();
        },
        [&](unsigned i) {
          std::unique_ptr<Searcher> own;
          if (i > 0) {
            own = std::make_unique<Searcher>();
            plan->prepare(*own, nullptr);
          }
          return [&, own = std::shared_ptr<Searcher>(std::move(own)),
                  folders = std::make_shared<FolderFiles>()](Work& w) {
            searchOne(w.item, own ? *own : first, *w.part, *folders);
          };
        });
  }
  int writeError = output.flush() ? 0 : output.writeError();
  if (writeError == 0 && o.json && !o.quiet) {
    std::string summary;
    json::appendSummary(summary, totals, static_cast<uint64_t>(nanosSince(started)));
    errno = 0;
    if (std::fwrite(summary.data(), 1, summary.size(), stdout) != summary.size() ||
        std::fflush(stdout) != 0)
      writeError = errno ? errno : EIO;
  }
  if (writeError != 0) {
    if (writeError != EPIPE)
      report(translatedFormat("write error: %s", errorText(writeError).c_str()));
    return kError;
  }
  if (failed || walk.failed()) return kError;
  return found ? kFound : kNotFound;
}

}  // namespace vorlex::cli
