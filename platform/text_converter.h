// TextConverter: the command's conversions between CP932 and a user's encoding other
// than UTF-8 and CP932 (which TerminalText handles itself), through the platform's
// converter. Terms must convert completely; hits always come out whole, a byte that
// does not convert is shown as \xNN.
#pragma once

#include <cstddef>
#include <string>

namespace vorlex::platform {

class TextConverter {
 public:
  TextConverter() = default;
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;
  ~TextConverter();

  // The encoding of the locale (its character set after setlocale).
  static std::string localeEncoding();

  // Prepares both directions for encoding; false with a reason when it is not known.
  bool open(const std::string& encoding, std::string* error);

  // Text in the encoding to CP932; false when some of it has no CP932 form.
  bool toCp932(const std::string& text, std::string* out);
  // CP932 bytes to the encoding, appended to out.
  void fromCp932(const char* bytes, std::size_t n, std::string& out);

 private:
  void* toCp932_ = nullptr;  // conversion handles of the platform
  void* fromCp932_ = nullptr;
#ifdef _WIN32
  unsigned codePage_ = 0;  // the target code page
#endif
};

// True when the name stands for CP932 (or Shift_JIS).
bool namesCp932(const std::string& encoding);
// Appends a byte that has no form in the encoding as \xNN.
void appendEscaped(std::string& out, unsigned char byte);

}  // namespace vorlex::platform
