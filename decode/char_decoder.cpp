// Decoding one character of UTF-8, UTF-16, EUC-JP or ISO-2022-JP.
#include "decode/char_decoder.h"

#include <cstring>

#include "decode/jis_map.h"
#include "decode/unicode_map.h"

namespace vorlex {

namespace {

// Only the first entry of value is written, so a DecodedChar that is used again keeps old entries
// past count, and readers must stop at count.
void one(DecodedChar* out, uint32_t value, std::size_t length) {
  out->value[0] = value;
  out->count = 1;
  out->length = length;
}

void raw(DecodedChar* out, unsigned char byte) { one(out, kRawByteBase + byte, 1); }

// The character of a JIS code spelt by bytes[0..length), or those bytes raw when the code
// has none.
void jis(DecodedChar* out, int plane, unsigned row, unsigned cell, const unsigned char* bytes,
         std::size_t length) {
  const JisChar c = jisCharOf(plane, row, cell);
  if (c.count == 0) {
    // A code spelt by three bytes without a character fills all three entries of value, which is
    // why length may not exceed 3.
    for (std::size_t k = 0; k < length; ++k) out->value[k] = kRawByteBase + bytes[k];
    out->count = static_cast<int>(length);
    out->length = length;
    return;
  }
  out->value[0] = c.codePoint[0];
  out->value[1] = c.codePoint[1];
  out->count = c.count;
  out->length = length;
}

}  // namespace

// Nothing is written to out when this returns false, so the caller must offer the same bytes again
// with more behind them, or with atEnd set.
bool CharDecoder::next(const char* text, std::size_t n, bool atEnd, DecodedChar* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  switch (encoding_) {
    case InputEncoding::Utf16Le:
    case InputEncoding::Utf16Be: return nextUtf16(p, n, atEnd, out);
    case InputEncoding::EucJp: return nextEuc(p, n, atEnd, out);
    case InputEncoding::Iso2022Jp: return nextIso2022(p, n, atEnd, out);
    default: break;
  }
  std::size_t length;
  bool complete;
  const uint32_t c = decodeUtf8(text, n, &length, &complete);
  // With atEnd set, a sequence cut short falls through and gives its first byte raw; the bytes
  // after it are decoded by later calls.
  if (!complete && !atEnd) return false;
  one(out, c == kNoCharacter ? kRawByteBase + p[0] : c, length);
  return true;
}

bool CharDecoder::nextUtf16(const unsigned char* p, std::size_t n, bool atEnd,
                            DecodedChar* out) const {
  const bool big = encoding_ == InputEncoding::Utf16Be;
  const auto unit = [&](std::size_t at) {
    return big ? static_cast<uint32_t>(p[at] << 8 | p[at + 1])
               : static_cast<uint32_t>(p[at + 1] << 8 | p[at]);
  };
  if (n < 2) {
    if (!atEnd) return false;
    one(out, 0xFFFD, 1);  // an odd byte at the end: half a unit, no character
    return true;
  }
  const uint32_t u = unit(0);
  if (u >= 0xD800 && u <= 0xDBFF) {
    // A high surrogate needs the unit after it, so two or three bytes are not enough until the
    // input ends.
    if (n < 4 && !atEnd) return false;
    if (n >= 4) {
      const uint32_t low = unit(2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        one(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), 4);
        return true;
      }
    }
  }
  // Just two bytes are taken, so a unit after an unpaired high surrogate is decoded on its own by
  // the next call.
  one(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u, 2);  // a lone surrogate
  return true;
}

bool CharDecoder::nextEuc(const unsigned char* p, std::size_t n, bool atEnd,
                          DecodedChar* out) const {
  const unsigned char b = p[0];
  const auto in = [](unsigned char c) { return c >= 0xA1 && c <= 0xFE; };
  if (b < 0x80) {
    one(out, b, 1);
  } else if (b == 0x8E) {
    if (n < 2 && !atEnd) return false;
    // 8E B1 gives 0xFF61 + 0x10 = U+FF71.
    if (n >= 2 && p[1] >= 0xA1 && p[1] <= 0xDF) one(out, 0xFF61 + (p[1] - 0xA1u), 2);
    else raw(out, b);
  } else if (b == 0x8F) {
    // Waiting makes sense only while the sequence can still be valid: a second byte out of range
    // already settles it, and 8F goes out raw at once.
    if (n < 3 && !atEnd && (n < 2 || in(p[1]))) return false;
    if (n >= 3 && in(p[1]) && in(p[2])) jis(out, 2, p[1] - 0xA0u, p[2] - 0xA0u, p, 3);
    else raw(out, b);
  } else if (in(b)) {
    if (n < 2 && !atEnd) return false;
    // A4 A2 is row 4, cell 2. If the second byte is out of range only the first is taken, so a
    // line feed there is still read as one.
    if (n >= 2 && in(p[1])) jis(out, 1, b - 0xA0u, p[1] - 0xA0u, p, 2);
    else raw(out, b);
  } else {
    raw(out, b);
  }
  return true;
}

bool CharDecoder::nextIso2022(const unsigned char* p, std::size_t n, bool atEnd, DecodedChar* out) {
  const unsigned char b = p[0];
  if (b == 0x1B) {
    // The designations, longest first; an escape byte that begins none is a character.
    static const struct {
      const char* bytes;
      Set set;
    } kDesignations[] = {
        {"$(O", Set::Plane1}, {"$(Q", Set::Plane1}, {"$(B", Set::Plane1}, {"$(P", Set::Plane2},
        {"$(D", Set::Plane2}, {"$@", Set::Plane1},  {"$B", Set::Plane1},  {"(B", Set::Ascii},
        {"(J", Set::Roman},   {"(H", Set::Roman},   {"(I", Set::Kana},    {"&@", Set::Ascii},
    };
    for (const auto& d : kDesignations) {
      const std::size_t k = std::strlen(d.bytes);
      // Only the bytes at hand are compared, so a lone escape byte matches the first entry with
      // have = 0 and waits for more.
      const std::size_t have = n - 1 < k ? n - 1 : k;
      if (std::memcmp(p + 1, d.bytes, have) != 0) continue;
      if (have < k) {
        if (!atEnd) return false;
        // At the end of the input a partial match counts as none, and the escape byte is given as
        // a character below.
        continue;
      }
      // ESC & @ announces a revised JIS X 0208 before its designation: no change.
      if (std::strcmp(d.bytes, "&@") != 0) set_ = d.set;
      // The caller must still advance by length, though there is no value to use.
      out->count = 0;
      out->length = k + 1;
      return true;
    }
    one(out, b, 1);
    return true;
  }
  if (b == 0x0E || b == 0x0F) {  // SO, SI
    // set_ stays as it was, so SI returns to the set designated last; a designation in turn does
    // not end the shift.
    shifted_ = b == 0x0E;
    out->count = 0;
    out->length = 1;
    return true;
  }
  if (b >= 0x80) {
    raw(out, b);
    return true;
  }
  // This comes before the sets are looked at, so a line feed inside two-byte text remains a line
  // feed and set_ carries over to the next line.
  if (b <= 0x20 || b == 0x7F) {  // controls and spaces read as ASCII in every set
    one(out, b, 1);
    return true;
  }
  if (shifted_ || set_ == Set::Kana) {
    // 0x21 to 0x5F map to U+FF61 to U+FF9F, for example 0x31 to U+FF71.
    if (b <= 0x5F) one(out, 0xFF61 + (b - 0x21u), 1);
    else raw(out, b);
    return true;
  }
  switch (set_) {
    case Set::Ascii: one(out, b, 1); return true;
    case Set::Roman: one(out, b == 0x5C ? 0xA5 : b == 0x7E ? 0x203E : b, 1); return true;
    default: break;
  }
  if (n < 2) {
    if (!atEnd) return false;
    raw(out, b);
    return true;
  }
  // The second byte is left for the next call, so a control or an escape sequence that interrupts
  // a pair still takes effect.
  if (p[1] <= 0x20 || p[1] >= 0x7F) {
    raw(out, b);
    return true;
  }
  jis(out, set_ == Set::Plane1 ? 1 : 2, b - 0x20u, p[1] - 0x20u, p, 2);
  return true;
}

}  // namespace vorlex
