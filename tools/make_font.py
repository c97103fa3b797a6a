#!/usr/bin/env python3
"""Builds the vector font file from its text source.

    make_font.py GLYPHS.txt OUT.fnt

The source holds one glyph a line (see its header). The font file has one 60-byte record
per character code 1..126, record n for code n: 20 pen codes ("D" draws, "M" moves,
character 27 ends the glyph), then 20 x digits and 20 y digits, each digit one less than
the coordinate it stands for. Records 128..255 follow for the letters of other alphabets,
Latin letters, signs and the marks of accented letters (named by the character itself, a
mark by its combining character); record 127 stays empty. Codes the source leaves out get an
empty glyph, and the file ends with the last record the source gives.
"""
import sys

RECORDS = 126
EXTRA_FIRST, EXTRA_LAST = 128, 255
POSITIONS = 20
END = "\x1b"


def fail(where, why):
    sys.exit(f"{where}: {why}")


def parse_point(text, where):
    try:
        x, y = (int(v) for v in text.split(","))
    except ValueError:
        fail(where, f"'{text}' is no x,y point")
    if not (1 <= x <= 10 and 1 <= y <= 10):
        fail(where, f"point {text} lies outside 1..10")
    return x, y


def parse_line(line, where):
    parts = line.split(None, 2)
    if len(parts) < 3 or not parts[2].startswith(":"):
        fail(where, "expected: code, character, ':' and the strokes")
    code = int(parts[0])
    if not (1 <= code <= RECORDS or EXTRA_FIRST <= code <= EXTRA_LAST):
        fail(where, f"code {code} outside 1..{RECORDS} and {EXTRA_FIRST}..{EXTRA_LAST}")
    name = parts[1]
    if code <= RECORDS and len(name) == 1 and ord(name) != code:
        fail(where, f"character '{name}' does not have code {code}")
    points = []
    for polyline in parts[2][1:].split(";"):
        texts = polyline.split()
        if not texts:
            continue
        if len(texts) < 2:
            fail(where, "a polyline needs two points at least")
        for k, text in enumerate(texts):
            points.append(("M" if k == 0 else "D",) + parse_point(text, where))
    if len(points) > POSITIONS - 1:
        fail(where, f"{len(points)} points; a glyph holds {POSITIONS - 1} and its end mark")
    return code, points


def record(points):
    pens = "".join(p[0] for p in points) + END
    xs = "".join(str(p[1] - 1) for p in points)
    ys = "".join(str(p[2] - 1) for p in points)
    return (pens.ljust(POSITIONS) + xs.ljust(POSITIONS) + ys.ljust(POSITIONS)).encode("ascii")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    glyphs = {}
    with open(sys.argv[1], encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            where = f"{sys.argv[1]}:{number}"
            code, points = parse_line(line, where)
            if code in glyphs:
                fail(where, f"code {code} given twice")
            glyphs[code] = points
    last = max([RECORDS] + list(glyphs))
    data = b"".join(record(glyphs.get(code, [])) for code in range(1, last + 1))
    with open(sys.argv[2], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
