#!/usr/bin/env bash
# The Japanese man page (docs/vorlex.ja.1) keeps up with the English one: the same version,
# the same options, the same number of sections and subsections; and groff formats both
# without a warning.
#
#   man_pages.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
en=docs/vorlex.1
ja=docs/vorlex.ja.1
status=0
fail() {
  echo "man_pages: $*" >&2
  status=1
}
options() { grep -oE '\\-\\-[a-z][a-z\\-]*' "$1" | sed 's/\\//g' | sort -u; }
if [ "$(options $en)" != "$(options $ja)" ]; then
  fail "the options differ:"
  diff <(options $en) <(options $ja) >&2
fi
version() { sed -n 's/^\.TH VORLEX 1 "[^"]*" "\([^"]*\)".*/\1/p' "$1"; }
[ "$(version $en)" = "$(version $ja)" ] || fail "versions: $(version $en) and $(version $ja)"
[ "$(grep -c '^\.SH' $en)" = "$(grep -c '^\.SH' $ja)" ] || fail "the number of .SH sections differs"
[ "$(grep -c '^\.SS' $en)" = "$(grep -c '^\.SS' $ja)" ] || fail "the number of .SS subsections differs"
for page in $en $ja; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
exit $status
