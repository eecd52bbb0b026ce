#!/usr/bin/env bash
# Corners that once grew faster than their input: the time and the peak memory of each
# against the input's size, side by side with grep (ripgrep where it has the option),
# one run each, outputs to files. Writes its section of docs/benchmarks.md (replacing
# the one there) and prints it.
#   - the pattern dialect on a line of a's: -K -c 'a*b' and '^a*b';
#   - -x and -w with a term of 4,000 a's on a line of a's;
#   - Python's only_matching=True on a line of 'あa' pairs (every 'a' a hit);
#   - a single long line counted (-c) and printed, from a file and from a pipe;
#     -B 999999999 over the 100 MB corpus (CP932 and UTF-8) with a rare term and one it
#     lacks;
#   - a C API searcher after it searched a long line (what it keeps).
# Time in seconds (/usr/bin/time's elapsed), memory its maximum resident set size.
#
#   bash bench/corners.sh          # builds the native preset's vorlex and libvorlex.so.1
#   VORLEX_CORPUS=/other/bench/corpus bash bench/corners.sh   # the corpus bench/run.sh built
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
corpus=${VORLEX_CORPUS:-bench/corpus}
work=bench/corpus/corners
mkdir -p "$work"
[ -x /usr/bin/time ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target vorlex vorlex_capi_shared -j8 >/dev/null
vorlex=$root/build/native/bin/vorlex
out=$work/out

# "seconds peak-MB" of one run of the command (its output to a file).
measure() {
  /usr/bin/time -f '%e %M' -o $work/time "$@" >$out 2>/dev/null || true
  tail -n 1 $work/time | awk '{printf "%s s, %d MB", $1, $2 / 1024}'
}
# A line of n copies of the byte c.
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; echo; }

section=$work/section.md
{
  echo "## Corners against input size"
  echo
  echo "One run each on $(nproc) CPUs (load $(cut -d' ' -f1 /proc/loadavg) at the start);"
  echo "\`bash bench/corners.sh\`. Each row doubles or quadruples the input: a time that"
  echo "grows by the same factor is linear. Before the fixes the pattern rows took 0.75 s at"
  echo "40 KB and 93 s at 4 MB, the -x and -w rows 27 s and 31 s at 4 MB."
  echo
  echo "| line of a's | \`vorlex -K -c 'a*b'\` | \`vorlex -K -c '^a*b'\` | \`vorlex -x -f t4k\` | \`vorlex -w -o -f t4k\` | \`grep -x -f t4k\` | \`rg -x -f t4k\` |"
  echo "|---:|---:|---:|---:|---:|---:|---:|"
  repeat a 4000 > $work/t4k
  for size in 1000000 4000000 16000000; do
    repeat a $size > $work/a.txt
    echo "| $((size / 1000000)) MB | $(measure $vorlex -K -c 'a*b' $work/a.txt) |" \
      "$(measure $vorlex -K -c '^a*b' $work/a.txt) | $(measure $vorlex -x -f $work/t4k $work/a.txt) |" \
      "$(measure $vorlex -w -o -f $work/t4k $work/a.txt) | $(measure grep -x -f $work/t4k $work/a.txt) |" \
      "$(measure rg -x -f $work/t4k $work/a.txt) |"
  done
  echo
  echo "| 'あa' pairs on one line | \`Searcher('a', only_matching=True).search_text\` | hits |"
  echo "|---:|---:|---:|"
  for pairs in 20000 80000 320000; do
    script="import vorlex; n = sum(1 for _ in vorlex.Searcher('a', only_matching=True).search_text('あa' * $pairs))"
    r=$(PYTHONPATH=python VORLEX_LIBRARY=build/native/bin/libvorlex.so.1 measure python3 -c "$script")
    echo "| $pairs | $r | $pairs |"
  done
  echo
  echo "Before, 20,000 pairs took 35.7 s."
  echo
  # The peak memory of one long line: a file (mapped) and the same bytes through a pipe
  # (read into the command's buffer), counted and printed.
  echo "| one line of x's | \`vorlex -c\` | \`vorlex\` (printed) | \`grep -c\` | \`grep\` (printed) | piped \`vorlex -c\` | piped \`vorlex\` | piped \`grep -c\` |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|"
  for mb in 64 256; do
    head -c $((mb << 20)) /dev/zero | tr '\0' x > $work/long.txt
    echo " harbor" >> $work/long.txt
    echo "| $mb MiB | $(measure $vorlex -c harbor $work/long.txt) | $(measure $vorlex harbor $work/long.txt) |" \
      "$(measure grep -c harbor $work/long.txt) | $(measure grep harbor $work/long.txt) |" \
      "$(measure sh -c "cat $work/long.txt | $vorlex -c harbor") |" \
      "$(measure sh -c "cat $work/long.txt | $vorlex harbor") |" \
      "$(measure sh -c "cat $work/long.txt | grep -c harbor") |"
  done
  rm -f $work/long.txt
  echo
  echo "Before (the same script, 256 MiB): 771 MB for \`-c\`, 1539 MB printed, 496 MB piped \`-c\`: the line"
  echo "was copied out of the input's buffer into one that doubled, and printed from a copy"
  echo "into an output text of its own. Now it is searched where the input's buffer holds it"
  echo "(a mapped file's bytes are copied once, into exact room) and printed in parts."
  echo
  echo "| one line of 'あ' (UTF-8) | \`vorlex -c\` | \`grep -c\` |"
  echo "|---:|---:|---:|"
  for mb in 32; do
    python3 -c "import sys; sys.stdout.write('あ' * ($mb << 20) + ' harbor\\n')" > $work/long.txt
    echo "| $((mb * 3)) MiB | $(measure $vorlex -c harbor $work/long.txt) | $(measure grep -c harbor $work/long.txt) |"
  done
  rm -f $work/long.txt
  echo
  echo "Before, a 33 MB line of 'あ' took 10.9 s and 1051 MB: its decoding made room for six"
  echo "bytes and six offsets for every byte of the line at once."
  if [ -s $corpus/ja-100m.txt ] && [ -s $corpus/ja-100m-utf8.txt ]; then
    # zzzzzz: 30 lines of the corpus hold it (about 300,000 lines apart); qqqqqqqq: none,
    # so that every line is kept until the end.
    echo
    echo "| \`-B 999999999\` over the corpus | vorlex, CP932 | vorlex, UTF-8 | grep, UTF-8 |"
    echo "|:---|---:|---:|---:|"
    for term in zzzzzz qqqqqqqq; do
      echo "| $term | $(measure $vorlex -B 999999999 $term $corpus/ja-100m.txt) |" \
        "$(measure $vorlex -B 999999999 $term $corpus/ja-100m-utf8.txt) |" \
        "$(measure grep -B 999999999 $term $corpus/ja-100m-utf8.txt) |"
    done
    echo
    echo "Before: 158 MB and 651 MB for CP932, 231 MB and 1259 MB for UTF-8: the context lines"
    echo "were kept as strings and vectors of each line (about 170 bytes a line besides its"
    echo "text, its own bytes and four bytes of offsets for each of its bytes). They are kept"
    echo "end to end in one set of rings with a 48-byte record a line, and a decoded line as"
    echo "its own bytes alone. A mapped file counts its pages too (105 MB and 131 MB here)."
  fi
  echo
  echo "A C API searcher that searched a line of 256 MiB (vorlex_search_buffer) keeps"
  script="
import ctypes, vorlex._library as L
s = ctypes.c_void_p(); L.lib.vorlex_searcher_create(b'harbor', 6, 0, 0, ctypes.byref(s))
data = b'x' * (256 << 20) + b' harbor\n'
L.lib.vorlex_search_buffer(s, data, len(data), L.HIT_CALLBACK(), None, None)
del data
print(open('/proc/self/statm').read().split()[1])"
  pages=$(PYTHONPATH=python VORLEX_LIBRARY=build/native/bin/libvorlex.so.1 python3 -c "$script")
  echo "$((pages * $(getconf PAGESIZE) >> 20)) MB resident after the search (the interpreter's own"
  echo "included); before the fix it kept the line's buffers until the searcher was destroyed."
  echo
} > $section

doc=docs/benchmarks.md
python3 - "$doc" "$section" <<'PY'
import sys
doc, section = sys.argv[1], sys.argv[2]
text = open(section).read()
title = text.splitlines()[0]
old = open(doc).read() if __import__("os").path.exists(doc) else ""
start = old.find(title + "\n")
if start < 0:
    new = old.rstrip("\n") + "\n\n" + text
else:
    end = old.find("\n## ", start + len(title))
    new = old[:start] + text + (old[end + 1:] if end >= 0 else "")
open(doc, "w").write(new)
PY
cat $section
