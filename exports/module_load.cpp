// The loader notification: the first one runs the attach action, every one stores the
// module handle.
#include "exports/module_load.h"

#include "exports/export_state.h"

namespace vorlex {

int onLoaderNotification(void* moduleHandle, AttachAction attach) {
  if (!g_exports.moduleHandle && attach) attach(moduleHandle);
  g_exports.moduleHandle = moduleHandle;
  return 1;
}

}  // namespace vorlex
