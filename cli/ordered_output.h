// OrderedOutput: what the command prints, in the order of its inputs although they are
// searched side by side. Each input writes into a part of its own; the part of the
// earliest unfinished input writes straight through, the others keep their text until
// every input before them has finished. Standard error messages keep their place among
// the lines. One lock guards the order; a part gathers its text on its own thread and
// hands it over in large pieces (or line by line with --line-buffered), so that the
// many small inputs of a tree seldom meet at the lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorlex::cli {

class OrderedOutput;

class OutputPart {
 public:
  explicit OutputPart(OrderedOutput& owner) : owner_(owner) {}
  OutputPart(const OutputPart&) = delete;
  OutputPart& operator=(const OutputPart&) = delete;

  // Text for standard output.
  void write(const std::string& text);
  // A message line for standard error (with its line feed).
  void message(const std::string& line);
  // The group separator line, when some line of an earlier input has been printed.
  void separatorIfAnyBefore(const std::string& line);
  // Records that this input printed lines (for the separator of later inputs).
  void linesPrinted();
  // Whether writing to standard output has failed (for any part).
  bool failed() const;
  // The input is done, with text as its last output; its part is not used afterwards.
  void finish(const std::string& text = std::string());

 private:
  friend class OrderedOutput;
  enum class Kind { Out, Err, Separator, Lines };
  struct Chunk {
    Kind kind;
    std::string text;
  };
  void add(Kind kind, const std::string& text);
  // Moves the gathered text to the owner: printed when this part is the earliest
  // unfinished one, else kept in chunks_. Under the owner's lock.
  void handOver();

  OrderedOutput& owner_;
  std::vector<Chunk> gathered_;  // the writing thread's own, not yet handed over
  std::size_t gatheredBytes_ = 0;
  bool direct_ = false;  // these three are guarded by the owner's lock
  bool finished_ = false;
  std::vector<Chunk> chunks_;
};

class OrderedOutput {
 public:
  // Writes to out and err (standard output and error); window: how many parts may be
  // open at once (open() waits for room).
  OrderedOutput(std::FILE* out, std::FILE* err, bool lineBuffered, std::size_t window);

  // The part of the next input in order; it lives until it is finished and printed.
  OutputPart& open();
  // The parts of the next n inputs in order, at once (n at most the window).
  void open(std::size_t n, std::vector<OutputPart*>* parts);
  // Whether writing to standard output failed (errno in writeError()).
  bool failed() const;
  int writeError() const;
  // Flushes standard output; false when a write failed.
  bool flush();

 private:
  friend class OutputPart;
  void emit(OutputPart::Kind kind, const std::string& text);  // under lock_
  void partFinished(OutputPart& part, const std::string& text);

  std::FILE* out_;
  std::FILE* err_;
  bool lineBuffered_;
  std::size_t window_;
  mutable std::mutex lock_;
  std::atomic<int> failedWrite_{0};  // writeError_, readable without the lock
  std::condition_variable room_;
  std::size_t wanted_ = 0;  // the parts open() waits to open, or 0 (guarded by lock_)
  std::deque<std::unique_ptr<OutputPart>> parts_;
  bool anyLines_ = false;
  int writeError_ = 0;
};

}  // namespace vorlex::cli
