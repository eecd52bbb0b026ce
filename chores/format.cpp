// Integer formatting with wsprintfA's padding rules. Each conversion is fitted into the
// room left in the output area as wsprintfA fits it: the width and the precision shrink to
// that room and the digits keep their leading part; a hexadecimal prefix that no longer
// fits is cut like any other byte.
#include "chores/format.h"

#include <algorithm>

namespace vorlex {
namespace {

struct Conversion {
  bool leftAlign = false;
  bool hexPrefix = false;
  bool zeroPad = false;
  uint32_t width = 0;  // counted in 32 bits, wrapping as wsprintfA's counter does
  uint32_t precision = 0;
  char type = 0;  // d i u x X c
};

// Reads the conversion that follows a '%': flags in the order '-', '#', '0', then width,
// precision, size prefix and type. Returns false for anything but the types taken here;
// %lc is refused too, since the 'l' makes it a UTF-16 character.
bool parseConversion(const char*& p, Conversion& c) {
  c.leftAlign = *p == '-';
  if (c.leftAlign) ++p;
  c.hexPrefix = *p == '#';
  if (c.hexPrefix) ++p;
  c.zeroPad = *p == '0';
  if (c.zeroPad) ++p;
  while (*p >= '0' && *p <= '9') c.width = c.width * 10u + static_cast<uint32_t>(*p++ - '0');
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') {
      c.precision = c.precision * 10u + static_cast<uint32_t>(*p++ - '0');
    }
  }
  const bool longSize = *p == 'l';
  if (*p == 'l' || *p == 'h') ++p;
  switch (*p) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': break;
    case 'c':
      if (longSize) return false;
      break;
    default: return false;
  }
  c.type = *p++;
  return true;
}

// The output area: bytes beyond its limit are dropped.
class Area {
 public:
  Area(char* out, std::size_t limit) : out_(out), limit_(limit) {}
  std::size_t room() const { return limit_ - used_; }
  std::size_t used() const { return used_; }
  void put(char ch) {
    if (used_ < limit_) out_[used_++] = ch;
  }
  void put(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(bytes[i]);
  }
  void repeat(char ch, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(ch);
  }
  void terminate() { out_[used_] = 0; }

 private:
  char* out_;
  std::size_t limit_;
  std::size_t used_ = 0;
};

// Writes the digits of value for an integer conversion into text (room for 11 bytes), with
// a leading '-' for a negative %d or %i. Returns their number.
std::size_t digitsOf(const Conversion& c, int32_t value, char* text) {
  const bool isSigned = c.type == 'd' || c.type == 'i';
  uint32_t magnitude = static_cast<uint32_t>(value);
  std::size_t n = 0;
  if (isSigned && value < 0) {
    text[n++] = '-';
    magnitude = 0u - magnitude;
  }
  const uint32_t base = (c.type == 'x' || c.type == 'X') ? 16 : 10;
  const char* digitChars = c.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[10];
  std::size_t r = 0;
  do {
    reversed[r++] = digitChars[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  while (r) text[n++] = reversed[--r];
  return n;
}

void emitCharacter(Area& area, const Conversion& c, int32_t value) {
  const std::size_t width = std::min<std::size_t>(c.width, area.room());
  const std::size_t pad = width > 1 ? width - 1 : 0;
  if (!c.leftAlign) area.repeat(' ', pad);
  area.put(static_cast<char>(value));
  if (c.leftAlign) area.repeat(' ', pad);
}

// The precision counts the sign, the width leaves the hexadecimal prefix out, and the '0'
// flag widens the precision to the width unless the text is left-aligned.
void emitInteger(Area& area, const Conversion& c, int32_t value) {
  const std::size_t room = area.room();
  const std::size_t width = std::min<std::size_t>(c.width, room);
  char digits[12];
  const std::size_t length = std::min(digitsOf(c, value, digits), room);
  std::size_t precision = std::min(std::max<std::size_t>(c.precision, length), room);
  if (c.zeroPad && !c.leftAlign && width > precision) precision = width;
  const std::size_t pad = width > precision ? width - precision : 0;
  const std::size_t sign = (length > 0 && digits[0] == '-') ? 1 : 0;

  if (!c.leftAlign) area.repeat(' ', pad);
  if (c.hexPrefix && (c.type == 'x' || c.type == 'X')) area.put(c.type == 'X' ? "0X" : "0x", 2);
  area.put(digits, sign);
  area.repeat('0', precision - length);
  area.put(digits + sign, length - sign);
  if (c.leftAlign) area.repeat(' ', pad);
}

}  // namespace

int formatIntegers(char* out, std::size_t capacity, const char* format, const int32_t* values,
                   std::size_t valueCount) {
  if (!out || capacity == 0) return -1;
  out[0] = 0;
  if (!format) return -1;
  Area area(out, std::min(capacity, kFormatAreaSize) - 1);
  std::size_t next = 0;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      area.put(*p++);
      continue;
    }
    ++p;
    if (*p == '%') {
      area.put(*p++);
      continue;
    }
    Conversion c;
    if (!parseConversion(p, c) || next == valueCount) {
      out[0] = 0;
      return -1;
    }
    const int32_t value = values[next++];
    if (c.type == 'c') {
      emitCharacter(area, c, value);
    } else {
      emitInteger(area, c, value);
    }
  }
  area.terminate();
  return static_cast<int>(area.used());
}

}  // namespace vorlex
