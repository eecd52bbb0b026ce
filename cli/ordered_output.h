// OrderedOutput: what the command prints, in the order of its inputs although they are
// searched side by side. Each input writes into a part of its own; the part of the
// earliest unfinished input writes straight through, the others keep their text until
// every input before them has finished. Standard error messages keep their place among
// the lines. One lock guards all of it: parts hand over text in large pieces.
#pragma once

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

  OrderedOutput& owner_;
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
  std::condition_variable room_;
  std::deque<std::unique_ptr<OutputPart>> parts_;
  bool anyLines_ = false;
  int writeError_ = 0;
};

}  // namespace vorlex::cli
