// The shapes of the periodic texts and of the terms that almost occur in them.
#include "support/hostile_text.h"

namespace vorlex::test {

std::string HostileText::character() {
  std::string c = g_.character();
  // Compared with a one-byte string, since the bare literal "\0" would convert to an empty one.
  return c == std::string(1, '\0') ? "a" : c;
}

std::string HostileText::unit() {
  std::string u;
  // One to three rounds, so the unit is never empty; term() and text() rely on that.
  for (int i = 1 + g_.below(3); i > 0; --i)
    u += g_.chance(50) ? std::string(1, "abx"[g_.below(3)]) : character();
  return u;
}

std::string HostileText::term(const std::string& unit, int count) {
  std::string t;
  const std::size_t shift = static_cast<std::size_t>(g_.below(static_cast<int>(unit.size())));
  for (int i = 0; i < count; ++i) t += unit;
  // Rotates without changing the length: abx twice with shift 1 gives bxabxa. A count of at least
  // 1 keeps the shift inside t.
  t = t.substr(shift) + unit.substr(0, shift);
  for (int i = g_.below(3); i > 0; --i) t += character();
  if (g_.chance(15)) {
    for (char& c : t) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  } else if (g_.chance(15)) {
    std::string wide;
    for (char c : t) {
      if (c >= 'a' && c <= 'z') {
        // The full-width small letters start at 82 81, so c becomes 82 83.
        wide += {'\x82', static_cast<char>(0x81 + (c - 'a'))};
      } else {
        wide += c;
      }
    }
    t = wide;
  }
  return t;
}

std::string HostileText::text(const std::string& unit, std::size_t length,
                              const std::string& term) {
  std::string s;
  while (s.size() < length) s += unit;
  for (int i = g_.below(4); i > 0; --i) {
    const std::size_t at = static_cast<std::size_t>(g_.below(static_cast<int>(s.size())));
    // One byte is replaced by one or two, so this can split a pair and lengthen s.
    s.replace(at, 1, character());
  }
  if (g_.chance(25))
    s.insert(static_cast<std::size_t>(g_.below(static_cast<int>(s.size()) + 1)), term);
  if (g_.chance(15)) s += term;
  return s;
}

}  // namespace vorlex::test
