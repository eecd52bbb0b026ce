// OrderedOutput: what the command prints, in the order of its inputs although they are
// searched side by side. Each input writes into a part of its own; the part of the
// earliest unprinted input (the head) writes straight through, the others keep their
// text until every input before them is printed. Standard error messages keep their
// place among the lines. The parts live in a ring of slots that are reused; an input's
// part is finished without a lock unless it is the head, and the thread that finishes
// the head prints every finished part after it, so that the many small inputs of a tree
// hand over their output without waiting for each other.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorlex::cli {

class OrderedOutput;

// One input's output. Its methods are called by one thread at a time (the one searching
// the input), until finish().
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
  // The input's place in the order (for OrderedOutput::waitPrinted).
  uint64_t place() const { return seq_.load(); }

 private:
  friend class OrderedOutput;
  enum class Kind { Out, Err, Separator, Lines };
  struct Chunk {
    Kind kind;
    std::string text;
  };
  void add(Kind kind, const std::string& text);

  OrderedOutput& owner_;
  std::atomic<uint64_t> seq_{0};  // the input's place in the order
  std::vector<Chunk> chunks_;     // text not yet printed
  std::size_t chunksUsed_ = 0;    // chunks_ holds this many; the rest keep their memory
  std::size_t bytes_ = 0;         // of the chunks used
  std::atomic<bool> finished_{false};
};

class OrderedOutput {
 public:
  // Writes to out and err (standard output and error); window: how many inputs may be
  // open and unprinted at once (open() waits for room).
  OrderedOutput(std::FILE* out, std::FILE* err, bool lineBuffered, std::size_t window);

  // The part of the next input in order, valid until it is finished. Called by one
  // thread (the walk's).
  OutputPart& open();
  // Whether writing to standard output failed (errno in writeError()).
  bool failed() const;
  int writeError() const;
  // Prints what finished parts still hold and flushes standard output; false when a
  // write failed.
  bool flush();
  // Waits until the inputs up to the one at place (its part finished) have all been
  // printed: those before it are being searched by other threads, which finish them. For
  // an end of the run at one input that keeps what the inputs before it print.
  void waitPrinted(uint64_t place) const;

 private:
  friend class OutputPart;
  // Prints part's chunks and forgets them. Under printLock_.
  void print(OutputPart& part);
  void emit(OutputPart::Kind kind, const std::string& text);  // under printLock_
  // Prints the head while it is finished, and moves the head on. Under printLock_.
  void advance();
  bool isHead(const OutputPart& part) const { return head_.load() == part.seq_.load(); }

  std::FILE* out_;
  std::FILE* err_;
  bool lineBuffered_;
  std::vector<std::unique_ptr<OutputPart>> slots_;  // input n has slot n % size
  uint64_t opened_ = 0;                             // inputs opened (the walk's own)
  std::atomic<uint64_t> head_{0};                   // the earliest unprinted input
  mutable std::mutex printLock_;                    // held while writing, and to move the head
  std::atomic<int> failedWrite_{0};                 // writeError_, readable without the lock
  int writeError_ = 0;                              // guarded by printLock_
  bool anyLines_ = false;                           // guarded by printLock_
  std::mutex roomLock_;                             // for open() to wait for room
  std::condition_variable room_;
  std::atomic<uint64_t> roomWantedAt_{0};  // the head open() waits for, or 0
};

}  // namespace vorlex::cli
