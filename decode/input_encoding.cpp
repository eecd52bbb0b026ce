// Telling the encoding of a file from its first block.
#include "decode/input_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "decode/detection_score.h"
#include "decode/unicode_map.h"
#include "decode/utf8_scan.h"

namespace vorlex {

namespace {

bool asciiLetter(unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

// How the block reads as UTF-8.
enum class Utf8Reading { None, Weak, Strong };

// None: no byte above 0x7F, or one that begins no UTF-8 sequence (a sequence cut off at
// the end of the block counts as valid). Weak: at most four non-ASCII characters, each of
// two bytes that CP932 would read as two half-width katakana letters (A6-DF; a lead byte
// C2, whose characters are the Latin-1 signs, excepted), none of them next to an ASCII
// letter: such a block may as well be CP932. Strong: any other valid UTF-8 with
// non-ASCII characters (the first sequence of three bytes, as Japanese has, tells).
// high: where the first byte above 0x7F is.
Utf8Reading readUtf8(const unsigned char* b, std::size_t n, std::size_t high) {
  const Utf8Scan scan = scanUtf8(reinterpret_cast<const char*>(b) + high, n - high);
  if (!scan.valid || !scan.nonAscii) return Utf8Reading::None;
  std::size_t wide = 0;
  for (std::size_t i = high; i < n;) {
    if (b[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    bool complete;
    if (decodeUtf8(reinterpret_cast<const char*>(b) + i, n - i, &length, &complete) ==
        kNoCharacter) {
      break;  // cut off at the end of the block (the scan found it valid)
    }
    const bool halfWidthPair = length == 2 && b[i] != 0xC2 && b[i] >= 0xA6 && b[i] <= 0xDF &&
                               b[i + 1] >= 0xA6 && b[i + 1] <= 0xDF;
    const bool byLetter = (i > 0 && asciiLetter(b[i - 1])) || (i + 2 < n && asciiLetter(b[i + 2]));
    if (!halfWidthPair || byLetter || ++wide > 4) return Utf8Reading::Strong;
    i += length;
  }
  return Utf8Reading::Weak;
}

// UTF-16 without a mark in the order given: the block has zero bytes, nearly all of them
// in the high byte of its code units (the ASCII characters of a text, at least two), and
// read so it holds no U+0000, no control character but tab, line feed, form feed and
// carriage return, and no lone surrogate (one cut off at the end of the block aside).
bool looksUtf16(const unsigned char* b, std::size_t n, bool big) {
  std::size_t highZero = 0, lowZero = 0;
  const std::size_t units = n / 2;
  for (std::size_t k = 0; k < units; ++k) {
    const unsigned hi = big ? b[2 * k] : b[2 * k + 1], lo = big ? b[2 * k + 1] : b[2 * k];
    const unsigned u = hi << 8 | lo;
    if (u == 0) return false;
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\f' && u != '\r') || (u >= 0x7F && u < 0xA0))
      return false;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 == units) break;
      const unsigned h2 = big ? b[2 * k + 2] : b[2 * k + 3], l2 = big ? b[2 * k + 3] : b[2 * k + 2];
      const unsigned low = h2 << 8 | l2;
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ++k;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    if (hi == 0) ++highZero;
    if (lo == 0) ++lowZero;
  }
  return highZero >= 2 && lowZero * 4 < highZero;
}

// The designations of ISO-2022-JP's sets, after the escape byte.
constexpr const char* kDesignations[] = {"$@", "$B", "$(D", "$(O", "$(P", "$(Q", "(I", "(J", "$(B"};

// Whether p[0..n) (just past an escape byte) begins a designation; cut: whether it is
// the start of one, cut off by n.
bool designatesJis(const unsigned char* p, std::size_t n, bool* cut = nullptr) {
  for (const char* d : kDesignations) {
    const std::size_t k = std::strlen(d);
    if (n >= k && std::memcmp(p, d, k) == 0) return true;
    if (cut && n < k && std::memcmp(p, d, n) == 0) *cut = true;
  }
  return false;
}

constexpr std::size_t kFirstStretch = 64;  // then twice as long each time

// Where the first byte above 0x7F is in b[0..n) (n when there is none), eight bytes at
// a time.
std::size_t firstHighByte(const unsigned char* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, b + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && b[i] < 0x80) ++i;
  return i;
}

// The block without byte order mark, UTF-16 or zero bytes to consider.
Detected detectText(const unsigned char* b, std::size_t n) {
  Detected d;
  const std::size_t high = firstHighByte(b, n);
  const bool eightBit = high < n;
  bool escaped = false;
  for (const unsigned char* e = b;
       !eightBit && (e = static_cast<const unsigned char*>(std::memchr(e, 0x1B, n - (e - b))));) {
    ++e;
    if (designatesJis(e, n - (e - b))) escaped = true;
  }
  if (!eightBit) {
    if (escaped) d.encoding = InputEncoding::Iso2022Jp;
    else d.ascii = true;
    return d;
  }
  const Utf8Reading utf8 = readUtf8(b, n, high);
  if (utf8 == Utf8Reading::Strong) {
    d.encoding = InputEncoding::Utf8;
    return d;
  }
  // CP932 or EUC-JP: the one that reads the block without a byte that is no character;
  // when both do, EUC-JP only when it reads clearly better (a single character's worth
  // of bytes, one kanji or two half-width katakana, stays CP932); when neither does, the
  // one with fewer such bytes (CP932 when they tie).
  // Both are read a stretch at a time from the first byte above 0x7F, each stretch twice
  // the last: the first after which one reading has met a byte that is no character and
  // the other has not decides (CP932 text has bytes that EUC-JP lacks in its first kana);
  // else all of the block is read.
  ReadingScore cp932, euc;
  cp932.next = euc.next = high;
  for (std::size_t end = high, stretch = kFirstStretch; end < n; stretch *= 2) {
    end = std::min(n, end + stretch);
    scoreCp932(b, end, &cp932);
    scoreEucJp(b, end, &euc);
    if ((cp932.invalid == 0) != (euc.invalid == 0)) break;
  }
  if (cp932.invalid == 0 && euc.invalid == 0) {
    if (euc.score > cp932.score + 1) d.encoding = InputEncoding::EucJp;
  } else if (euc.invalid == 0) {
    d.encoding = InputEncoding::EucJp;
  } else if (cp932.invalid > 0) {
    if (utf8 == Utf8Reading::Weak) {
      d.encoding = InputEncoding::Utf8;
    } else {
      d.undecodable = true;
      if (euc.invalid < cp932.invalid) d.encoding = InputEncoding::EucJp;
    }
  }
  return d;
}

}  // namespace

std::string normalEncodingName(const std::string& name) {
  std::string n;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    n += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return n;
}

bool parseInputEncoding(const std::string& name, InputEncoding* encoding) {
  const std::string n = normalEncodingName(name);
  if (n == "auto") *encoding = InputEncoding::Auto;
  else if (n == "cp932" || n == "sjis" || n == "shiftjis" || n == "ms932" || n == "windows31j")
    *encoding = InputEncoding::Cp932;
  else if (n == "utf8") *encoding = InputEncoding::Utf8;
  else if (n == "utf16" || n == "utf16le") *encoding = InputEncoding::Utf16Le;
  else if (n == "utf16be") *encoding = InputEncoding::Utf16Be;
  else if (n == "eucjp" || n == "eucjpms" || n == "eucjis2004" || n == "eucjisx0213" || n == "ujis")
    *encoding = InputEncoding::EucJp;
  else if (n == "iso2022jp" || n == "iso2022jp1" || n == "iso2022jp2" || n == "iso2022jp3" ||
           n == "iso2022jp2004" || n == "jis" || n == "csiso2022jp")
    *encoding = InputEncoding::Iso2022Jp;
  else return false;
  return true;
}

const char* encodingName(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::Auto: return "auto";
    case InputEncoding::Cp932: return "CP932";
    case InputEncoding::Utf8: return "UTF-8";
    case InputEncoding::Utf16Le: return "UTF-16LE";
    case InputEncoding::Utf16Be: return "UTF-16BE";
    case InputEncoding::EucJp: return "EUC-JP";
    case InputEncoding::Iso2022Jp: return "ISO-2022-JP";
  }
  return "CP932";
}

std::size_t asciiPrefixLength(const char* text, std::size_t n) {
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  const std::size_t high = firstHighByte(b, n);
  for (const unsigned char* e = b;
       (e = static_cast<const unsigned char*>(std::memchr(e, 0x1B, high - (e - b))));) {
    const std::size_t at = static_cast<std::size_t>(e - b);
    bool cut = false;
    if (designatesJis(e + 1, n - at - 1, &cut) || cut) return at;
    ++e;
  }
  return high;
}

Detected detectAfterAscii(const char* sample, std::size_t n) {
  return detectText(reinterpret_cast<const unsigned char*>(sample), n);
}

Detected detectEncoding(const char* block, std::size_t n, InputEncoding chosen) {
  Detected d;
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  const bool utf8Mark = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
  const bool leMark = n >= 2 && b[0] == 0xFF && b[1] == 0xFE;
  const bool beMark = n >= 2 && b[0] == 0xFE && b[1] == 0xFF;
  const bool holdsZero = n > 0 && std::memchr(block, 0, n) != nullptr;
  switch (chosen) {
    case InputEncoding::Auto:
      if (utf8Mark) {
        d.encoding = InputEncoding::Utf8;
      } else if (leMark) {
        d.encoding = InputEncoding::Utf16Le;
      } else if (beMark) {
        d.encoding = InputEncoding::Utf16Be;
      } else if (holdsZero && looksUtf16(b, n, false)) {
        d.encoding = InputEncoding::Utf16Le;
      } else if (holdsZero && looksUtf16(b, n, true)) {
        d.encoding = InputEncoding::Utf16Be;
      } else if (holdsZero) {
        d.binary = true;
      } else {
        d = detectText(b, n);
      }
      break;
    case InputEncoding::Utf16Le:
    case InputEncoding::Utf16Be:
      d.encoding = beMark ? InputEncoding::Utf16Be : leMark ? InputEncoding::Utf16Le : chosen;
      break;
    default: d.encoding = chosen; break;
  }
  if (d.encoding == InputEncoding::Utf8 && utf8Mark) d.markLength = 3;
  if ((d.encoding == InputEncoding::Utf16Le && leMark) ||
      (d.encoding == InputEncoding::Utf16Be && beMark)) {
    d.markLength = 2;
  }
  // A file read in an encoding of bytes, detected or chosen, is binary when it holds a
  // zero byte.
  if (holdsZero && d.encoding != InputEncoding::Utf16Le && d.encoding != InputEncoding::Utf16Be) {
    d.binary = true;
  }
  return d;
}

}  // namespace vorlex
