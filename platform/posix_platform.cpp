// POSIX side of the platform layer: the code page comes from a setting, case mapping is
// built in for the letters that have case in code page 932, files are stdio files.
#include "platform/platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace vorlex::platform {

CodePageDescription hostCodePage() {
  CodePageDescription d;
  int cp = 932;
  if (const char* setting = std::getenv("VORLEX_CODEPAGE"); setting && *setting) {
    char* end = nullptr;
    long v = std::strtol(setting, &end, 10);
    cp = (end && *end == '\0') ? static_cast<int>(v) : 0;
  }
  if (cp == 932) {
    d.codePage = 932;
    for (int b = 0x81; b <= 0x9F; ++b) d.lead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) d.lead[b] = true;
  } else if (cp == 936 || cp == 949 || cp == 950) {
    d.codePage = cp;
    for (int b = 0x81; b <= 0xFE; ++b) d.lead[b] = true;
  }
  return d;
}

namespace {

// A run of capitals and the run of small letters that pairs with it, in code page 932.
struct CaseRun {
  uint16_t upperFirst, lowerFirst, length;
};

// Full-width Latin, Greek and Cyrillic letters. The small Cyrillic letters skip 0x847F,
// which is not a character, so they are listed as two runs.
constexpr CaseRun kCaseRuns932[] = {
    {0x8260, 0x8281, 26},  // Ａ-Ｚ / ａ-ｚ
    {0x839F, 0x83BF, 24},  // Α-Ω / α-ω
    {0x8440, 0x8470, 15},  // А-Н / а-н
    {0x844F, 0x8480, 18},  // О-Я / о-я
};

}  // namespace

bool mapDoubleByteCase(int codePage, uint16_t code, bool upper, uint16_t* mapped) {
  if (codePage != 932) return false;
  for (const CaseRun& run : kCaseRuns932) {
    if (upper && code >= run.lowerFirst && code < run.lowerFirst + run.length) {
      *mapped = static_cast<uint16_t>(run.upperFirst + (code - run.lowerFirst));
      return true;
    }
    if (!upper && code >= run.upperFirst && code < run.upperFirst + run.length) {
      *mapped = static_cast<uint16_t>(run.lowerFirst + (code - run.upperFirst));
      return true;
    }
  }
  return false;
}

std::FILE* openForReading(const char* name) {
  if (!name || !*name) return nullptr;
  std::FILE* f = std::fopen(name, "rb");
  struct stat st;
  // A folder opens for reading here but not on Windows: refuse it the same way.
  if (f && (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

std::FILE* openForTruncating(const char* name) {
  return (name && *name) ? std::fopen(name, "wb") : nullptr;
}

// unlink, not remove: like DeleteFileA it deletes files only and refuses a folder.
int removeFile(const char* name) { return unlink(name) == 0 ? 0 : -1; }

}  // namespace vorlex::platform
