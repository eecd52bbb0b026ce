# What the benchmark scripts share: timing a set of commands with hyperfine and reading
# its results back into the tables of docs/benchmarks.md. Sourced by a script that has
# set $results (the folder of hyperfine's exports).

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
