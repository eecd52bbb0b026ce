// The patterns and their matching. A glob is matched by a walk over it that tries each
// place a star may end at; a star's walk that meets the end of the path, or a '/' it may
// not cross, tells the stars outside it that trying further places cannot help (the
// answers "abort" below), which keeps the work near linear for the globs of ignore files.
#include "walk/ignore_rules.h"

#include <cstring>

namespace vorlex {

namespace {

enum class Match { Yes, No, AbortAll, AbortToDoubleStar };

bool inNamedClass(const std::string& name, unsigned char c) {
  const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
  const bool digit = c >= '0' && c <= '9';
  const bool graph = c > 0x20 && c < 0x7F;
  if (name == "alpha") return upper || lower;
  if (name == "digit") return digit;
  if (name == "alnum") return upper || lower || digit;
  if (name == "upper") return upper;
  if (name == "lower") return lower;
  if (name == "xdigit") return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  if (name == "space") return c == ' ' || (c >= '\t' && c <= '\r');
  if (name == "blank") return c == ' ' || c == '\t';
  if (name == "cntrl") return c < 0x20 || c == 0x7F;
  if (name == "punct") return graph && !upper && !lower && !digit;
  if (name == "graph") return graph;
  if (name == "print") return graph || c == ' ';
  return false;
}

// The set that begins at glob[p] ('['), tried on the byte c: false when it is not
// closed; else *end is past its ']' and *in tells whether c is in it.
bool matchSet(const std::string& glob, std::size_t p, unsigned char c, std::size_t* end, bool* in) {
  std::size_t i = p + 1;
  bool negate = false;
  if (i < glob.size() && (glob[i] == '!' || glob[i] == '^')) {
    negate = true;
    ++i;
  }
  bool found = false;
  bool first = true;
  while (i < glob.size() && (glob[i] != ']' || first)) {
    first = false;
    if (glob[i] == '[' && i + 1 < glob.size() && glob[i + 1] == ':') {
      const std::size_t close = glob.find(":]", i + 2);
      if (close == std::string::npos) return false;
      if (inNamedClass(glob.substr(i + 2, close - i - 2), c)) found = true;
      i = close + 2;
      continue;
    }
    if (glob[i] == '\\' && ++i >= glob.size()) return false;
    const auto low = static_cast<unsigned char>(glob[i++]);
    unsigned char high = low;
    if (i + 1 < glob.size() && glob[i] == '-' && glob[i + 1] != ']') {
      ++i;
      if (glob[i] == '\\' && ++i >= glob.size()) return false;
      high = static_cast<unsigned char>(glob[i++]);
    }
    if (c >= low && c <= high) found = true;
  }
  if (i >= glob.size()) return false;
  *end = i + 1;
  *in = found != negate;
  return true;
}

Match matchFrom(const std::string& g, std::size_t p, const std::string& s, std::size_t t) {
  while (p < g.size()) {
    const char c = g[p];
    if (c == '*') {
      std::size_t q = p;
      while (q < g.size() && g[q] == '*') ++q;
      const bool doubleStar =
          q - p >= 2 && (p == 0 || g[p - 1] == '/') && (q == g.size() || g[q] == '/');
      if (doubleStar) {
        if (q == g.size()) return Match::Yes;  // "/**" at the end: everything inside
        // "**/": no folder or any number of them, then the rest.
        for (std::size_t u = t;;) {
          if (matchFrom(g, q + 1, s, u) == Match::Yes) return Match::Yes;
          const std::size_t slash = s.find('/', u);
          if (slash == std::string::npos) return Match::No;
          u = slash + 1;
        }
      }
      if (q == g.size()) return s.find('/', t) == std::string::npos ? Match::Yes : Match::No;
      for (std::size_t u = t; u < s.size(); ++u) {
        const Match m = matchFrom(g, q, s, u);
        if (m != Match::No) return m;
        if (s[u] == '/') return Match::AbortToDoubleStar;
      }
      return Match::AbortAll;
    }
    if (t == s.size()) return Match::AbortAll;
    const auto b = static_cast<unsigned char>(s[t]);
    if (c == '?') {
      if (b == '/') return Match::No;
    } else if (c == '[') {
      std::size_t end;
      bool in;
      if (!matchSet(g, p, b, &end, &in)) return Match::AbortAll;  // an open set matches nothing
      if (!in || b == '/') return Match::No;
      p = end;
      ++t;
      continue;
    } else {
      if (c == '\\' && ++p == g.size()) return Match::AbortAll;
      if (g[p] != s[t]) return Match::No;
    }
    ++p;
    ++t;
  }
  return t == s.size() ? Match::Yes : Match::No;
}

}  // namespace

bool ignoreGlobMatches(const std::string& glob, const std::string& path) {
  return matchFrom(glob, 0, path, 0) == Match::Yes;
}

void IgnorePatterns::add(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Blanks at the end go, but for one escaped by a '\' (itself escaped or not).
    while (!line.empty() && line.back() == ' ') {
      std::size_t slashes = 0;
      while (slashes + 1 < line.size() && line[line.size() - 2 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 1) break;
      line.pop_back();
    }
    Pattern pattern;
    if (!line.empty() && line[0] == '!') {
      pattern.negated = true;
      line.erase(0, 1);
    }
    if (!line.empty() && line.back() == '/') {
      pattern.folderOnly = true;
      line.pop_back();
    }
    if (line.empty()) continue;
    pattern.anchored = line.find('/') != std::string::npos;
    if (line[0] == '/') line.erase(0, 1);
    if (line.empty()) continue;
    pattern.glob = std::move(line);
    patterns_.push_back(std::move(pattern));
  }
}

IgnoreVerdict IgnorePatterns::verdict(const std::string& path, bool folder) const {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (auto p = patterns_.rbegin(); p != patterns_.rend(); ++p) {
    if (p->folderOnly && !folder) continue;
    if (ignoreGlobMatches(p->glob, p->anchored ? path : name))
      return p->negated ? IgnoreVerdict::Kept : IgnoreVerdict::Ignored;
  }
  return IgnoreVerdict::None;
}

void IgnoreStack::push(const std::string& folder, IgnorePatterns patterns) {
  levels_.push_back(
      Level{folder.empty() ? folder : folder + "/", std::string(), std::move(patterns)});
}

void IgnoreStack::pushAbove(const std::string& below, IgnorePatterns patterns) {
  levels_.push_back(Level{std::string(), below + "/", std::move(patterns)});
}

void IgnoreStack::pop() { levels_.pop_back(); }

bool IgnoreStack::ignored(const std::string& path, bool folder) const {
  for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
    if (path.compare(0, level->folder.size(), level->folder) != 0) continue;
    const IgnoreVerdict v =
        level->patterns.verdict(level->above + path.substr(level->folder.size()), folder);
    if (v != IgnoreVerdict::None) return v == IgnoreVerdict::Ignored;
  }
  return false;
}

}  // namespace vorlex
