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

namespace vorlex {

inline bool haveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

}  // namespace vorlex
#else
#define VORLEX_AVX2 0
#endif
