#!/usr/bin/env bash
# Times 10,000 terms from a words file (-f) on the 100 MB corpus and its UTF-8 copy: the
# vorlex command against grep -F with the same words, each counting the lines (-c),
# outputs to files.
# grep reads the CP932 corpus as bytes (LC_ALL=C, where a term may match across two
# characters) and the UTF-8 copy in a UTF-8 locale, which counts what vorlex counts.
#
#   bash bench/many_terms.sh              # after bench/run.sh made the corpus
#   VORLEX_COMMAND=/path/to/vorlex bash bench/many_terms.sh
#   VORLEX_BEFORE=/path/to/older/vorlex bash bench/many_terms.sh   # times it in the same run
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=bench/corpus
vorlex=${VORLEX_COMMAND:-$PWD/build/native/bin/vorlex}
results=$corpus/results
mkdir -p "$results"
[ -s $corpus/ja-100m.txt ] || { echo "run bench/run.sh first: it makes the corpus" >&2; exit 1; }
[ -s $corpus/ja-100m-utf8.txt ] || iconv -f CP932 -t UTF-8 $corpus/ja-100m.txt > $corpus/ja-100m-utf8.txt

# The words: 10,000 distinct blank-separated words of 4 to 16 bytes of the corpus.
words=$results/words10k.txt
LC_ALL=C tr -s ' \t' '\n\n' < $corpus/ja-10m.txt | LC_ALL=C awk 'length($0)>=4 && length($0)<=16' |
  LC_ALL=C sort -u | LC_ALL=C shuf -n 10000 --random-source=<(yes) > $words
iconv -f CP932 -t UTF-8 $words > $results/words10k-utf8.txt

v=$("$vorlex" --encoding cp932 -c -f $words $corpus/ja-100m.txt)
g=$(LC_ALL=C.UTF-8 grep -F -c -f $results/words10k-utf8.txt $corpus/ja-100m-utf8.txt)
[ "$v" = "$g" ] || { echo "counts differ: vorlex $v, grep (UTF-8) $g" >&2; exit 1; }
u=$("$vorlex" -c -f $results/words10k-utf8.txt $corpus/ja-100m-utf8.txt)
[ "$u" = "$g" ] || { echo "counts differ: vorlex on the UTF-8 copy $u, grep $g" >&2; exit 1; }
echo "lines selected: $v (the same for both)"

before=()
if [ -n "${VORLEX_BEFORE:-}" ]; then
  before=(-n "vorlex before -f (10,000 terms)"
    "$VORLEX_BEFORE --encoding cp932 -c -f $words $corpus/ja-100m.txt > $results/many-before.out")
fi

hyperfine --warmup 1 --runs ${RUNS:-5} --export-markdown $results/many_terms.md \
  -n "vorlex -f (10,000 terms)" \
  "$vorlex --encoding cp932 -c -f $words $corpus/ja-100m.txt > $results/many-vorlex.out" \
  "${before[@]}" \
  -n "vorlex -f (10,000 terms, UTF-8 copy)" \
  "$vorlex -c -f $results/words10k-utf8.txt $corpus/ja-100m-utf8.txt > $results/many-vorlex-utf8.out" \
  -n "LC_ALL=C grep -F -f" \
  "LC_ALL=C grep -F -c -f $words $corpus/ja-100m.txt > $results/many-grep.out" \
  -n "LC_ALL=C.UTF-8 grep -F -f (UTF-8 copy)" \
  "LC_ALL=C.UTF-8 grep -F -c -f $results/words10k-utf8.txt $corpus/ja-100m-utf8.txt > $results/many-grep-utf8.out"
cat $results/many_terms.md
