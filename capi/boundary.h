// The rule at the edge of the C API: no C++ exception leaves a vorlex_ function. A body
// runs through guarded(), which turns an allocation failure into VORLEX_E_NO_MEMORY and
// anything else that was thrown (the engine throws nothing else; a C++ host's callback
// might) into VORLEX_E_INTERNAL.
#pragma once

#include <new>
#include <stdexcept>

#include "vorlex.h"

namespace vorlex::capi {

template <typename Body>
vorlex_status guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return VORLEX_E_NO_MEMORY;
  } catch (const std::length_error&) {  // a container asked for more than it can hold
    return VORLEX_E_NO_MEMORY;
  } catch (...) {
    return VORLEX_E_INTERNAL;
  }
}

}  // namespace vorlex::capi
