#!/usr/bin/python3
"""Draws the message dialogs' icons and the file selector field's button.

The message dialogs show one icon per kind ("question", "info", "error",
"warning") drawn for each look: "motif/<kind>" in grey tones with a dark
outline, "windows/<kind>" and "win95/<kind>" in the bright colours of those
looks (the Windows 95 ones round with a soft shadow).  They are 32 x 32 XPM
files without a suffix, transparent around the shape, found through the
toolkit's search path in data/icon/.  "zamloadf.xbm" is the 13 x 13 picture
of an open folder on the button of the file selector field.  The same bytes
come out on every run.

Usage: make_dialog_icons.py [--out DIR]
"""

import argparse
import os

SIZE = 32

# 5 x 7 glyphs of the icons' signs.
GLYPHS = {
    "?": ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "x": ["10001", "01010", "00100", "01010", "10001", "00000", "00000"],
}

SIGNS = {"question": "?", "info": "i", "error": "x", "warning": "!"}

# Per look and kind: shape colour, sign colour, outline colour.
COLOURS = {
    "motif": {
        "question": ("#c0c0c0", "#000000", "#404040"),
        "info": ("#c0c0c0", "#000000", "#404040"),
        "error": ("#808080", "#ffffff", "#202020"),
        "warning": ("#d0d0d0", "#000000", "#404040"),
    },
    "windows": {
        "question": ("#008000", "#ffffff", "#000000"),
        "info": ("#0000ff", "#ffffff", "#000000"),
        "error": ("#ff0000", "#ffffff", "#000000"),
        "warning": ("#ffff00", "#000000", "#000000"),
    },
    "win95": {
        "question": ("#ffffff", "#000080", "#000000"),
        "info": ("#ffffff", "#0000ff", "#000000"),
        "error": ("#ff0000", "#ffffff", "#800000"),
        "warning": ("#ffff00", "#000000", "#000000"),
    },
}


def inside(shape, x, y):
    """Whether the pixel centre lies in the shape of the kind."""
    cx = cy = (SIZE - 1) / 2
    if shape == "triangle":
        top, bottom = 2, SIZE - 3
        if y < top or y > bottom:
            return False
        half = (y - top) / (bottom - top) * (SIZE / 2 - 2)
        return abs(x - cx) <= half
    if shape == "square":
        return 3 <= x <= SIZE - 4 and 3 <= y <= SIZE - 4
    return (x - cx) ** 2 + (y - cy) ** 2 <= (SIZE / 2 - 2) ** 2


def draw(look, kind):
    """The icon as rows of palette letters: . none, s shape, o outline,
    g sign, d shadow."""
    shape = "triangle" if kind == "warning" else "circle"
    if look == "motif" and kind != "warning":
        shape = "square" if kind == "error" else "circle"
    grid = [["." for _ in range(SIZE)] for _ in range(SIZE)]
    if look == "win95":
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(shape, x - 2, y - 2) and x < SIZE and y < SIZE:
                    grid[y][x] = "d"
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(shape, x, y):
                grid[y][x] = "s"
    for y in range(SIZE):
        for x in range(SIZE):
            if grid[y][x] != "s":
                continue
            edge = any(not (0 <= x + dx < SIZE and 0 <= y + dy < SIZE) or
                       not inside(shape, x + dx, y + dy)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                grid[y][x] = "o"
    glyph = GLYPHS[SIGNS[kind]]
    scale = 3
    left = (SIZE - 5 * scale) // 2
    top = (SIZE - 7 * scale) // 2 + (3 if shape == "triangle" else 0)
    for gy, row in enumerate(glyph):
        for gx, bit in enumerate(row):
            if bit == "1":
                for y in range(top + gy * scale, top + gy * scale + scale):
                    for x in range(left + gx * scale, left + gx * scale + scale):
                        if grid[y][x] in "so":
                            grid[y][x] = "g"
    return grid


def xpm(name, grid, colours):
    shape, sign, outline = colours
    lines = ["/* XPM */", "static char *%s[] = {" % name.replace("/", "_"),
             '"%d %d 5 1",' % (SIZE, SIZE), '". c None",', '"s c %s",' % shape,
             '"o c %s",' % outline, '"g c %s",' % sign, '"d c #808080",']
    rows = ['"%s"' % "".join(row) for row in grid]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


FOLDER = [
    "0000000000000", "0111100000000", "1000010000000", "1000001111110",
    "1000000000010", "1001111111111", "1010000000001", "1010000000010",
    "1100000000010", "1100000000100", "1000000000100", "1111111111000",
    "0000000000000",
]


def xbm(rows):
    width, height = len(rows[0]), len(rows)
    data = []
    for row in rows:
        for start in range(0, width, 8):
            byte = 0
            for bit, c in enumerate(row[start:start + 8]):
                if c == "1":
                    byte |= 1 << bit
            data.append("0x%02x" % byte)
    body = ",\n   ".join(", ".join(data[i:i + 12]) for i in range(0, len(data), 12))
    return ("#define zamloadf_width %d\n#define zamloadf_height %d\n"
            "static unsigned char zamloadf_bits[] = {\n   %s};\n" % (width, height, body))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    for look, kinds in COLOURS.items():
        os.makedirs(os.path.join(args.out, look), exist_ok=True)
        for kind, colours in kinds.items():
            name = look + "/" + kind
            with open(os.path.join(args.out, look, kind), "w") as out:
                out.write(xpm(name, draw(look, kind), colours))
    with open(os.path.join(args.out, "zamloadf.xbm"), "w") as out:
        out.write(xbm(FOLDER))


if __name__ == "__main__":
    main()
