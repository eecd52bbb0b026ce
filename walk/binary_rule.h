// Which files a search takes for binary from what it reads first (96 KiB, as grep reads
// first): those whose first bytes hold a zero byte, unless they are UTF-16 text, whose zero
// bytes are half its characters. The first 64 KiB are told as the detection of encodings
// tells them (decode/input_encoding.h), the rest by a zero byte alone. The walk passes such
// files over; the command also notes them when it searches one named alone.
#pragma once

#include <cstddef>

#include "decode/source_detection.h"

namespace vorlex {

// The bytes a search reads first to tell whether a file is binary.
constexpr std::size_t kBinaryHeadSize = 96 * 1024;

// Whether a file whose first size bytes (at most kBinaryHeadSize; fewer when it is shorter)
// are head is binary, d being what the detection told of its first told bytes.
bool binaryHead(const Detected& d, const char* head, std::size_t told, std::size_t size);

// The same, the first block told with no encoding named.
bool binaryHead(const char* head, std::size_t size);

}  // namespace vorlex
