// FileText: an input in UTF-8, UTF-16 (either byte order) or EUC-JP as the line search reads it in
// its own bytes (text/encoded_text.h). It spells each CP932 code in the encoding (the
// code's character, and the characters that CP932 takes in as that code but reads back
// otherwise, such as WAVE DASH for FULLWIDTH TILDE), and decodes one line at a time to
// CP932 exactly as Cp932Source converts a whole input: the same codes, the same carried
// runs for characters that CP932 lacks and for bytes that are no character, the same
// notes of one-way characters in forms(), so that the printer gives back what the input
// held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decode/char_decoder.h"
#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "text/encoded_text.h"

namespace vorlex {

class FileText : public EncodedText {
 public:
  // Whether an input in encoding can be read through a FileText.
  static bool reads(InputEncoding encoding) {
    return encoding == InputEncoding::Utf8 || encoding == InputEncoding::Utf16Le ||
           encoding == InputEncoding::Utf16Be || encoding == InputEncoding::EucJp;
  }
  // encoding: one that reads() accepts.
  explicit FileText(InputEncoding encoding) : encoding_(encoding) {}

  LineFeed lineFeed() const override;
  int spellingKey() const override { return static_cast<int>(encoding_); }
  bool spell(uint16_t code, std::vector<std::string>& forms) const override;
  bool spellCodePoint(uint32_t codePoint, std::vector<std::string>& forms) const override;
  std::size_t decodeLine(const char* raw, std::size_t n, uint64_t lineNumber,
                         std::vector<char>& out, std::vector<uint32_t>& rawOffsets) override;
  bool selfSynchronizing() const override { return encoding_ == InputEncoding::Utf8; }
  uint32_t codePointAt(const char* p, std::size_t n, std::size_t* length) const override;

  // Appends raw bytes of the encoding [raw, raw + n) (whole characters) in UTF-8, as a
  // line decoded and printed in UTF-8 shows them: a byte that is no character as it
  // is, a lone surrogate and the odd byte at the end of UTF-16 as U+FFFD.
  void appendUtf8(const char* raw, std::size_t n, std::string& out) const;

  // The one-way characters of the lines decoded so far (for the printer; kept as
  // CharacterForms keeps them).
  const CharacterForms& forms() const { return forms_; }

 private:
  // The character at p (n bytes left, n >= 1), as CharDecoder gives it at the end of an
  // input (a cut-off character as raw bytes).
  DecodedChar next(const char* p, std::size_t n) const;
  // Appends the encoding's bytes of a code point.
  void encode(uint32_t codePoint, std::string& out) const;
  // Appends every byte form of a code point in the encoding to forms.
  void add(uint32_t codePoint, std::vector<std::string>& forms) const;

  InputEncoding encoding_;
  CharacterForms forms_;
  uint64_t position_ = 0;  // CP932 bytes of the noted lines so far
};

}  // namespace vorlex
