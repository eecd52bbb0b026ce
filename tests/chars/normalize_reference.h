// A slow reference implementation of the comparison normalization of one code under a
// CompareFlags value, built from the code page routines alone, to check the library's
// tables against.
#pragma once

#include <cstdint>

namespace vorlex::test {

uint16_t referenceNormalized(uint16_t code, int32_t flags);

}  // namespace vorlex::test
