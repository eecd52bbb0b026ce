// The rule at the edge of the C API: no C++ exception leaves a vorlex_ function. A body
// runs through guarded(), which turns an allocation failure into VORLEX_E_NO_MEMORY and
// anything else that was thrown (the engine throws nothing else; a C++ host's callback
// might) into VORLEX_E_INTERNAL.
// One unwinding is not an exception and passes: the forced unwind by which the thread
// library ends a thread (pthread_exit, or a cancellation acted on in a callback, as an
// interpreter does to its daemon threads at exit). Caught and not rethrown, it would
// abort the process; let through, it unwinds the search, whose objects release what they
// hold, and the searcher stays usable. guarded() is therefore not noexcept: a noexcept
// frame would end the process on the way out just the same.
#pragma once

#include <new>
#include <stdexcept>

#if defined(__GLIBCXX__) && !defined(_WIN32)
#include <cxxabi.h>
#define VORLEX_HAS_FORCED_UNWIND 1
// A forced unwind carries no object: its handler binds a reference to none, which the
// undefined-behaviour sanitizer's null check would report although the handler never
// reads it.
#define VORLEX_FORCED_UNWIND_HANDLER __attribute__((no_sanitize("null")))
#else
#define VORLEX_FORCED_UNWIND_HANDLER
#endif

#include "vorlex.h"

namespace vorlex::capi {

template <typename Body>
VORLEX_FORCED_UNWIND_HANDLER vorlex_status guarded(Body&& body) {
  try {
    return body();
#ifdef VORLEX_HAS_FORCED_UNWIND
  } catch (const abi::__forced_unwind&) {
    throw;  // the thread is ending: its unwinding must go on up to the thread's start
#endif
  } catch (const std::bad_alloc&) {
    return VORLEX_E_NO_MEMORY;
  } catch (const std::length_error&) {  // a container asked for more than it can hold
    return VORLEX_E_NO_MEMORY;
  } catch (...) {
    return VORLEX_E_INTERNAL;
  }
}

}  // namespace vorlex::capi
