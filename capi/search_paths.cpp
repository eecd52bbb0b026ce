// vorlex_search_paths: the walk (walk/file_walk.h) over the caller's paths, each file
// searched as vorlex_search_file searches it, and the results handed to the caller in the
// walk's order on the calling thread.
//
// With threads, the walk runs on a thread of its own and its files are searched on the
// search threads (walkOnThreads, as the command searches them); each file, and each
// problem the walk reports, is a task in a window of tasks in walk order
// (walk/in_order_window.h), where a search thread keeps the file's lines (copied, texts
// and matches each in one block). The calling thread only hands the tasks out, each as
// soon as it and those before it are done, so that a slow caller holds up neither the
// walk nor the searches until the window is full. Without threads the calling thread
// searches each file itself and hands its lines out as they come.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capi/boundary.h"
#include "capi/code_points.h"
#include "capi/run_search.h"
#include "capi/searcher_handle.h"
#include "capi/walk_options.h"
#include "decode/cp932_source.h"
#include "platform/worker_thread.h"
#include "text/file_source.h"
#include "text/in_stream.h"
#include "walk/binary_rule.h"
#include "walk/file_system.h"
#include "walk/file_walk.h"
#include "walk/in_order_window.h"
#include "walk/threaded_walk.h"

using namespace vorlex;

namespace {

constexpr uint32_t kKnownWalkFlags = capi::kWalkRuleFlags | VORLEX_WALK_EVERY_FILE |
                                     VORLEX_WALK_LINES_AT_END | VORLEX_WALK_BATCHES |
                                     VORLEX_WALK_CHARACTER_SPANS;
constexpr unsigned kMostThreads = 8;
constexpr std::size_t kWindowPerThread = 64;  // tasks in the window for each thread

// A line kept for later: its text in the task's texts, its matches in its spans.
struct StoredLine {
  int32_t kind;
  uint64_t lineNumber, offset;
  bool hasText;
  std::size_t textOffset, length;
  std::size_t firstSpan, spanCount;
};

// One entry of the walk: a file to search, or a problem to tell.
struct Task {
  bool isProblem = false;
  WalkProblem problem;
  WalkItem item;
  // The search's outcome.
  bool passedOver = false;  // binary, in a folder
  vorlex_status status = VORLEX_OK;
  int osError = 0;
  vorlex_stats stats{0, 0, 0};
  const char* encoding = nullptr;
  std::vector<StoredLine> lines;
  std::string texts;
  std::vector<vorlex_span> spans;
  bool characterSpans = false;  // the spans' offsets and lengths in characters
};

int storeLine(void* context, const vorlex_line* line) {
  Task& task = *static_cast<Task*>(context);
  const StoredLine s{line->kind,        line->line_number, line->offset,      line->text != nullptr,
                     task.texts.size(), line->length,      task.spans.size(), line->match_count};
  if (line->text) {
    task.texts.append(line->text, line->length);
    task.texts.push_back('\n');  // each text followed by a line feed, as vorlex.h promises
  }
  task.spans.insert(task.spans.end(), line->matches, line->matches + line->match_count);
  if (task.characterSpans && line->text) {
    // Each match's ends as character indexes, each counted on from the end asked before
    // (from the start again when it lies before it), so that many matches on a long line
    // cost one pass.
    std::size_t byte = 0, index = 0;
    const auto at = [&](std::size_t offset) {
      if (offset < byte) byte = index = 0;
      index += capi::codePoints(line->text + byte, offset - byte);
      byte = offset;
      return index;
    };
    for (std::size_t i = s.firstSpan; i < task.spans.size(); ++i) {
      vorlex_span& span = task.spans[i];
      const std::size_t start = at(span.offset);
      span.length = at(span.offset + span.length) - start;
      span.offset = start;
    }
  }
  task.lines.push_back(s);
  return 0;
}

std::unique_ptr<vorlex_searcher> copyOf(const vorlex_searcher& searcher) {
  auto copy = std::make_unique<vorlex_searcher>();
  copy->utf8 = searcher.utf8;
  copy->inputEncoding = searcher.inputEncoding;
  copy->written = searcher.written;
  copy->termCount = searcher.termCount;
  copy->selection = searcher.selection;
  copy->prepareCopy = searcher.prepareCopy;
  if (searcher.prepareCopy) searcher.prepareCopy(copy->engine);
  return copy;
}

// The searchers of one thread: one for all its files, or in the pattern dialect (whose
// state carries from search to search) a fresh one for each.
class ThreadSearcher {
 public:
  explicit ThreadSearcher(const vorlex_searcher& model)
      : model_(model), fresh_(model.engine.settings().dialect == Dialect::Pattern) {}
  vorlex_searcher& next() {
    if (!own_ || (fresh_ && used_)) own_ = copyOf(model_);
    used_ = true;
    return *own_;
  }

 private:
  const vorlex_searcher& model_;
  const bool fresh_;
  bool used_ = false;
  std::unique_ptr<vorlex_searcher> own_;
};

// Searches task's file with searcher, its lines to onLine (context): opens it (from the
// folder's descriptor in folders when the file before was in the same folder), passes
// over a binary one found in a folder unless binaryFiles, reads its first bytes and the
// rest.
void searchFile(vorlex_searcher& searcher, Task& task, bool binaryFiles,
                vorlex_line_callback onLine, void* context, FolderFiles& folders) {
  int error = 0;
  std::unique_ptr<InputFile> file = folders.open(task.item.path, task.item.nameAt, &error);
  if (!file) {
    task.status = VORLEX_E_OPEN;
    task.osError = error;
    return;
  }
  const FileStatus status = file->status();
  if (status.kind == FileKind::Directory) {
    task.status = VORLEX_E_OPEN;
    task.osError = EISDIR;
    return;
  }
  thread_local std::unique_ptr<char[]> head(new char[kBinaryHeadSize]);
  std::size_t got = 0;
  while (got < kBinaryHeadSize) {
    const std::ptrdiff_t n = file->read(head.get() + got, kBinaryHeadSize - got);
    if (n < 0) {
      task.status = VORLEX_E_READ;
      task.osError = file->error();
      return;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    // A regular file read up to its size needs no read more to find its end.
    if (status.kind == FileKind::Regular && got >= status.size) break;
  }
  // The first block told once: for the binary rule, and for a searcher that reads each
  // input in the encoding told, for its reading too.
  const std::size_t told = std::min(got, kFirstBlockSize);
  const Detected detected = detectEncoding(head.get(), told, InputEncoding::Auto);
  if (task.item.inFolder && !binaryFiles && binaryHead(detected, head.get(), told, got)) {
    task.passedOver = true;
    return;
  }
  std::unique_ptr<ByteSource> source;
  if (got < kBinaryHeadSize) {
    source = std::make_unique<MemorySource>(head.get(), got);
  } else {
    source = std::make_unique<PrefixedSource>(head.get(), got, std::move(file));
  }
  const std::size_t bufferSize = status.kind == FileKind::Regular
                                     ? InStream::bufferSizeFor(status.size)
                                     : InStream::kBufferSize;
  searcher.osError = 0;
  capi::Delivery to;
  to.onLine = onLine;
  to.context = context;
  to.lines = true;
  const bool toldAsRead = searcher.inputEncoding == InputEncoding::Auto;
  task.status = capi::runSearch(&searcher, std::move(source), bufferSize, to, &task.stats,
                                toldAsRead ? &detected : nullptr);
  task.osError = task.status == VORLEX_E_READ ? searcher.osError : 0;
  task.encoding = searcher.lastEncoding;
}

// Hands the results out to the caller's callbacks, in the walk's order.
class HandOut {
 public:
  // atEnd: a file's lines go with its end, all at once, instead of one by one; batches:
  // the ends (and problems) are kept until flush() and told in one batch event.
  HandOut(vorlex_file_callback onFile, vorlex_line_callback onLine, void* context, bool everyFile,
          bool atEnd, bool batches)
      : onFile_(onFile), onLine_(onLine), context_(context), everyFile_(everyFile), atEnd_(atEnd),
        batches_(batches) {}
  bool atEnd() const { return atEnd_; }

  // A file's search begins (its lines may follow through line()); the caller hears of it
  // at its first line, or at its end.
  void begin(const Task& task) {
    path_ = &task.item.shown;
    begun_ = false;
  }
  // One line of the file begun; false when the caller asked to stop.
  bool line(const vorlex_line& l) {
    if (!begun_) announce();
    if (stopped_) return false;
    if (onLine_ && onLine_(context_, &l) != 0) stopped_ = true;
    return !stopped_;
  }
  // The stored lines of task, begun already (unless they go with its end).
  void storedLines(const Task& task) {
    if (atEnd_) return;
    for (const StoredLine& s : task.lines) {
      if (stopped_) return;
      line(viewOf(task, s));
    }
  }
  // The end of the file begun, or the problem of a task; false when the caller asked to
  // stop. With batches, task is told at the next flush() and must stay as it is until then.
  bool end(const Task& task) {
    if (stopped_) return false;
    if (task.isProblem) {
      const bool loop = task.problem.kind == WalkProblem::Kind::Loop;
      if (!loop) fail(VORLEX_E_OPEN);
      return tell(loop ? VORLEX_FILE_LOOP : VORLEX_FILE_ERROR, task.problem.shown.c_str(),
                  VORLEX_E_OPEN, task.problem.error, nullptr, nullptr);
    }
    if (task.passedOver) return true;
    if (task.status == VORLEX_E_OPEN) {
      fail(VORLEX_E_OPEN);
      return tell(VORLEX_FILE_ERROR, task.item.shown.c_str(), VORLEX_E_OPEN, task.osError, nullptr,
                  nullptr);
    }
    totals_.lines += task.stats.lines;
    totals_.hit_lines += task.stats.hit_lines;
    totals_.hits += task.stats.hits;
    if (task.status != VORLEX_OK && task.status != VORLEX_STOPPED) fail(task.status);
    if ((everyFile_ || task.status != VORLEX_OK || (atEnd_ && !task.lines.empty())) && !begun_)
      announce();
    if (!begun_ || stopped_) return !stopped_;
    if (!batches_) views_.clear();
    const std::size_t first = views_.size();
    if (atEnd_)
      for (const StoredLine& s : task.lines) views_.push_back(viewOf(task, s));
    return tell(VORLEX_FILE_END, task.item.shown.c_str(), task.status, task.osError, &task.stats,
                task.encoding, first);
  }
  // With batches: the number of ends kept for the next flush().
  std::size_t kept() const { return batch_.size(); }
  // Tells the ends kept, in one batch event; false when the caller asked to stop.
  bool flush() {
    if (batch_.empty()) return !stopped_;
    for (KeptEvent& k : batch_) {
      k.event.lines = k.event.line_count ? views_.data() + k.firstLine : nullptr;
      events_.push_back(k.event);
    }
    vorlex_file_event e{};
    e.kind = VORLEX_FILE_BATCH;
    e.event_count = events_.size();
    e.events = events_.data();
    if (!stopped_ && onFile_(context_, &e) != 0) stopped_ = true;
    batch_.clear();
    events_.clear();
    views_.clear();
    return !stopped_;
  }
  bool stopped() const { return stopped_; }
  vorlex_status worst() const { return worst_; }
  const vorlex_stats& totals() const { return totals_; }

 private:
  // An event kept for a batch: its lines are views_ from firstLine on.
  struct KeptEvent {
    vorlex_file_event event;
    std::size_t firstLine;
  };

  void announce() {
    begun_ = true;
    if (!batches_) tell(VORLEX_FILE_BEGIN, path_->c_str(), VORLEX_OK, 0, nullptr, nullptr);
  }
  static vorlex_line viewOf(const Task& task, const StoredLine& s) {
    return vorlex_line{s.kind,
                       s.lineNumber,
                       s.offset,
                       s.hasText ? task.texts.data() + s.textOffset : nullptr,
                       s.length,
                       s.spanCount,
                       s.spanCount ? task.spans.data() + s.firstSpan : nullptr};
  }
  // Tells the caller of one event (or keeps it for the batch); an end carries the lines
  // in views_ from firstLine on (none elsewhere).
  bool tell(vorlex_file_event_kind kind, const char* path, vorlex_status status, int osError,
            const vorlex_stats* stats, const char* encoding, std::size_t firstLine = 0) {
    if (stopped_ || !onFile_) return !stopped_;
    const std::size_t lineCount = kind == VORLEX_FILE_END ? views_.size() - firstLine : 0;
    vorlex_file_event e{kind,  path,     status,    osError,
                        stats, encoding, lineCount, lineCount ? views_.data() + firstLine : nullptr,
                        0,     nullptr};
    if (batches_) {
      batch_.push_back(KeptEvent{e, firstLine});
      return true;
    }
    if (onFile_(context_, &e) != 0) stopped_ = true;
    return !stopped_;
  }
  void fail(vorlex_status status) {
    if (worst_ == VORLEX_OK) worst_ = status;
  }

  vorlex_file_callback onFile_;
  vorlex_line_callback onLine_;
  void* context_;
  bool everyFile_;
  bool atEnd_;
  bool batches_;
  std::vector<vorlex_line> views_;  // the lines of the ends told (or kept)
  std::vector<KeptEvent> batch_;    // the events kept for the next flush()
  std::vector<vorlex_file_event> events_;
  const std::string* path_ = nullptr;
  bool begun_ = false;
  bool stopped_ = false;
  vorlex_status worst_ = VORLEX_OK;
  vorlex_stats totals_{0, 0, 0};
};

int liveLine(void* context, const vorlex_line* line) {
  return static_cast<HandOut*>(context)->line(*line) ? 0 : 1;
}

// The threaded search: a thread of its own walks (walk/threaded_walk.h), opening a task
// in the window for each file and each problem, the search threads search the files'
// tasks, and the calling thread hands the tasks out in the window's order as they are
// done. Stopping (the caller asked to, or the calling thread unwinds) abandons the window:
// the walk ends at its next file and the tasks already given out are passed over.
class ThreadedSearch {
 public:
  ThreadedSearch(unsigned threads, const vorlex_searcher& model, bool binaryFiles,
                 bool characterSpans, const WalkOptions& walkOptions,
                 const std::vector<std::string>& operands)
      : capacity_(kWindowPerThread * threads), characterSpans_(characterSpans), window_(capacity_) {
    walker_ = std::make_unique<platform::WorkerThread>(
        [this, threads, binaryFiles, &model, &walkOptions, &operands] {
          const vorlex_status status = capi::guarded([&] {
            walk(threads, model, binaryFiles, walkOptions, operands);
            return VORLEX_OK;
          });
          if (status != VORLEX_OK) walkStatus_ = status;
          window_.close();
        });
  }
  ~ThreadedSearch() { stop(); }
  ThreadedSearch(const ThreadedSearch&) = delete;
  ThreadedSearch& operator=(const ThreadedSearch&) = delete;

  // Hands every task out to delivery in the walk's order, until the caller asks to stop.
  // What went wrong with the walk itself (no memory): VORLEX_OK when nothing did.
  vorlex_status handOut(HandOut& delivery, bool batches) {
    // With batches, the tasks done one after another are told together, up to half the
    // window (the walk goes on meanwhile in the other half).
    const std::size_t mostKept = batches ? std::max<std::size_t>(1, capacity_ / 2) : 0;
    std::size_t held = 0;  // tasks given out and not released
    for (;;) {
      Task* task = held ? window_.ready() : window_.next();
      if (task) {
        ++held;
        if (!task->isProblem) {
          delivery.begin(*task);
          delivery.storedLines(*task);
        }
        if (!delivery.end(*task)) break;
        if (delivery.kept() < mostKept && held < capacity_) continue;
      } else if (!held) {
        break;
      }
      const bool goOn = delivery.flush();
      for (; held > 0; --held) window_.release();
      if (!goOn) break;
    }
    stop();
    return walkStatus_;
  }

 private:
  struct Job {
    Task* task = nullptr;
    uint64_t place = 0;
  };

  void stop() {
    stopping_.store(true);
    window_.abandon();
    walker_->join();
  }

  // The next task of the window, emptied, with its place; null once abandoned.
  Task* openTask(uint64_t* place) {
    Task* task = window_.open(place);
    if (!task) return nullptr;
    task->isProblem = task->passedOver = false;
    task->status = VORLEX_OK;
    task->osError = 0;
    task->stats = vorlex_stats{0, 0, 0};
    task->encoding = nullptr;
    task->lines.clear();
    task->texts.clear();
    task->spans.clear();
    task->characterSpans = characterSpans_;
    return task;
  }

  void walk(unsigned threads, const vorlex_searcher& model, bool binaryFiles,
            const WalkOptions& walkOptions, const std::vector<std::string>& operands) {
    FileWalk walk(walkOptions, [&](const WalkProblem& problem) {
      uint64_t place = 0;
      if (Task* task = openTask(&place)) {
        task->isProblem = true;
        task->problem = problem;
        window_.finish(place);
      }
    });
    WalkThreads how;
    how.workers = threads;
    how.window = capacity_;
    how.listers = walkOptions.directories == DirectoryAction::Recurse ? std::min(threads, 4u) : 0;
    walkOnThreads<Job>(
        walk, operands, how,
        [&](const WalkItem& item, Job& job) {
          job.task = openTask(&job.place);
          if (!job.task) return false;
          job.task->item = item;
          return true;
        },
        [&](unsigned) {
          return [this, binaryFiles, searchers = std::make_shared<ThreadSearcher>(model),
                  folders = std::make_shared<FolderFiles>()](Job& job) {
            if (!job.task) return;
            Task& task = *job.task;
            if (!stopping_.load()) {
              const vorlex_status status = capi::guarded([&] {
                searchFile(searchers->next(), task, binaryFiles, &storeLine, &task, *folders);
                return VORLEX_OK;
              });
              if (status != VORLEX_OK) {
                task.status = status;
                task.lines.clear();
              }
            }
            window_.finish(job.place);
          };
        });
  }

  const std::size_t capacity_;
  const bool characterSpans_;
  InOrderWindow<Task> window_;
  std::atomic<bool> stopping_{false};
  vorlex_status walkStatus_ = VORLEX_OK;  // written by the walker before it closes the window
  std::unique_ptr<platform::WorkerThread> walker_;
};

bool validOptions(const vorlex_walk_options& o) {
  if (!capi::validWalkOptions(o, kKnownWalkFlags)) return false;
  // Batches and spans in characters are ways of handing on the lines at a file's end.
  return !(o.flags & (VORLEX_WALK_BATCHES | VORLEX_WALK_CHARACTER_SPANS)) ||
         (o.flags & VORLEX_WALK_LINES_AT_END);
}

}  // namespace

vorlex_status vorlex_search_paths(vorlex_searcher* searcher, const char* const* paths,
                                  size_t path_count, const vorlex_walk_options* options,
                                  vorlex_file_callback on_file, vorlex_line_callback on_line,
                                  void* context, vorlex_stats* stats) {
  if (stats) *stats = vorlex_stats{0, 0, 0};
  const vorlex_walk_options none{};
  const vorlex_walk_options& o = options ? *options : none;
  if (!searcher || (!paths && path_count) || !validOptions(o)) return VORLEX_E_ARGUMENT;
  if ((o.flags & VORLEX_WALK_CHARACTER_SPANS) && !searcher->utf8) return VORLEX_E_ARGUMENT;
  for (size_t i = 0; i < path_count; ++i)
    if (!paths[i]) return VORLEX_E_ARGUMENT;
  return capi::guarded([&]() -> vorlex_status {
    const WalkOptions walkOptions = capi::walkOptionsOf(o);
    const std::vector<std::string> operands(paths, paths + path_count);
    const bool binaryFiles = (o.flags & VORLEX_WALK_BINARY_FILES) != 0;
    const bool batches = (o.flags & VORLEX_WALK_BATCHES) != 0;
    const bool characterSpans = (o.flags & VORLEX_WALK_CHARACTER_SPANS) != 0;
    HandOut delivery(on_file, on_line, context, (o.flags & VORLEX_WALK_EVERY_FILE) != 0,
                     (o.flags & VORLEX_WALK_LINES_AT_END) != 0, batches);
    unsigned threads = o.threads;
    if (threads == 0)
      threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostThreads);
    if (!(o.flags & VORLEX_WALK_RECURSIVE) && path_count <= 1) threads = 1;

    if (threads == 1) {
      ThreadSearcher searchers(*searcher);
      const auto tellProblem = [&](const WalkProblem& problem) {
        Task task;
        task.isProblem = true;
        task.problem = problem;
        delivery.end(task);
        delivery.flush();  // the task lives no longer than this call
      };
      FileWalk walk(walkOptions, tellProblem);
      Task task;
      FolderFiles folders;
      walk.walk(operands, [&](const WalkItem& item) {
        if (delivery.stopped()) return false;
        task = Task();
        task.item = item;
        task.characterSpans = characterSpans;
        delivery.begin(task);
        if (delivery.atEnd()) {
          searchFile(searchers.next(), task, binaryFiles, &storeLine, &task, folders);
        } else {
          searchFile(searchers.next(), task, binaryFiles, &liveLine, &delivery, folders);
        }
        return delivery.end(task) && delivery.flush();
      });
    } else {
      ThreadedSearch search(threads, *searcher, binaryFiles, characterSpans, walkOptions, operands);
      const vorlex_status failed = search.handOut(delivery, batches);
      if (failed != VORLEX_OK) return failed;
    }
    if (stats) *stats = delivery.totals();
    if (delivery.stopped()) return VORLEX_STOPPED;
    return delivery.worst();
  });
}
