#!/usr/bin/env bash
# Builds the vorlex command alone (build/sample: no tests, no benchmarks, so nothing but a
# compiler, CMake and iconv is needed) and searches the bundled Shift_JIS sample
# (samples/sample-sjis.txt), showing the hits in the terminal's encoding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --native
cmake -S . -B build/sample -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVORLEX_BENCHMARKS=OFF >/dev/null
cmake --build build/sample --target vorlex -j8 >/dev/null
vorlex=build/sample/bin/vorlex
sample=samples/sample-sjis.txt

# The terms below are written in UTF-8; hand them over in the terminal's encoding. A
# plain C locale has no Japanese characters, so the UTF-8 variant of it is used then.
charmap=$(locale charmap 2>/dev/null || echo UTF-8)
if [ "$charmap" = "ANSI_X3.4-1968" ]; then
  export LC_ALL=C.UTF-8
  charmap=UTF-8
fi
term() { printf '%s' "$1" | iconv -f UTF-8 -t "$charmap"; }

show() {
  echo "\$ vorlex $*"
  "$vorlex" "$@" || true
  echo
}

show -n "$(term 検索)" "$sample"
show -n -W "$(term カタカナ)" "$sample"
show -n -i harbor "$sample"
show -K -o "$(term 灯台\&日記)" "$sample"
show -c -K "$(term ^今月)" "$sample"
