// The binary rule of searches: the detection's verdict on the first block, a zero byte after it.
#include "walk/binary_rule.h"

#include <algorithm>
#include <cstring>

#include "decode/input_encoding.h"

namespace vorlex {

bool binaryHead(const Detected& d, const char* head, std::size_t told, std::size_t size) {
  if (d.binary) return true;
  if (d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be) return false;
  return std::memchr(head + told, 0, size - told) != nullptr;
}

bool binaryHead(const char* head, std::size_t size) {
  const std::size_t told = std::min(size, kFirstBlockSize);
  return binaryHead(detectEncoding(head, told, InputEncoding::Auto), head, told, size);
}

}  // namespace vorlex
