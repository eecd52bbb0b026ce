#!/usr/bin/env bash
# Runs a GoogleTest program for Windows inside a Wine virtual desktop on a private X
# server, and answers with its result. The desktop gives the windows a manager, so closing
# them costs nothing; explorer does not hand the program's exit code on, so the result is
# read from the XML report.
set -u
program=$1
shift
report_dir=$(mktemp -d)
trap 'rm -rf "$report_dir"' EXIT
wine_run=${VORLEX_WINE_RUN:-$(dirname "$0")/../../cmake/wine-run.sh}
report=$report_dir/report.xml
windows_report=$(WINEDEBUG=-all winepath -w "$report" 2>/dev/null)
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$wine_run" explorer /desktop=vorlextest,1024x768 "$program" \
  --gtest_output="xml:$windows_report" "$@"
if [ ! -s "$report" ]; then
  echo "run-on-desktop: $program wrote no report (it did not finish)" >&2
  exit 1
fi
grep -q '<testsuites [^>]*failures="0" [^>]*errors="0"' "$report"
