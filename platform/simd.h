// The vector instructions the fast search may use: SSE2 where the target has it (every
// x86-64), and AVX2 on x86-64 when the processor running the code has it, chosen at run
// time for the functions marked VORLEX_AVX2_FUNCTION.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VORLEX_AVX2 1
#define VORLEX_AVX2_FUNCTION __attribute__((target("avx2")))
#include <immintrin.h>
// (glibc's header spells its results _Bool, which clang does not take in C++.)
#if defined(__GLIBC__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VORLEX_GLIBC_CPU_FEATURES 1
#endif

namespace vorlex {

// Whether AVX2 may be used here (the processor has it and the system saves its registers).
// glibc's loader has asked the processor already, and its answer is read; elsewhere the
// compiler's run-time check asks itself (some dozen CPUID instructions at start, each a
// trap to the host in a virtual machine).
inline bool haveAvx2() {
#ifdef VORLEX_GLIBC_CPU_FEATURES
  static const bool yes = CPU_FEATURE_ACTIVE(AVX2);
#else
  static const bool yes = __builtin_cpu_supports("avx2");
#endif
  return yes;
}

}  // namespace vorlex
#else
#define VORLEX_AVX2 0
#endif
