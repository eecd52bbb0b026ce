// Conversions between CP932 and the user's encoding.
#include "cli/print/terminal_text.h"

#include "decode/utf8_text.h"

#include <cstdio>

#include "decode/input_encoding.h"
#include "decode/unicode_map.h"

namespace vorlex::cli {

// Moves text between CP932 and the user's encoding, in a form that open() picks from the
// encoding's name; append() and toCp932() then switch on that form. open() sets the form, name and
// converter without a lock, so it must finish before threads share the object. An empty name
// counts as UTF-8.
bool countsAsUtf8(const std::string& encoding) {
  const std::string n = normalEncodingName(encoding);
  return n.empty() || n == "utf8" || n == "c" || n == "posix" || n == "ansix3.41968" ||
         n == "ascii" || n == "usascii" || n == "cp65001" || n == "65001";
}

bool TerminalText::open(const std::string& encoding, std::string* error) {
  name_ = encoding;
  if (countsAsUtf8(encoding)) {
    form_ = Form::Utf8;
    name_ = "UTF-8";
  } else if (platform::namesCp932(encoding) || normalEncodingName(encoding) == "932") {
    form_ = Form::Cp932;
  } else {
    form_ = Form::Other;
    other_ = std::make_unique<platform::TextConverter>();
    if (!other_->open(encoding, error)) return false;
  }
  // The Cp932 form succeeds without the Unicode map; the other two fail if it cannot be opened.
  return form_ == Form::Cp932 || openUnicodeMap(error);
}

void TerminalText::appendUtf8(std::string& out, const char* text, std::size_t n,
                              const TextOrigin* origin) {
  cp932ToUtf8(text, n, origin, out, nullptr, LoneByte::Escaped);
}

void TerminalText::append(std::string& out, const char* text, std::size_t n,
                          const TextOrigin* origin) const {
  switch (form_) {
    case Form::Utf8: appendUtf8(out, text, n, origin); return;
    case Form::Cp932: out.append(text, n); return;
    case Form::Other: {
      // Both directions share one converter and this one lock, so threads take turns.
      std::lock_guard<std::mutex> lock(otherLock_);
      other_->fromCp932(text, n, out);
      return;
    }
  }
}

std::string TerminalText::fileName(const std::string& name) const {
#ifdef _WIN32
  if (form_ == Form::Utf8) return name;
  std::string cp932, why;
  // A name that is not valid UTF-8 is returned as given, and the reason is dropped.
  if (!utf8ToCp932(name, &cp932, &why)) return name;
  if (form_ == Form::Cp932) return cp932;
  std::string out;
  const TextOrigin carried;
  append(out, cp932.data(), cp932.size(), &carried);
  return out;
#else
  return name;
#endif
}

bool TerminalText::utf8ToCp932(const std::string& text, std::string* out, std::string* why) {
  std::size_t bad = 0;
  // The vorlex:: is needed: inside the class the bare name finds this three-argument member.
  if (vorlex::utf8ToCp932(text.data(), text.size(), out, &bad)) return true;
  char where[64];
  // Byte 0xFF at offset 3 gives "invalid UTF-8 (byte 0xFF at offset 3)"; even a 20-digit offset
  // needs just 57 of the 64 bytes.
  std::snprintf(where, sizeof where, "invalid UTF-8 (byte 0x%02X at offset %zu)",
                static_cast<unsigned char>(text[bad]), bad);
  *why = where;
  return false;
}

bool TerminalText::toCp932(const std::string& text, std::string* out, std::string* why) const {
  switch (form_) {
    case Form::Utf8: return utf8ToCp932(text, out, why);
    case Form::Cp932: *out = text; return true;
    case Form::Other: {
      std::lock_guard<std::mutex> lock(otherLock_);
      if (other_->toCp932(text, out)) return true;
      *why = "a character that " + name_ + " does not have, or that CP932 lacks";
      return false;
    }
  }
  return false;
}

}  // namespace vorlex::cli
