// The loader notification: the first one runs the attach action, every one stores the
// module handle. Unloading cleans nothing up.
#include "frame/module_load.h"

#include "frame/process_state.h"

namespace vorlex {

int onLoaderNotification(void* moduleHandle, AttachAction attach) {
  if (!g_moduleHandle && attach) attach(moduleHandle);
  g_moduleHandle = moduleHandle;
  return 1;
}

}  // namespace vorlex
