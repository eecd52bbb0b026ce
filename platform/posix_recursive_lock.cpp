// RecursiveLock over a recursive pthread mutex.
#include "platform/recursive_lock.h"

namespace vorlex::platform {

RecursiveLock::RecursiveLock() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // The mutex counts its holder's lock() calls; other threads get it only after as many unlock()
  // calls.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

// No thread may still hold the lock here: destroying a locked pthread mutex is undefined.
RecursiveLock::~RecursiveLock() { pthread_mutex_destroy(&mutex_); }
void RecursiveLock::lock() { pthread_mutex_lock(&mutex_); }
void RecursiveLock::unlock() { pthread_mutex_unlock(&mutex_); }

}  // namespace vorlex::platform
