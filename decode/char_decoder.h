// CharDecoder: one character at a time from the bytes of an encoding, as code points (or
// as a raw byte value, kRawByteBase + byte, for a byte that begins no character, which
// then stands alone and the next byte starts afresh; a code of the right form that has
// no character gives each of its bytes raw). The one place that knows how each
// encoding spells its characters: UTF-8, UTF-16 of either order, EUC-JP (ASCII, the two
// JIS planes of jis_map.h, 8E for half-width katakana, 8F for plane 2) and ISO-2022-JP
// (ESC ( B ASCII, ESC ( J JIS X 0201 Roman, ESC ( I half-width katakana and SO/SI,
// ESC $ @ and ESC $ B JIS X 0208, ESC $ ( O and ESC $ ( Q plane 1 of JIS X 0213,
// ESC $ ( P its plane 2, ESC $ ( D JIS X 0212; the shift state lasts past line ends, as
// iconv keeps it). CP932 is not decoded here: its bytes are the engine's own.
//
// A decoder holds the shift state of ISO-2022-JP and nothing else; one per text, used by
// one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decode/input_encoding.h"

namespace vorlex {

struct DecodedChar {
  uint32_t value[3] = {0, 0, 0};  // code points, or kRawByteBase + byte
  int count = 0;                  // 0 for bytes that stand for no character (escape sequences)
  std::size_t length = 0;         // the bytes taken
};

class CharDecoder {
 public:
  // encoding: Utf8, Utf16Le, Utf16Be, EucJp or Iso2022Jp.
  explicit CharDecoder(InputEncoding encoding) : encoding_(encoding) {}

  // Decodes the character at p[0..n), n >= 1. false (nothing taken) when the bytes end
  // inside a character that more bytes may complete and atEnd is false; at the end, a
  // cut-off character is taken as raw bytes.
  bool next(const char* p, std::size_t n, bool atEnd, DecodedChar* out);

 private:
  enum class Set { Ascii, Roman, Kana, Plane1, Plane2 };
  bool nextUtf16(const unsigned char* p, std::size_t n, bool atEnd, DecodedChar* out) const;
  bool nextEuc(const unsigned char* p, std::size_t n, bool atEnd, DecodedChar* out) const;
  bool nextIso2022(const unsigned char* p, std::size_t n, bool atEnd, DecodedChar* out);

  InputEncoding encoding_;
  Set set_ = Set::Ascii;
  bool shifted_ = false;  // SO: half-width katakana until SI
};

}  // namespace vorlex
