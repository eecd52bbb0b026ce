// HitPrinter: hits gathered up to their line feed, labelled, converted and printed.
#include "cli/hit_printer.h"

#include <cstring>

namespace vorlex::cli {

// Writes hits with their label in front and converted from CP932. write() gathers bytes in
// pending_ until a line feed completes a hit for emit(), and finish() must come last to send an
// unended rest and flush. A failure stays in failed_, after which write() refuses everything.
bool HitPrinter::emit(const char* bytes, std::size_t n) {
  converted_ = label_;
  converter_.fromCp932(bytes, n, converted_);
  if (std::fwrite(converted_.data(), 1, converted_.size(), out_) != converted_.size()) {
    failed_ = true;
  }
  return !failed_;
}

bool HitPrinter::write(const char* bytes, std::size_t n) {
  if (failed_) return false;
  if (label_.empty() && converter_.passesBytes()) {
    if (n && std::fwrite(bytes, 1, n, out_) != n) failed_ = true;
    return !failed_;
  }
  while (n > 0) {
    const void* lf = std::memchr(bytes, '\n', n);
    if (!lf) {
      // A hit may come in parts: "ab" and then "c\n" go out as one converted "abc\n".
      pending_.append(bytes, n);
      return true;
    }
    const std::size_t upTo = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) + 1;
    pending_.append(bytes, upTo);
    if (!emit(pending_.data(), pending_.size())) return false;
    pending_.clear();
    bytes += upTo;
    n -= upTo;
  }
  return true;
}

bool HitPrinter::finish() {
  if (!pending_.empty() && !failed_) emit(pending_.data(), pending_.size());
  pending_.clear();
  if (std::fflush(out_) != 0 || std::ferror(out_)) failed_ = true;
  return !failed_;
}

}  // namespace vorlex::cli
