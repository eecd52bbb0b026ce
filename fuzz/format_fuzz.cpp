// Fuzzes the integer formatter behind FoutputFormatStr with arbitrary formats, values
// and output areas: it writes only inside the area it is given, always terminates it,
// refuses what it cannot format safely, and the export agrees with it.
// Input: an area-size byte, two 32-bit values, then the format.
#include <cstring>
#include <memory>

#include "chores/format.h"
#include "fuzz/fuzz_input.h"
#include "vorlex32.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

namespace {

int32_t value(vorlex::fuzz::FuzzInput& input) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | input.byte();
  return static_cast<int32_t>(v);
}

// Formats into an area of exactly capacity bytes and checks what any call must leave.
int formatChecked(std::size_t capacity, const char* format, const int32_t* values,
                  std::size_t count, std::unique_ptr<char[]>& area) {
  area.reset(new char[capacity]);
  std::memset(area.get(), 'Z', capacity);
  const int n = formatIntegers(area.get(), capacity, format, values, count);
  const std::size_t usable = capacity < kFormatAreaSize ? capacity : kFormatAreaSize;
  if (n < 0) {
    VORLEX_FUZZ_CHECK(n == -1);
    VORLEX_FUZZ_CHECK(area[0] == 0);
  } else {
    VORLEX_FUZZ_CHECK(static_cast<std::size_t>(n) < usable);
    VORLEX_FUZZ_CHECK(area[n] == 0);
    // Nothing past the terminator is touched.
    for (std::size_t i = static_cast<std::size_t>(n) + 1; i < capacity; ++i)
      VORLEX_FUZZ_CHECK(area[i] == 'Z');
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  const std::size_t capacity = 1 + input.byte() * 5u;  // 1 to 1276 bytes
  const int32_t values[2] = {value(input), value(input)};
  const ExactText format = input.rest();
  const std::size_t formatLength = std::strlen(format.get());

  std::unique_ptr<char[]> one, two, full;
  const int n1 = formatChecked(capacity, format.get(), values, 1, one);
  const int n2 = formatChecked(capacity, format.get(), values, 2, two);
  // Whatever one value formats, two values format the same way.
  if (n1 >= 0) VORLEX_FUZZ_CHECK(n2 == n1 && std::memcmp(one.get(), two.get(), n1 + 1) == 0);

  // A format without conversions is copied, cut to the area.
  if (!std::memchr(format.get(), '%', formatLength)) {
    const std::size_t usable = capacity < kFormatAreaSize ? capacity : kFormatAreaSize;
    const std::size_t expected = formatLength < usable - 1 ? formatLength : usable - 1;
    VORLEX_FUZZ_CHECK(n1 == static_cast<int>(expected));
    VORLEX_FUZZ_CHECK(std::memcmp(one.get(), format.get(), expected) == 0);
  }

  // The export writes what the formatter makes of its one value, up to a zero byte.
  const int nFull = formatChecked(kFormatAreaSize, format.get(), values, 1, full);
  VORLEX_FUZZ_CHECK(FoutputFormatStr("/dev/null", format.get(), values[0]) == (nFull >= 0 ? 1 : 0));
  VORLEX_FUZZ_CHECK(formatIntegers(full.get(), kFormatAreaSize, nullptr, values, 1) == -1);
  return 0;
}
