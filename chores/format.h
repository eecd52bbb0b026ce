// The library's own formatter for integer texts: it gives what the host's wsprintfA gives
// for %d %i %u %x %X %c and %%, with the flags '-', '#' and '0', a width, a precision and
// the size prefixes 'l' and 'h'. Any other conversion is refused, so a host format can
// never make the formatter read an argument it was not given.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// wsprintfA's output area: at most 1023 characters and the terminator.
constexpr std::size_t kFormatAreaSize = 1024;

// Formats into out (capacity bytes including the terminator; at most kFormatAreaSize of
// them are used) and consumes values[0], values[1], ... one per conversion. Returns the
// number of bytes stored before the terminator, or -1 when the format is null, holds a
// conversion other than the ones above, or holds more conversions than valueCount; then
// out holds the empty text. A %c of value 0 stores a zero byte, which counts.
int formatIntegers(char* out, std::size_t capacity, const char* format, const int32_t* values,
                   std::size_t valueCount);

// The form the file export offers a host: at most one conversion, taking value.
inline int formatInteger(char* out, std::size_t capacity, const char* format, int32_t value) {
  return formatIntegers(out, capacity, format, &value, 1);
}

}  // namespace vorlex
