// The module's attach routine: what DllMain does for every loader notification, and the
// window-class registration that the first notification runs.
#pragma once

namespace vorlex {

// Registers the library's window classes (ui/window_classes.cpp); 1 on success.
int RegisterWindowClasses(void* instance);

// The action the first notification runs with the module handle; its result is ignored.
using AttachAction = int (*)(void* moduleHandle);

// While g_moduleHandle is still null, runs attach (when given) with moduleHandle; then
// stores moduleHandle in g_moduleHandle. Returns 1 for every notification.
int onLoaderNotification(void* moduleHandle, AttachAction attach);

}  // namespace vorlex
