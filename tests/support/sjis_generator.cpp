// The generator's character pools and the shapes of lines, terms and patterns.
#include "support/sjis_generator.h"

namespace vorlex::test {

namespace {

std::string twoBytes(unsigned code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

const unsigned kKanji[] = {0x889F, 0x88A0, 0x8C9F, 0x8DF5, 0x93FA, 0x967B, 0x8CEA, 0x955C,
                           0x955C, 0x8F91, 0x8E9A, 0x9A5C, 0xE040, 0xEAA4, 0x8A77, 0x8DB2};
const char kAscii[] = "abcXYZ019 .,&^*#@[]\\-\"rt";

}  // namespace

std::string SjisGenerator::character() {
  switch (below(12)) {
    case 0:
    case 1:
      return twoBytes(0x829F + below(0x53));  // hiragana
    case 2:
      return twoBytes(0x8340 + below(0x57));  // katakana (0x837F is no character)
    case 3:
      return twoBytes(kKanji[below(16)]);
    case 4:
      return twoBytes(below(2) ? 0x8260 + below(26) : 0x8281 + below(26));  // full-width Latin
    case 5:
      return std::string(1, static_cast<char>(0xA1 + below(63)));  // half-width katakana
    case 6:
      return twoBytes(0x8140 + below(0x3F));  // full-width symbols and the ideographic space
    case 7:
      if (chance(30)) return std::string(1, static_cast<char>(0x81 + below(0x1F)));  // lone lead
      return std::string(1, static_cast<char>(below(2) ? '\r' : '\t'));
    case 8:
      return twoBytes(0x824F + below(10));  // full-width digits
    case 9:
      if (chance(3)) return std::string(1, '\0');
      [[fallthrough]];
    default:
      return std::string(1, kAscii[below(sizeof kAscii - 1)]);
  }
}

std::string SjisGenerator::line(std::size_t length) {
  std::string s;
  while (s.size() < length) s += character();
  return s;
}

std::string SjisGenerator::text(int lines) {
  static const std::size_t kLong[] = {4094, 4095, 4096, 4097, 8190, 8191, 10000, 12285};
  std::string t;
  for (int i = 0; i < lines; ++i) {
    std::size_t length;
    if (chance(4)) {
      length = kLong[below(8)];
    } else if (chance(15)) {
      length = 0;
    } else {
      length = static_cast<std::size_t>(below(80));
    }
    // Exact lengths matter around the cut: trim a pair that overshoots.
    std::string l = line(length);
    if (length >= 4094) l.resize(length, 'x');
    if (!l.empty() && chance(3)) l[0] = '\0';  // a line that is empty as a text
    t += l;
    if (chance(20)) t += '\r';
    if (i + 1 < lines || chance(60)) t += '\n';
  }
  return t;
}

std::string SjisGenerator::termFrom(const std::string& text) {
  if (text.empty() || chance(15)) return line(1 + below(6));
  const std::size_t at = static_cast<std::size_t>(below(static_cast<int>(text.size())));
  std::string t = text.substr(at, 1 + below(8));
  for (char& c : t) {
    if (c == '\n' || c == '\r' || c == '\0') c = 'a';
  }
  // Other case and width now and then, for the folding flags.
  if (chance(20)) {
    for (char& c : t) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return t;
}

std::string SjisGenerator::patternFrom(const std::string& text) {
  static const char* const kElements[] = {".", "#", "*", "[a-c]", "[^0-9]", "\\.", "\\&", "\\t"};
  std::string p;
  if (chance(15)) p += '^';
  if (chance(10)) p += '@';
  p += termFrom(text);
  if (chance(30)) p += kElements[below(8)];
  if (chance(20)) p.insert(p.size() / 2, kElements[below(8)]);
  if (chance(35)) {
    p += '&';
    if (chance(20)) p += '@';
    p += termFrom(text);
  }
  if (chance(5)) p = ".*" + p;
  return p;
}

std::string SjisGenerator::words(const std::vector<std::string>& terms) {
  std::string w;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    w += terms[i];
    if (chance(10)) w += "  ";
    if (chance(5)) w += '"';
    if (i + 1 < terms.size()) w += chance(50) ? "\r\n" : "\n";
  }
  return w;
}

}  // namespace vorlex::test
