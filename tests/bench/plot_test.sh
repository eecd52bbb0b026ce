#!/usr/bin/env bash
# bench/plot.sh on a small set of tables: each timing table's section (with its "###"
# part) and commands are in the picture with their ratios, the table that is not hyperfine's is not, and a file with
# no timing table is refused.
#
#   plot_test.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source_dir=$1
scratch=$2
mkdir -p "$scratch"
status=0
fail() {
  echo "plot_test: $*" >&2
  status=1
}
svg=$scratch/tables.svg
bash "$source_dir/bench/plot.sh" "$source_dir/tests/bench/tables.md" "$svg" >/dev/null || fail "plot.sh failed"
text=$(sed 's/<[^>]*>//g' "$svg")
for want in "One rare term" "A section added later" "vorlex (flags 0)" "LC_ALL=C grep -F" \
            "rg -F -E shift_jis" "vorlex -z quoted" "zgrep -F" "8.86×" "2.50×" "1.00×" \
            "Every encoding: utf16" "4.79×"; do
  grep -qF -- "$want" <<<"$text" || fail "the picture lacks '$want'"
done
! grep -qF "not a timing table" <<<"$text" || fail "the picture shows the targets table"
ratios=$(grep -cE '^\s*[0-9.]+×$' <<<"$text")
[ "$ratios" = 7 ] || fail "the picture has $ratios ratios, not 7"
printf '# Nothing timed\n' >"$scratch/empty.md"
! bash "$source_dir/bench/plot.sh" "$scratch/empty.md" "$scratch/empty.svg" 2>/dev/null || fail "a file without tables was drawn"
exit $status
