// Decoding a piece of a file into CP932 with the origin of each byte.
#include "decode/line_decoder.h"

#include "decode/unicode_map.h"

namespace vorlex {

// The bytes of one character share an origin, so the end is the next differing origin. UTF-8 "あb"
// has origins 0, 0, 3, 4: fileSpan(0, 1) steps over the second 0 and gives {0, 3}.
std::pair<uint32_t, uint32_t> DecodedText::fileSpan(std::size_t begin, std::size_t end) const {
  const uint32_t from = origin[begin];
  if (end <= begin) return {from, from};
  const uint32_t last = origin[end - 1];
  std::size_t j = end;
  while (j < text.size() && origin[j] == last) ++j;
  return {from, origin[j]};
}

void LineDecoder::decode(const char* bytes, std::size_t n, DecodedText* out) {
  out->text.clear();
  out->origin.clear();
  out->oneWay.clear();
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  const auto emit = [out](const char* cp932, std::size_t k, std::size_t at) {
    out->text.append(cp932, k);
    out->origin.insert(out->origin.end(), k, static_cast<uint32_t>(at));
  };
  char code[12];
  for (std::size_t i = 0; i < n;) {
    // In ISO-2022-JP and UTF-16 a byte below 0x80 may be part of an escape sequence or of a wider
    // character, so those go through chars_.
    if (b[i] < 0x80 && encoding_ != InputEncoding::Iso2022Jp &&
        encoding_ != InputEncoding::Utf16Le && encoding_ != InputEncoding::Utf16Be) {
      code[0] = static_cast<char>(b[i]);
      emit(code, 1, i);
      ++i;
      continue;
    }
    if (encoding_ == InputEncoding::Cp932) {
      const std::size_t length = cp932CharLength(b + i, n - i);
      if (length > 0) emit(bytes + i, length, i);
      else emit(code, putCp932(code, kRawByteBase + b[i]), i);
      // After a byte that begins no character, the next byte is tried as a start of its own.
      i += length > 0 ? length : 1;
      continue;
    }
    DecodedChar c;
    chars_.next(bytes + i, n - i, true, &c);
    for (int k = 0; k < c.count; ++k) {
      bool oneWay = false;
      if (c.value[k] < kRawByteBase) cp932Of(c.value[k], &oneWay);
      // Noted before emit, while text.size() is still this character's offset.
      if (oneWay) out->oneWay.emplace_back(static_cast<uint32_t>(out->text.size()), c.value[k]);
      emit(code, putCp932(code, c.value[k]), i);
    }
    i += c.length;
  }
  // The closing entry gives fileSpan an end for the last character.
  out->origin.push_back(static_cast<uint32_t>(n));
}

}  // namespace vorlex
