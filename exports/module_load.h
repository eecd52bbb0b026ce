// The module's attach routine: what DllMain does for every loader notification.
#pragma once

namespace vorlex {

// The action the first notification runs with the module handle; its result is ignored.
using AttachAction = int (*)(void* moduleHandle);

// While the stored module handle is still null, runs attach (when given) with
// moduleHandle; then stores moduleHandle in the exports' state. Returns 1 for every
// notification.
int onLoaderNotification(void* moduleHandle, AttachAction attach);

}  // namespace vorlex
