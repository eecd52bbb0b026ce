// The shared library as a host loads it (dlopen, or LoadLibraryA under Windows) with the
// search exports the tests call, found under the names this build publishes: decorated
// on 32-bit Windows, plain elsewhere. Unloaded when it goes. The program that includes it
// defines VORLEX_LIBRARY_FILE (its path) and VORLEX_LIBRARY_NAME (its file's name).
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vorlex::test {

#ifdef _WIN32
#define VORLEX_HOST_CALL __stdcall
#else
#define VORLEX_HOST_CALL
#endif

class HostLibrary {
 public:
  using SetFlags = int32_t(VORLEX_HOST_CALL*)(int32_t);
  using SetMode = int32_t(VORLEX_HOST_CALL*)(int32_t);
  using SearchFile = char*(VORLEX_HOST_CALL*)(const char*, const char*);
  using SearchLine = int32_t(VORLEX_HOST_CALL*)(const char*, const char*);
  using SearchIntoFile = int32_t(VORLEX_HOST_CALL*)(const char*, const char*, const char*);

  HostLibrary() {
#ifdef _WIN32
    module_ = LoadLibraryA(VORLEX_LIBRARY_NAME);
#else
    module_ = dlopen(VORLEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
#endif
    if (!module_) return;
    xSet = find<SetFlags>("_xSet@4", "xSet");
    LineMode = find<SetMode>("_LineMode@4", "LineMode");
    xIncMult = find<SearchFile>("_xIncMult@8", "xIncMult");
    LinexIncMult = find<SearchLine>("_LinexIncMult@8", "LinexIncMult");
    FileLinexIncMult = find<SearchIntoFile>("_FileLinexIncMult@12", "FileLinexIncMult");
  }
  ~HostLibrary() {
    if (!module_) return;
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(module_));
#else
    dlclose(module_);
#endif
  }
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  bool ok() const { return xSet && LineMode && xIncMult && LinexIncMult && FileLinexIncMult; }

  SetFlags xSet = nullptr;
  SetMode LineMode = nullptr;
  SearchFile xIncMult = nullptr;
  SearchLine LinexIncMult = nullptr;
  SearchIntoFile FileLinexIncMult = nullptr;

 private:
  template <typename Function>
  Function find(const char* decorated, const char* plain) {
#ifdef _WIN32
    FARPROC f = GetProcAddress(static_cast<HMODULE>(module_), decorated);
    if (!f) f = GetProcAddress(static_cast<HMODULE>(module_), plain);
    // Through the generic function type, which any function pointer converts to quietly.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(f));
#else
    (void)decorated;
    return reinterpret_cast<Function>(dlsym(module_, plain));
#endif
  }

  void* module_ = nullptr;
};

}  // namespace vorlex::test
