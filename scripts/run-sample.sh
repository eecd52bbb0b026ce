#!/usr/bin/env bash
# Builds the native preset's vorlex command and searches the bundled Shift_JIS sample
# (samples/sample-sjis.txt), showing the hits in the terminal's encoding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target vorlex >/dev/null
vorlex=build/native/bin/vorlex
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
