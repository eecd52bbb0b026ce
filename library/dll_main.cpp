// DllMain of vorlex32.dll: every loader notification goes to onLoaderNotification, whose
// attach action registers the window classes when the library has its windows.
#ifdef _WIN32
#include <windows.h>

#include "exports/module_load.h"
#ifdef VORLEX_WITH_UI
#include "ui/window_classes.h"
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
#ifdef VORLEX_WITH_UI
  return vorlex::onLoaderNotification(instance, vorlex::RegisterWindowClasses);
#else
  return vorlex::onLoaderNotification(instance, nullptr);
#endif
}
#endif
