// Which files a walk passes over as binary: those whose first bytes (what grep reads
// first, 96 KiB) hold a zero byte, unless they are UTF-16 text, whose zero bytes are
// half its characters. The first 64 KiB are told as the detection of encodings tells
// them (decode/input_encoding.h), the rest by a zero byte alone.
#pragma once

#include <cstddef>

namespace vorlex {

// The bytes a search reads first to tell whether a file is binary.
constexpr std::size_t kBinaryHeadSize = 96 * 1024;

// Whether a file whose first size bytes (at most kBinaryHeadSize; fewer when it is shorter)
// are head is binary.
bool binaryHead(const char* head, std::size_t size);

}  // namespace vorlex
