// The CP932 and Unicode look-ups through iconv (UTF-32LE on one side).
#ifndef _WIN32
#include <errno.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "decode/unicode_map.h"

namespace vorlex {

namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);
iconv_t g_toUnicode = kNoHandle;
iconv_t g_toCp932 = kNoHandle;

// Converts all of in to out; the bytes written, or -1 when iconv refuses any of it.
long convert(iconv_t h, const char* in, std::size_t n, char* out, std::size_t room) {
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  std::size_t left = n, space = room;
  if (iconv(h, &src, &left, &dst, &space) == static_cast<std::size_t>(-1) || left != 0) return -1;
  if (iconv(h, nullptr, nullptr, &dst, &space) == static_cast<std::size_t>(-1)) return -1;
  return static_cast<long>(dst - out);
}

// glibc has both conversions; when it cannot open one, it had no memory for it (it then
// says ENOMEM, or EINVAL when loading the conversion module failed) or its modules are
// missing.
std::string openFailure(const char* what) {
  std::string reason = std::strerror(errno);
  if (errno == EINVAL)
    reason += " (too little memory to load the conversion, or no conversion modules)";
  return std::string("cannot prepare the conversion ") + what + ": " + reason;
}

}  // namespace

bool platformOpenUnicodeMap(std::string* error) {
  if (g_toUnicode == kNoHandle) {
    g_toUnicode = iconv_open("UTF-32LE", "CP932");
    if (g_toUnicode == kNoHandle) {
      *error = openFailure("from CP932 to Unicode");
      return false;
    }
  }
  if (g_toCp932 == kNoHandle) {
    g_toCp932 = iconv_open("CP932", "UTF-32LE");
    if (g_toCp932 == kNoHandle) {
      *error = openFailure("from Unicode to CP932");
      return false;
    }
  }
  return true;
}

uint32_t platformUnicodeOf(uint16_t code) {
  if (g_toUnicode == kNoHandle) return code < 0x80 ? code : kNoCharacter;
  char in[2];
  std::size_t n = 0;
  if (code > 0xFF) in[n++] = static_cast<char>(code >> 8);
  in[n++] = static_cast<char>(code & 0xFF);
  unsigned char out[8];
  if (convert(g_toUnicode, in, n, reinterpret_cast<char*>(out), sizeof out) != 4)
    return kNoCharacter;
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
}

uint32_t platformCp932Of(uint32_t codePoint) {
  if (g_toCp932 == kNoHandle) return kNoCharacter;
  const char in[4] = {static_cast<char>(codePoint & 0xFF),
                      static_cast<char>((codePoint >> 8) & 0xFF),
                      static_cast<char>((codePoint >> 16) & 0xFF), 0};
  unsigned char out[4];
  const long n = convert(g_toCp932, in, 4, reinterpret_cast<char*>(out), sizeof out);
  if (n == 1) return out[0];
  if (n == 2) return (static_cast<uint32_t>(out[0]) << 8) | out[1];
  return kNoCharacter;
}

}  // namespace vorlex
#endif
