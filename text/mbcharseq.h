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
  explicit MbCharSeq(const MbCharSeq& source);  // the normalized copy of source
  MbCharSeq& operator=(const MbCharSeq&) = delete;
  ~MbCharSeq();

  int16_t setAll(uint16_t code);
  MbCharSeq& fill(const char* text);
  int16_t significantCount() const;
  int16_t significantBytes() const;
  int equalsNormalized(const MbCharSeq& other) const;
  MbChar& at(int16_t i);
  OutStream& writeSignificant(OutStream& out);

 private:
  void allocate(int16_t size);
  MbChar sentinel_;
};

// The character count of a text as MbCharSeq takes it: _mbslen, kept to 16 bits.
int16_t sequenceSizeOf(const char* text);

}  // namespace vorlex
