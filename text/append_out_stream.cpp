// AppendOutStream: the waiting bytes and when they go to the file.
#include "text/append_out_stream.h"

#include <new>

namespace vorlex {

AppendOutStream::AppendOutStream(platform::AppendFile& file) : file_(file) {
  failed_ = !file.isOpen();
}

AppendOutStream::~AppendOutStream() { flush(); }

bool AppendOutStream::write(const char* bytes, std::size_t n) {
  if (failed_) return false;
  try {
    waiting_.append(bytes, n);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return false;
  }
  // Only a stream that is not flushed comes this far; its whole lines go out now.
  if (waiting_.size() > kWaitingLimit) {
    const std::size_t lastLineFeed = waiting_.rfind('\n');
    if (lastLineFeed != std::string::npos) return appendWaiting(lastLineFeed + 1);
  }
  return true;
}

bool AppendOutStream::flush() {
  if (failed_) return false;
  return waiting_.empty() || appendWaiting(waiting_.size());
}

// Appends the first n waiting bytes and keeps the rest waiting.
bool AppendOutStream::appendWaiting(std::size_t n) {
  if (!file_.append(waiting_.data(), n)) {
    failed_ = true;
    return false;
  }
  waiting_.erase(0, n);
  return true;
}

}  // namespace vorlex
