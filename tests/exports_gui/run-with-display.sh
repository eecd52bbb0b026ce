#!/usr/bin/env bash
# Runs a Windows test program that shows windows: on a virtual X display, in the Wine
# prefix given first, with a Wine server started for this run (a server that was started
# without a display cannot create windows).
set -u
export WINEPREFIX="$1"
shift
runner="$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh"
wineserver -k 2>/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" "$runner" "$@"
status=$?
wineserver -k 2>/dev/null
exit $status
