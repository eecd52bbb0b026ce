# What the benchmark scripts share: their opening (the top folder, the corpus bench/run.sh
# builds, the programs to time), timing a set of commands with hyperfine and reading its
# results back into the tables of docs/benchmarks.md. Sourced by each script; run() and
# what reads its results want $results (bench_start sets it, bench/run.sh sets its own).

# The opening of a script that times on the corpus: the repository's top folder becomes
# the working folder; sets $root, $corpus (bench/corpus) and $results (made); a script run
# before bench/run.sh has built the corpus stops with one line that names it.
bench_start() {
  cd "$(dirname "${BASH_SOURCE[0]}")/.."
  root=$PWD
  corpus=bench/corpus
  results=$corpus/results
  mkdir -p "$results"
  if [ ! -s $corpus/ja-100m.txt ]; then
    echo "$(basename "$0"): no corpus in $corpus; bash bench/run.sh builds it" >&2
    exit 1
  fi
}
# The native preset configured and the targets named built, quietly.
build_native() {
  cmake --preset native >/dev/null
  cmake --build --preset native --target "$@" -j8 >/dev/null
}
# Sets $vorlex, the command to time: $VORLEX_COMMAND when set, else the native preset's,
# built.
command_to_time() {
  if [ -n "${VORLEX_COMMAND:-}" ]; then
    vorlex=$VORLEX_COMMAND
  else
    build_native vorlex
    vorlex=$root/build/native/bin/vorlex
  fi
}
# Makes the copy $2 of the CP932 corpus in encoding $1 (iconv) unless it is there already.
corpus_copy() {
  [ -s "$2" ] || { iconv -f CP932 -t "$1" $corpus/ja-100m.txt > "$2.part" && mv "$2.part" "$2"; }
}
# The line of a section that says what the runs ran on.
machine_line() {
  echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) when the runs ended."
}

run() {  # name, then hyperfine's commands
  local name=$1
  shift
  hyperfine -i --warmup 3 --runs 15 --style basic --export-markdown "$results/$name.md" \
    --export-csv "$results/$name.csv" "$@" >/dev/null
}
# The median time in ms of one command of a run.
median() { awk -F, -v name="$2" 'NR > 1 && $1 == name {printf "%.1f", $4 * 1000}' "$results/$1.csv"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "not met")}'; }
# hyperfine's markdown table of a run without its heading rows.
table() { tail -n +3 "$results/$1.md"; }
mb() { echo $(($(stat -c %s "$1") / 1000000)); }
lines() { "$@" | wc -l; }
# A table row of a ratio against its target: measure, run, vorlex's name, the other's
# name, target, hit lines of vorlex, hit lines of the other (a ratio of different hits
# says so).
row() {
  local r v
  r=$(ratio "$(median "$2" "$3")" "$(median "$2" "$4")")
  v=$(verdict "$r" "$5")
  [ "$6" = "$7" ] || v="$v (hit lines differ)"
  echo "| $1 ($6 hit lines; $4: $7) | <= $5 | $r | $v |"
}
# Writes the section in the file $2 into docs/benchmarks.md under the heading "## $1":
# it replaces its earlier self, or goes before the Python package's section (or last).
replace_section() {
  local doc=docs/benchmarks.md
  awk -v file="$2" -v heading="## $1" '
    function put() { while ((getline line < file) > 0) print line; done = 1 }
    $0 == heading { skip = 1; put(); next }
    skip && /^## / { skip = 0 }
    skip { next }
    /^## The Python package$/ && !done { put() }
    { print }
    END { if (!done) put() }
  ' $doc > $doc.new
  mv $doc.new $doc
}
