// The "\\?\" form of long names: the name in UTF-16, made absolute by GetFullPathNameW
// (which also resolves "." and "..", turns '/' into '\' and drops trailing dots and
// spaces, as the ANSI functions do), then the prefix that turns that resolving off.
#include <windows.h>

#include <cwchar>

#include "platform/win32_long_path.h"

namespace vorlex::platform {

namespace {

bool startsWith(const std::wstring& s, const wchar_t* prefix) {
  return s.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool toWide(const char* name, std::wstring* wide) {
  const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int n = MultiByteToWideChar(codePage, 0, name, -1, nullptr, 0);
  if (n <= 0) return false;
  wide->assign(static_cast<std::size_t>(n), L'\0');
  if (MultiByteToWideChar(codePage, 0, name, -1, &(*wide)[0], n) != n) return false;
  wide->resize(static_cast<std::size_t>(n - 1));
  return true;
}

bool absolute(const std::wstring& name, std::wstring* full) {
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return false;
  full->assign(needed, L'\0');
  const DWORD n = GetFullPathNameW(name.c_str(), needed, &(*full)[0], nullptr);
  if (n == 0 || n >= needed) return false;
  full->resize(n);
  return true;
}

}  // namespace

bool longNameForm(const char* name, std::wstring* wide) {
  std::wstring given;
  if (!name || !toWide(name, &given)) return false;
  if (startsWith(given, L"\\\\?\\")) {
    if (given.size() < MAX_PATH) return false;
    *wide = given;  // already in the form, taken as it is
    return true;
  }
  std::wstring full;
  if (!absolute(given, &full)) return false;
  if (given.size() < MAX_PATH && full.size() < MAX_PATH) return false;
  if (startsWith(full, L"\\\\.\\")) return false;  // a device: no long form
  if (startsWith(full, L"\\\\")) {
    *wide = L"\\\\?\\UNC\\" + full.substr(2);
  } else {
    *wide = L"\\\\?\\" + full;
  }
  return true;
}

}  // namespace vorlex::platform
