// Reading romaji: a table of syllables (romaji and the kana it stands for), tried at each
// position of the text with every entry that fits there, so that every way of cutting
// the text into syllables gives a reading. The rules that no table entry says - n for ん
// before a consonant or at the end, a doubled consonant for っ, and the trailing partial
// syllable - are applied beside it. The kana of the table are written in UTF-8 here and
// taken to code page 932 by their place in the syllabary.
#include "text/romaji.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vorlex {

namespace {

struct Syllable {
  const char* romaji;
  const char* kana;  // UTF-8
};

const Syllable kSyllables[] = {
    {"a", "あ"},     {"i", "い"},     {"u", "う"},     {"e", "え"},     {"o", "お"},
    {"ka", "か"},    {"ki", "き"},    {"ku", "く"},    {"ke", "け"},    {"ko", "こ"},
    {"kya", "きゃ"}, {"kyu", "きゅ"}, {"kyo", "きょ"}, {"ga", "が"},    {"gi", "ぎ"},
    {"gu", "ぐ"},    {"ge", "げ"},    {"go", "ご"},    {"gya", "ぎゃ"}, {"gyu", "ぎゅ"},
    {"gyo", "ぎょ"}, {"sa", "さ"},    {"si", "し"},    {"shi", "し"},   {"su", "す"},
    {"se", "せ"},    {"so", "そ"},    {"sha", "しゃ"}, {"shu", "しゅ"}, {"sho", "しょ"},
    {"she", "しぇ"}, {"sya", "しゃ"}, {"syu", "しゅ"}, {"syo", "しょ"}, {"za", "ざ"},
    {"zi", "じ"},    {"zu", "ず"},    {"ze", "ぜ"},    {"zo", "ぞ"},    {"zya", "じゃ"},
    {"zyu", "じゅ"}, {"zyo", "じょ"}, {"ja", "じゃ"},  {"ji", "じ"},    {"ju", "じゅ"},
    {"je", "じぇ"},  {"jo", "じょ"},  {"jya", "じゃ"}, {"jyu", "じゅ"}, {"jyo", "じょ"},
    {"ta", "た"},    {"ti", "ち"},    {"chi", "ち"},   {"tu", "つ"},    {"tsu", "つ"},
    {"te", "て"},    {"to", "と"},    {"tya", "ちゃ"}, {"tyu", "ちゅ"}, {"tyo", "ちょ"},
    {"cha", "ちゃ"}, {"chu", "ちゅ"}, {"cho", "ちょ"}, {"che", "ちぇ"}, {"thi", "てぃ"},
    {"da", "だ"},    {"di", "ぢ"},    {"du", "づ"},    {"de", "で"},    {"do", "ど"},
    {"dya", "ぢゃ"}, {"dyu", "ぢゅ"}, {"dyo", "ぢょ"}, {"dhi", "でぃ"}, {"na", "な"},
    {"ni", "に"},    {"nu", "ぬ"},    {"ne", "ね"},    {"no", "の"},    {"nya", "にゃ"},
    {"nyu", "にゅ"}, {"nyo", "にょ"}, {"ha", "は"},    {"hi", "ひ"},    {"hu", "ふ"},
    {"fu", "ふ"},    {"he", "へ"},    {"ho", "ほ"},    {"hya", "ひゃ"}, {"hyu", "ひゅ"},
    {"hyo", "ひょ"}, {"fa", "ふぁ"},  {"fi", "ふぃ"},  {"fe", "ふぇ"},  {"fo", "ふぉ"},
    {"ba", "ば"},    {"bi", "び"},    {"bu", "ぶ"},    {"be", "べ"},    {"bo", "ぼ"},
    {"bya", "びゃ"}, {"byu", "びゅ"}, {"byo", "びょ"}, {"pa", "ぱ"},    {"pi", "ぴ"},
    {"pu", "ぷ"},    {"pe", "ぺ"},    {"po", "ぽ"},    {"pya", "ぴゃ"}, {"pyu", "ぴゅ"},
    {"pyo", "ぴょ"}, {"ma", "ま"},    {"mi", "み"},    {"mu", "む"},    {"me", "め"},
    {"mo", "も"},    {"mya", "みゃ"}, {"myu", "みゅ"}, {"myo", "みょ"}, {"ya", "や"},
    {"yu", "ゆ"},    {"yo", "よ"},    {"ra", "ら"},    {"ri", "り"},    {"ru", "る"},
    {"re", "れ"},    {"ro", "ろ"},    {"rya", "りゃ"}, {"ryu", "りゅ"}, {"ryo", "りょ"},
    {"wa", "わ"},    {"wo", "を"},    {"wi", "うぃ"},  {"we", "うぇ"},  {"va", "ヴァ"},
    {"vi", "ヴィ"},  {"vu", "ヴ"},    {"ve", "ヴェ"},  {"vo", "ヴォ"},  {"xa", "ぁ"},
    {"la", "ぁ"},    {"xi", "ぃ"},    {"li", "ぃ"},    {"xu", "ぅ"},    {"lu", "ぅ"},
    {"xe", "ぇ"},    {"le", "ぇ"},    {"xo", "ぉ"},    {"lo", "ぉ"},    {"xtu", "っ"},
    {"ltu", "っ"},   {"xtsu", "っ"},  {"ltsu", "っ"},  {"xya", "ゃ"},   {"lya", "ゃ"},
    {"xyu", "ゅ"},   {"lyu", "ゅ"},   {"xyo", "ょ"},   {"lyo", "ょ"},   {"xwa", "ゎ"},
    {"lwa", "ゎ"},   {"xka", "ヵ"},   {"xke", "ヶ"},   {"nn", "ん"},    {"n'", "ん"},
    {"-", "ー"},
};

// The code page 932 form of UTF-8 kana: hiragana U+3041-U+3093, katakana U+30A1-U+30F6
// (0x837F is no katakana), and ー.
std::string cp932Kana(const char* utf8) {
  std::string out;
  for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p; p += 3) {
    const unsigned u = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    unsigned code = 0x815B;  // ー
    if (u >= 0x3041 && u <= 0x3093) code = 0x829F + (u - 0x3041);
    if (u >= 0x30A1 && u <= 0x30F6) {
      code = 0x8340 + (u - 0x30A1);
      if (code >= 0x837F) ++code;
    }
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

bool isVowel(char c) { return std::strchr("aiueo", c) != nullptr; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// The readings of text from each position on, made from the end backwards, each
// position's once (a text of many n or many doubled letters has exponentially many cuts
// but few readings).
class Reader {
 public:
  Reader(const std::string& text, std::size_t limit) : text_(text), limit_(limit) {
    for (const Syllable& s : kSyllables) kana_.push_back(cp932Kana(s.kana));
  }

  std::vector<std::string> readAll() {
    std::vector<std::vector<std::string>> from(text_.size() + 1);
    from[text_.size()] = {""};
    for (std::size_t i = text_.size(); i-- > 0;) from[i] = readAt(i, from);
    return from[0];
  }
  bool overLimit() const { return overLimit_; }

 private:
  void add(std::vector<std::string>& out, const std::string& reading) {
    if (std::find(out.begin(), out.end(), reading) != out.end()) return;
    if (out.size() >= limit_) {
      overLimit_ = true;
      return;
    }
    out.push_back(reading);
  }

  void addEach(std::vector<std::string>& out, const std::string& head,
               const std::vector<std::string>& tails) {
    for (const std::string& t : tails) add(out, head + t);
  }

  std::vector<std::string> readAt(std::size_t i,
                                  const std::vector<std::vector<std::string>>& from) {
    std::vector<std::string> out;
    const std::string rest = text_.substr(i);
    bool partial = false;  // the rest begins some syllable but is none
    for (std::size_t k = 0; k < std::size(kSyllables); ++k) {
      const char* r = kSyllables[k].romaji;
      const std::size_t n = std::strlen(r);
      if (rest.compare(0, n, r) == 0) {
        addEach(out, kana_[k], from[i + n]);
      } else if (n > rest.size() && rest.compare(0, rest.size(), r, rest.size()) == 0) {
        partial = true;
      }
    }
    const char c = text_[i];
    const char next = i + 1 < text_.size() ? text_[i + 1] : 0;
    // n for ん before a consonant other than y (n before n too: konnichi).
    if (c == 'n' && isLetter(next) && !isVowel(next) && next != 'y') {
      addEach(out, cp932Kana("ん"), from[i + 1]);
    }
    // A doubled consonant for っ (kk, ss, tt, pp; tch as in matcha).
    if (isLetter(c) && !isVowel(c) && c != 'n' && (next == c || (c == 't' && next == 'c'))) {
      addEach(out, cp932Kana("っ"), from[i + 1]);
    }
    // At the end, what the rest begins reads as each syllable it may begin (a last n
    // so reads as ん too, through nn).
    if (partial) {
      for (std::size_t k = 0; k < std::size(kSyllables); ++k) {
        const char* r = kSyllables[k].romaji;
        const std::size_t n = std::strlen(r);
        if (n > rest.size() && rest.compare(0, rest.size(), r, rest.size()) == 0 &&
            isLetter(r[n - 1])) {
          add(out, kana_[k]);
        }
      }
    }
    return out;
  }

  const std::string& text_;
  std::size_t limit_;
  bool overLimit_ = false;
  std::vector<std::string> kana_;  // of each table entry, in code page 932
};

}  // namespace

bool isRomaji(const std::string& text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(text[i] | 0x20);
    if (isLetter(c)) continue;
    if ((text[i] == '-' || text[i] == '\'') && i > 0) continue;
    return false;
  }
  return true;
}

std::vector<std::string> romajiReadings(const std::string& romaji, std::size_t limit,
                                        bool* overLimit) {
  std::string lower(romaji);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  }
  *overLimit = false;
  if (!isRomaji(lower)) return {};
  Reader reader(lower, limit);
  std::vector<std::string> readings = reader.readAll();
  *overLimit = reader.overLimit();
  return readings;
}

}  // namespace vorlex
