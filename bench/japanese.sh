#!/usr/bin/env bash
# Times the Japanese folds and romaji terms on the corpus bench/run.sh builds, every
# output to a file: -J against `LC_ALL=C grep -F -i` with one term (CP932), and
# `--romaji kensaku` with the SKK dictionary against ripgrep given the regular
# expression cmigemo makes for kensaku (the UTF-8 copy); and the reading dictionary's
# load: the first search (which makes the index and writes it to the cache folder), a
# search that reads it from the cache, their peak memory, and the index's size. Writes
# (or replaces) the section "Japanese folds and romaji" of docs/benchmarks.md.
#
#   bash bench/japanese.sh              # after bench/run.sh has built the corpus
#   VORLEX_COMMAND=/path/to/vorlex bash bench/japanese.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start
big=$corpus/ja-100m.txt
utf8=$corpus/ja-100m-utf8.txt
corpus_copy UTF-8 $utf8
command_to_time
dictionary=/usr/share/skk/SKK-JISYO.L
migemo=/usr/share/cmigemo/utf-8/migemo-dict
for need in $dictionary $migemo; do
  [ -s $need ] || { echo "japanese.sh: $need is missing (skkdic, cmigemo)" >&2; exit 1; }
done

export RARE_SJIS
RARE_SJIS=$(printf '%s' 文字コード | iconv -f UTF-8 -t CP932)
out=$root/$corpus/out-japanese.txt
run japanese-fold \
  -n "vorlex -J" "$vorlex --encoding cp932 -J \"\$RARE_SJIS\" $big > $out" \
  -n "LC_ALL=C grep -F -i" "LC_ALL=C grep -F -i \"\$RARE_SJIS\" $big > $out" \
  -n "vorlex -W" "$vorlex --encoding cp932 -W \"\$RARE_SJIS\" $big > $out"
# The dictionary's index comes from the cache after the first search of this script.
$vorlex --romaji -c kensaku $corpus/ja-10m.txt >/dev/null
run romaji \
  -n "vorlex --romaji kensaku" "$vorlex --romaji kensaku $utf8 > $out" \
  -n "rg cmigemo" "rg \"\$(cmigemo -q -w kensaku -d $migemo)\" $utf8 > $out"

# The dictionary's load: into an empty cache folder, then from it.
cache=$(mktemp -d)
probe=$(mktemp)
echo x > $probe
load() {  # what /usr/bin/time says of one --romaji search of a one-line file
  (XDG_CACHE_HOME=$cache /usr/bin/time -f "%e %M" $vorlex --romaji -c kensaku $probe 2>&1 >/dev/null || true) | tail -1
}
read -r first_s first_kb <<< "$(load)"
read -r cached_s cached_kb <<< "$(load)"
index_kb=$(($(du -k "$cache"/vorlex/*.idx | cut -f1 | head -1)))
plain_kb=$( (/usr/bin/time -f "%M" $vorlex -c kensaku $probe 2>&1 >/dev/null || true) | tail -1)
rm -rf "$cache" "$probe"


section=$(mktemp)
{
  echo "## Japanese folds and romaji"
  echo
  echo "\`-J\` (case, composing width, kana, digits and symbols, dashes, middle dots, iteration"
  echo "marks, kanji variants) on the CP932 corpus against \`LC_ALL=C grep -F -i\`, one term"
  echo "('文字コード'); \`--romaji kensaku\` with Debian's SKK-JISYO.L on the UTF-8 copy against"
  echo "ripgrep given the expression \`cmigemo -q -w kensaku\` makes, the pipeline an editor's"
  echo "user runs (cmigemo's own dictionary load counts, as it does for them). Reproduce with"
  echo "\`bash bench/japanese.sh\` (bench/run.sh runs it)."
  echo
  machine_line
  echo
  echo "| measure | target | measured | |"
  echo "|:---|---:|---:|:---|"
  row "\`-J\` against \`LC_ALL=C grep -F -i\`" japanese-fold "vorlex -J" "LC_ALL=C grep -F -i" 1.0 \
    "$(lines $vorlex --encoding cp932 -J "$RARE_SJIS" $big)" \
    "$(LC_ALL=C lines grep -F -i "$RARE_SJIS" $big)"
  row "\`--romaji kensaku\` against rg and cmigemo" romaji "vorlex --romaji kensaku" "rg cmigemo" 1.0 \
    "$(lines $vorlex --romaji kensaku $utf8)" "$(lines rg "$(cmigemo -q -w kensaku -d $migemo)" $utf8)"
  echo
  for name in japanese-fold romaji; do
    echo "### $name"
    echo
    echo "| Command | Mean [ms] | Min [ms] | Max [ms] | Relative |"
    echo "|:---|---:|---:|---:|---:|"
    tail -n +3 "$results/$name.md"
    echo
  done
  echo "### The reading dictionary"
  echo
  echo "SKK-JISYO.L ($(($(stat -c %s $dictionary) / 1000)) KB, EUC-JP) is read once into an index of"
  echo "its okuri-nasi readings (text/reading_index.h), $index_kb KB in the cache folder; a search"
  echo "after that reads the index whole and parses nothing."
  echo
  echo "| one \`--romaji kensaku\` search of a one-line file | time | peak memory |"
  echo "|:---|---:|---:|"
  echo "| the first, which makes the index and writes the cache | $first_s s | $first_kb KB |"
  echo "| later ones, which read the cache | $cached_s s | $cached_kb KB |"
  echo "| the same search without --romaji | | $plain_kb KB |"
  echo
  echo "Where the time of \`-J\` goes: a line that holds a needle is width-folded and then"
  echo "folded again for the dashes and iteration marks (text/context_fold.h), and on manual"
  echo "pages nearly every such line holds an option's '-' or a katakana word's ー. So a search"
  echo "that rewrites the lines it tries spells needles of three characters where a plain one"
  echo "takes two (skip/needle_plan.cpp): 文字コ, in 6 forms (々 may stand for 文, コ may be こ"
  echo "or ｺ), stops at the few hundred lines of the corpus that hold it, where 文字 stopped"
  echo "at the 60,190 lines that hold 文字."
  echo
} > "$section"

replace_section "Japanese folds and romaji" "$section"
rm -f "$section"
echo "wrote the Japanese folds' section of docs/benchmarks.md"
