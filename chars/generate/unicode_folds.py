#!/usr/bin/env python3
"""Writes chars/unicode_fold_table.inc: the folds of the characters that code page 932
lacks (which a search carries as runs, chars/carried_run.h), each to the character it
reads as: a code page 932 code where the character read as is one, else a code point.

From Debian's unicode-data (UnicodeData.txt):
  case         two characters are one when their simple uppercase mappings are the
               same (so ς = σ = Σ, ǅ = ǆ = Ǆ, ı = i = I, µ = μ; İ, ẞ and the Kelvin
               sign stay apart); each is read as the class's lowercase member when its
               uppercase maps back to the class, else as the uppercase one.
  compositions a kana followed by the combining sound mark U+3099 or U+309A is the
               character of their canonical decomposition (カ + U+3099 = ガ); the
               half-width katakana take their full-width forms' compositions.
  sound marks  a kana with a sound mark that code page 932 lacks (ゔ ヷ ヸ ヹ ヺ) is the
               kana of its decomposition without the mark.
  small kana   a small kana that code page 932 lacks (ゕ ゖ, the small katakana
               U+31F0-U+31FF) is the large one of the same name.
  kana         ゔ ゕ ゖ are the katakana ヴ ヵ ヶ.
And two lists of this script's own, as the dash and middle-dot folds document them:
  dashes       ‑ U+2011, ‒ U+2012, – U+2013 are the hyphen ‐ U+2010 (which the dash
               fold reads as ー, or as a hyphen between Latin letters or digits).
  middle dots  · U+00B7, • U+2022, ‧ U+2027 are ・.

Usage: unicode_folds.py UNICODE_DATA OUTPUT
       unicode_folds.py --check UNICODE_DATA OUTPUT  (exit 1 when OUTPUT differs)
"""
import sys

CP932 = 0x80000000  # a target that is a code page 932 code
DASHES = {0x2011: 0x2010, 0x2012: 0x2010, 0x2013: 0x2010}
MIDDLE_DOTS = {0x00B7: 0x30FB, 0x2022: 0x30FB, 0x2027: 0x30FB}
MARKS = (0x3099, 0x309A)


def cp932_code(cp):
    """The code page 932 code of the code point, or None (a best fit is none)."""
    try:
        b = chr(cp).encode("cp932")
    except UnicodeEncodeError:
        return None
    if b.decode("cp932") != chr(cp):
        return None
    return b[0] << 8 | b[1] if len(b) == 2 else b[0]


def target(cp):
    code = cp932_code(cp)
    return CP932 | code if code is not None else cp


def read_data(path):
    upper, names, decompositions = {}, {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp = int(fields[0], 16)
            names[fields[1]] = cp
            if fields[12]:
                upper[cp] = int(fields[12], 16)
            parts = fields[5].split()
            if len(parts) == 2 and not parts[0].startswith("<"):
                decompositions[cp] = (int(parts[0], 16), int(parts[1], 16))
    return upper, names, decompositions


def build(path):
    upper, names, decompositions = read_data(path)
    lower = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            if fields[13]:
                lower[int(fields[0], 16)] = int(fields[13], 16)
    up = lambda c: upper.get(c, c)
    lo = lambda c: lower.get(c, c)

    def representative(c):
        u = up(c)
        return lo(u) if up(lo(u)) == u else u

    tables = {}
    cased = set(upper) | set(lower)
    case = {}
    for c in sorted(cased | set(upper.values()) | set(lower.values())):
        if cp932_code(c) is not None:
            continue
        r = representative(c)
        if r != c:
            case[c] = target(r)
    # A class holding code page 932 characters must be read as one of them, or the
    # per-code table (which folds those) and this one would disagree.
    in_cp932 = {representative(m) for m in cased if cp932_code(m) is not None}
    for c, t in case.items():
        assert t & CP932 or representative(c) not in in_cp932, hex(c)
    tables["kCaseFolds"] = case

    compositions = {}
    for composite, (base, mark) in decompositions.items():
        if mark in MARKS:
            compositions[(target(base), mark)] = target(composite)
    for cp in range(0xFF61, 0xFFA0):  # half-width katakana: as their full-width forms
        name = next((n for n, v in names.items() if v == cp), "")
        full = names.get(name.replace("HALFWIDTH ", ""))
        for mark in MARKS:
            if full is not None and (target(full), mark) in compositions:
                compositions[(target(cp), mark)] = compositions[(target(full), mark)]
    tables["kCompositions"] = compositions

    tables["kSoundMarkFolds"] = {
        c: target(base)
        for c, (base, mark) in decompositions.items()
        if mark in MARKS and cp932_code(c) is None
    }
    small = {}
    for name, cp in names.items():
        if " SMALL " in name and ("HIRAGANA" in name or "KATAKANA" in name):
            large = names.get(name.replace(" SMALL ", " "))
            if large is not None and cp932_code(cp) is None and cp < 0x10000:
                small[cp] = target(large)
    tables["kSmallKanaFolds"] = small
    kana = {}
    for name, cp in names.items():
        if name.startswith("HIRAGANA LETTER ") and cp932_code(cp) is None:
            katakana = names.get(name.replace("HIRAGANA", "KATAKANA"))
            if katakana is not None and cp932_code(katakana) is not None:
                kana[cp] = target(katakana)
    tables["kKanaFolds"] = kana
    tables["kDashFolds"] = {c: target(t) for c, t in DASHES.items()}
    tables["kMiddleDotFolds"] = {c: target(t) for c, t in MIDDLE_DOTS.items()}
    return tables


def render(tables):
    out = [
        "// Generated by chars/generate/unicode_folds.py from UnicodeData.txt (unicode-data);",
        "// do not edit. A target with 0x80000000 set is a code page 932 code, else a code point.",
    ]
    for name, table in tables.items():
        if name == "kCompositions":
            out.append(f"// {len(table)} entries: base, sound mark, composed character.")
            out.append(f"const Composition {name}[] = {{")
            rows = [f"{{0x{b:X}, 0x{m:X}, 0x{c:X}}}," for (b, m), c in sorted(table.items())]
        else:
            out.append(f"// {len(table)} entries: a code point and what it reads as.")
            out.append(f"const CarriedFold {name}[] = {{")
            rows = [f"{{0x{c:X}, 0x{t:X}}}," for c, t in sorted(table.items())]
        line = ""
        for r in rows:
            if len(line) + len(r) + 1 > 96:
                out.append(line.rstrip())
                line = ""
            line += r + " "
        if line:
            out.append(line.rstrip())
        out.append("};")
    return "\n".join(out) + "\n"


def main(argv):
    check = argv[1:2] == ["--check"]
    args = argv[2:] if check else argv[1:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    text = render(build(args[0]))
    if check:
        with open(args[1], encoding="utf-8") as f:
            if f.read() != text:
                print(f"{args[1]} is not what unicode_folds.py writes; run it again", file=sys.stderr)
                return 1
        return 0
    with open(args[1], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
