#!/usr/bin/env python3
"""Writes the toolkit's stroke fonts (.bez and .her) into the folder given
(data/tav), each converted from one Hershey set of Debian's package
hershey-fonts-data (/usr/share/hershey-fonts), and the acknowledgement that
the sets' licence asks to travel with them.

Each set holds the 96 glyphs of printable ASCII, one a line: a five-column
number, a three-column count of coordinate pairs, then the pairs as letters
whose distance from 'R' is the value.  The first pair is the glyph's left
and right edge, the others its points; " R" lifts the pen.  Hershey's y runs
down with capitals from -12 to the baseline at 9, so a point (x, y) becomes
(x - left, 9 - y) on a grid whose capitals are 21 units high.

A stroke font is text, one statement a line: "bezfont 1", then "height H"
(the capital height), then for each glyph "char CODE ADVANCE" followed by
its polylines, "stroke X Y X Y ...".

Each of our names takes the set that fits it, and a few faces are slanted.
The Helv faces are the sans-serif sets, the simplex and duplex ones.
Debian has fewer sets than we have names, so these names share one:
  timesr   TimesReg, CompRoma, SmComplx (the complex roman)
  timesi   TimesIta, CompItal (the complex italic)
  rowmans  SimpRoma, Carto, SmCarto (there is no cartographic set)
  greeks   SimpGk, CartoGk, SmCartoG
  greekc   CompGk, SmComplG

    data/tav/make_hershey_fonts.py --out data/tav
"""

import os
import sys

SOURCE = "/usr/share/hershey-fonts"
BASELINE = 9
CAP_HEIGHT = 21
# How far right a slanted face moves a point, per unit of height.
SLANT = 0.2

# our file: (Hershey set, slanted)
FONTS = {
    "HelvBI.bez": ("futuram", True),
    "HelvBold.bez": ("futuram", False),
    "HelvIta.bez": ("futural", True),
    "HelvRegu.bez": ("futural", False),
    "Symbol.bez": ("greek", False),
    "TimesBd.bez": ("timesrb", False),
    "TimesGk.bez": ("timesg", False),
    "TimesIta.bez": ("timesi", False),
    "TimesMaB.bez": ("timesib", False),
    "TimesReg.bez": ("timesr", False),
    "Carto.her": ("rowmans", False),
    "CartoGk.her": ("greeks", False),
    "CompCyr.her": ("cyrillic", False),
    "CompGk.her": ("greekc", False),
    "CompItal.her": ("timesi", False),
    "CompMath.her": ("mathlow", False),
    "CompRoma.her": ("timesr", False),
    "CompRomB.her": ("rowmant", False),
    "CompRomI.her": ("timesr", True),
    "CompScri.her": ("scriptc", False),
    "EnglishG.her": ("gothiceng", False),
    "GermanG.her": ("gothicger", False),
    "ItalianG.her": ("gothicita", False),
    "SimpGk.her": ("greeks", False),
    "SimpRoma.her": ("rowmans", False),
    "SimpRomB.her": ("rowmand", False),
    "SimpScri.her": ("scripts", False),
    "SmCarto.her": ("rowmans", False),
    "SmCartoG.her": ("greeks", False),
    "SmCartoI.her": ("rowmans", True),
    "SmComplG.her": ("greekc", False),
    "SmComplx.her": ("timesr", False),
}

ACKNOWLEDGEMENT = """\
The stroke fonts of this folder, every .bez and .her font, are converted by
make_hershey_fonts.py from the Hershey font sets of Debian's package
hershey-fonts-data.  Their licence asks that these acknowledgements travel
with the font data:

- The Hershey Fonts were originally created by Dr. A. V. Hershey while
  working at the U. S. National Bureau of Standards.
- The format of the Font data in this distribution was originally created by
  James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica,
  MA 01821 (mit-eddie!ci-dandelion!hurt).
"""


def value(letter):
    return ord(letter) - ord('R')


def glyphs(path):
    """The glyphs of a set in order: (left, right, strokes)."""
    out = []
    with open(path, encoding="latin-1") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line.strip():
                continue
            count = int(line[5:8])
            body = line[8:]
            if count < 1 or len(body) != 2 * count:
                sys.exit("%s:%d: the glyph's length is not its count" % (path, number))
            strokes, current = [], []
            for i in range(2, len(body), 2):
                pair = body[i:i + 2]
                if pair == " R":
                    if current:
                        strokes.append(current)
                    current = []
                else:
                    current.append((value(pair[0]), value(pair[1])))
            if current:
                strokes.append(current)
            out.append((value(body[0]), value(body[1]), strokes))
    if len(out) != 96:
        sys.exit("%s: %d glyphs where printable ASCII has 96" % (path, len(out)))
    return out


def number(v):
    return "%g" % round(v, 3)


def font(name, hershey, slant):
    lines = ["# %s: converted from the Hershey set %s by make_hershey_fonts.py"
             % (os.path.splitext(name)[0], hershey),
             "bezfont 1", "height %d" % CAP_HEIGHT]
    for code, (left, right, strokes) in enumerate(glyphs(os.path.join(SOURCE, hershey + ".jhf")), 32):
        lines.append("char %d %d" % (code, right - left))
        for stroke in strokes:
            # A single point is a dot: the format wants two.
            if len(stroke) == 1:
                stroke = stroke * 2
            points = []
            for x, y in stroke:
                u, v = x - left, BASELINE - y
                if slant:
                    u += SLANT * v
                points.append(number(u) + " " + number(v))
            lines.append("stroke " + " ".join(points))
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    folder = args[1] if len(args) > 1 and args[0] == "--out" else os.path.dirname(os.path.abspath(__file__))
    if not os.path.isdir(SOURCE):
        sys.exit("%s is missing: install the package hershey-fonts-data" % SOURCE)
    for name, (hershey, slant) in FONTS.items():
        with open(os.path.join(folder, name), "w") as out:
            out.write(font(name, hershey, slant))
    with open(os.path.join(folder, "HersheyFonts.txt"), "w") as out:
        out.write(ACKNOWLEDGEMENT)


if __name__ == "__main__":
    main()
