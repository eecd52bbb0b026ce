#!/usr/bin/env bash
# libvorlex.so.1 as the dynamic linker sees it: its soname, no C++ runtime among the
# libraries it needs but the system's unwinder (libgcc_s, which ends threads), and in its dynamic symbol table exactly the functions vorlex.h
# declares.
#   check_symbols.sh LIBRARY HEADER NM READELF
set -euo pipefail
lib=$1 header=$2 nm=$3 readelf=$4
status=0

soname=$("$readelf" -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
if [ "$soname" != libvorlex.so.1 ]; then
  echo "soname is '$soname', not libvorlex.so.1"
  status=1
fi
if "$readelf" -d "$lib" | grep '(NEEDED)' | grep -E 'libstdc\+\+|libc\+\+'; then
  echo "the library needs a shared C++ runtime"
  status=1
fi
if ! "$readelf" -d "$lib" | grep '(NEEDED)' | grep -q 'libgcc_s'; then
  echo "the library unwinds with an unwinder of its own, not the system's libgcc_s"
  status=1
fi

# Defined dynamic symbols, without the version node (an absolute symbol named VORLEX_1).
defined=$("$nm" -D --defined-only "$lib" | awk '$2 != "A" {sub(/@.*/, "", $3); print $3}' | sort)
declared=$(sed -n 's/.*VORLEX_PUBLIC[^(]*[ *]\(vorlex_[a-z0-9_]*\)(.*/\1/p' "$header" | sort)
if [ -z "$declared" ]; then
  echo "no function found in $header"
  status=1
fi
if [ "$defined" != "$declared" ]; then
  echo "the dynamic symbols differ from the header's functions:"
  diff <(echo "$declared") <(echo "$defined") || true
  status=1
fi
[ $status = 0 ] && echo "libvorlex.so.1: soname, needed libraries and $(echo "$defined" | wc -l) symbols as declared"
exit $status
