#!/usr/bin/env bash
# Times the vorlex command against grep and ripgrep on about 100 MB of real Japanese
# text (Debian's Japanese manual pages, joined, in CP932) and measures its peak memory
# on inputs of two sizes. Writes the tables to docs/benchmarks.md.
#
#   bash bench/run.sh                    # builds the native preset's vorlex
#   VORLEX_BUILD=build/other bash bench/run.sh
#
# Needs (and installs as root when missing): manpages-ja, hyperfine, ripgrep, time.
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
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

if [ "$build" = build/native ]; then
  cmake --preset native >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target vorlex -j8 >/dev/null
vorlex=$root/$build/bin/vorlex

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
pattern='正規表現&文字'
pattern_grep='正規表現.*文字'
export RARE=$rare RARE_SJIS=$(sjis $rare) PATTERN_SJIS=$(sjis $pattern)
export PATTERN_GREP=$pattern_grep PATTERN_GREP_SJIS=$(sjis $pattern_grep)
# Sixty words of two to four kanji that occur 3 to 40 times in the pages: every 50th of
# them in byte order.
if [ ! -s $corpus/words60-utf8.txt ]; then
  LC_ALL=C.UTF-8 grep -o -P '[\x{4E00}-\x{9FFF}]{2,4}' $corpus/ja-utf8.txt | LC_ALL=C sort | uniq -c |
    awk '$1 >= 3 && $1 <= 40 {print $2}' | awk 'NR % 50 == 0' | head -60 > $corpus/words60-utf8.txt
  iconv -f UTF-8 -t CP932 $corpus/words60-utf8.txt > $corpus/words60.txt
fi

out=$corpus/out.txt
run() {  # name, then hyperfine's commands
  local name=$1
  shift
  hyperfine -i --warmup 3 --runs 15 --style basic --export-markdown "$results/$name.md" \
    --export-csv "$results/$name.csv" "$@" >/dev/null
}

run literal \
  -n "vorlex (flags 0)" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F" "LC_ALL=C grep -F \"\$RARE_SJIS\" $big > $out" \
  -n "rg -F -E shift_jis" "rg -F -E shift_jis \"\$RARE\" $big > $out"
run folding \
  -n "vorlex -i -W (CF_TOLOWER|CF_TONARROW)" "$vorlex --encoding cp932 -i -W \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F -i" "LC_ALL=C grep -F -i \"\$RARE_SJIS\" $big > $out" \
  -n "rg -F -i -E shift_jis" "rg -F -i -E shift_jis \"\$RARE\" $big > $out"
run sixty \
  -n "vorlex, 60 terms" "$vorlex --encoding cp932 -f $corpus/words60.txt $big > $out" \
  -n "vorlex, 1 term" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F, 60 terms" "LC_ALL=C grep -F -f $corpus/words60.txt $big > $out" \
  -n "rg -F -E shift_jis, 60 terms" "rg -F -E shift_jis -f $corpus/words60-utf8.txt $big > $out"
run pattern \
  -n "vorlex -P (two parts)" "$vorlex --encoding cp932 -P \"\$PATTERN_SJIS\" $big > $out" \
  -n "vorlex, 1 term" "$vorlex --encoding cp932 \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -E" "LC_ALL=C grep -E \"\$PATTERN_GREP_SJIS\" $big > $out" \
  -n "rg -E shift_jis" "rg -E shift_jis \"\$PATTERN_GREP\" $big > $out"

# Peak memory (maximum resident set size) of single runs on 10 MB and 100 MB.
peak() { /usr/bin/time -v "$@" 2>&1 >$out | awk -F': ' '/Maximum resident/ {print $2}'; }
{
  echo "| input | vorlex, 1 term | vorlex, 60 terms | vorlex -P |"
  echo "|:---|---:|---:|---:|"
  for f in $small $big; do
    printf '| %s (%s MB) | %s KB | %s KB | %s KB |\n' "$(basename $f)" "$(($(stat -c %s $f) / 1000000))" \
      "$(peak $vorlex --encoding cp932 "$RARE_SJIS" $f)" \
      "$(peak $vorlex --encoding cp932 -f $corpus/words60.txt $f)" \
      "$(peak $vorlex --encoding cp932 -P "$PATTERN_SJIS" $f)"
  done
} > $results/memory.md

hits() { $vorlex --encoding cp932 -c "$@" $big; }
{
  echo "Corpus: $(basename $big), $(stat -c %s $big) bytes, $(wc -l < $big) lines."
  echo "Hit lines: '$rare' $(hits "$RARE_SJIS"), 60 terms $(hits -f $corpus/words60.txt)," \
    "'$pattern' $(hits -P "$PATTERN_SJIS")."
  echo "Machine: $(nproc) CPUs, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)."
} > $results/setting.md
echo "tables in $results"
