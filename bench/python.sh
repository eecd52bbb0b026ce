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

# The manual pages one file each, and ten times over.
bash bench/man_tree.sh $corpus

# The corpus cut into sixteen files at line ends, for the searches on threads.
if [ ! -d $corpus/pieces ]; then
  mkdir -p $corpus/pieces
  split -n l/16 $corpus/ja-100m.txt $corpus/pieces/part-
fi

PYTHONPATH=python VORLEX_LIBRARY=build/native/bin/libvorlex.so.1 \
  /usr/bin/python3 bench/python_bench.py build/native/bin/vorlex $corpus
