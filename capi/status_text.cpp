// The names of the statuses and the library's version.
#include <cstring>

#include "vorlex.h"

#ifndef VORLEX_VERSION_TEXT
#error "VORLEX_VERSION_TEXT is set by the build from the project's version"
#endif

const char* vorlex_status_text(vorlex_status status) {
  // A C host may pass any int here. Its bytes are read as an int: in C++ a value outside
  // the enumerators' range is no value of the enum, and reading it as one is undefined.
  static_assert(sizeof(vorlex_status) == sizeof(int), "vorlex_status is an int");
  int value;
  std::memcpy(&value, &status, sizeof value);
  switch (value) {
    case VORLEX_OK: return "ok";
    case VORLEX_STOPPED: return "stopped by the hit callback";
    case VORLEX_E_ARGUMENT: return "invalid argument";
    case VORLEX_E_NO_TERMS: return "no search terms";
    case VORLEX_E_WORDS_TOO_LONG: return "search words longer than 32766 bytes";
    case VORLEX_E_PATTERN: return "malformed pattern";
    case VORLEX_E_OPEN: return "the input file cannot be opened";
    case VORLEX_E_READ: return "reading the input failed";
    case VORLEX_E_NO_MEMORY: return "out of memory";
    case VORLEX_E_INTERNAL: return "internal error";
    case VORLEX_E_ENCODING: return "invalid UTF-8 or an unknown encoding";
    case VORLEX_E_TERM: return "a term holds a line feed or a zero byte";
  }
  return "unknown status";
}

const char* vorlex_version(void) { return VORLEX_VERSION_TEXT; }
