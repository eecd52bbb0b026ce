#!/usr/bin/env bash
# Runs one Windows test program under Wine: code page 932 unless the caller
# chose a locale, quiet, and in a prefix that belongs to this build folder.
set -u
: "${WINEPREFIX:=${VORLEX_WINEPREFIX:-$PWD/wineprefix}}"
export WINEPREFIX
export WINEDEBUG=-all
export LC_ALL="${VORLEX_WINE_LOCALE:-ja_JP.UTF-8}"
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
