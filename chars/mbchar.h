// MbChar: one character of multibyte text as a 16-bit code, its decoding from text,
// its width, set membership, and its comparison form under CompareFlags.
#pragma once

#include <cstdint>

#include "chars/codepage.h"

namespace vorlex {

class Normalizer;

constexpr uint16_t NoChar = 0xFFFF;

class MbChar {
 public:
  uint16_t code = NoChar;

  constexpr MbChar() = default;
  constexpr explicit MbChar(uint16_t c) : code(c) {}

  int isLegalPair() const { return _ismbclegal(code); }
  int isSingleByte() const { return code <= 0xFF ? 1 : 0; }
  int16_t width() const { return isLegalPair() ? 2 : 1; }

  // Decodes the first character of text (which may be null) into this character.
  MbChar& fromText(const char* text);
  int inSet(const char* setText) const;
  int isIgnorable() const { return code == 0 || inSet(IgnoreSet) ? 1 : 0; }

  // Comparison form under a normalization (normalize.cpp).
  MbChar normalized(const Normalizer& n) const;
  MbChar& narrowSymbols();
  int inSetNormalized(const char* setText, const Normalizer& n) const;
  int isIgnorableNormalized(const Normalizer& n) const;

  // The characters ignored in comparisons, and those that stop a written sequence:
  // both empty, and nothing changes them.
  static const char* const IgnoreSet;
  static const char* const StopSet;
};

// Plain decoding without the object: the code of the character at p and its length.
inline uint16_t decodeAt(const unsigned char* p, int* width) {
  const unsigned b0 = p[0];
  if (_ismbblead(b0) && _ismbbtrail(p[1])) {
    *width = 2;
    return static_cast<uint16_t>(b0 << 8 | p[1]);
  }
  *width = 1;
  return static_cast<uint16_t>(b0);
}

}  // namespace vorlex
