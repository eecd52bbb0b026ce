// The encoding of an input file, told from its first block: a byte order mark (UTF-8,
// UTF-16 of either order), else valid UTF-8 holding some non-ASCII byte, else CP932. A
// zero byte in the first block makes the file binary (a UTF-16 file with its mark is not).
#pragma once

#include <cstddef>
#include <string>

namespace vorlex {

enum class InputEncoding { Auto, Cp932, Utf8, Utf16Le, Utf16Be };

struct Detected {
  InputEncoding encoding = InputEncoding::Cp932;
  std::size_t markLength = 0;  // the byte order mark at the start, dropped before searching
  bool binary = false;
};

// The encoding named by --input-encoding (auto, cp932, utf-8, utf-16, utf-16le,
// utf-16be, case and '-' or '_' as you like); false when the name is none of them.
bool parseInputEncoding(const std::string& name, InputEncoding* encoding);

// An encoding's name as names are compared: lower case, without '-' and '_'.
std::string normalEncodingName(const std::string& name);

// Looks at the first block of a file; chosen: what --input-encoding asked for (Auto:
// tell from the bytes; utf-16 without a mark is little-endian).
Detected detectEncoding(const char* block, std::size_t n, InputEncoding chosen);

}  // namespace vorlex
