// Wildcard matching: a backtracking walk over the pattern that remembers only the last
// '*', which keeps it linear in the name for each star.
#include "walk/glob_match.h"

#include <cstdint>

namespace vorlex {

namespace {

// The length of the UTF-8 sequence at s[i] (1 for a byte that begins none).
std::size_t charLength(const std::string& s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0xC2 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// The code of the character at s[i] (its bytes, for comparing ranges in code order).
uint32_t charCode(const std::string& s, std::size_t i, std::size_t n) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (n == 1) return b;
  uint32_t c = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// Matches the set that starts at pattern[p] ('[') against the character c. Sets *end
// past the ']'; false there when the set is not closed (the '[' is then an ordinary
// character).
bool matchSet(const std::string& pattern, std::size_t p, uint32_t c, std::size_t* end, bool* in) {
  std::size_t i = p + 1;
  bool negate = false;
  if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
    negate = true;
    ++i;
  }
  bool found = false;
  bool first = true;
  while (i < pattern.size() && (pattern[i] != ']' || first)) {
    first = false;
    if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
    std::size_t n = charLength(pattern, i);
    const uint32_t low = charCode(pattern, i, n);
    i += n;
    uint32_t high = low;
    if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
      ++i;
      if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
      n = charLength(pattern, i);
      high = charCode(pattern, i, n);
      i += n;
    }
    if (c >= low && c <= high) found = true;
  }
  if (i >= pattern.size()) return false;
  *end = i + 1;
  *in = found != negate;
  return true;
}

}  // namespace

bool globMatches(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size()) {
      const char pc = pattern[p];
      if (pc == '*') {
        starP = ++p;
        starN = n;
        continue;
      }
      const std::size_t length = charLength(name, n);
      if (pc == '?') {
        ++p;
        n += length;
        continue;
      }
      if (pc == '[') {
        std::size_t end;
        bool in;
        if (matchSet(pattern, p, charCode(name, n, length), &end, &in)) {
          if (in) {
            p = end;
            n += length;
            continue;
          }
        } else if (name[n] == '[') {
          ++p;
          ++n;
          continue;
        }
      } else {
        std::size_t q = p;
        if (pc == '\\' && q + 1 < pattern.size()) ++q;
        const std::size_t plen = charLength(pattern, q);
        if (pattern.compare(q, plen, name, n, length) == 0 && plen == length) {
          p = q + plen;
          n += length;
          continue;
        }
      }
    }
    if (starP == std::string::npos) return false;
    p = starP;
    starN += charLength(name, starN);
    n = starN;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool globMatchesSuffix(const std::string& pattern, const std::string& name) {
  if (globMatches(pattern, name)) return true;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    const bool separator = name[i] == '/'
#ifdef _WIN32
                           || name[i] == '\\'
#endif
        ;
    if (separator && name[i + 1] != '/' && globMatches(pattern, name.substr(i + 1))) return true;
  }
  return false;
}

}  // namespace vorlex
