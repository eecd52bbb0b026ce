// The parts and their order. The head moves on under printLock_; a part finishing
// elsewhere only marks itself finished. Both sides store (their mark, the new head) and
// then look at the other's, in one total order, so a finished part is never left behind:
// either the thread moving the head sees the mark, or the finishing part sees that it
// has become the head and moves it on itself.
#include "cli/run/ordered_output.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace vorlex::cli {

namespace {

// How much a part gathers before it writes through, when it is the head.
constexpr std::size_t kHandOverBytes = 64 * 1024;

}  // namespace

void OutputPart::add(Kind kind, const std::string& text) {
  if (chunksUsed_ == chunks_.size()) chunks_.emplace_back();
  Chunk& c = chunks_[chunksUsed_++];
  c.kind = kind;
  c.text.assign(text);
  bytes_ += text.size();
  if (bytes_ < kHandOverBytes && !owner_.lineBuffered_ && kind != Kind::Err) return;
  if (!owner_.isHead(*this)) return;  // it keeps its text until it is the head
  std::lock_guard<std::mutex> guard(owner_.printLock_);
  owner_.print(*this);
}

void OutputPart::write(const std::string& text) {
  if (!text.empty()) add(Kind::Out, text);
}
void OutputPart::message(const std::string& line) { add(Kind::Err, line); }
void OutputPart::separatorIfAnyBefore(const std::string& line) { add(Kind::Separator, line); }
void OutputPart::linesPrinted() { add(Kind::Lines, std::string()); }

bool OutputPart::failed() const { return owner_.failed(); }

void OutputPart::finish(const std::string& text) {
  if (!text.empty()) {
    if (chunksUsed_ == chunks_.size()) chunks_.emplace_back();
    Chunk& c = chunks_[chunksUsed_++];
    c.kind = Kind::Out;
    c.text.assign(text);
    bytes_ += text.size();
  }
  finished_.store(true);
  if (!owner_.isHead(*this)) return;
  std::lock_guard<std::mutex> guard(owner_.printLock_);
  owner_.advance();
}

OrderedOutput::OrderedOutput(std::FILE* out, std::FILE* err, bool lineBuffered, std::size_t window)
    : out_(out), err_(err), lineBuffered_(lineBuffered) {
  if (window < 1) window = 1;
  for (std::size_t i = 0; i < window; ++i) slots_.push_back(std::make_unique<OutputPart>(*this));
}

OutputPart& OrderedOutput::open() {
  const uint64_t seq = opened_;
  if (seq - head_.load() >= slots_.size()) {
    // The window is full: wait until a quarter of it is free, so that the walk is woken
    // once for many inputs rather than once for each.
    const uint64_t wanted = seq + 1 - slots_.size() + (slots_.size() - 1) / 4;
    std::unique_lock<std::mutex> guard(roomLock_);
    roomWantedAt_.store(wanted);
    room_.wait(guard, [&] { return head_.load() >= wanted; });
    roomWantedAt_.store(0);
  }
  OutputPart& part = *slots_[seq % slots_.size()];
  part.finished_.store(false, std::memory_order_relaxed);
  part.seq_.store(seq);
  opened_ = seq + 1;
  return part;
}

void OrderedOutput::print(OutputPart& part) {
  for (std::size_t i = 0; i < part.chunksUsed_; ++i) {
    OutputPart::Chunk& c = part.chunks_[i];
    emit(c.kind, c.text);
    if (c.text.capacity() > kHandOverBytes) std::string().swap(c.text);  // keep memory small
  }
  part.chunksUsed_ = 0;
  part.bytes_ = 0;
}

void OrderedOutput::advance() {
  bool moved = false;
  for (;;) {
    const uint64_t h = head_.load();
    OutputPart& part = *slots_[h % slots_.size()];
    if (part.seq_.load() != h || !part.finished_.load()) break;
    print(part);
    part.finished_.store(false, std::memory_order_relaxed);
    head_.store(h + 1);
    moved = true;
  }
  const uint64_t wanted = roomWantedAt_.load();
  if (moved && wanted != 0 && head_.load() >= wanted) {
    std::lock_guard<std::mutex> guard(roomLock_);
    room_.notify_one();
  }
}

void OrderedOutput::emit(OutputPart::Kind kind, const std::string& text) {
  switch (kind) {
    case OutputPart::Kind::Out:
      if (writeError_) return;
      if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() ||
          (lineBuffered_ && std::fflush(out_) != 0)) {
        writeError_ = errno ? errno : EIO;
        failedWrite_ = writeError_;
      }
      return;
    case OutputPart::Kind::Err:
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

bool OrderedOutput::failed() const { return failedWrite_.load(std::memory_order_relaxed) != 0; }

int OrderedOutput::writeError() const {
  std::lock_guard<std::mutex> guard(printLock_);
  return writeError_;
}

bool OrderedOutput::flush() {
  std::lock_guard<std::mutex> guard(printLock_);
  advance();
  if (!writeError_ && std::fflush(out_) != 0) {
    writeError_ = errno ? errno : EIO;
    failedWrite_ = writeError_;
  }
  return writeError_ == 0;
}

void OrderedOutput::waitPrinted(uint64_t place) const {
  while (head_.load() <= place) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

}  // namespace vorlex::cli
