#!/usr/bin/env bash
# Times the Python package: Searcher.search_file against the vorlex command on the
# corpus bench/run.sh builds (bench/corpus/ja-100m.txt, words60.txt), vorlex.grep on 1
# to 8 threads over that corpus cut into pieces, and vorlex.dask.search over the
# Japanese manual pages (as they are, and ten times over) on local clusters of 1, 2 and
# 4 worker processes. Writes its section of docs/benchmarks.md.
#
#   bash bench/python.sh       # after bench/run.sh has built the corpus
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=bench/corpus
if [ ! -s $corpus/ja-100m.txt ] || [ ! -s $corpus/words60.txt ]; then
  echo "python.sh: no corpus in $corpus; bash bench/run.sh builds it" >&2
  exit 1
fi
bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native --target vorlex vorlex_capi_shared -j8 >/dev/null

# The manual pages one file each, as CP932 (characters CP932 lacks are dropped).
tree=$corpus/man-cp932
if [ ! -d $tree ]; then
  (cd /usr/share/man/ja && find . -name '*.gz' | LC_ALL=C sort) | while read -r page; do
    out=$tree/${page%.gz}.txt
    mkdir -p "$(dirname "$out")"
    zcat "/usr/share/man/ja/$page" | iconv -c -f UTF-8 -t CP932 > "$out" 2>/dev/null || true
  done
fi

# The same pages ten times over (hard links, in ten folders): about 100 MB in 11480 files.
if [ ! -d $tree-x10 ]; then
  for i in 0 1 2 3 4 5 6 7 8 9; do
    mkdir -p $tree-x10
    cp -rl $tree $tree-x10/copy$i
  done
fi

# The corpus cut into sixteen files at line ends, for the searches on threads.
if [ ! -d $corpus/pieces ]; then
  mkdir -p $corpus/pieces
  split -n l/16 $corpus/ja-100m.txt $corpus/pieces/part-
fi

PYTHONPATH=python VORLEX_LIBRARY=build/native/bin/libvorlex.so.1 \
  /usr/bin/python3 bench/python_bench.py build/native/bin/vorlex $corpus
