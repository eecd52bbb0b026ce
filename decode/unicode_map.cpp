// The kept lookups of the CP932 and Unicode mapping, and the UTF-8 and carried forms.
#include "decode/unicode_map.h"

#include <array>
#include <atomic>
#include <mutex>

#include "text/in_stream.h"

namespace vorlex {

// The platform side (unicode_map_posix.cpp, unicode_map_win32.cpp): one look-up each,
// called under a lock.
bool platformOpenUnicodeMap(std::string* error);
uint32_t platformUnicodeOf(uint16_t code);
uint32_t platformCp932Of(uint32_t codePoint);

namespace {

std::mutex g_lookUp;

// The characters that JIS X 0208 and CP932 give different code points: text made
// elsewhere in Japan holds the first, CP932 reads its code as the second.
struct Alternate {
  uint32_t codePoint;
  uint16_t code;
};
constexpr Alternate kAlternates[] = {
    {0x301C, 0x8160},  // WAVE DASH, CP932 FULLWIDTH TILDE
    {0x2016, 0x8161},  // DOUBLE VERTICAL LINE, CP932 PARALLEL TO
    {0x2212, 0x817C},  // MINUS SIGN, CP932 FULLWIDTH HYPHEN-MINUS
    {0x00A2, 0x8191},  // CENT SIGN
    {0x00A3, 0x8192},  // POUND SIGN
    {0x00AC, 0x81CA},  // NOT SIGN
    {0x2014, 0x815C},  // EM DASH, CP932 HORIZONTAL BAR
};

// Keeps an answer of the platform (asked under the lock: its converters are not for
// several threads).
uint32_t keep(std::atomic<uint32_t>& slot, uint32_t answer, bool oneWay = false) {
  slot.store(
      answer == kNoCharacter ? detail::kKeptNone : (answer + 1) | (oneWay ? detail::kOneWay : 0),
      std::memory_order_relaxed);
  return answer;
}

uint32_t platformCp932Checked(uint32_t codePoint) {
  uint32_t code = platformCp932Of(codePoint);
  if (code != kNoCharacter && code < 0x80 && codePoint >= 0x80) code = kNoCharacter;  // best fit
  if (code == kNoCharacter) {
    for (const Alternate& a : kAlternates) {
      if (a.codePoint == codePoint) code = a.code;
    }
  }
  return code;
}

}  // namespace

const uint32_t* oneWayCodePoints(std::size_t* count) {
  static const auto list = [] {
    std::array<uint32_t, sizeof kAlternates / sizeof kAlternates[0]> points{};
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = kAlternates[i].codePoint;
    return points;
  }();
  *count = list.size();
  return list.data();
}

bool openUnicodeMap(std::string* error) {
  std::lock_guard<std::mutex> lock(g_lookUp);
  return platformOpenUnicodeMap(error);
}

namespace detail {

std::atomic<uint32_t> g_unicodeKept[65536];
std::atomic<uint32_t> g_cp932Kept[65536];

uint32_t lookUpUnicode(uint16_t code) {
  std::lock_guard<std::mutex> lock(g_lookUp);
  return keep(g_unicodeKept[code], platformUnicodeOf(code));
}

uint32_t lookUpCp932(uint32_t codePoint) {
  std::lock_guard<std::mutex> lock(g_lookUp);
  const uint32_t code = platformCp932Checked(codePoint);
  const bool oneWay =
      code != kNoCharacter && platformUnicodeOf(static_cast<uint16_t>(code)) != codePoint;
  return keep(g_cp932Kept[codePoint], code, oneWay);
}

}  // namespace detail

void CharacterForms::note(uint64_t line, std::size_t offset, uint64_t position,
                          uint32_t codePoint) {
  const uint64_t longest = offset > longestLine_ ? offset : longestLine_;
  const uint64_t window = 2 * uint64_t{InStream::kBufferSize} + 2 * longest;
  while (!notes_.empty() && notes_.front().position + window < position) notes_.pop_front();
  notes_.push_back(Note{line, offset, position, codePoint});
}

uint32_t CharacterForms::original(uint64_t line, std::size_t offset) const {
  // The notes are in the order of the text.
  std::size_t low = 0, high = notes_.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const Note& n = notes_[mid];
    if (n.line < line || (n.line == line && n.offset < offset)) low = mid + 1;
    else high = mid;
  }
  if (low < notes_.size() && notes_[low].line == line && notes_[low].offset == offset)
    return notes_[low].codePoint;
  return kNoCharacter;
}

std::size_t putCp932(char* out, uint32_t value) {
  const uint32_t code = value < kRawByteBase ? cp932Of(value) : kNoCharacter;
  if (code != kNoCharacter) {
    if (code < 0x100) {
      out[0] = static_cast<char>(code);
      return 1;
    }
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return 2;
  }
  putCarriedRun(out, value);
  return kCarriedRunSize;
}

void appendCp932(std::string& out, uint32_t value) {
  char bytes[6];
  out.append(bytes, putCp932(bytes, value));
}

void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

uint32_t decodeUtf8(const char* text, std::size_t n, std::size_t* length, bool* complete) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  *complete = true;
  *length = 1;
  const unsigned char b = s[0];
  if (b < 0x80) return b;
  std::size_t need;
  uint32_t c, min;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 4, c = b & 0x07, min = 0x10000;
  } else {
    return kNoCharacter;
  }
  for (std::size_t k = 1; k < need; ++k) {
    if (k >= n) {
      *complete = false;
      return kNoCharacter;
    }
    if ((s[k] & 0xC0) != 0x80) return kNoCharacter;
    c = (c << 6) | (s[k] & 0x3F);
    // Reject overlong forms, surrogates and values past U+10FFFF as early as they show.
    if (k == 1 &&
        ((need == 3 && b == 0xE0 && s[1] < 0xA0) || (need == 3 && b == 0xED && s[1] >= 0xA0) ||
         (need == 4 && b == 0xF0 && s[1] < 0x90) || (need == 4 && b == 0xF4 && s[1] >= 0x90))) {
      return kNoCharacter;
    }
  }
  if (c < min) return kNoCharacter;
  *length = need;
  return c;
}

}  // namespace vorlex
