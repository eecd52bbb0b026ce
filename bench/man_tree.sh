#!/usr/bin/env bash
# Builds the trees of manual pages the benchmarks search, when they are missing: every
# Japanese manual page as a CP932 file of its own (characters CP932 lacks are dropped)
# in $1/man-cp932, and the same pages ten times over, in ten folders, in
# $1/man-cp932-x10 (about 120 MB in 11480 files; copies, not links, so that each file
# is its own data in the page cache as in a real tree); and the same two trees in UTF-8
# (each CP932 file converted, so that both hold the same characters) in $1/man-utf8 and
# $1/man-utf8-x10.
#
#   bash bench/man_tree.sh bench/corpus
set -euo pipefail
corpus=$1
tree=$corpus/man-cp932
if [ ! -d $tree ]; then
  (cd /usr/share/man/ja && find . -name '*.gz' | LC_ALL=C sort) | while read -r page; do
    out=$tree/${page%.gz}.txt
    mkdir -p "$(dirname "$out")"
    zcat "/usr/share/man/ja/$page" | iconv -c -f UTF-8 -t CP932 > "$out" 2>/dev/null || true
  done
fi
if [ ! -d $tree-x10 ]; then
  mkdir -p $tree-x10.part
  for i in 0 1 2 3 4 5 6 7 8 9; do
    cp -r $tree $tree-x10.part/copy$i
  done
  mv $tree-x10.part $tree-x10
fi
utf8=$corpus/man-utf8
if [ ! -d $utf8 ]; then
  (cd $tree && find . -type f | LC_ALL=C sort) | while read -r page; do
    mkdir -p "$utf8.part/$(dirname "$page")"
    iconv -f CP932 -t UTF-8 "$tree/$page" > "$utf8.part/$page"
  done
  mv $utf8.part $utf8
fi
if [ ! -d $utf8-x10 ]; then
  mkdir -p $utf8-x10.part
  for i in 0 1 2 3 4 5 6 7 8 9; do
    cp -r $utf8 $utf8-x10.part/copy$i
  done
  mv $utf8-x10.part $utf8-x10
fi
