// LineFormatSink: the prefix, the line or the cut-out, and its line end.
#include "search/line_format_sink.h"

#include <cstdio>
#include <cstring>

#include "text/textbuf.h"

namespace vorlex {

bool LineFormatSink::onHit(const Hit& hit) {
  if (cutOuts_) {
    // The match up to a zero byte in it, if it holds one; a text holds at most 32766.
    const void* nul = std::memchr(hit.line + hit.matchOffset, 0, hit.matchLength);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - (hit.line + hit.matchOffset))
            : hit.matchLength;
    if (n > 0 && n <= static_cast<std::size_t>(TextBuf::kMaxLength)) {
      out_.write(hit.line + hit.matchOffset, n);
      out_.write("\r\n", 2);
    }
    return out_.good();
  }
  if (lineNumbers_) {
    // The number as the library counts lines: 32 bits, wrapping past 2^31 - 1.
    const auto number = static_cast<int32_t>(static_cast<uint32_t>(hit.lineNumber));
    char prefix[16];
    const int n = std::snprintf(prefix, sizeof prefix, "%5ld ", static_cast<long>(number));
    out_.write(prefix, static_cast<std::size_t>(n));
  }
  out_.write(hit.line, std::strlen(hit.line));
  out_.write("\n", 1);
  out_.flush();
  return out_.good();
}

}  // namespace vorlex
