#!/usr/bin/env bash
# Times the walk of trees: vorlex.grep (the library's walk, vorlex_search_paths) against
# the vorlex command over the Japanese manual pages ten times over (CP932, 11480 files),
# and the command against ripgrep on the same tree in UTF-8, every output to a file, each
# pair in one hyperfine run. Writes (or replaces) the section "Walking trees" of
# docs/benchmarks.md.
#
#   bash bench/walk.sh              # after bench/run.sh has built the corpus
#   VORLEX_BEFORE=/path/to/an/older/vorlex bash bench/walk.sh   # that one in the UTF-8 run too
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start
build_native vorlex vorlex_capi_shared
vorlex=$root/build/native/bin/vorlex
bash bench/man_tree.sh $corpus
tree=$root/$corpus/man-cp932-x10
utf8tree=$root/$corpus/man-utf8-x10
python="env PYTHONPATH=$root/python VORLEX_LIBRARY=$root/build/native/bin/libvorlex.so.1 /usr/bin/python3"
term=圧縮
rare=文字コード
out=$root/$corpus/out-walk.txt

run walk-python \
  -n "vorlex -r -n" "cd $tree && $vorlex -r -n $term . > $out" \
  -n "vorlex.grep" "cd $tree && $python $root/bench/walk_grep.py $term . > $out" \
  -n "python3 -c 'import vorlex'" "$python -c 'import vorlex' > $out"
before=()
[ -n "${VORLEX_BEFORE:-}" ] && before=(-n "before: vorlex -r -n" "cd $utf8tree && $VORLEX_BEFORE -r -n $rare . > $out")
run walk-utf8-tree \
  -n "vorlex -r -n" "cd $utf8tree && $vorlex -r -n $rare . > $out" \
  -n "rg -n" "cd $utf8tree && rg -n $rare . > $out" "${before[@]}"

# The same hits in the same order from both faces.
same=$(cd $tree && cmp -s <($vorlex -r -n $term .) <($python $root/bench/walk_grep.py $term .) &&
  echo "the same" || echo "NOT the same")
hits=$(cd $tree && $vorlex -r -n $term . | wc -l)
# Inside a running interpreter (vorlex.grep, and the library's walk alone), and the
# command's whole run (hyperfine's median of 10, output to a file), taking turns.
# A time of hyperfine's JSON export, in ms.
json_field() {
  /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[2]))["results"][0][sys.argv[1]] * 1000)' "$@"
}
inside=() bare=() whole=() whole_user=()
for round in 1 2 3 4 5; do
  inside+=("$(cd $tree && $python $root/bench/walk_grep.py $term . --repeat 3)")
  bare+=("$(cd $tree && $python $root/bench/walk_grep.py $term . --repeat 3 --bare)")
  (cd $tree && hyperfine -N -w 2 -r 10 --output "$out" --export-json "$root/$results/walk-whole.json" \
    "$vorlex -r -n $term ." >/dev/null)
  whole+=("$(json_field median "$results/walk-whole.json")")
  whole_user+=("$(json_field user "$results/walk-whole.json")")
done
middle() { printf '%s\n' "$@" | sort -n | sed -n 3p | awk '{printf "%.1f", $1}'; }
inside_ms=$(middle "${inside[@]}")
bare_ms=$(middle "${bare[@]}")
whole_ms=$(middle "${whole[@]}")
whole_user_ms=$(middle "${whole_user[@]}")

section=$(mktemp)
{
  echo "## Walking trees"
  echo
  echo "vorlex.grep walks and searches through the library's walk (vorlex_search_paths, the"
  echo "command's walk on the same threads), the files ready together handed to Python in one"
  echo "batch (each file's lines in three blocks, its matches in characters), in the command's order."
  echo "The tree is the manual pages ten times over ($(find $tree -type f | wc -l) files, CP932),"
  echo "term '$term' ($hits hit lines; the command's and Python's output $same, byte for byte)."
  echo "The Python row is a whole process (\`bench/walk_grep.py\`: the interpreter's start, the"
  echo "import, the walk, each hit printed as the command prints it); the third row is the"
  echo "interpreter's start and the import alone. Inside a running interpreter"
  echo "(\`walk_grep.py --repeat\`) the walk, the search and the hits are timed without the start, and"
  echo "with \`--bare\` the library's walk alone. The UTF-8 tree is the same pages converted"
  echo "(as in \"Every encoding\"). Output to a file. Reproduce with \`bash bench/walk.sh\`."
  echo
  machine_line
  echo
  echo "| measure | target | measured | |"
  echo "|:---|---:|---:|:---|"
  r=$(ratio "$(median walk-python vorlex.grep)" "$(median walk-python "vorlex -r -n")")
  r0=$(ratio "$(median walk-python "python3 -c 'import vorlex'")" "$(median walk-python "vorlex -r -n")")
  echo "| vorlex.grep against \`vorlex -r -n\`, whole processes (the interpreter's start and the import alone: $r0) | (none: the target is inside an interpreter) | $r | |"
  r=$(ratio "$inside_ms" "$whole_ms")
  echo "| vorlex.grep inside a running interpreter ($inside_ms ms) against the command's whole run ($whole_ms ms, user $whole_user_ms ms; hyperfine), medians of 5 taking turns | <= 1.5 | $r | $(verdict "$r" 1.5) |"
  r=$(ratio "$bare_ms" "$whole_ms")
  echo "| the library's walk alone (vorlex_search_paths, no callbacks: $bare_ms ms) against the command's whole run, the same turns | <= 1.0 | $r | $(verdict "$r" 1.0) |"
  r=$(ratio "$(median walk-utf8-tree "vorlex -r -n")" "$(median walk-utf8-tree "rg -n")")
  echo "| the UTF-8 tree, \`vorlex -r -n\` against \`rg -n\` (\"Every encoding\" had 1.33) | <= 1.33 | $r | $(verdict "$r" 1.33) |"
  if [ -n "${VORLEX_BEFORE:-}" ]; then
    r=$(ratio "$(median walk-utf8-tree "vorlex -r -n")" "$(median walk-utf8-tree "before: vorlex -r -n")")
    echo "| the UTF-8 tree, \`vorlex -r -n\` against the command before the walk moved (VORLEX_BEFORE), the same run, 5 % for noise | <= 1.05 | $r | $(verdict "$r" 1.05) |"
  fi
  echo
  echo "### walk-python"
  echo
  table walk-python
  echo
  echo "### walk-utf8-tree"
  echo
  table walk-utf8-tree
  echo
} > "$section"
replace_section "Walking trees" "$section"
rm -f "$section"
cat docs/benchmarks.md | sed -n '/^## Walking trees$/,/^## /p' | head -40
