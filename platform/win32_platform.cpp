// Win32 side of the platform layer: the ANSI code page and its lead bytes, the locale's
// case mapping for double-byte characters, and files opened with full sharing.
#include <windows.h>

#include <share.h>

#include "platform/platform.h"

namespace vorlex::platform {

CodePageDescription hostCodePage() {
  CodePageDescription d;
  const UINT acp = GetACP();
  CPINFO info;
  if (!GetCPInfo(acp, &info) || info.MaxCharSize < 2) return d;  // single-byte mode
  d.codePage = static_cast<int>(acp);
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2) {
    for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) d.lead[b] = true;
  }
  return d;
}

bool mapDoubleByteCase(int codePage, uint16_t code, bool upper, uint16_t* mapped) {
  const LCID locale = codePage == 932 ? 0x0411 : LOCALE_USER_DEFAULT;
  const char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  char out[8];
  const int n = LCMapStringA(locale, upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE, in, 2, out,
                             sizeof out);
  if (n != 2) return false;
  *mapped = static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                  static_cast<unsigned char>(out[1]));
  return true;
}

std::FILE* openForReading(const char* name) {
  return (name && *name) ? _fsopen(name, "rb", _SH_DENYNO) : nullptr;
}

std::FILE* openForAppending(const char* name) {
  return (name && *name) ? _fsopen(name, "ab", _SH_DENYNO) : nullptr;
}

std::FILE* openForTruncating(const char* name) {
  return (name && *name) ? _fsopen(name, "wb", _SH_DENYNO) : nullptr;
}

int removeFile(const char* name) { return DeleteFileA(name) ? 0 : -1; }

}  // namespace vorlex::platform
