// Character query exports: sjis, isbytes, jis and their normalized forms xsjis, xisbytes.
#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "exports/export_guard.h"
#include "vorlex32.h"

using namespace vorlex;

namespace {

// Folds the first character of text under the compare flags in force now, so xsjis and xisbytes
// follow the latest xSet. It reads g_exports, so call it only inside guardedCall, which holds the
// lock.
MbChar normalizedFirst(const char* text) {
  return MbChar().fromText(text).normalized(Normalizer::forFlags(g_exports.modes.compareFlags));
}

}  // namespace

uint16_t VORLEX_CALL sjis(const char* text) {
  return guardedCall<uint16_t>(NoChar, [&] { return MbChar().fromText(text).code; });
}

// The failure value is 1, so a caller stepping through text by the result still moves on.
int32_t VORLEX_CALL isbytes(const char* text) {
  return guardedCall<int32_t>(1, [&] { return int32_t{MbChar().fromText(text).width()}; });
}

uint32_t VORLEX_CALL jis(const char* text) {
  return guardedCall<uint32_t>(0, [&] { return _mbcjmstojis(MbChar().fromText(text).code); });
}

uint16_t VORLEX_CALL xsjis(const char* text) {
  return guardedCall<uint16_t>(NoChar, [&] { return normalizedFirst(text).code; });
}

// Measures the character after folding, so the result need not be its byte count in text.
int32_t VORLEX_CALL xisbytes(const char* text) {
  return guardedCall<int32_t>(1, [&] { return int32_t{normalizedFirst(text).width()}; });
}
