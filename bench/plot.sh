#!/usr/bin/env bash
# Draws docs/benchmarks.svg from the timing tables of docs/benchmarks.md: every section
# ("## Title", or "## Title" with its "### part") whose table is hyperfine's (Command,
# Mean [ms], ..., Relative) becomes a group of bars, one a command, its length the
# command's mean time over the fastest of its section (the Relative column), so that rows
# and sections added to bench/run.sh appear by themselves.
# bench/run.sh runs it after writing the tables.
#
#   bash bench/plot.sh [TABLES.md [PICTURE.svg]]     (a PICTURE.png is drawn as PNG)
set -euo pipefail
cd "$(dirname "$0")/.."
doc=${1:-docs/benchmarks.md}
svg=${2:-docs/benchmarks.svg}
command -v gnuplot >/dev/null || { echo "plot: gnuplot is missing (Debian package gnuplot-nox)" >&2; exit 1; }
data=$(mktemp)
labels=$(mktemp)
trap 'rm -f "$data" "$labels"' EXIT

# Rows from the bottom up: a bar is "y ratio tool label", a section's title "y title".
# tool: 1 vorlex, 2 grep, 3 ripgrep, 4 anything else.
awk -v data="$data" -v labels="$labels" '
  function trim(s) { gsub(/^[ \t`]+|[ \t`]+$/, "", s); return s }
  /^## / { chapter = substr($0, 4); section = chapter; timed = 0; next }
  /^### / { section = chapter ": " substr($0, 5); timed = 0; next }
  /^\| Command \| Mean \[ms\]/ { timed = 1; n = 0; next }
  timed && /^\|[-:| ]+\|$/ { next }
  timed && /^\| / {
    split($0, cell, "|")
    command[++n] = trim(cell[2]); rel = trim(cell[6]); sub(/ .*/, "", rel); ratio[n] = rel
    next
  }
  timed && !/^\| / {
    if (n > 0) { titles[++groups] = section; count[groups] = n
                 for (i = 1; i <= n; i++) { cmd[groups, i] = command[i]; r[groups, i] = ratio[i] } }
    timed = 0
  }
  END {
    if (timed && n > 0) { titles[++groups] = section; count[groups] = n
                          for (i = 1; i <= n; i++) { cmd[groups, i] = command[i]; r[groups, i] = ratio[i] } }
    y = 0
    for (g = groups; g >= 1; g--) {
      for (i = count[g]; i >= 1; i--) {
        c = cmd[g, i]; tool = 4
        if (c ~ /vorlex/) tool = 1; else if (c ~ /(^| )rg( |$)/) tool = 3; else if (c ~ /grep/) tool = 2
        gsub(/"/, "", c)
        printf "%g %s %d \"%s\"\n", y++, r[g, i], tool, c > data
      }
      printf "%g \"%s\"\n", y, titles[g] > labels
      y += 1.6
    }
    printf "%d\n", y + 1 > "/dev/stderr"
  }' "$doc" 2>"$labels.height"
height=$(cat "$labels.height")
rm -f "$labels.height"
[ -s "$data" ] || { echo "plot: no timing table in $doc" >&2; exit 1; }
max=$(awk '$2 > m {m = $2} END {print m}' "$data")

{
  size="980,$((40 + 19 * ${height%.*}))"
  case $svg in
    *.png) echo "set terminal pngcairo size $size font 'sans,10' background '#ffffff'" ;;
    *) echo "set terminal svg size $size font 'sans,11' background '#ffffff'" ;;
  esac
  echo "set output '$svg'"
  echo "set termoption noenhanced"
  echo "set title 'Mean time over the fastest of each section (shorter is faster)'"
  echo "set xrange [0:$(awk -v m="$max" 'BEGIN {print m * 1.12}')]"
  echo "set yrange [-1:$height]"
  echo "set xtics nomirror; set ytics nomirror scale 0; set grid xtics"
  echo "set xlabel 'mean time, times that of the fastest command of the section'"
  echo "set border 1; unset key; set lmargin 52"
  echo "set style fill solid 0.85 noborder"
  while read -r y title; do
    echo "set label $title at graph 0, first $y offset character -51, 0 left font 'sans-Bold,11'"
  done <"$labels"
  echo "tool_colour(t) = t == 1 ? 0xc0392b : t == 2 ? 0x2e86c1 : t == 3 ? 0x28b463 : 0x909497"
  # The bars as a data block of the program, so the picture names no scratch file.
  echo "\$bars << EOD"
  cat "$data"
  echo "EOD"
  echo "plot \$bars using (\$2 / 2):1:(\$2 / 2):(0.38):(tool_colour(\$3)):ytic(4) with boxxyerror lc rgb variable, \\"
  echo "     '' using 2:1:(sprintf(' %.2f×', \$2)) with labels left font 'sans,10'"
} | gnuplot
echo "wrote $svg"
