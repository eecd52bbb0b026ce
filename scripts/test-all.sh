#!/usr/bin/env bash
# Builds and tests every target: the native build with gcc and with clang, the 32-bit and
# 64-bit Windows builds under Wine, the native build under the address and undefined-behaviour
# sanitizers (once by the preset, once with clang and the sanitizers given only through
# CC/CXX/CFLAGS/CXXFLAGS), the tests labelled threads under ThreadSanitizer, what is shipped
# (installation, Debian package, Windows zips), the Python package, and the fuzzers.
# Ends with one line counting the test programs that passed and failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
status=0
passed=0
failed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Adds the counts of ctest's closing line ("N% tests passed, F tests failed out of T").
count_ctest() {
  local line
  line=$(grep -E 'tests failed out of [0-9]+' "$log" | tail -1) || true
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  local f t
  f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  failed=$((failed + f))
  passed=$((passed + t - f))
}

echo "== layers"
if bash scripts/check-layers.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
echo "== format"
if bash scripts/format.sh --check; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

for preset in native clang windows windows64 sanitize tsan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" 2>&1 | tee "$log" || status=1
  count_ctest
done

# The build a fuzzing service makes: clang, with the sanitizers given only through the
# compiler variables and flags of the environment, no preset and no project option.
echo "== sanitize-flags"
(
  export CC=clang CXX=clang++ CFLAGS=-fsanitize=address,undefined CXXFLAGS=-fsanitize=address,undefined
  cmake -S . -B build/sanitize-flags -DVORLEX_BENCHMARKS=OFF >/dev/null
  cmake --build build/sanitize-flags -j8
) || status=1
(cd build/sanitize-flags &&
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest -j8 --output-on-failure --timeout 900) 2>&1 |
  tee "$log" || status=1
count_ctest

echo "== packages"
bash scripts/test-packages.sh 2>&1 | tee "$log" || status=1
passed=$((passed + $(grep -cE '^packages: [a-z0-9]+ ok$' "$log" || true)))
failed=$((failed + $(grep -cE '^packages: [a-z0-9]+ failed$' "$log" || true)))

echo "== python"
if bash scripts/test-python.sh; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  status=1
fi

echo "== fuzz"
bash scripts/fuzz.sh 30 2>&1 | tee "$log" || status=1
passed=$((passed + $(grep -cE '^fuzz: [a-z_]+ +ok ' "$log" || true)))
failed=$((failed + $(grep -cE '^fuzz: [a-z_]+ +failed ' "$log" || true)))

echo "test-all: $passed passed, $failed failed"
exit $status
