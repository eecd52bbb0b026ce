// MatchSpan: the outcome of one match attempt: whether it succeeded and which bytes of
// the subject text it covered. It holds no copy of the text.
#pragma once

#include <cstdint>

namespace vorlex {

struct MatchSpan {
  int32_t found = 0;
  const char* begin = nullptr;  // first byte of the matched text
  const char* end = nullptr;    // the byte just after it

  void clear() {
    found = 0;
    begin = end = nullptr;
  }
  void startAt(const char* p) {
    found = 0;
    begin = end = p;
  }
};

}  // namespace vorlex
