// Running the command: the user's encoding, the words, one prepared Searcher for each
// worker, the walk over the inputs, and the exit status. --append-to takes a path of its
// own that writes exactly what FileLinexIncMult writes.
#include "cli/command.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/file_search.h"
#include "cli/file_walk.h"
#include "cli/ordered_output.h"
#include "cli/search_setup.h"
#include "cli/terminal_text.h"
#include "platform/append_file.h"
#include "platform/platform.h"
#include "search/line_format_sink.h"
#include "search/own_output.h"
#include "search/searcher.h"
#include "text/append_out_stream.h"
#include "text/in_stream.h"

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vorlex::cli {

namespace {

constexpr int kFound = 0, kNotFound = 1, kError = 2;
constexpr std::size_t kBatch = 32;  // inputs handed to the workers at once

void report(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "vorlex: %s\n", what.c_str());
}

bool colorWanted(ColorMode mode) {
  if (mode != ColorMode::Auto) return mode == ColorMode::Always;
  const char* term = std::getenv("TERM");
  if (term && std::string(term) == "dumb") return false;
#ifdef _WIN32
  if (!_isatty(_fileno(stdout))) return false;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD console = 0;
  return GetConsoleMode(out, &console) &&
         SetConsoleMode(out, console | 0x0004 /* virtual terminal */);
#else
  return isatty(1) != 0;
#endif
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
    report(std::string("--append-to writes hits as FileLinexIncMult does and takes no ") +
           conflict);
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
      if (!o.noMessages) report(name + ": cannot be opened for reading");
      failed = true;
      continue;
    }
    InStream in(input, input != stdin);
    platform::AppendFile appended(o.appendTo.c_str());
    if (!appended.isOpen()) {
      report(o.appendTo + ": cannot be opened for appending");
      return kError;
    }
    stopAtOwnOutput(in, appended);
    AppendOutStream out(appended);  // each hit one append, whole
    LineFormatSink sink(out, o.lineNumbers, cutOuts);
    const SearchCounts counts = searcher.run(in, sink);
    if (counts.hitLines > 0) found = true;
    out.flush();  // cut-outs wait for it
    if (out.failed()) {
      report(o.appendTo + ": write error");
      return kError;
    }
    if (counts.readFailed) {
      if (!o.noMessages) report(name + ": read error");
      failed = true;
    }
  }
  if (failed) return kError;
  return found ? kFound : kNotFound;
}

// The work list of the walk: inputs in order, each with its part of the output.
class WorkQueue {
 public:
  struct Work {
    WalkItem item;
    OutputPart* part;
  };
  // Hands over a batch of inputs at once: one wake-up for many small files.
  void push(std::vector<Work>& batch) {
    if (batch.empty()) return;
    {
      std::lock_guard<std::mutex> guard(lock_);
      for (Work& w : batch) items_.push_back(std::move(w));
    }
    batch.clear();
    ready_.notify_one();  // the worker woken wakes the next while inputs are left
  }
  void close() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      closed_ = true;
    }
    ready_.notify_all();
  }
  // Takes the next inputs for one worker: a few when many wait, so that the workers
  // seldom meet at the lock; none when the walk is over and all are taken.
  bool pop(std::size_t workers, std::vector<Work>* taken) {
    taken->clear();
    std::unique_lock<std::mutex> guard(lock_);
    ready_.wait(guard, [&] { return closed_ || !items_.empty(); });
    std::size_t n = std::min<std::size_t>(8, items_.size() / (2 * workers) + 1);
    for (; n > 0 && !items_.empty(); --n) {
      taken->push_back(std::move(items_.front()));
      items_.pop_front();
    }
    if (!items_.empty() || closed_) ready_.notify_one();
    return !taken->empty();
  }

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<Work> items_;
  bool closed_ = false;
};

// Ends the process at once when -q has seen a selected line: nothing more can change
// the outcome, and grep stops there too.
void endQuietly() {
  std::fflush(stderr);
  std::_Exit(kFound);
}

}  // namespace

int runCommand(const Options& o) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  static char outBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);

  const std::unique_ptr<SearchSetup> setup = std::make_unique<SearchSetup>();
  std::string error;
  if (!setup->build(o, colorWanted(o.color), &error)) {
    report(error);
    return kError;
  }
  if (!setup->warning.empty()) report(setup->warning);
  const SearchWords& words = setup->words;
  if (!o.appendTo.empty()) {
    if (words.everyLine || words.cp932.empty()) {
      report("no search terms (the words are empty, or their first line is blank)");
      return kError;
    }
    return appendToFile(o, words.cp932);
  }
  if (o.maxCount == 0) return kNotFound;  // grep reads nothing then
  SearchPlan& plan = setup->plan;
  plan.output = standardOutputStatus();
  const TerminalText& text = setup->text;

  // File names go before the lines with -H, or when more than one input may be read.
  const bool recurse = o.directories == DirectoryAction::Recurse;
  bool names = o.files.size() > 1 || (recurse && o.files.empty());
  if (recurse && o.files.size() == 1)
    names = fileStatus(o.files[0], true).kind == FileKind::Directory;
  plan.print.names = o.names == NameMode::Always || (o.names == NameMode::Default && names);

  unsigned jobs = o.jobs > 0 ? static_cast<unsigned>(o.jobs) : std::thread::hardware_concurrency();
  if (jobs == 0) jobs = 1;
  if (!recurse && o.files.size() <= 1) jobs = 1;
  std::vector<std::unique_ptr<Searcher>> searchers;
  for (unsigned i = 0; i < jobs; ++i) {
    searchers.push_back(std::make_unique<Searcher>());
    if (!setup->prepare(*searchers.back())) {
      report("no search terms (the words are empty, or their first line is blank)");
      return kError;
    }
  }

  OrderedOutput output(stdout, stderr, o.lineBuffered,
                       std::max<std::size_t>(4 * kBatch, 16 * jobs));
  std::atomic<bool> failed{false};
  std::atomic<bool> found{false};
  FileWalk walk(o, [&](const std::string& message) {
    OutputPart& part = output.open();
    part.message("vorlex: " + text.fileName(message) + "\n");
    part.finish();
  });
  const auto searchOne = [&](const WalkItem& item, Searcher& searcher, OutputPart& part) {
    if (item.path == "-" && setup->stdinUsed) {
      part.finish();  // -f - has read standard input already
      return;
    }
    const FileOutcome outcome = searchFile(item, plan, searcher, part);
    if (outcome.failed) failed = true;
    if (outcome.selected > 0) {
      found = true;
      if (o.quiet) endQuietly();
    }
  };

  if (jobs == 1) {
    walk.walk(o.files, [&](const WalkItem& item) {
      searchOne(item, *searchers[0], output.open());
      return !output.failed();
    });
  } else {
    WorkQueue queue;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < jobs; ++i) {
      workers.emplace_back([&, i] {
        std::vector<WorkQueue::Work> taken;
        while (queue.pop(jobs, &taken)) {
          for (WorkQueue::Work& w : taken) searchOne(w.item, *searchers[i], *w.part);
        }
      });
    }
    // The walk's inputs go to the workers in batches, with their parts opened at once.
    std::vector<WalkItem> items;
    std::vector<WorkQueue::Work> batch;
    std::vector<OutputPart*> parts;
    const auto handOver = [&] {
      parts.clear();
      output.open(items.size(), &parts);
      for (std::size_t i = 0; i < items.size(); ++i)
        batch.push_back(WorkQueue::Work{std::move(items[i]), parts[i]});
      items.clear();
      queue.push(batch);
    };
    walk.walk(o.files, [&](const WalkItem& item) {
      items.push_back(item);
      if (items.size() >= kBatch) handOver();
      return !output.failed();
    });
    handOver();
    queue.close();
    for (std::thread& t : workers) t.join();
  }
  if (!output.flush()) {
    if (output.writeError() != EPIPE) report("write error: " + errorText(output.writeError()));
    return kError;
  }
  if (failed || walk.failed()) return kError;
  return found ? kFound : kNotFound;
}

}  // namespace vorlex::cli
