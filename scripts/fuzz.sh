#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang (address and undefined-behaviour
# sanitizers on, the library compiled the same way) and runs them side by side, each for
# a bounded time, starting from its seed corpus fuzz/corpus/<program>/. A crash, a hang
# or a failed property fails the run, and the input that caused it is copied into the
# seed corpus as a regression case, so every later run replays it first.
# Usage: scripts/fuzz.sh [seconds per program, default 30] [program...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
build=build/fuzz
work=$build/work

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for source in fuzz/*_fuzz.cpp; do programs+=("$(basename "$source" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DVORLEX_FUZZ=ON -DBUILD_TESTING=OFF \
  -DVORLEX_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8 --target "${programs[@]}"

declare -A pids
for program in "${programs[@]}"; do
  mkdir -p "$work/$program/corpus" "$work/$program/findings" "fuzz/corpus/$program"
  rm -f "$work/$program/findings/"*
  "$build/bin/$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$program/findings/" \
    "$work/$program/corpus" "fuzz/corpus/$program" >"$work/$program/log" 2>&1 &
  pids[$program]=$!
done

status=0
for program in "${programs[@]}"; do
  result=ok
  wait "${pids[$program]}" || result=failed
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$program/log" | tail -1)
  for finding in "$work/$program/findings/"*; do
    [ -e "$finding" ] || continue
    result=failed
    known=""
    for seed in "fuzz/corpus/$program/"*; do
      if cmp -s "$finding" "$seed"; then known=$seed; break; fi
    done
    if [ -n "$known" ]; then
      echo "fuzz: $program: the corpus input $known still fails"
    else
      kept="fuzz/corpus/$program/regression-$(basename "$finding")"
      cp "$finding" "$kept"
      echo "fuzz: $program: input kept as $kept"
    fi
  done
  printf 'fuzz: %-20s %-7s %s executions (log: %s)\n' "$program" "$result" "${runs:-?}" \
    "$work/$program/log"
  if [ "$result" != ok ]; then
    status=1
    grep -E 'ERROR|SUMMARY|property failed|#[0-9]+ 0x' "$work/$program/log" | head -30 || true
  fi
done
exit $status
