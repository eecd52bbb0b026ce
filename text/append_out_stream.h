// AppendOutStream: an output stream into a file that other processes may append to at
// the same time. It keeps what is written until a flush and then appends it in one
// piece, so a hit written and flushed as a whole reaches the file whole, never with
// another process's bytes inside it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/append_file.h"
#include "text/byte_stream.h"

namespace vorlex {

class AppendOutStream final : public OutStream {
 public:
  // Writes into file, which it does not own and which must outlive it. The stream is
  // failed from the start when the file is not open.
  explicit AppendOutStream(platform::AppendFile& file);
  // Appends what still waits for a flush, as a stdio file does when it is closed; a
  // failure there is not reported (flush first to know).
  ~AppendOutStream() override;
  AppendOutStream(const AppendOutStream&) = delete;
  AppendOutStream& operator=(const AppendOutStream&) = delete;

  // Keeps the bytes for the next flush. When more than kWaitingLimit bytes wait, the
  // whole lines among them (up to the last 0x0A) are appended at once: a stream that is
  // never flushed still writes line by line and keeps its lines whole. False, and the
  // stream failed, when memory runs out or the file refuses the lines.
  bool write(const char* bytes, std::size_t n) override;
  // Appends the waiting bytes in one system write. False, and the stream failed, when
  // the file does not take them all; what it took stays in the file.
  bool flush() override;

  static constexpr std::size_t kWaitingLimit = 1u << 16;

 private:
  bool appendWaiting(std::size_t n);

  platform::AppendFile& file_;
  std::string waiting_;
};

}  // namespace vorlex
