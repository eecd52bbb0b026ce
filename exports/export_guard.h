// The one rule at the library's boundary: every export runs its body through a guard
// that turns any exception, an allocation failure among them, into the export's
// failure value, so nothing escapes into the host. guardedCall also holds the
// process-wide lock for the whole call: concurrent calls from several threads run one
// after the other. The window exports and window procedures use guardedWindowCall,
// which takes no lock: they run on the thread that owns their windows and send messages
// to them, and a lock held across a message sent to another thread's window could wait
// for ever on that thread's own call. The searches they start take the lock themselves.
#pragma once

#include "exports/export_state.h"

namespace vorlex {

template <typename Result, typename Body>
Result guardedCall(Result onFailure, Body&& body) noexcept {
  try {
    platform::LockHolder hold(g_exports.lock);
    return body();
  } catch (...) {
    return onFailure;
  }
}

template <typename Result, typename Body>
Result guardedWindowCall(Result onFailure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return onFailure;
  }
}

}  // namespace vorlex
