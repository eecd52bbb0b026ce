// Reading an input until its encoding is told.
#include "decode/source_detection.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vorlex {

bool detectSource(ByteSource& source, InputEncoding chosen, Detected* detected) {
  std::unique_ptr<char[]> block(new char[kFirstBlockSize]);
  // Fills the block from at; the bytes read, or -1.
  const auto fill = [&](std::size_t at) -> std::ptrdiff_t {
    std::size_t n = at;
    while (n < kFirstBlockSize) {
      const std::ptrdiff_t got = source.read(block.get() + n, kFirstBlockSize - n);
      if (got < 0) return -1;
      if (got == 0) break;
      n += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(n);
  };
  std::ptrdiff_t n = fill(0);
  if (n < 0) return false;
  *detected = detectEncoding(block.get(), static_cast<std::size_t>(n), chosen);
  while (detected->ascii && n > 0) {
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t at = asciiPrefixLength(block.get(), size);
    if (at < size) {
      // The sample from the first byte that tells, as long as the block can hold.
      std::memmove(block.get(), block.get() + at, size - at);
      n = fill(size - at);
      if (n < 0) return false;
      const Detected after = detectAfterAscii(block.get(), static_cast<std::size_t>(n));
      detected->encoding = after.encoding;
      detected->undecodable = after.undecodable;
      detected->ascii = false;
      break;
    }
    n = fill(0);
    if (n < 0) return false;
  }
  return true;
}

Detected detectBytes(const char* bytes, std::size_t n, InputEncoding chosen) {
  Detected d = detectEncoding(bytes, std::min(n, kFirstBlockSize), chosen);
  if (!d.ascii || n <= kFirstBlockSize) return d;
  const std::size_t at = asciiPrefixLength(bytes, n);
  if (at == n) return d;
  const Detected after = detectAfterAscii(bytes + at, std::min(n - at, kFirstBlockSize));
  if (after.ascii) return d;  // an escape byte at the very end
  d.encoding = after.encoding;
  d.undecodable = after.undecodable;
  d.ascii = false;
  return d;
}

}  // namespace vorlex
