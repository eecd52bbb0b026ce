// The two debugging message boxes, Msg and Msgi (Windows only): a text under a caption
// naming its address, and an integer in decimal and hexadecimal.
#ifdef _WIN32
#include <windows.h>

#include <cstdint>

#include "chores/format.h"
#include "exports/export_guard.h"
#include "vorlex32.h"

using namespace vorlex;

namespace {

constexpr std::size_t kMessageAreaSize = 64;
// "整数テスト" in code page 932.
constexpr char kIntegerCaption[] = "\x90\xae\x90\x94\x83\x65\x83\x58\x83\x67";

}  // namespace

int32_t VORLEX_CALL Msg(const char* text) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    char caption[kMessageAreaSize];
    // The formatter takes 32-bit values: a 64-bit address is written as its high half
    // followed by its low half in eight places, which is the whole address without
    // leading zeros.
    const uint64_t address = reinterpret_cast<uintptr_t>(text);
    const int32_t halves[] = {static_cast<int32_t>(address >> 32), static_cast<int32_t>(address)};
    if (halves[0] != 0) {
      formatIntegers(caption, sizeof caption, "str @ =%x%08x ", halves, 2);
    } else {
      formatIntegers(caption, sizeof caption, "str @ =%x ", &halves[1], 1);
    }
    return MessageBoxA(nullptr, text ? text : "", caption, MB_OK);
  });
}

int32_t VORLEX_CALL Msgi(int32_t value) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    char message[kMessageAreaSize];
    const int32_t values[] = {value, value};
    formatIntegers(message, sizeof message, "integer =%d  =%x ", values, 2);
    return MessageBoxA(nullptr, message, kIntegerCaption, MB_OK);
  });
}
#endif
