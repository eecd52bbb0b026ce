// Win32 side of the platform layer: the ANSI code page and its lead bytes, the locale's
// case mapping for double-byte characters, and files opened with full sharing (long
// names through their "\\?\" form, platform/win32_long_path.h).
#include <windows.h>

#include <share.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32_long_path.h"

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

// The character goes to UTF-16 under the code page, through the locale's case mapping and
// back. Only a defined character that really changes case and comes back as exactly two
// bytes is mapped: an undefined code would otherwise come back as the default character,
// and a character without case as another code page code of the same character.
bool mapDoubleByteCase(int codePage, uint16_t code, bool upper, uint16_t* mapped) {
  const UINT cp = static_cast<UINT>(codePage);
  const LCID locale = codePage == 932 ? 0x0411 : LOCALE_USER_DEFAULT;
  const char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  WCHAR wide;
  if (MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, in, 2, &wide, 1) != 1) return false;
  WCHAR cased;
  if (LCMapStringW(locale, upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE, &wide, 1, &cased, 1) != 1 ||
      cased == wide) {
    return false;
  }
  char out[4];
  BOOL usedDefault = FALSE;
  if (WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, &cased, 1, out, sizeof out, nullptr,
                          &usedDefault) != 2 ||
      usedDefault) {
    return false;
  }
  *mapped = static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                  static_cast<unsigned char>(out[1]));
  return true;
}

namespace {

std::FILE* openShared(const char* name, const char* mode, const wchar_t* wideMode) {
  if (!name || !*name) return nullptr;
  std::wstring wide;
  if (longNameForm(name, &wide)) return _wfsopen(wide.c_str(), wideMode, _SH_DENYNO);
  return _fsopen(name, mode, _SH_DENYNO);
}

}  // namespace

std::FILE* openForReading(const char* name) { return openShared(name, "rb", L"rb"); }

std::FILE* openForTruncating(const char* name) { return openShared(name, "wb", L"wb"); }

int removeFile(const char* name) {
  std::wstring wide;
  if (longNameForm(name, &wide)) return DeleteFileW(wide.c_str()) ? 0 : -1;
  return DeleteFileA(name) ? 0 : -1;
}

}  // namespace vorlex::platform
