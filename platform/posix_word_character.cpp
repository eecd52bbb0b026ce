// Word characters on POSIX: the classes of the C.UTF-8 locale, whatever locale runs.
#ifndef _WIN32
#include <locale.h>
#include <wctype.h>

#include <cstdint>

#include "platform/word_character.h"

namespace vorlex::platform {

bool isAlphanumeric(uint32_t codePoint) {
  static const locale_t utf8 = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
    return l;
  }();
  if (!utf8) return true;  // no UTF-8 classes at all: every non-ASCII character is a letter
  return iswalnum_l(static_cast<wint_t>(codePoint), utf8) != 0;
}

}  // namespace vorlex::platform
#endif
