// CharStarts: tells, for positions met in increasing order, whether each begins a
// character, without decoding the whole text before it. It holds when every lead byte
// is also a trail byte (code page 932, and single-byte mode with no lead bytes): then a
// byte that is not a lead byte always ends a character, and a run of lead bytes pairs up
// from its start, so only the bytes back to the last position settled need a look.
#pragma once

#include "chars/codepage.h"

namespace vorlex {

class CharStarts {
 public:
  explicit CharStarts(const unsigned char* textStart) : settled_(textStart) {}

  // Whether every lead byte of the code page is a trail byte, which this class needs.
  static bool applies() {
    for (unsigned b = 0; b < 256; ++b) {
      if (_ismbblead(b) && !_ismbbtrail(b)) return false;
    }
    return true;
  }

  // Whether q begins a character; q lies after every position asked about before.
  bool startsChar(const unsigned char* q) {
    const unsigned char* run = q;
    while (run > settled_ && _ismbblead(run[-1])) --run;
    // run begins a character and the bytes from run to q are lead bytes: characters
    // start at every second byte, and an odd q is the second byte of a pair unless it
    // is no trail byte (the lead byte before it then stands alone).
    const bool start = (q - run) % 2 == 0 || !_ismbbtrail(*q);
    settled_ = start ? q : q - 1;
    return start;
  }

  // The first byte of the character that byte q belongs to.
  const unsigned char* startOfCharAt(const unsigned char* q) { return startsChar(q) ? q : q - 1; }

 private:
  const unsigned char* settled_;  // a position known to begin a character
};

}  // namespace vorlex
