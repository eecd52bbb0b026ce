#!/usr/bin/env python3
"""Writes chars/kanji_variants_table.inc: the code page 932 kanji that a Japanese reader
takes for another one, each with the kanji of its group that the fold reads it as.

Sources (Debian packages): kanjidic's cross-references to JIS X 0208 variants (the XJ0
fields: old and new forms such as 國 and 国, itaiji such as 邊 and 辺), and Unihan's
kZVariant and kSemanticVariant fields (unicode-data) for the kanji that only the NEC and
IBM rows of code page 932 hold (髙, 﨑), and the codes of those rows that are the same
character twice. Unihan's simplified and traditional fields are never read, and a pair
that one of them names (廣 and 广) is left out unless kanjidic pairs the two: a
Chinese simplification is no variant a Japanese reader takes for the kanji.

The pairs join into groups (a union of all the pairs); each group is read as its member
with the lowest code, which is a JIS X 0208 kanji wherever the group has one.

Usage: kanji_variants.py KANJIDIC UNIHAN_VARIANTS(.bz2) OUTPUT
       kanji_variants.py --check KANJIDIC UNIHAN_VARIANTS OUTPUT  (exit 1 when OUTPUT differs)
"""
import bz2
import re
import sys


def cp932_table():
    """Code point -> code page 932 codes of every double-byte character."""
    codes = {}
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            try:
                ch = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            codes.setdefault(ch, []).append(lead << 8 | trail)
    return codes


def is_kanji(ch):
    cp = ord(ch)
    return 0x3400 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF or 0x20000 <= cp <= 0x3FFFF


def in_jis0208(ch):
    try:
        b = ch.encode("euc_jp")
        return len(b) == 2 and b[0] >= 0xB0
    except UnicodeEncodeError:
        return False


def kanjidic_pairs(path):
    pairs = set()
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("euc_jp", errors="replace")
            if line.startswith("#"):
                continue
            kanji = line[0]
            for ref in re.findall(r" XJ0([0-9A-Fa-f]{4})", line):
                jis = int(ref, 16)
                other = bytes([(jis >> 8) | 0x80, (jis & 0xFF) | 0x80]).decode("euc_jp")
                if other != kanji:
                    pairs.add(frozenset((kanji, other)))
    return pairs


def unihan_fields(path):
    """Field -> {(a, b): the sources Unihan names for the pair ("" for none)}, both
    orders merged."""
    opener = bz2.open if path.endswith(".bz2") else open
    fields = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            a = chr(int(cp[2:], 16))
            for ref in value.split():
                target, _, sources = ref.partition("<")
                b = chr(int(target[2:], 16))
                if a != b:
                    pair = frozenset((a, b))
                    known = fields.setdefault(field, {})
                    known.setdefault(pair, set()).update(sources.split(",") if sources else [""])
    return fields


def trusted(field, sources):
    """Whether Unihan's pair is one a Japanese reader takes for one kanji: a kZVariant, a
    semantic variant that Morohashi's dictionary or Fenn's names, that two dictionaries
    name, or that Unihan gives without a source. A semantic variant that only one
    Chinese dictionary names is often a kanji of a like meaning, not a form of the
    same one (鍰 and 鐶)."""
    if field == "kZVariant" or "" in sources or len(sources) >= 2:
        return True
    return any(s.startswith(("kMorohashi", "kFenn")) for s in sources)


def build(kanjidic, unihan):
    codes = cp932_table()
    fields = unihan_fields(unihan)
    chinese = set(fields.get("kSimplifiedVariant", {})) | set(fields.get("kTraditionalVariant", {}))
    japanese = kanjidic_pairs(kanjidic)
    pairs = {p for p in japanese if all(ch in codes for ch in p)}
    # Unihan speaks for the kanji kanjidic does not list, those beyond JIS X 0208: each
    # joins the one JIS X 0208 kanji Unihan names with the most sources among those it
    # trusts (a kZVariant before a kSemanticVariant, then the lower code), so that a
    # loose semantic variant never bridges two groups.
    best = {}
    for rank, field in enumerate(("kZVariant", "kSemanticVariant")):
        for p, sources in fields.get(field, {}).items():
            if len(p) != 2 or not all(ch in codes and is_kanji(ch) for ch in p):
                continue
            outside = [ch for ch in p if not in_jis0208(ch)]
            if len(outside) != 1 or (p in chinese and p not in japanese):
                continue
            if not trusted(field, sources):
                continue
            (other,) = p - {outside[0]}
            key = (-rank, len(sources), -min(codes[other]))
            if outside[0] not in best or key > best[outside[0]][0]:
                best[outside[0]] = (key, other)
    for ch, (_, other) in best.items():
        pairs.add(frozenset((ch, other)))
    parent = {}

    def find(c):
        while parent.setdefault(c, c) != c:
            parent[c] = parent[parent[c]]
            c = parent[c]
        return c

    for p in pairs:
        a, b = (min(codes[ch]) for ch in p)
        ra, rb = find(a), find(b)
        if ra != rb:
            parent[max(ra, rb)] = min(ra, rb)
    for ch, cs in codes.items():  # one character at two codes (the NEC and IBM rows)
        if len(cs) > 1 and is_kanji(ch):
            for c in cs:
                ra, rb = find(c), find(min(cs))
                if ra != rb:
                    parent[max(ra, rb)] = min(ra, rb)
    return sorted((c, find(c)) for c in list(parent) if find(c) != c)


def render(table):
    lines = [
        "// Generated by chars/generate/kanji_variants.py from kanjidic (XJ0 cross-references)",
        "// and Unihan_Variants (kZVariant, kSemanticVariant); do not edit. Each entry: a code",
        "// page 932 kanji and the kanji its group is read as. %d entries." % len(table),
    ]
    for i in range(0, len(table), 6):
        lines.append(" ".join("{0x%04X, 0x%04X}," % e for e in table[i:i + 6]))
    return "\n".join(lines) + "\n"


def main(argv):
    check = argv[1:2] == ["--check"]
    args = argv[2:] if check else argv[1:]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    text = render(build(args[0], args[1]))
    if check:
        with open(args[2], encoding="utf-8") as f:
            same = f.read() == text
        if not same:
            print("kanji_variants: %s differs from what the generator writes" % args[2])
        return 0 if same else 1
    with open(args[2], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
