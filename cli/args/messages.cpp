// gettext's catalog of the command's messages, found from where the program lies.
#include "cli/args/messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#endif

namespace vorlex::cli {

#ifndef _WIN32

namespace {

// Looks messages up in gettext's catalog outside Windows and hands the English text back unchanged
// on Windows. initMessages ties the domain to the folder that catalogFolder works out, so it has
// to run before the lookups. translatedFormat and translateParagraphs go through _(), so the
// platform branch ends there.
constexpr const char* kDomain = "vorlex";

// The catalogs' folder: VORLEX_LOCALE_FROM_BIN ("../share/locale") from the folder of
// the running program, or the configured VORLEX_LOCALEDIR when that cannot be read.
std::string catalogFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return VORLEX_LOCALEDIR;
  // readlink writes no terminating zero, so the string is built from the length it returned.
  std::string program(path, static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return VORLEX_LOCALEDIR;
  return program.substr(0, slash + 1) + VORLEX_LOCALE_FROM_BIN;
}

}  // namespace

void initMessages() {
  std::setlocale(LC_ALL, "");
  bindtextdomain(kDomain, catalogFolder().c_str());
  textdomain(kDomain);
}

const char* _(const char* english) { return dgettext(kDomain, english); }

#else

void initMessages() {}

const char* _(const char* english) { return english; }

#endif

std::string translatedFormat(const char* englishFormat, ...) {
  const char* format = _(englishFormat);
  va_list args;
  va_start(args, englishFormat);
  va_list again;
  // The measuring pass uses up args, so the pass that writes needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(&out[0], out.size(), format, again);
    out.resize(static_cast<size_t>(length));
  }
  va_end(again);
  return out;
}

std::string translateParagraphs(const char* english) {
  const std::string text(english);
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\n\n", start);
    // The paragraph keeps one newline of the blank line and the loop puts back the other: "A\n\nB"
    // is looked up as "A\n" and "B".
    end = end == std::string::npos ? text.size() : end + 1;
    out += _(text.substr(start, end - start).c_str());
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace vorlex::cli
