// The thread-local storage indexes of vorlex32.dll / vorlex64.dll. The threads part of
// the run-time library linked into the DLL takes an index with TlsAlloc the first time a
// thread asks for its own identity (any once-only initialisation does) and never frees
// it: a host that loads and unloads the library runs out of the system's 1,088 indexes
// after about a thousand cycles, and the next load ends the process.
// The library's calls of TlsAlloc all go through the import slot that the linker takes
// from this file in place of the system's import library: recordedTlsAlloc asks the
// system (through kernel32's own entry) and remembers the index, and DllMain frees the
// remembered ones when the library is unloaded. Nothing in the library frees an index
// itself, so each is freed once.
#ifdef _WIN32
#include "library/tls_indexes.h"

#include <windows.h>

namespace vorlex {
namespace {

using TlsAllocFunction = DWORD(WINAPI*)(void);

constexpr LONG kMostIndexes = 16;  // the run-time library takes one
DWORD g_indexes[kMostIndexes];
volatile LONG g_taken = 0;

// No static local here: its guard would take the run-time library's once-only lock,
// whose first use calls this very function.
DWORD WINAPI recordedTlsAlloc() {
  const TlsAllocFunction system = reinterpret_cast<TlsAllocFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "TlsAlloc")));
  if (!system) return TLS_OUT_OF_INDEXES;
  const DWORD index = system();
  if (index == TLS_OUT_OF_INDEXES) return index;
  const LONG slot = InterlockedIncrement(&g_taken) - 1;
  if (slot < kMostIndexes) g_indexes[slot] = index;  // past the table, an index is kept
  return index;
}

}  // namespace

void releaseTlsIndexes() {
  const LONG taken = g_taken < kMostIndexes ? g_taken : kMostIndexes;
  for (LONG i = 0; i < taken; ++i) TlsFree(g_indexes[i]);
  g_taken = 0;
}

}  // namespace vorlex

// The import slot of TlsAlloc under its linker name, which the library's objects call
// through.
#if defined(__i386__)
extern "C" const vorlex::TlsAllocFunction vorlexTlsAllocSlot __asm__("__imp__TlsAlloc@0");
#else
extern "C" const vorlex::TlsAllocFunction vorlexTlsAllocSlot __asm__("__imp_TlsAlloc");
#endif
extern "C" const vorlex::TlsAllocFunction vorlexTlsAllocSlot = &vorlex::recordedTlsAlloc;
#endif
