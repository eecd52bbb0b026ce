// DllMain: the first loader notification registers the window classes; every
// notification stores the module handle. Unloading cleans nothing up.
#include "frame/module_load.h"

#include "frame/process_state.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorlex {

int onLoaderNotification(void* moduleHandle) {
  if (!g_moduleHandle) {
#ifdef VORLEX_WITH_UI
    RegisterWindowClasses(moduleHandle);
#endif
  }
  g_moduleHandle = moduleHandle;
  return 1;
}

}  // namespace vorlex

#ifdef _WIN32
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  return vorlex::onLoaderNotification(instance);
}
#endif
