// One step of a spin-wait: the processor's pause hint where there is one (it frees the
// core's other thread and saves power while a waiter polls), else a yield of the thread.
#pragma once

#if !(defined(__x86_64__) || defined(__i386__))
#include <thread>
#endif

namespace vorlex::platform {

inline void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace vorlex::platform
