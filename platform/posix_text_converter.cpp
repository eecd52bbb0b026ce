// TextConverter over iconv.
#ifndef _WIN32
#include <errno.h>
#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/text_converter.h"

namespace vorlex::platform {

namespace {

iconv_t handle(void* h) { return static_cast<iconv_t>(h); }
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

}  // namespace

std::string TextConverter::localeEncoding() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && *codeset ? codeset : "UTF-8";
}

TextConverter::~TextConverter() {
  if (toCp932_) iconv_close(handle(toCp932_));
  if (fromCp932_) iconv_close(handle(fromCp932_));
}

bool TextConverter::open(const std::string& encoding, std::string* error) {
  const iconv_t to = iconv_open("CP932", encoding.c_str());
  const int toError = errno;
  const iconv_t from = to == kNoHandle ? kNoHandle : iconv_open(encoding.c_str(), "CP932");
  if (to == kNoHandle || from == kNoHandle) {
    const int failure = to == kNoHandle ? toError : errno;
    if (to != kNoHandle) iconv_close(to);
    // EINVAL: iconv does not know the encoding; anything else (ENOMEM, EMFILE) is told
    // as it is.
    *error = failure == EINVAL ? "unknown encoding '" + encoding + "' (iconv does not know it)"
                               : "cannot prepare the conversion for '" + encoding +
                                     "': " + std::strerror(failure);
    return false;
  }
  toCp932_ = to;
  fromCp932_ = from;
  return true;
}

bool TextConverter::toCp932(const std::string& text, std::string* out) {
  out->clear();
  iconv(handle(toCp932_), nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char chunk[4096];
  while (inLeft > 0) {
    char* o = chunk;
    std::size_t oLeft = sizeof chunk;
    const std::size_t r = iconv(handle(toCp932_), &in, &inLeft, &o, &oLeft);
    out->append(chunk, static_cast<std::size_t>(o - chunk));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

void TextConverter::fromCp932(const char* bytes, std::size_t n, std::string& out) {
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = n;
  char chunk[4096];
  while (inLeft > 0) {
    char* o = chunk;
    std::size_t oLeft = sizeof chunk;
    const std::size_t r = iconv(handle(fromCp932_), &in, &inLeft, &o, &oLeft);
    out.append(chunk, static_cast<std::size_t>(o - chunk));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte without a character (or a lead byte cut off at the end): shown, not lost.
      appendEscaped(out, static_cast<unsigned char>(*in));
      ++in;
      --inLeft;
      iconv(handle(fromCp932_), nullptr, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace vorlex::platform
#endif
