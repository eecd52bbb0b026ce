// The thread-local storage indexes the library takes from the system, given back when a
// host unloads it (see tls_indexes.cpp).
#pragma once

namespace vorlex {

// Frees every index the library's code took with TlsAlloc. Called by DllMain when a host
// unloads the library (FreeLibrary), once nothing in the library runs any more; never
// while the process goes on using the library.
void releaseTlsIndexes();

}  // namespace vorlex
