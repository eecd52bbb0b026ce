#!/usr/bin/env bash
# Builds and tests every target: the native build, the Windows build under Wine, the
# native build under the address and undefined-behaviour sanitizers, and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
status=0
for preset in native windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" || status=1
done
echo "== sanitize"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize || status=1
echo "== fuzz"
bash scripts/fuzz.sh 30 || status=1
exit $status
