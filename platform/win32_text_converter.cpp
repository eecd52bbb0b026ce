// TextConverter over the Windows code page conversions.
#ifdef _WIN32
#include <windows.h>

#include <cstdlib>

#include "platform/text_converter.h"

namespace vorlex::platform {

namespace {

constexpr UINT kCp932 = 932;

// "utf-8", "cp1252", "1252": the code page number, or 0.
UINT codePageNamed(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (n == "utf-8" || n == "utf8") return CP_UTF8;
  const char* digits = n.c_str();
  if (n.rfind("cp", 0) == 0) digits += 2;
  char* end = nullptr;
  const unsigned long number = std::strtoul(digits, &end, 10);
  return (end && *end == 0 && number > 0 && IsValidCodePage(static_cast<UINT>(number)))
             ? static_cast<UINT>(number)
             : 0;
}

}  // namespace

std::string TextConverter::localeEncoding() { return "cp" + std::to_string(GetACP()); }

TextConverter::~TextConverter() = default;

bool TextConverter::open(const std::string& encoding, std::string* error) {
  codePage_ = codePageNamed(encoding);
  if (codePage_ == 0) {
    *error = "unknown encoding '" + encoding + "'";
    return false;
  }
  return true;
}

bool TextConverter::toCp932(const std::string& text, std::string* out) {
  out->clear();
  if (text.empty()) {
    *out = text;
    return true;
  }
  const int n = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, text.data(), n, nullptr, 0);
  if (wide <= 0) return false;
  std::wstring w(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, text.data(), n, &w[0], wide);
  BOOL lossy = FALSE;
  const int bytes = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, w.data(), wide, nullptr, 0,
                                        nullptr, &lossy);
  if (bytes <= 0 || lossy) return false;
  out->resize(static_cast<std::size_t>(bytes));
  WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, w.data(), wide, &(*out)[0], bytes, nullptr,
                      nullptr);
  return true;
}

void TextConverter::fromCp932(const char* bytes, std::size_t n, std::string& out) {
  for (std::size_t i = 0; i < n;) {
    const int length = IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(bytes[i])) && i + 1 < n ? 2 : 1;
    wchar_t w[2];
    const int wide = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes + i, length, w, 2);
    char converted[16];
    const int written = wide > 0 ? WideCharToMultiByte(codePage_, 0, w, wide, converted,
                                                       sizeof converted, nullptr, nullptr)
                                 : 0;
    if (written > 0) {
      out.append(converted, static_cast<std::size_t>(written));
      i += static_cast<std::size_t>(length);
    } else {
      appendEscaped(out, static_cast<unsigned char>(bytes[i]));
      ++i;
    }
  }
}

}  // namespace vorlex::platform
#endif
