// The characters of UTF-8 text, each maximal ill-formed part counted as one: after a lead
// byte, the bytes that may follow it are taken while they may (the second byte's range
// narrowed after E0, ED, F0 and F4, so that no overlong form, surrogate or code point past
// U+10FFFF is well-formed), and what is taken counts one, whole or cut short.
#include "capi/code_points.h"

namespace vorlex::capi {

std::size_t codePoints(const char* text, std::size_t size) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t count = 0;
  for (std::size_t i = 0; i < size; ++count) {
    const unsigned lead = p[i++];
    if (lead < 0x80) continue;
    int follow = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    for (; follow > 0 && i < size && p[i] >= low && p[i] <= high; --follow) {
      ++i;
      low = 0x80;
      high = 0xBF;
    }
  }
  return count;
}

}  // namespace vorlex::capi
