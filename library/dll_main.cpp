// DllMain of vorlex32.dll: every loader notification goes to onLoaderNotification, whose
// attach action registers the window classes when the library has its windows. When a
// host unloads the library, the C++ run-time library linked into it gives back its
// emergency area for exceptions (about 19 KB), which it would otherwise keep for ever;
// the library's own tables go with its static objects, and the thread-local storage
// indexes its run-time library took go back to the system (library/tls_indexes.h).
#ifdef _WIN32
#include <windows.h>

#include <cstddef>

#include "exports/module_load.h"
#include "library/tls_indexes.h"
#ifdef VORLEX_WITH_UI
#include "ui/window_classes.h"
#endif

#ifdef __GLIBCXX__
namespace __gnu_cxx {
void __freeres();  // frees what libstdc++ keeps for the life of the module
}
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  // reserved is null when the host unloads the library (FreeLibrary), not when the
  // process ends: then nothing runs any more, and the system takes everything back.
#ifdef __GLIBCXX__
  if (reason == DLL_PROCESS_DETACH && !reserved) __gnu_cxx::__freeres();
#else
  (void)reserved;
#endif
#ifdef VORLEX_WITH_UI
  const BOOL answer = vorlex::onLoaderNotification(instance, vorlex::RegisterWindowClasses);
#else
  const BOOL answer = vorlex::onLoaderNotification(instance, nullptr);
#endif
  if (reason == DLL_PROCESS_DETACH && !reserved) vorlex::releaseTlsIndexes();
  return answer;
}
#endif
