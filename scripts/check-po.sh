#!/usr/bin/env bash
# Lists what po/ja.po lacks and what it holds for nothing: the messages the command's
# sources mark (_, translatedFormat, badValue in cli/) and the paragraphs of `vorlex --help`
# without a translation, and translations of texts the sources no longer have. Exits 1
# when there is either. Needs the native build's vorlex (--help is read from it).
#
#   bash scripts/check-po.sh [VORLEX]
set -euo pipefail
cd "$(dirname "$0")/.."
vorlex=${1:-build/native/bin/vorlex}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xgettext --keyword=_ --keyword=translatedFormat --keyword=badValue --language=C++ \
  --from-code=UTF-8 -o "$work/messages.pot" cli/*.cpp cli/*/*.cpp
# Each paragraph of the help (up to a blank line) is looked up on its own.
LC_ALL=C "$vorlex" --help | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/\t/\\t/g' |
  awk -v RS= '{ n = split($0, l, "\n"); printf "\nmsgid \"\"\n"
                for (i = 1; i <= n; i++) printf "\"%s\\n\"\n", l[i]; printf "msgstr \"\"\n" }' \
  >"$work/help.pot"
sed 's/charset=CHARSET/charset=UTF-8/' "$work/messages.pot" >"$work/all.pot"
cat "$work/help.pot" >>"$work/all.pot"
msgmerge --no-fuzzy-matching -q -o "$work/merged.po" po/ja.po "$work/all.pot"
missing=$(msgattrib --untranslated --no-obsolete "$work/merged.po" | grep -c '^msgid' || true)
stale=$(msgattrib --only-obsolete "$work/merged.po" | grep -c '^#~ msgid' || true)
[ "$missing" -gt 0 ] && missing=$((missing - 1))  # the header
if [ "$missing" -gt 0 ] || [ "$stale" -gt 0 ]; then
  msgattrib --untranslated --no-obsolete "$work/merged.po" | grep -A2 '^msgid' | tail -n +4
  msgattrib --only-obsolete "$work/merged.po" | grep '^#~ msgid'
  echo "check-po: $missing untranslated, $stale no longer in the sources" >&2
  exit 1
fi
echo "check-po: every message and help paragraph is translated"
