// MbCharSeq: a fixed array of at most 8190 characters. Reads outside it return a
// sentinel whose code is NoChar, and the first NoChar element ends the sequence.
#pragma once

#include <cstdint>

#include "chars/mbchar.h"

namespace vorlex {

class OutStream;

class MbCharSeq {
 public:
  static constexpr int kMaxCount = 8190;

  int16_t count = 0;
  int16_t owns = 0;
  MbChar* elements = nullptr;

  explicit MbCharSeq(int16_t size);
  explicit MbCharSeq(const char* text);
  MbCharSeq(const MbCharSeq& source, const Normalizer& n);  // the normalized copy of source
  MbCharSeq(const MbCharSeq&) = delete;
  MbCharSeq& operator=(const MbCharSeq&) = delete;
  ~MbCharSeq();

  int16_t setAll(uint16_t code);
  MbCharSeq& fill(const char* text);
  MbChar& at(int16_t i);
  // Only for tests: the characters that stay under n (the ignorable ones drop out), their
  // bytes, and the comparison of two sequences under n.
  int16_t significantCount(const Normalizer& n) const;
  int16_t significantBytes(const Normalizer& n) const;
  int equalsNormalized(const MbCharSeq& other, const Normalizer& n) const;
  // Writes the normalized form of the characters up to the first stop character.
  OutStream& writeSignificant(OutStream& out, const Normalizer& n);

 private:
  void allocate(int16_t size);
  MbChar sentinel_;
};

// Writes the normalized form of c: nothing for code 0, else its one or two bytes.
OutStream& writeNormalized(OutStream& out, MbChar c, const Normalizer& n);

// The character count of a text as MbCharSeq takes it: _mbslen, kept to 16 bits.
int16_t sequenceSizeOf(const char* text);

}  // namespace vorlex
