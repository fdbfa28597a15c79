#!/usr/bin/env python3
"""Writes the toolkit's own stroke fonts from the strokes below into the
folder given (data/tav): HelvRegu.bez, HelvBold.bez (the same strokes
doubled side by side), and their slanted faces HelvIta.bez and HelvBI.bez.

Glyphs are drawn on a grid whose capitals are 10 units high; each stroke is
a polyline "x,y x,y ...".  Lower-case letters are the capitals at seven
tenths of their size (small capitals).

    data/tav/make_font.py --out data/tav
"""

import os
import sys

GLYPHS = {
    'A': ["0,0 3.5,10 7,0", "1.3,4 5.7,4"],
    'B': ["0,0 0,10 4.5,10 6,9 6,6.5 4.5,5.5 0,5.5", "4.5,5.5 6.5,4.3 6.5,1.3 5,0 0,0"],
    'C': ["7,8 5.5,10 2,10 0,8 0,2 2,0 5.5,0 7,2"],
    'D': ["0,0 0,10 4,10 6.5,8 6.5,2 4,0 0,0"],
    'E': ["6,10 0,10 0,0 6,0", "0,5.2 5,5.2"],
    'F': ["6,10 0,10 0,0", "0,5.2 5,5.2"],
    'G': ["7,8 5.5,10 2,10 0,8 0,2 2,0 5.5,0 7,2 7,4.5 4,4.5"],
    'H': ["0,0 0,10", "6.5,0 6.5,10", "0,5.2 6.5,5.2"],
    'I': ["1,0 1,10"],
    'J': ["5,10 5,2 3.5,0 1.5,0 0,2 0,3"],
    'K': ["0,0 0,10", "6.5,10 0,3.5", "2.2,5.7 6.5,0"],
    'L': ["0,10 0,0 5.5,0"],
    'M': ["0,0 0,10 4,0 8,10 8,0"],
    'N': ["0,0 0,10 6.5,0 6.5,10"],
    'O': ["2,0 0,2 0,8 2,10 5,10 7,8 7,2 5,0 2,0"],
    'P': ["0,0 0,10 4.5,10 6,9 6,6 4.5,5 0,5"],
    'Q': ["2,0 0,2 0,8 2,10 5,10 7,8 7,2 5,0 2,0", "4.5,2.5 7.5,-0.5"],
    'R': ["0,0 0,10 4.5,10 6,9 6,6.3 4.5,5.3 0,5.3", "3.5,5.3 6.5,0"],
    'S': ["6.5,8.5 5,10 1.5,10 0,8.5 0,6.5 1.5,5.5 5,4.8 6.5,3.5 6.5,1.5 5,0 1.5,0 0,1.5"],
    'T': ["0,10 7,10", "3.5,10 3.5,0"],
    'U': ["0,10 0,2 2,0 4.5,0 6.5,2 6.5,10"],
    'V': ["0,10 3.5,0 7,10"],
    'W': ["0,10 2.2,0 4.5,8 6.8,0 9,10"],
    'X': ["0,10 6.5,0", "0,0 6.5,10"],
    'Y': ["0,10 3.5,5 7,10", "3.5,5 3.5,0"],
    'Z': ["0,10 6.5,10 0,0 6.5,0"],
    '0': ["2,0 0,2 0,8 2,10 4,10 6,8 6,2 4,0 2,0"],
    '1': ["1,8 3,10 3,0"],
    '2': ["0,8 2,10 4,10 6,8 6,6 0,0 6,0"],
    '3': ["0,9 1.5,10 4.5,10 6,8.5 6,6.5 4.5,5.5 2,5.5", "4.5,5.5 6,4.5 6,1.5 4.5,0 1.5,0 0,1"],
    '4': ["4.5,0 4.5,10 0,3 6.5,3"],
    '5': ["6,10 0.5,10 0,5.5 2,6.5 4.5,6.5 6,5 6,1.5 4.5,0 1.5,0 0,1"],
    '6': ["5.5,9 4,10 2,10 0,8 0,2 2,0 4,0 6,2 6,4 4,6 2,6 0,4"],
    '7': ["0,10 6,10 2,0"],
    '8': ["2,5.5 0.5,7 0.5,8.5 2,10 4,10 5.5,8.5 5.5,7 4,5.5 2,5.5 0,4 0,1.5 1.5,0 4.5,0 6,1.5 6,4 4,5.5"],
    '9': ["6,6 4,4 2,4 0,6 0,8 2,10 4,10 6,8 6,2 4,0 2,0 0.5,1"],
    '.': ["0.5,0 0.5,0.8 1.3,0.8 1.3,0 0.5,0"],
    ',': ["1.3,0.8 1.3,0 0.5,-1.5"],
    ':': ["0.5,0 0.5,0.8 1.3,0.8 1.3,0 0.5,0", "0.5,5 0.5,5.8 1.3,5.8 1.3,5 0.5,5"],
    '-': ["0.5,4 4.5,4"],
    '+': ["0,4 6,4", "3,1 3,7"],
    '=': ["0,3 5.5,3", "0,5.5 5.5,5.5"],
    '%': ["0,0 7,10", "1.5,10 0,8.5 1.5,7 3,8.5 1.5,10", "5.5,3 4,1.5 5.5,0 7,1.5 5.5,3"],
    '/': ["0,-1 5,10"],
    '(': ["3,11 1,8 1,1 3,-2"],
    ')': ["0,11 2,8 2,1 0,-2"],
    "'": ["1,10 1,7"],
    '"': ["1,10 1,7", "3,10 3,7"],
    '!': ["1,10 1,3", "1,0 1,0.8"],
    '?': ["0,8 2,10 4,10 6,8 6,6.5 3,4.5 3,2.5", "3,0 3,0.8"],
    '_': ["0,-1.5 7,-1.5"],
    '*': ["3,10 3,4", "0.5,8.5 5.5,5.5", "0.5,5.5 5.5,8.5"],
    '<': ["6,8 0,4.5 6,1"],
    '>': ["0,8 6,4.5 0,1"],
    '[': ["3,11 1,11 1,-2 3,-2"],
    ']': ["0,11 2,11 2,-2 0,-2"],
    '#': ["2,0 3,10", "5,0 6,10", "0.5,3 7,3", "1,7 7.5,7"],
}

ADVANCE_GAP = 2.0
# How far right the bold face draws each stroke a second time.
BOLD_OFFSET = 0.6
# How far right a slanted face moves a point, per unit of height.
SLANT = 0.2
# name: (bold, slanted)
FACES = {
    "HelvRegu": (False, False),
    "HelvBold": (True, False),
    "HelvIta": (False, True),
    "HelvBI": (True, True),
}


def width_of(strokes):
    xs = [float(p.split(',')[0]) for s in strokes for p in s.split()]
    return max(xs) if xs else 0.0


def scaled(strokes, k):
    out = []
    for s in strokes:
        pts = []
        for p in s.split():
            x, y = (float(v) for v in p.split(','))
            pts.append(f"{x * k:g},{y * k:g}")
        out.append(' '.join(pts))
    return out


def emboldened(strokes):
    out = list(strokes)
    for s in strokes:
        pts = []
        for p in s.split():
            x, y = (float(v) for v in p.split(','))
            pts.append(f"{x + BOLD_OFFSET:g},{y:g}")
        out.append(' '.join(pts))
    return out


def slanted(strokes):
    out = []
    for s in strokes:
        pts = []
        for p in s.split():
            x, y = (float(v) for v in p.split(','))
            pts.append(f"{round(x + SLANT * y, 3):g},{y:g}")
        out.append(' '.join(pts))
    return out


def emit(lines, code, strokes, advance, bold, slant):
    if bold:
        strokes = emboldened(strokes)
        advance += BOLD_OFFSET
    if slant:
        strokes = slanted(strokes)
    lines.append(f"char {code} {advance:g}")
    for s in strokes:
        lines.append("stroke " + ' '.join(p.replace(',', ' ') for p in s.split()))


def font(name, bold, slant):
    lines = [f"# {name}: the toolkit's stroke font, written by make_font.py", "bezfont 1",
             "height 10"]
    emit(lines, 32, [], 5, bold, slant)
    for ch in sorted(GLYPHS, key=ord):
        strokes = GLYPHS[ch]
        emit(lines, ord(ch), strokes, width_of(strokes) + ADVANCE_GAP, bold, slant)
        if 'A' <= ch <= 'Z':
            small = scaled(strokes, 0.7)
            emit(lines, ord(ch.lower()), small, width_of(small) + ADVANCE_GAP, bold, slant)
    return '\n'.join(lines) + '\n'


def main():
    args = sys.argv[1:]
    folder = args[1] if len(args) > 1 and args[0] == '--out' else os.path.dirname(os.path.abspath(__file__))
    for name, (bold, slant) in FACES.items():
        with open(os.path.join(folder, name + '.bez'), 'w') as out:
            out.write(font(name, bold, slant))


if __name__ == '__main__':
    main()
