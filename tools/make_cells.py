#!/usr/bin/env python3
"""Writes the 8 x 8 character cells of code page 437 as a C++ table.

    make_cells.py FONT.psf[.gz]... OUT.cpp

Each font is a PC screen font (PSF 1 or 2) with a Unicode table and 8-pixel wide
glyphs; glyphs taller than 8 rows are reduced to 8 by dropping rows evenly from
the top and bottom margins. The first font that has a character with a cell of its own
gives it; a font that shows two characters of the code page with one cell (double box
lines as single ones, a triangle as an arrow, a Greek capital as a box corner) only
stands in. The few characters that no font shows rightly are drawn below.
"""
import gzip, os, struct, sys

# Code page 437 display glyphs for the control codes 0..31 and 127.
LOW = [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
       0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
       0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


# Our own cells for the characters the console fonts lack or show wrongly (their Greek
# and mathematical block is partly scrambled); these always win.
DRAWN = {
    16: [0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00],   # right-pointing triangle
    17: [0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00],   # left-pointing triangle
    158: [0xE0, 0x90, 0x94, 0xEE, 0x84, 0x85, 0x82, 0x00],  # peseta sign
    169: [0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00],  # reversed not sign
    224: [0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00],  # alpha
    226: [0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00],  # capital gamma
    227: [0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00],  # pi
    228: [0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00],  # capital sigma
    229: [0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00],  # sigma
    231: [0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00],  # tau
    232: [0x7E, 0x18, 0x3C, 0x66, 0x66, 0x3C, 0x18, 0x7E],  # capital phi
    233: [0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00],  # capital theta
    234: [0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00],  # capital omega
    235: [0x1E, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00],  # delta
    236: [0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00],  # infinity
    237: [0x18, 0x7E, 0xDB, 0xDB, 0xDB, 0x7E, 0x18, 0x00],  # phi
    238: [0x3C, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x3C, 0x00],  # epsilon
    239: [0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00],  # intersection
    240: [0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00],  # identical to
}


def code_point(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def read_psf(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    table = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, offset = 8, height, 4
        glyphs = [data[offset + i * size: offset + (i + 1) * size] for i in range(count)]
        if mode & 2:
            p = offset + count * size
            for i in range(count):
                while True:
                    (u,) = struct.unpack("<H", data[p:p + 2]); p += 2
                    if u == 0xFFFF:
                        break
                    if u != 0xFFFE:
                        table.setdefault(u, i)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, hdr, flags, count, size, height, width = struct.unpack("<7I", data[4:32])
        glyphs = [data[hdr + i * size: hdr + (i + 1) * size] for i in range(count)]
        if flags & 1:
            p = hdr + count * size
            for i in range(count):
                seq = []
                while data[p] != 0xFF:
                    b = data[p]
                    n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                    seq.append(data[p:p + n]); p += n
                p += 1
                for s in seq:
                    if s[0] != 0xFE:
                        table.setdefault(ord(s.decode("utf-8")), i)
    else:
        raise SystemExit("not a PSF font: " + path)
    if width != 8:
        raise SystemExit("the font is not 8 pixels wide")
    return glyphs, height, table


def to_eight_rows(glyph, height):
    rows = list(glyph[:height])
    while len(rows) > 8:
        # drop an empty row from the larger margin first, else the last row
        top = next((i for i, r in enumerate(rows) if r), len(rows))
        bottom = next((i for i, r in enumerate(reversed(rows)) if r), len(rows))
        if bottom >= top and bottom > 0:
            rows.pop()
        elif top > 0:
            rows.pop(0)
        else:
            rows.pop()
    return rows + [0] * (8 - len(rows))


def shared_codes(glyphs, height, table):
    """The codes 1..254 whose cell the font also gives to another character of the code page."""
    users = {}
    for code in range(1, 255):
        cp = code_point(code)
        if cp in table and code not in DRAWN:
            users.setdefault(tuple(to_eight_rows(glyphs[table[cp]], height)), []).append(code)
    return {code for codes in users.values() if len(codes) > 1 for code in codes}


def cell(code, loaded, shared):
    if code == 0:
        return [0] * 8
    if code in DRAWN:
        return DRAWN[code]
    cp = code_point(code)
    having = [font for font in loaded if cp in font[2]]
    own = [font for font, codes in zip(loaded, shared) if cp in font[2] and code not in codes]
    for glyphs, height, table in own + having:
        return to_eight_rows(glyphs[table[cp]], height)
    return [0] * 8


def main():
    fonts, out = sys.argv[1:-1], sys.argv[-1]
    fonts = [font for font in fonts if os.path.exists(font)]
    if not fonts:
        raise SystemExit("make_cells.py: none of the console fonts is installed")
    loaded = [read_psf(font) for font in fonts]
    lines = ["// Generated by tools/make_cells.py from " + ", ".join(f.split("/")[-1] for f in fonts) + "; do not edit.",
             "#include <cstdint>", "", "extern const std::uint8_t CharacterCells[256][8];",
             "const std::uint8_t CharacterCells[256][8] = {"]
    shared = [shared_codes(*font) for font in loaded]
    for code in range(256):
        rows = cell(code, loaded, shared)
        lines.append("    {" + ", ".join("0x%02X" % r for r in rows) + "},  // %d" % code)
    lines.append("};")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    open(out, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
