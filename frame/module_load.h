// The module's attach routine and the window-class registration it runs once.
#pragma once

namespace vorlex {

// Registers the library's window classes (ui/window_classes.cpp); 1 on success.
int RegisterWindowClasses(void* instance);

// What DllMain does for every loader notification: the first one runs the attach action,
// every one stores the handle.
int onLoaderNotification(void* moduleHandle);

}  // namespace vorlex
