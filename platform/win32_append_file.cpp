// Win32 side of AppendFile: a handle opened with append access and no write access, so
// that Windows puts every WriteFile at the end of the file, wherever other handles have
// moved it meanwhile. Wine asks for the file's size and then writes there, so two
// processes can still write at the same place: the appends of all processes that use
// this class take turns on a mutex named after the file's identity.
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/append_file.h"
#include "platform/win32_long_path.h"

namespace vorlex::platform {

namespace {

HANDLE handleOf(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// The mutex of the file behind handle, made when no process has it yet; null when the
// file cannot be identified or the mutex cannot be had.
HANDLE mutexOfFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return nullptr;
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"vorlex-append-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  return CreateMutexW(nullptr, FALSE, name);
}

}  // namespace

AppendFile::AppendFile(const char* name) {
  if (!name || !*name) return;
  // FILE_READ_ATTRIBUTES: the file's identity and size (platform/file_identity.h). The
  // sharing is what the runtime's _SH_DENYNO gives: other handles may read and write.
  constexpr DWORD access = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES;
  constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
  std::wstring wide;
  const HANDLE h = longNameForm(name, &wide)
                       ? CreateFileW(wide.c_str(), access, sharing, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)
                       : CreateFileA(name, access, sharing, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_ = reinterpret_cast<std::intptr_t>(h);
  if (isOpen()) turns_ = reinterpret_cast<std::intptr_t>(mutexOfFile(h));
}

AppendFile::~AppendFile() {
  if (turns_) CloseHandle(handleOf(turns_));
  if (isOpen()) CloseHandle(handleOf(handle_));
}

bool AppendFile::append(const char* bytes, std::size_t n) {
  if (!isOpen()) return false;
  // An abandoned mutex (its holder ended) is held all the same.
  const bool turn = turns_ && WaitForSingleObject(handleOf(turns_), INFINITE) != WAIT_FAILED;
  bool written = true;
  while (n > 0 && written) {
    const DWORD chunk = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
    DWORD done = 0;
    written = WriteFile(handleOf(handle_), bytes, chunk, &done, nullptr) && done > 0;
    bytes += done;
    n -= done;
  }
  if (turn) ReleaseMutex(handleOf(turns_));
  return written;
}

}  // namespace vorlex::platform
