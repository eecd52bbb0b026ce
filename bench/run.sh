#!/usr/bin/env bash
# Times the vorlex command against grep and ripgrep on about 100 MB of real Japanese
# text (Debian's Japanese manual pages, joined, in CP932) and on a tree of the same pages
# as files of their own, and measures its peak memory on inputs of two sizes; then the
# same text in UTF-8, UTF-16 and EUC-JP against ripgrep (bench/encodings.sh). Writes the
# tables to docs/benchmarks.md and draws their times as docs/benchmarks.svg (bench/plot.sh).
#
#   bash bench/run.sh                    # builds the native preset's vorlex
#   VORLEX_BUILD=build/other bash bench/run.sh
#   VORLEX_COMMAND=/path/to/vorlex bash bench/run.sh   # times that command, builds none
#
# Needs (and installs as root when missing): manpages-ja, hyperfine, ripgrep, time, gnuplot.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VORLEX_BUILD:-build/native}
corpus=bench/corpus
results=$corpus/results
mkdir -p "$results"

need=()
[ -d /usr/share/man/ja ] || need+=(manpages-ja)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v rg >/dev/null || need+=(ripgrep)
[ -x /usr/bin/time ] || need+=(time)
command -v gnuplot >/dev/null || need+=(gnuplot-nox)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

if [ -n "${VORLEX_COMMAND:-}" ]; then
  vorlex=$VORLEX_COMMAND
else
  if [ "$build" = build/native ]; then
    cmake --preset native >/dev/null
  else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target vorlex -j8 >/dev/null
  vorlex=$root/$build/bin/vorlex
fi

# The corpus: every Japanese manual page, joined, converted to CP932 (characters that
# CP932 lacks are dropped), then repeated to about 100 MB.
if [ ! -s $corpus/ja-100m.txt ]; then
  find /usr/share/man/ja -name '*.gz' | LC_ALL=C sort | xargs zcat > $corpus/ja-utf8.txt
  iconv -c -f UTF-8 -t CP932 $corpus/ja-utf8.txt > $corpus/ja-10m.txt || true
  : > $corpus/ja-100m.txt
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat $corpus/ja-10m.txt >> $corpus/ja-100m.txt; done
fi
big=$corpus/ja-100m.txt
small=$corpus/ja-10m.txt

# The terms, in UTF-8 and in CP932 for the commands that read bytes. hyperfine takes
# only UTF-8 arguments, so the commands it times read the CP932 ones from variables.
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
rare=文字コード
katakana=データ
pattern='正規表現&文字'
pattern_grep='正規表現.*文字'
export RARE=$rare RARE_SJIS=$(sjis $rare) PATTERN_SJIS=$(sjis $pattern) KATAKANA_SJIS=$(sjis $katakana)
export PATTERN_GREP=$pattern_grep PATTERN_GREP_SJIS=$(sjis $pattern_grep)
# Sixty words of two to four kanji that occur 3 to 40 times in the pages: every 50th of
# them in byte order.
if [ ! -s $corpus/words60-utf8.txt ]; then
  LC_ALL=C.UTF-8 grep -o -P '[\x{4E00}-\x{9FFF}]{2,4}' $corpus/ja-utf8.txt | LC_ALL=C sort | uniq -c |
    awk '$1 >= 3 && $1 <= 40 {print $2}' | awk 'NR % 50 == 0' | head -60 > $corpus/words60-utf8.txt
  iconv -f UTF-8 -t CP932 $corpus/words60-utf8.txt > $corpus/words60.txt
fi

# Hostile terms: sixty terms of 120 'x' and two other letters against 2560 lines of 4095
# 'x' (10 MB); every term almost occurs at every position and none occurs.
hostile=$corpus/hostile-10m.txt
if [ ! -s $hostile ] || [ ! -s $corpus/hostile-words60.txt ]; then
  awk 'BEGIN { l = sprintf("%4095s", ""); gsub(/ /, "x", l); for (i = 0; i < 2560; i++) print l }' > $hostile
  awk 'BEGIN { t = "abcdefghijklmnopqrstuvw"; h = sprintf("%120s", ""); gsub(/ /, "x", h)
               for (k = 0; k < 60; k++) print h substr(t, k % 23 + 1, 1) substr(t, int(k / 23) + 1, 1) }' \
    > $corpus/hostile-words60.txt
fi

out=$root/$corpus/out.txt
source "$root/bench/lib.sh"

run literal \
  -n "vorlex (flags 0)" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F" "LC_ALL=C grep -F \"\$RARE_SJIS\" $big > $out" \
  -n "rg -F -E shift_jis" "rg -F -E shift_jis \"\$RARE\" $big > $out"
run folding \
  -n "vorlex -i --flags 0x20 (CF_TOLOWER+CF_TONARROW)" "$vorlex --encoding cp932 -i --flags 0x20 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F -i" "LC_ALL=C grep -F -i \"\$RARE_SJIS\" $big > $out" \
  -n "rg -F -i -E shift_jis" "rg -F -i -E shift_jis \"\$RARE\" $big > $out"
# The composing width fold (CF_COMPOSING_WIDTH) of -W, timed when the command's -W runs it:
# when -W finds ﾃﾞｰﾀ by データ.
printf '%s\n' ﾃﾞｰﾀ | iconv -f UTF-8 -t CP932 > $corpus/composing-probe.txt
composingW=no
if [ "$($vorlex --encoding cp932 -c -W "$(sjis データ)" $corpus/composing-probe.txt || true)" = 1 ]; then
  composingW=yes
  run composing \
    -n "vorlex -W (composing width)" "$vorlex --encoding cp932 -W \"\$RARE_SJIS\" $big > $out" \
    -n "LC_ALL=C grep -F -i" "LC_ALL=C grep -F -i \"\$RARE_SJIS\" $big > $out" \
    -n "vorlex -W katakana" "$vorlex --encoding cp932 -W \"\$KATAKANA_SJIS\" $big > $out" \
    -n "LC_ALL=C grep -F -i katakana" "LC_ALL=C grep -F -i \"\$KATAKANA_SJIS\" $big > $out"
fi
run sixty \
  -n "vorlex 60 terms" "$vorlex --encoding cp932 -f $corpus/words60.txt $big > $out" \
  -n "vorlex 1 term" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F 60 terms" "LC_ALL=C grep -F -f $corpus/words60.txt $big > $out" \
  -n "rg -F -E shift_jis 60 terms" "rg -F -E shift_jis -f $corpus/words60-utf8.txt $big > $out"
run pattern \
  -n "vorlex -K (two parts)" "$vorlex --encoding cp932 -K \"\$PATTERN_SJIS\" $big > $out" \
  -n "vorlex 1 term" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -E" "LC_ALL=C grep -E \"\$PATTERN_GREP_SJIS\" $big > $out" \
  -n "rg -E shift_jis" "rg -E shift_jis \"\$PATTERN_GREP\" $big > $out"
run hostile \
  -n "vorlex 60 hostile terms" "$vorlex --encoding cp932 -f $corpus/hostile-words60.txt $hostile > $out" \
  -n "LC_ALL=C grep -F 60 hostile terms" "LC_ALL=C grep -F -f $corpus/hostile-words60.txt $hostile > $out"

# A tree: every manual page a CP932 file of its own, ten times over, searched with each
# command's default number of threads (bench/man_tree.sh builds it).
bash bench/man_tree.sh $corpus
tree=$corpus/man-cp932-x10
run tree \
  -n "vorlex -r -n" "cd $tree && $vorlex -r -n \"\$RARE\" . > $out" \
  -n "rg -n -E shift_jis" "cd $tree && rg -n -E shift_jis \"\$RARE\" . > $out" \
  -n "LC_ALL=C grep -r -n -F" "cd $tree && LC_ALL=C grep -r -n -F \"\$RARE_SJIS\" . > $out" \
  -n "vorlex -r -n -j 1" "cd $tree && $vorlex -r -n -j 1 \"\$RARE\" . > $out"
tree_files=$(find $tree -type f | wc -l)
tree_mb=$(($(du -sb $tree | cut -f1) / 1000000))
window=$((256 * $(nproc)))  # the command's output window: 256 files a thread
tree_hits=$(cd $tree && $vorlex -r -c "$RARE" . | awk -F: '{n += $NF} END {print n}')

# Peak memory (maximum resident set size, KB) of single runs on 10 MB and 100 MB, and on
# the tree once and ten times over.
peak() { /usr/bin/time -v "$@" 2>&1 >$out | awk -F': ' '/Maximum resident/ {print $2}'; }
declare -A rss
for f in small big; do
  file=${!f}
  rss[$f,1]=$(peak $vorlex --encoding cp932 "$RARE_SJIS" $file)
  rss[$f,60]=$(peak $vorlex --encoding cp932 -f $corpus/words60.txt $file)
  rss[$f,P]=$(peak $vorlex --encoding cp932 -K "$PATTERN_SJIS" $file)
done
declare -A trss
for t in 1 10; do
  [ $t = 1 ] && dir=$corpus/man-cp932 || dir=$tree
  trss[$t,1]=$(cd $dir && peak $vorlex -r -n -j 1 "$RARE" .)
  trss[$t,N]=$(cd $dir && peak $vorlex -r -n "$RARE" .)
done

# The median time in ms of a named command in a run's CSV.
atLeast() { awk -v r="$1" -v t="$2" 'BEGIN {print (r >= t ? "met" : "not met")}'; }
rate() { awk -v bytes="$(stat -c %s "$1")" -v ms="$2" 'BEGIN {printf "%.0f", bytes / 1e6 / (ms / 1000)}'; }
hits() { $vorlex --encoding cp932 -c "$@" $big; }

literal=$(ratio "$(median literal "vorlex (flags 0)")" "$(median literal "LC_ALL=C grep -F")")
folding=$(ratio "$(median folding "vorlex -i --flags 0x20 (CF_TOLOWER+CF_TONARROW)")" "$(median folding "LC_ALL=C grep -F -i")")
if [ $composingW = yes ]; then
  composing=$(ratio "$(median composing "vorlex -W (composing width)")" "$(median composing "LC_ALL=C grep -F -i")")
  composingKana=$(ratio "$(median composing "vorlex -W katakana")" "$(median composing "LC_ALL=C grep -F -i katakana")")
fi
sixty=$(ratio "$(median sixty "vorlex 60 terms")" "$(median sixty "vorlex 1 term")")
patterned=$(ratio "$(median pattern "vorlex -K (two parts)")" "$(median pattern "vorlex 1 term")")
treed=$(ratio "$(median tree "vorlex -r -n")" "$(median tree "rg -n -E shift_jis")")
hostileRate=$(rate $hostile "$(median hostile "vorlex 60 hostile terms")")
largest=$(printf '%s\n' "${rss[@]}" | sort -n | tail -1)
tree_growth=$(ratio "${trss[10,1]}" "${trss[1,1]}")
# What the threads may add: each keeps a first block (64 KB) and a read buffer (at most
# 256 KB), has its own stack and heap (taken as 64 KB), and brings 256 places of the
# output window (taken as 64 KB).
tree_bound=$((trss[10,1] + $(nproc) * 448))
tree_threads=$(ratio "${trss[10,N]}" "$tree_bound")
growth=$(ratio "$((rss[big,1] + rss[big,60] + rss[big,P]))" "$((rss[small,1] + rss[small,60] + rss[small,P]))")

doc=docs/benchmarks.md
{
  echo "# Benchmarks"
  echo
  echo "The vorlex command against grep and ripgrep on real Japanese text, every output to a"
  echo "file. Reproduce with:"
  echo
  echo '```sh'
  echo "bash bench/run.sh        # as root: installs manpages-ja, hyperfine, ripgrep, time"
  echo '```'
  echo
  echo "Corpus: Debian's Japanese manual pages (manpages-ja), joined, converted to CP932 with"
  echo "\`iconv -c\` and repeated to $(($(stat -c %s $big) / 1000000)) MB ($(wc -l < $big) lines)."
  echo "Machine: $(nproc) CPUs, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo); hyperfine with 3"
  echo "warm-up runs and 15 timed runs; ratios are of medians."
  echo
  echo "## Targets"
  echo
  echo "| measure | target | measured | |"
  echo "|:---|---:|---:|:---|"
  echo "| one rare term ('$rare', $(hits "$RARE_SJIS") hit lines), flags 0, against \`LC_ALL=C grep -F\` | <= 1.0 | $literal | $(verdict $literal 1.0) |"
  echo "| the same with CF_TOLOWER and CF_TONARROW (\`-i --flags 0x20\`), against \`LC_ALL=C grep -F -i\` | <= 2.0 | $folding | $(verdict $folding 2.0) |"
  if [ $composingW = yes ]; then
    echo "| the same with the composing width fold (\`-W\`), against \`LC_ALL=C grep -F -i\` | <= 1.0 | $composing | $(verdict $composing 1.0) |"
  else
    echo "| the same with the composing width fold (\`-W\`), against \`LC_ALL=C grep -F -i\` | <= 1.0 | | not measured: this command's -W is another fold |"
  fi
  echo "| 60 terms ($(hits -f $corpus/words60.txt) hit lines), against vorlex with one term | <= 2.0 | $sixty | $(verdict $sixty 2.0) |"
  echo "| two-part pattern '$pattern' ($(hits -K "$PATTERN_SJIS") hit lines), against vorlex with one term | <= 3.0 | $patterned | $(verdict $patterned 3.0) |"
  echo "| a tree of $tree_files files ($tree_mb MB, $tree_hits hit lines): \`vorlex -r -n\` against \`rg -n -E shift_jis\`, default threads | <= 0.5 | $treed | $(verdict $treed 0.5) |"
  echo "| 60 hostile terms (120 'x' and two letters) on lines of 4095 'x', MB/s | >= 100 | $hostileRate | $(atLeast $hostileRate 100) |"
  echo "| peak memory, largest of all runs | < 10 MB | $((largest / 1024)) MB | $(verdict $largest 10240) |"
  echo "| peak memory on 100 MB against 10 MB | flat | $growth | $(verdict $growth 1.1) |"
  echo "| peak memory on the tree ten times over against once, one thread | flat | $tree_growth | $(verdict $tree_growth 1.1) |"
  echo "| peak memory on the tree, $(nproc) threads, against one thread + $(nproc) × 448 KB (see below) | <= 1.0 | $tree_threads | $(verdict $tree_threads 1.0) |"
  echo
  echo "## One rare term"
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table literal
  echo
  echo "## Folding case and width"
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table folding
  echo
  if [ $composingW = yes ]; then
    echo "## The composing width fold"
    echo
    echo "\`-W\`: term and text compared in their full-width forms, a half-width katakana and its"
    echo "sound mark as one character (ﾃﾞｰﾀ = データ, ABC = ＡＢＣ), hits in the text's own bytes."
    echo "'$rare' has $(hits -W "$RARE_SJIS") hit lines; '$katakana' has $(hits -W "$KATAKANA_SJIS") (ratio to"
    echo "\`LC_ALL=C grep -F -i\`: $composingKana), and its needles are every spelling of its three"
    echo "characters (デ or ﾃﾞ, ー or ｰ, タ or ﾀ)."
    echo
    echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
    echo "|:---|---:|---:|---:|---:|"
    table composing
    echo
  fi
  echo "## Sixty terms"
  echo
  echo "Sixty words of two to four kanji taken from the pages (bench/corpus/words60-utf8.txt)."
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table sixty
  echo
  echo "## The pattern dialect"
  echo
  echo "grep and ripgrep run the nearest regular expression, '$pattern_grep'."
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table pattern
  echo
  echo "## A tree of manual pages"
  echo
  echo "Every Japanese manual page as a CP932 file of its own (bench/man_tree.sh), ten times over"
  echo "in ten folders: $tree_files files, $tree_mb MB. Each command searches \`.\` in the tree with its"
  echo "default number of threads ($(nproc) CPUs), output to a file; the last row is vorlex on one"
  echo "thread, for comparison. vorlex and ripgrep take the term in UTF-8 and print UTF-8; grep"
  echo "takes it in CP932 and prints the bytes as they are."
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table tree
  echo
  echo "## Hostile terms"
  echo
  echo "Sixty terms of 120 'x' and two other letters (bench/corpus/hostile-words60.txt) against"
  echo "$(wc -l < $hostile) lines of 4095 'x' ($(($(stat -c %s $hostile) / 1000000)) MB): each term almost occurs at every position; none occurs."
  echo
  echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
  echo "|:---|---:|---:|---:|---:|"
  table hostile
  echo
  echo "## Peak memory (maximum resident set size)"
  echo
  echo "| input | vorlex, 1 term | vorlex, 60 terms | vorlex -K |"
  echo "|:---|---:|---:|---:|"
  echo "| $(basename $small), $(($(stat -c %s $small) / 1000000)) MB | ${rss[small,1]} KB | ${rss[small,60]} KB | ${rss[small,P]} KB |"
  echo "| $(basename $big), $(($(stat -c %s $big) / 1000000)) MB | ${rss[big,1]} KB | ${rss[big,60]} KB | ${rss[big,P]} KB |"
  echo
  echo "| tree | \`vorlex -r -n -j 1\` | \`vorlex -r -n\` ($(nproc) threads) |"
  echo "|:---|---:|---:|"
  echo "| man-cp932, $(find $corpus/man-cp932 -type f | wc -l) files | ${trss[1,1]} KB | ${trss[1,N]} KB |"
  echo "| man-cp932-x10, $tree_files files | ${trss[10,1]} KB | ${trss[10,N]} KB |"
  echo
  echo "In a tree each searching thread keeps one first block (64 KB) and one read buffer (the"
  echo "file's size, at most 256 KB), and has its own stack and heap; the output window holds"
  echo "the output of at most $window files (256 a thread) that wait for an earlier one. With many"
  echo "threads the peak grows until each thread has met the larger files, not with the number"
  echo "of files."
  echo
  cat bench/notes.md
} > $doc
echo "wrote $doc"

# The other encodings against ripgrep (UTF-8, UTF-16, EUC-JP, a UTF-8 tree), a section of
# their own in the same file.
VORLEX_COMMAND=$vorlex bash bench/encodings.sh >/dev/null
echo "added the encodings' section to $doc"

# The Japanese folds and romaji terms, a section of their own in the same file.
VORLEX_COMMAND=$vorlex bash bench/japanese.sh >/dev/null
echo "added the Japanese folds' section to $doc"

# The Python package's timings, a section of their own in the same file.
bash bench/python.sh >/dev/null
echo "added the Python package's section to $doc"
bash bench/plot.sh "$doc" docs/benchmarks.svg
