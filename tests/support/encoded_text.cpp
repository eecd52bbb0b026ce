// Converting test texts with the platform's converter (iconv, or the Windows code pages).
#include "support/encoded_text.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace vorlex::test {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  // UTF-8 never yields more UTF-16 units than it has bytes, so the text fits. The extra unit keeps
  // the size above zero for an empty text, since a size of 0 would only ask for the length needed.
  std::wstring w(utf8.size() + 1, L'\0');
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          &w[0], static_cast<int>(w.size()));
  if (n <= 0 && !utf8.empty()) ADD_FAILURE() << "no UTF-8: " << utf8;
  w.resize(n > 0 ? n : 0);
  return w;
}

}  // namespace

std::string encodeAs(const std::string& utf8, const std::string& encoding) {
  const std::wstring w = wide(utf8);
  if (encoding == "UTF-16LE" || encoding == "UTF-16BE") {
    const bool big = encoding == "UTF-16BE";
    std::string out;
    // wchar_t holds 16 bits here, so a character beyond U+FFFF passes as its two surrogates.
    // U+3042 comes out as 42 30 in UTF-16LE and 30 42 in UTF-16BE.
    for (wchar_t c : w) {
      const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
      out += big ? high : low;
      out += big ? low : high;
    }
    return out;
  }
  UINT codePage = 0;
  if (encoding == "CP932") codePage = 932;
  else if (encoding == "EUC-JP") codePage = 20932;
  if (codePage == 0) {
    ADD_FAILURE() << "no code page for " << encoding;
    return std::string();
  }
  std::string out(w.size() * 4 + 8, '\0');
  BOOL lossy = FALSE;
  const int n =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()),
                          &out[0], static_cast<int>(out.size()), nullptr, &lossy);
  // Windows puts a default character where the code page has none and still returns a length above
  // 0, so only lossy reveals the loss.
  if (lossy || (n <= 0 && !w.empty())) ADD_FAILURE() << "no " << encoding << " form for: " << utf8;
  out.resize(n > 0 ? n : 0);
  return out;
}

#else

std::string encodeAs(const std::string& utf8, const std::string& encoding) {
  iconv_t h = iconv_open(encoding.c_str(), "UTF-8");
  if (h == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv lacks " << encoding;
    return std::string();
  }
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  char* o = &out[0];
  // The second call, without input, writes any closing shift sequence a stateful encoding needs;
  // it runs only when the first succeeded.
  if (iconv(h, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) ||
      iconv(h, nullptr, nullptr, &o, &outLeft) == static_cast<std::size_t>(-1)) {
    ADD_FAILURE() << "no " << encoding << " form for: " << utf8;
  }
  iconv_close(h);
  // outLeft counts the bytes iconv left unused. After a failed conversion the result is the part
  // converted before it stopped.
  out.resize(out.size() - outLeft);
  return out;
}

#endif

}  // namespace vorlex::test
