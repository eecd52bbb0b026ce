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

// Characters in both their widths: the full-width code and the half-width spelling.
struct TwoWidths {
  unsigned wide;
  const char* narrow;
};
const TwoWidths kTwoWidths[] = {
    {0x834B, "\xB6\xDE"}, {0x8366, "\xC3\xDE"},
    {0x8370, "\xCA\xDF"}, {0x836F, "\xCA\xDE"},  // ガデパバ
    {0x8394, "\xB3\xDE"}, {0x8368, "\xC4\xDE"},
    {0x837C, "\xCE\xDF"}, {0x8359, "\xBD\xDE"},  // ヴドポズ
    {0x8365, "\xC3"},     {0x836E, "\xCA"},
    {0x8358, "\xBD"},     {0x8367, "\xC4"},  // テハスト
    {0x8341, "\xB1"},     {0x8345, "\xB3"},
    {0x838F, "\xDC"},     {0x8392, "\xA6"},  // アウワヲ
    {0x815B, "\xB0"},     {0x814A, "\xDE"},
    {0x814B, "\xDF"},     {0x8175, "\xA2"},  // ー゛゜「
    {0x8260, "A"},        {0x8281, "a"},
    {0x8250, "1"},        {0x8144, "."},  // Ａａ１．
};

// Half-width pairs that no character of code page 932 composes: ﾜﾞ, ｱﾞ, ｶﾟ, ﾞﾞ.
const char* const kLoosePairs[] = {"\xDC\xDE", "\xB1\xDE", "\xB6\xDF", "\xDE\xDE", "\xA6\xDE"};

}  // namespace

std::string SjisGenerator::widthCharacter() {
  const TwoWidths& t = kTwoWidths[below(sizeof kTwoWidths / sizeof kTwoWidths[0])];
  switch (below(6)) {
    case 0: return kLoosePairs[below(sizeof kLoosePairs / sizeof kLoosePairs[0])];
    case 1:
      return std::string(1, static_cast<char>(0xA1 + below(63))) + (below(2) ? "\xDE" : "\xDF");
    case 2:
    case 3: return twoBytes(t.wide);
    default: return t.narrow;
  }
}

std::string SjisGenerator::respelled(const std::string& term) {
  auto isLead = [](unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  };
  auto isTrail = [](unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
  };
  std::string out;
  for (std::size_t i = 0; i < term.size();) {
    const auto b = static_cast<unsigned char>(term[i]);
    const bool pair =
        isLead(b) && i + 1 < term.size() && isTrail(static_cast<unsigned char>(term[i + 1]));
    // A double-byte character in its half-width spelling, or the longest half-width
    // spelling that begins here.
    const TwoWidths* match = nullptr;
    std::size_t taken = pair ? 2 : 1;
    for (const TwoWidths& t : kTwoWidths) {
      const std::size_t n = std::char_traits<char>::length(t.narrow);
      if (pair ? term.compare(i, 2, twoBytes(t.wide)) == 0
               : term.compare(i, n, t.narrow) == 0 && (!match || n > taken)) {
        match = &t;
        taken = pair ? 2 : n;
      }
    }
    if (match && chance(50)) {
      out += pair ? std::string(match->narrow) : twoBytes(match->wide);
    } else {
      out.append(term, i, taken);
    }
    i += taken;
  }
  return out;
}

std::string SjisGenerator::character() {
  if (mixedWidths_ && chance(50)) return widthCharacter();
  switch (below(12)) {
    case 0:
    case 1: return twoBytes(0x829F + below(0x53));  // hiragana
    case 2: return twoBytes(0x8340 + below(0x57));  // katakana (0x837F is no character)
    case 3: return twoBytes(kKanji[below(16)]);
    case 4:
      return twoBytes(below(2) ? 0x8260 + below(26) : 0x8281 + below(26));  // full-width Latin
    case 5: return std::string(1, static_cast<char>(0xA1 + below(63)));     // half-width katakana
    case 6: return twoBytes(0x8140 + below(0x3F));  // full-width symbols and the ideographic space
    case 7:
      if (chance(30)) return std::string(1, static_cast<char>(0x81 + below(0x1F)));  // lone lead
      return std::string(1, static_cast<char>(below(2) ? '\r' : '\t'));
    case 8: return twoBytes(0x824F + below(10));  // full-width digits
    case 9:
      if (chance(3)) return std::string(1, '\0');
      [[fallthrough]];
    default: return std::string(1, kAscii[below(sizeof kAscii - 1)]);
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
  return mixedWidths_ ? respelled(t) : t;
}

std::string SjisGenerator::patternFrom(const std::string& text) {
  static const char* const kElements[] = {".", "#", "*", "[a-c]", "[^0-9]", "\\.", "\\&", "\\t"};
  // Half-width kana in classes and ranges, an escaped mark, and a kana kept from its mark.
  static const char* const kWidthElements[] = {
      "[\xB1-\xB5]",         "[\xCA\xDF\xCB\xDF]",  "[^\xB0]", "\\\xDE", "\xC3\\\xDE",
      "[\xB6\xDE-\xBA\xDE]", "[\x83\x40-\x83\x49]", "[A-Z]"};
  const char* const* elements = mixedWidths_ && chance(50) ? kWidthElements : kElements;
  std::string p;
  if (chance(15)) p += '^';
  if (chance(10)) p += '@';
  p += termFrom(text);
  if (chance(30)) p += elements[below(8)];
  if (chance(20)) p.insert(p.size() / 2, elements[below(8)]);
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
