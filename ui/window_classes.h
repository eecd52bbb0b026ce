// The window classes of the search dialog, the viewers and the window list.
#pragma once

namespace vorlex {

// Registers the library's window classes for the module; 1 on success. Run once, from
// the module's first loader notification.
int RegisterWindowClasses(void* moduleHandle);

}  // namespace vorlex
