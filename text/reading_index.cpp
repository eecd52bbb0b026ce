// Building the reading index from an SKK dictionary, with EUC-JP taken to code page 932
// arithmetically (JIS X 0208 row and cell to Shift_JIS; 0x8E before a half-width kana),
// and reading it back with its bounds checked.
#include "text/reading_index.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vorlex {

namespace {

// The array also holds a terminating zero byte; kMagicSize leaves it out, so the written index has
// exactly eight magic bytes.
constexpr char kMagic[] = "VXRI0001";
constexpr std::size_t kMagicSize = 8;

// The code page 932 form of an EUC-JP text, or false when some character has none.
bool eucToCp932(const std::string& euc, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < euc.size(); ++i) {
    const auto b = static_cast<unsigned char>(euc[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    // A lead byte at the very end has no second byte to pair with, so the text has no form.
    if (i + 1 >= euc.size()) return false;
    const auto t = static_cast<unsigned char>(euc[++i]);
    if (b == 0x8E && t >= 0xA1 && t <= 0xDF) {
      out += static_cast<char>(t);
      continue;
    }
    if (b < 0xA1 || b > 0xFE || t < 0xA1 || t > 0xFE) return false;  // 0x8F: JIS X 0212
    const unsigned row = b - 0x80, cell = t - 0x80;                  // 0x21-0x7E each
    // Two EUC rows share one lead byte, and rows past 0x5E jump over 0xA0-0xDF, where the
    // half-width kana lie. あ is A4 A2: row 0x24 and cell 0x22 give lead 0x12 + 0x70 = 0x82.
    unsigned lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    // Odd rows take the lower half of the trail bytes and step over 0x7F (cell 0x5F gives 0x7E,
    // cell 0x60 gives 0x80); even rows start at 0x9F, so cell 0x22 of あ gives 0xA0.
    unsigned trail = (row % 2) ? cell + (cell >= 0x60 ? 0x20 : 0x1F) : cell + 0x7E;
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
  }
  return true;
}

// Whether a code page 932 text is all hiragana, katakana and ー.
bool allKana(const std::string& s) {
  // Two-byte kana make an even length, so a reading such as わるk, five bytes long, is refused here.
  if (s.empty() || s.size() % 2) return false;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const unsigned code =
        static_cast<unsigned char>(s[i]) << 8 | static_cast<unsigned char>(s[i + 1]);
    const bool kana =
        (code >= 0x829F && code <= 0x82F1) || (code >= 0x8340 && code <= 0x8396) || code == 0x815B;
    if (!kana) return false;
  }
  return true;
}

void putNumber(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

uint32_t getNumber(const std::string& in, std::size_t at) {
  uint32_t v = 0;
  // The unsigned cast keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
  // The caller makes sure that four bytes lie at at.
  for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
  return v;
}

}  // namespace

std::string buildReadingIndex(const char* data, std::size_t n) {
  // The map yields the readings in unsigned byte order, the same order strcmp uses in wordsFor;
  // the binary search depends on that.
  std::map<std::string, std::vector<std::string>> words;
  std::string reading, word;
  for (std::size_t at = 0; at < n;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(data + at, '\n', n - at));
    const std::size_t end = lineEnd ? static_cast<std::size_t>(lineEnd - data) : n;
    const std::string line(data + at, end - at);
    at = end + 1;
    const std::size_t space = line.find(" /");
    if (line.empty() || line[0] == ';' || space == std::string::npos) continue;
    // Tested before words[reading] is touched, so that a refused line creates no entry.
    if (!eucToCp932(line.substr(0, space), reading) || !allKana(reading)) continue;
    // Lines with the same reading add to one list, since the search finds a single entry for each
    // reading.
    std::vector<std::string>& list = words[reading];
    for (std::size_t from = space + 2; from < line.size();) {
      std::size_t to = line.find('/', from);
      if (to == std::string::npos) to = line.size();
      std::string candidate = line.substr(from, to - from);
      from = to + 1;
      // The annotation goes before the conversion, so a character in it that has no code page 932
      // form cannot cost the word.
      candidate = candidate.substr(0, candidate.find(';'));
      if (candidate.empty() || candidate[0] == '(' || !eucToCp932(candidate, word)) continue;
      if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
    }
  }
  std::string body;
  std::vector<uint32_t> offsets;
  for (const auto& [key, list] : words) {
    // A reading whose words were all dropped stays in the map with an empty list.
    if (list.empty()) continue;
    // Offsets count from the start of the body, not of the index. An entry of あ with one two-byte
    // word takes 2 + 1 + 2 + 1 + 1 = 7 bytes, so the next offset is 7 higher.
    offsets.push_back(static_cast<uint32_t>(body.size()));
    body += key;
    body += '\0';
    for (const std::string& w : list) {
      body += w;
      body += '\0';
    }
    body += '\0';
  }
  std::string out(kMagic, kMagicSize);
  putNumber(out, static_cast<uint32_t>(offsets.size()));
  for (uint32_t o : offsets) putNumber(out, o);
  return out + body;
}

ReadingIndex::ReadingIndex(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < kMagicSize + 4 || bytes_.compare(0, kMagicSize, kMagic) != 0) return;
  count_ = getNumber(bytes_, kMagicSize);
  const std::size_t bodyStart = kMagicSize + 4 + 4 * count_;
  // Each failed check sets the count back to 0, so entries() reports nothing for an index that is
  // not valid.
  if (count_ > bytes_.size() / 4 || bodyStart > bytes_.size()) {
    count_ = 0;
    return;
  }
  // Every entry must lie in the body, after the one before, and end with two zero bytes.
  const std::size_t bodySize = bytes_.size() - bodyStart;
  // The two closing zero bytes stop every strlen and strcmp on an entry inside bytes_, even when
  // the entries themselves are damaged.
  if (count_ > 0 &&
      (bodySize < 2 || bytes_[bytes_.size() - 1] != 0 || bytes_[bytes_.size() - 2] != 0)) {
    count_ = 0;
    return;
  }
  for (std::size_t i = 0; i < count_; ++i) {
    const uint32_t o = getNumber(bytes_, kMagicSize + 4 + 4 * i);
    // The second number is the offset before this one. For i = 0 that place holds the entry count,
    // hence the guard.
    if (o >= bodySize || (i > 0 && o <= getNumber(bytes_, kMagicSize + 4 * i))) {
      count_ = 0;
      return;
    }
  }
  // An index of no entries is valid too.
  valid_ = true;
}

const char* ReadingIndex::entry(std::size_t i) const {
  const std::size_t bodyStart = kMagicSize + 4 + 4 * count_;
  return bytes_.data() + bodyStart + getNumber(bytes_, kMagicSize + 4 + 4 * i);
}

void ReadingIndex::wordsFor(const std::string& reading, std::vector<std::string>& out) const {
  if (!valid_) return;
  std::size_t lo = 0, hi = count_;
  // Entries before lo sort below reading, and those from hi on do not; the loop ends at the first
  // entry not below it.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (std::strcmp(entry(mid), reading.c_str()) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // The count is compared first, because entry(count_) would read past the offsets.
  if (lo == count_ || reading != entry(lo)) return;
  const char* end = bytes_.data() + bytes_.size();
  const char* p = entry(lo);
  p += std::strlen(p) + 1;
  // Words are never empty, so a zero byte where a word would start ends the list.
  while (p < end && *p) {
    const std::size_t len = strnlen(p, static_cast<std::size_t>(end - p));
    out.emplace_back(p, len);
    p += len + 1;
  }
}

}  // namespace vorlex
