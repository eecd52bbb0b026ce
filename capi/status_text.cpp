// The names of the statuses and the library's version.
#include "vorlex.h"

#ifndef VORLEX_VERSION_TEXT
#error "VORLEX_VERSION_TEXT is set by the build from the project's version"
#endif

// A C caller may pass any int as a status (C enums are ints); one outside the named
// values is a valid call answered "unknown status", not a value the enum check refuses.
#ifdef __clang__
__attribute__((no_sanitize("enum")))
#endif
const char*
vorlex_status_text(vorlex_status status) {
  switch (status) {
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
  }
  return "unknown status";
}

const char* vorlex_version(void) { return VORLEX_VERSION_TEXT; }
