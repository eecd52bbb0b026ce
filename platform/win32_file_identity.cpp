// Win32 side of file identity: volume serial number and file index of the handles.
#include <windows.h>
#include <io.h>

#include "platform/file_identity.h"

namespace vorlex::platform {

namespace {

// A closed AppendFile carries INVALID_HANDLE_VALUE, so it fails here and sameFile answers false.
bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, info);
}

bool identify(std::FILE* f, BY_HANDLE_FILE_INFORMATION* info) {
  return f && identify(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))), info);
}

}  // namespace

bool sameFile(std::FILE* a, const AppendFile& b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!identify(a, &ia) || !identify(reinterpret_cast<HANDLE>(b.nativeHandle()), &ib)) {
    return false;
  }
  // A file index is unique only within its volume, so the serial numbers must match too.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

int64_t fileSize(std::FILE* file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!identify(file, &info)) return -1;
  // The high half is widened before the shift, since shifting a 32-bit DWORD by 32 is undefined;
  // high 1 and low 5 give 4294967301.
  return static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) |
                              info.nFileSizeLow);
}

}  // namespace vorlex::platform
