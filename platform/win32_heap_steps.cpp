// Heap growth on Windows: left as the system sets it.
#include "platform/heap_steps.h"

namespace vorlex::platform {

void growHeapsInLargeSteps() {}

}  // namespace vorlex::platform
