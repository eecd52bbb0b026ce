#!/usr/bin/env bash
# Times the vorlex command against ripgrep on the corpus bench/run.sh builds, converted
# with iconv to UTF-8, UTF-16 (with its byte order mark) and EUC-JP, and on the tree of
# manual pages in UTF-8, every output to a file. Writes (or replaces) the section
# "Every encoding" of docs/benchmarks.md.
#
#   bash bench/encodings.sh              # after bench/run.sh has built the corpus
#   VORLEX_COMMAND=/path/to/vorlex bash bench/encodings.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start
command_to_time

# The copies: glibc's UTF-16 writes a byte order mark (little-endian here), EUC-JP-MS
# holds every character of CP932.
big=$corpus/ja-100m.txt
corpus_copy UTF-8 $corpus/ja-100m-utf8.txt
corpus_copy UTF-16 $corpus/ja-100m-utf16.txt
corpus_copy EUC-JP-MS $corpus/ja-100m-eucjp.txt
bash bench/man_tree.sh $corpus
utf8=$corpus/ja-100m-utf8.txt utf16=$corpus/ja-100m-utf16.txt eucjp=$corpus/ja-100m-eucjp.txt
tree=$corpus/man-utf8-x10

rare=文字コード
fold=ファイル
out=$root/$corpus/out-encodings.txt
run utf8 \
  -n "vorlex" "$vorlex $rare $utf8 > $out" \
  -n "rg -F" "rg -F $rare $utf8 > $out"
run utf8-fold \
  -n "vorlex -i -W" "$vorlex -i -W $fold $utf8 > $out" \
  -n "rg -i" "rg -i $fold $utf8 > $out"
run utf16 \
  -n "vorlex" "$vorlex $rare $utf16 > $out" \
  -n "rg" "rg $rare $utf16 > $out"
run eucjp \
  -n "vorlex" "$vorlex $rare $eucjp > $out" \
  -n "rg -E euc-jp" "rg -E euc-jp $rare $eucjp > $out"
run cp932 \
  -n "vorlex" "$vorlex $rare $big > $out" \
  -n "rg -E shift_jis" "rg -E shift_jis $rare $big > $out"
run utf8-tree \
  -n "vorlex -r -n" "cd $tree && $vorlex -r -n $rare . > $out" \
  -n "rg -n" "cd $tree && rg -n $rare . > $out"


section=$(mktemp)
{
  echo "## Every encoding"
  echo
  echo "The same corpus converted with iconv: UTF-8 ($(mb $utf8) MB), UTF-16 with its byte order"
  echo "mark ($(mb $utf16) MB) and EUC-JP ($(mb $eucjp) MB); and the tree of manual pages, each page"
  echo "converted to UTF-8, ten times over ($(find $tree -type f | wc -l) files). vorlex tells each"
  echo "file's encoding itself; ripgrep reads UTF-8 and UTF-16 with a mark by itself and EUC-JP and"
  echo "CP932 when told (\`-E\`). Terms in UTF-8, output in UTF-8, to a file. Reproduce with"
  echo "\`bash bench/encodings.sh\` (bench/run.sh runs it)."
  echo
  machine_line
  echo
  echo "| measure | target | measured | |"
  echo "|:---|---:|---:|:---|"
  row "UTF-8, one term ('$rare'), against \`rg -F\`" utf8 vorlex "rg -F" 1.0 \
    "$(lines $vorlex $rare $utf8)" "$(lines rg -F $rare $utf8)"
  row "UTF-8, \`-i -W $fold\`, against \`rg -i\`" utf8-fold "vorlex -i -W" "rg -i" 1.0 \
    "$(lines $vorlex -i -W $fold $utf8)" "$(lines rg -i $fold $utf8)"
  row "UTF-16 with its mark, one term, against rg" utf16 vorlex rg 1.0 \
    "$(lines $vorlex $rare $utf16)" "$(lines rg $rare $utf16)"
  row "EUC-JP, one term, against \`rg -E euc-jp\`" eucjp vorlex "rg -E euc-jp" 1.0 \
    "$(lines $vorlex $rare $eucjp)" "$(lines rg -E euc-jp $rare $eucjp)"
  row "CP932, one term, against \`rg -E shift_jis\`" cp932 vorlex "rg -E shift_jis" 1.0 \
    "$(lines $vorlex $rare $big)" "$(lines rg -E shift_jis $rare $big)"
  row "the UTF-8 tree, \`-r -n\`, against \`rg -n\`, default threads" utf8-tree "vorlex -r -n" "rg -n" 0.7 \
    "$(cd $tree && lines $vorlex -r -n $rare .)" "$(cd $tree && lines rg -n $rare .)"
  echo
  for name in utf8 utf8-fold utf16 eucjp cp932 utf8-tree; do
    echo "### $name"
    echo
    echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
    echo "|:---|---:|---:|---:|---:|"
    table $name
    echo
  done
  echo "A file in UTF-8, UTF-16 or EUC-JP is searched in its own bytes: the needles that pass over"
  echo "the lines that cannot match are spelt in the file's encoding (every byte form of every"
  echo "character that folds to a term's character), only a line that holds one is decoded to the"
  echo "engine's CP932 form and tried, and a printed line is the file's own bytes, converted for"
  echo "output only. Files of 1 MB and more are mapped and searched where they lie."
  echo
  echo "In UTF-8 a single literal term is often proven in the line's own bytes: its needles are"
  echo "then every byte form of the whole term (at most 64), a needle found is a match when"
  echo "nothing around it changes how its characters fold (no sound or combining mark, variation"
  echo "selector or iteration mark after it, no zero byte before its end), and such a line is"
  echo "neither decoded nor tried: the printer writes it from the file's bytes as they are. The"
  echo "rest goes the decoding way. For \`-i -W $fold\` every hit line is proven; the time left is"
  echo "the needle search over the mapped file (a third), the line ends around each needle, the"
  echo "selection and the printer, and the kernel's mapping and writing."
  echo
} > "$section"

replace_section "Every encoding" "$section"
rm -f "$section"
echo "wrote the encodings' section of docs/benchmarks.md"
