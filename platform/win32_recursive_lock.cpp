// RecursiveLock over a critical section (which the owning thread may enter again).
#include "platform/recursive_lock.h"

namespace vorlex::platform {

RecursiveLock::RecursiveLock() { InitializeCriticalSection(&section_); }
RecursiveLock::~RecursiveLock() { DeleteCriticalSection(&section_); }
void RecursiveLock::lock() { EnterCriticalSection(&section_); }
void RecursiveLock::unlock() { LeaveCriticalSection(&section_); }

}  // namespace vorlex::platform
