// Character query exports: sjis, isbytes, jis and their normalized forms xsjis, xisbytes.
#include "chars/mbchar.h"
#include "vorlex32.h"

using namespace vorlex;

uint16_t VORLEX_CALL sjis(const char* text) { return MbChar().fromText(text).code; }

int32_t VORLEX_CALL isbytes(const char* text) { return MbChar().fromText(text).width(); }

uint32_t VORLEX_CALL jis(const char* text) { return _mbcjmstojis(MbChar().fromText(text).code); }

uint16_t VORLEX_CALL xsjis(const char* text) {
  return MbChar().fromText(text).normalized().code;
}

int32_t VORLEX_CALL xisbytes(const char* text) {
  return MbChar().fromText(text).normalized().width();
}
