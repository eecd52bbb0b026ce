// The parts and their order.
#include "cli/ordered_output.h"

#include <cerrno>

namespace vorlex::cli {

namespace {

// How much a part gathers before it hands its text over.
constexpr std::size_t kHandOverBytes = 64 * 1024;

}  // namespace

// gathered_ is filled without the lock, so one part must not be written by two threads at once.
// Messages and line-buffered output are handed over immediately.
void OutputPart::add(Kind kind, const std::string& text) {
  gathered_.push_back(Chunk{kind, text});
  gatheredBytes_ += text.size();
  if (gatheredBytes_ < kHandOverBytes && !owner_.lineBuffered_ && kind != Kind::Err) return;
  std::lock_guard<std::mutex> guard(owner_.lock_);
  handOver();
}

// The caller holds owner_.lock_. A direct part prints at once; any other keeps its chunks until
// its turn comes.
void OutputPart::handOver() {
  for (Chunk& c : gathered_) {
    if (direct_) {
      owner_.emit(c.kind, c.text);
    } else {
      chunks_.push_back(std::move(c));
    }
  }
  gathered_.clear();
  gatheredBytes_ = 0;
}

void OutputPart::write(const std::string& text) {
  if (!text.empty()) add(Kind::Out, text);
}
void OutputPart::message(const std::string& line) { add(Kind::Err, line); }
// emit decides whether it is printed, once all earlier parts are out.
void OutputPart::separatorIfAnyBefore(const std::string& line) { add(Kind::Separator, line); }
void OutputPart::linesPrinted() { add(Kind::Lines, std::string()); }

bool OutputPart::failed() const { return owner_.failed(); }

// The part may be destroyed during this call and must not be used afterwards.
void OutputPart::finish(const std::string& text) { owner_.partFinished(*this, text); }

OrderedOutput::OrderedOutput(std::FILE* out, std::FILE* err, bool lineBuffered, std::size_t window)
    : out_(out), err_(err), lineBuffered_(lineBuffered), window_(window < 1 ? 1 : window) {}

OutputPart& OrderedOutput::open() {
  std::vector<OutputPart*> parts;
  open(1, &parts);
  return *parts[0];
}

void OrderedOutput::open(std::size_t n, std::vector<OutputPart*>* parts) {
  // A larger batch could never fit and would wait forever. The caller then gets fewer than n
  // parts.
  if (n > window_) n = window_;
  std::unique_lock<std::mutex> guard(lock_);
  if (parts_.size() + n > window_) {
    wanted_ = n;
    // With a window of 8, 6 parts held and n = 4, this waits until 4 are left. Finished parts
    // behind an unfinished first one still take room.
    room_.wait(guard, [&] { return parts_.size() + n <= window_; });
    wanted_ = 0;
  }
  for (std::size_t i = 0; i < n; ++i) {
    parts_.push_back(std::make_unique<OutputPart>(*this));
    // With nothing ahead of it, the part can print directly.
    if (parts_.size() == 1) parts_.back()->direct_ = true;
    parts->push_back(parts_.back().get());
  }
}

// Runs with lock_ held.
void OrderedOutput::emit(OutputPart::Kind kind, const std::string& text) {
  switch (kind) {
    case OutputPart::Kind::Out:
      // After the first failure output is dropped, while messages still appear.
      if (writeError_) return;
      if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() ||
          (lineBuffered_ && std::fflush(out_) != 0)) {
        writeError_ = errno ? errno : EIO;
        failedWrite_ = writeError_;
      }
      return;
    case OutputPart::Kind::Err:
      // Puts the text printed so far ahead of the message.
      std::fflush(out_);
      std::fputs(text.c_str(), err_);
      std::fflush(err_);
      return;
    case OutputPart::Kind::Separator:
      if (anyLines_) emit(OutputPart::Kind::Out, text);
      return;
    case OutputPart::Kind::Lines: anyLines_ = true; return;
  }
}

void OrderedOutput::partFinished(OutputPart& part, const std::string& text) {
  std::lock_guard<std::mutex> guard(lock_);
  // Gathered text must go before the final text.
  part.handOver();
  if (!text.empty()) {
    if (part.direct_) {
      emit(OutputPart::Kind::Out, text);
    } else {
      part.chunks_.push_back(OutputPart::Chunk{OutputPart::Kind::Out, text});
    }
  }
  part.finished_ = true;
  while (!parts_.empty()) {
    OutputPart& head = *parts_.front();
    for (const OutputPart::Chunk& c : head.chunks_) emit(c.kind, c.text);
    head.chunks_.clear();
    if (!head.finished_) {
      // Its stored chunks are out, so direct printing keeps the order.
      head.direct_ = true;
      break;
    }
    parts_.pop_front();
  }
  // Only the walk waits for room, and only for a batch's worth.
  if (wanted_ && parts_.size() + wanted_ <= window_) room_.notify_all();
}

// Takes no lock, so a failure may be seen slightly late.
bool OrderedOutput::failed() const { return failedWrite_.load(std::memory_order_relaxed) != 0; }

int OrderedOutput::writeError() const {
  std::lock_guard<std::mutex> guard(lock_);
  return writeError_;
}

bool OrderedOutput::flush() {
  std::lock_guard<std::mutex> guard(lock_);
  // Buffered text may fail only now; an earlier error is kept.
  if (!writeError_ && std::fflush(out_) != 0) {
    writeError_ = errno ? errno : EIO;
    failedWrite_ = writeError_;
  }
  return writeError_ == 0;
}

}  // namespace vorlex::cli
