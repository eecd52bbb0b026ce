// LineDecoder: decodes a piece of a file's own bytes (a line, or any run of whole
// characters) into the CP932 text that the engine searches, and keeps where each byte of
// that text came from, so that a hit in the text names a span of the file's bytes. For a
// search that looks at the file's bytes first and decodes only the lines that may match.
//
// The text is what Cp932Source gives for the same bytes: a character CP932 lacks, and a
// byte that is no character, is a carried run of unicode_map.h; a character whose CP932
// code reads back as another code point (WAVE DASH and the like) is listed in oneWay.
//
// A decoder holds ISO-2022-JP's shift state between calls (a line may begin in a state an
// earlier line left); reset() goes back to ASCII. One decoder per thread at a time; its
// answer is valid until its next decode().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "decode/char_decoder.h"
#include "decode/input_encoding.h"

namespace vorlex {

struct DecodedText {
  std::string text;  // CP932 with carried runs
  // origin[i]: the offset in the decoded bytes of the character that text[i] belongs to;
  // origin[text.size()] is the number of bytes decoded.
  std::vector<uint32_t> origin;
  // (offset in text, code point read) for each character whose CP932 form reads back as
  // another code point, in the order of the text.
  std::vector<std::pair<uint32_t, uint32_t>> oneWay;

  // The span of the decoded bytes that text[begin..end) came from: from the start of the
  // character of text[begin] to the end of the character of text[end - 1].
  std::pair<uint32_t, uint32_t> fileSpan(std::size_t begin, std::size_t end) const;
};

class LineDecoder {
 public:
  // encoding: any but Auto. CP932 passes each character on and carries the bytes that are
  // none, as Cp932Source does after telling CP932.
  explicit LineDecoder(InputEncoding encoding) : encoding_(encoding), chars_(encoding) {}

  // Decodes bytes[0..n) into out (its old contents replaced). Needs openUnicodeMap.
  // A character cut off at n is taken as raw bytes.
  void decode(const char* bytes, std::size_t n, DecodedText* out);
  void reset() { chars_.reset(); }

 private:
  InputEncoding encoding_;
  CharDecoder chars_;
};

}  // namespace vorlex
