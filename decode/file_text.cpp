// FileText: spelling CP932 codes in UTF-8 and UTF-16, and decoding one line to CP932.
// ASCII runs of UTF-8 are copied as they are; every other character goes through the
// kept look-ups of unicode_map.h.
#include "decode/file_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "decode/char_decoder.h"
#include "decode/euc_spelling.h"

namespace vorlex {

LineFeed FileText::lineFeed() const {
  switch (encoding_) {
    case InputEncoding::Utf16Le: return LineFeed::Utf16Le;
    case InputEncoding::Utf16Be: return LineFeed::Utf16Be;
    default: return LineFeed::Byte;
  }
}

void FileText::encode(uint32_t c, std::string& out) const {
  if (encoding_ == InputEncoding::Utf8) {
    vorlex::appendUtf8(out, c);
    return;
  }
  const bool big = encoding_ == InputEncoding::Utf16Be;
  const auto unit = [&](uint32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
  };
  if (c >= 0x10000) {
    unit(0xD800 + ((c - 0x10000) >> 10));
    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    unit(c);
  }
}

bool FileText::spell(uint16_t code, std::vector<std::string>& forms) const {
  const uint32_t own = unicodeOf(code);
  // A code with no character of its own is none that decoding gives but as part of a
  // carried run, which is spelt by no character of the input.
  if (own == kNoCharacter) return false;
  add(own, forms);
  std::size_t count;
  const uint32_t* oneWay = oneWayCodePoints(&count);
  for (std::size_t i = 0; i < count; ++i) {
    if (oneWay[i] != own && cp932Of(oneWay[i]) == code) add(oneWay[i], forms);
  }
  return true;
}

void FileText::add(uint32_t c, std::vector<std::string>& forms) const {
  if (encoding_ == InputEncoding::EucJp) {
    appendEucForms(c, forms);
    return;
  }
  forms.emplace_back();
  encode(c, forms.back());
}

bool FileText::spellCodePoint(uint32_t codePoint, std::vector<std::string>& forms) const {
  if (codePoint >= kRawByteBase) return false;
  add(codePoint, forms);
  return true;
}

DecodedChar FileText::next(const char* p, std::size_t n) const {
  DecodedChar c;
  CharDecoder(encoding_).next(p, n, true, &c);
  return c;
}

namespace {

// Copies the ASCII bytes at the start of [p, end) to o, with the raw offset of each
// (at for the first) in offsets; the number copied. Sixteen at a time where SSE2 is at
// hand: the stores may run past the run's end, into room the caller has (the run's
// bytes are at least 16 of the input, each of which has 6 bytes of room).
inline std::size_t copyAscii(const unsigned char* p, const unsigned char* end, char* o,
                             uint32_t* offsets, uint32_t at) {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i step = _mm_set1_epi32(4);
  while (end - (p + k) >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + k), bytes);
    __m128i index =
        _mm_add_epi32(_mm_set1_epi32(static_cast<int>(at + k)), _mm_set_epi32(3, 2, 1, 0));
    for (int q = 0; q < 4; ++q) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + k + 4 * q), index);
      index = _mm_add_epi32(index, step);
    }
    if (high != 0) return k + static_cast<std::size_t>(__builtin_ctz(high));
    k += 16;
  }
#endif
  for (; p + k < end && p[k] < 0x80; ++k) {
    o[k] = static_cast<char>(p[k]);
    offsets[k] = at + static_cast<uint32_t>(k);
  }
  return k;
}

// Whether the bytes at p (left of them) are a whole, shortest three-byte UTF-8 character
// (no surrogate), the form of nearly all Japanese text; its code point.
inline bool isThreeByteUtf8(const unsigned char* p, std::size_t left) {
  return (p[0] & 0xF0) == 0xE0 && left >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 &&
         (p[0] != 0xE0 || p[1] >= 0xA0) && (p[0] != 0xED || p[1] < 0xA0);
}
inline uint32_t threeByteValue(const unsigned char* p) {
  return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
}

// The CP932 code of a code point when it is a plain one (ASCII, or kept and two-way):
// else kSlowWay, and the caller takes the slow way (a first look-up, no code, a one-way
// character).
constexpr uint32_t kSlowWay = 0xFFFFFFFF;
inline uint32_t plainCp932(uint32_t codePoint) {
  if (codePoint < 0x80) return codePoint;
  if (codePoint > 0xFFFF) return kSlowWay;
  const uint32_t v = detail::g_cp932Kept[codePoint].load(std::memory_order_relaxed);
  if (v == 0 || v == detail::kKeptNone || (v & detail::kOneWay) != 0) return kSlowWay;
  return v - 1;
}

}  // namespace

std::size_t FileText::decodeLine(const char* raw, std::size_t n, uint64_t lineNumber,
                                 std::vector<char>& out, std::vector<uint32_t>& rawOffsets) {
  // Each value takes at most 6 bytes of CP932, and a byte of the input gives at most one
  // value: 6 bytes a raw byte and the terminator are room enough. The room is made a
  // block of the input at a time, so that a long line takes the memory its CP932 form
  // needs, not six times its length.
  char* start = nullptr;
  uint32_t* offsets = nullptr;
  char* o = nullptr;
  const auto* const begin = reinterpret_cast<const unsigned char*>(raw);
  const auto* p = begin;
  const auto* const end = p + n;
  const auto makeRoom = [&](std::size_t rawBytes) {
    const std::size_t used = o ? static_cast<std::size_t>(o - start) : 0;
    const std::size_t room = used + 6 * rawBytes + 1;
    if (out.size() < room) out.resize(room);
    if (rawOffsets.size() < room) rawOffsets.resize(room);
    start = out.data();
    offsets = rawOffsets.data();
    o = start + used;
  };
  const bool utf16 = encoding_ == InputEncoding::Utf16Le || encoding_ == InputEncoding::Utf16Be;
  const bool utf8 = encoding_ == InputEncoding::Utf8;
  const bool big = encoding_ == InputEncoding::Utf16Be;
  // Writes the CP932 form of a value read at raw offset at: the plain codes at once, the
  // rest (carried runs, one-way characters) through put.
  const auto put = [&](uint32_t value, uint32_t at) {
    bool oneWay = false;
    const uint32_t code = value < kRawByteBase ? cp932Of(value, &oneWay) : kNoCharacter;
    const std::size_t offset = static_cast<std::size_t>(o - start);
    if (code == kNoCharacter) {
      o += putCp932(o, value);
    } else if (code < 0x100) {
      *o++ = static_cast<char>(code);
    } else {
      *o++ = static_cast<char>(code >> 8);
      *o++ = static_cast<char>(code & 0xFF);
    }
    for (std::size_t i = offset; i < static_cast<std::size_t>(o - start); ++i) offsets[i] = at;
    if (oneWay && lineNumber != 0) forms_.note(lineNumber, offset, position_ + offset, value);
  };
  const auto putFast = [&](uint32_t value, uint32_t at) {
    const uint32_t code = plainCp932(value);
    if (code == kSlowWay) {
      put(value, at);
    } else if (code < 0x100) {
      offsets[o - start] = at;
      *o++ = static_cast<char>(code);
    } else {
      offsets[o - start] = at;
      offsets[o - start + 1] = at;
      o[0] = static_cast<char>(code >> 8);
      o[1] = static_cast<char>(code & 0xFF);
      o += 2;
    }
  };
  // A character that begins in a block may end past it (by 3 bytes at most).
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  makeRoom(std::min(n, kBlock + 3));
  const auto* blockEnd = p + std::min(n, kBlock);
  while (p < end) {
    if (p >= blockEnd) {
      const std::size_t left = static_cast<std::size_t>(end - p);
      makeRoom(std::min(left, kBlock + 3));
      blockEnd = p + std::min(left, kBlock);
    }
    const auto at = static_cast<uint32_t>(p - begin);
    if (!utf16 && *p < 0x80) {  // ASCII, as UTF-8 and EUC-JP both have it
      const std::size_t k = copyAscii(p, blockEnd, o, offsets + (o - start), at);
      o += k;
      p += k;
      continue;
    }
    if (utf8 && isThreeByteUtf8(p, static_cast<std::size_t>(end - p))) {
      putFast(threeByteValue(p), at);
      p += 3;
    } else if (utf16 && end - p >= 2 && ((big ? p[0] : p[1]) & 0xF8) != 0xD8) {
      // A unit that is no surrogate.
      putFast(big ? (uint32_t{p[0]} << 8 | p[1]) : (uint32_t{p[1]} << 8 | p[0]), at);
      p += 2;
    } else {
      const DecodedChar c =
          next(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
      for (int k = 0; k < c.count; ++k) put(c.value[k], at);
      p += c.length;
    }
  }
  *o = 0;
  const std::size_t length = static_cast<std::size_t>(o - start);
  offsets[length] = static_cast<uint32_t>(n);
  if (lineNumber != 0) {
    forms_.lineEnded(length);
    position_ += length + 1;
  }
  return length;
}

uint32_t FileText::codePointAt(const char* p, std::size_t n, std::size_t* length) const {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  if (encoding_ == InputEncoding::Utf8) {
    if (u[0] < 0x80) {
      *length = 1;
      return u[0];
    }
    if (isThreeByteUtf8(u, n)) {
      *length = 3;
      return threeByteValue(u);
    }
  }
  const DecodedChar c = next(p, n);
  *length = c.length;
  return c.count == 1 && c.value[0] < kRawByteBase ? c.value[0] : kNoCodePoint;
}

void FileText::appendUtf8(const char* raw, std::size_t n, std::string& out) const {
  if (encoding_ == InputEncoding::Utf8) {
    out.append(raw, n);
    return;
  }
  // At most six bytes of UTF-8 for every two of the input (an EUC-JP code of a kana and
  // its combining mark), and three for a lone byte at the end.
  const std::size_t start = out.size();
  out.resize(start + 3 * n + 3);
  char* o = &out[start];
  for (std::size_t i = 0; i < n;) {
    const DecodedChar d = next(raw + i, n - i);
    i += d.length;
    for (int k = 0; k < d.count; ++k) {
      const uint32_t c = d.value[k];
      if (c >= kRawByteBase) {
        *o++ = static_cast<char>(c - kRawByteBase);
      } else if (c < 0x80) {
        *o++ = static_cast<char>(c);
      } else if (c < 0x800) {
        *o++ = static_cast<char>(0xC0 | (c >> 6));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (c >> 12));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
      } else {
        *o++ = static_cast<char>(0xF0 | (c >> 18));
        *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace vorlex
