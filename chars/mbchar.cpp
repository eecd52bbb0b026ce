// Decoding and set membership of MbChar.
#include "chars/mbchar.h"

namespace vorlex {

// Decodes a text's first character, leaving NoChar for null text and 0 for an empty one, and looks
// codes up in sets, where 0 never matches.
const char* const MbChar::IgnoreSet = "";
const char* const MbChar::StopSet = "";

MbChar& MbChar::fromText(const char* text) {
  code = NoChar;
  if (!text) return *this;
  int w;
  code = decodeAt(reinterpret_cast<const unsigned char*>(text), &w);
  return *this;
}

int MbChar::inSet(const char* setText) const {
  if (code == 0 || !setText || !*setText) return 0;
  return _mbschr(setText, code) ? 1 : 0;
}

}  // namespace vorlex
