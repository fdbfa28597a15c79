#!/usr/bin/env python3
"""Writes the VRML viewer's pictures into the folder given (data/tav):
todo, appicon, psel, psel2, test1 and test2, each as a 32 by 32 .xpm with
an .xbm mask of the same shape.  Each picture is drawn from a few
primitives on a grid, so the files can be made again at will:

    data/tav/make_vrml_bitmaps.py --out data/tav
"""
import os
import sys

SIZE = 32


def blank():
    return [[' '] * SIZE for _ in range(SIZE)]


def box(grid, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            grid[y][x] = c


def line(grid, x0, y0, x1, y1, c, width=2):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        box(grid, max(x, 0), max(y, 0), min(x + width, SIZE), min(y + width, SIZE), c)


def arrow(grid, c):
    for y in range(4, 24):
        box(grid, 8, y, 8 + (y - 4) // 2 + 1, y + 1, c)
    line(grid, 14, 18, 21, 28, c, 3)


def hand(grid, c):
    box(grid, 10, 14, 24, 28, c)
    for i, top in enumerate((6, 4, 5, 8)):
        box(grid, 10 + 3 * i + i // 2, top, 12 + 3 * i + i // 2, 14, c)
    line(grid, 7, 16, 10, 20, c, 3)


def cube(grid):
    box(grid, 6, 12, 22, 28, 'b')
    for i in range(6):
        box(grid, 6 + i, 12 - i - 1, 22 + i, 12 - i, 'w')
        box(grid, 22 + i, 12 - i - 1, 23 + i, 28 - i, 'g')


def sign(grid):
    for y in range(4, 30):
        half = (y - 4) * 13 // 26
        box(grid, 16 - half, y, 16 + half + 1, y + 1, 'y')
    box(grid, 15, 11, 18, 22, 'k')
    box(grid, 15, 24, 18, 27, 'k')


def pictures():
    todo = blank()
    sign(todo)
    app = blank()
    cube(app)
    psel = blank()
    arrow(psel, 'k')
    psel2 = blank()
    arrow(psel2, 'g')
    test1 = blank()
    hand(test1, 'g')
    test2 = blank()
    hand(test2, 'k')
    return {'todo': todo, 'appicon': app, 'psel': psel, 'psel2': psel2,
            'test1': test1, 'test2': test2}


COLOURS = {'k': '#000000', 'w': '#FFFFFF', 'g': '#7F7F7F', 'b': '#3060C0', 'y': '#F0D020'}


def write_xpm(name, grid, folder):
    used = sorted({c for row in grid for c in row if c != ' '})
    lines = ['/* XPM */', 'static char *%s[] = {' % name,
             '"%d %d %d 1",' % (SIZE, SIZE, len(used) + 1), '"  c None",']
    lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
    rows = ['"%s"' % ''.join(row) for row in grid]
    lines.append(',\n'.join(rows))
    lines.append('};')
    with open(os.path.join(folder, name + '.xpm'), 'w') as out:
        out.write('\n'.join(lines) + '\n')


def write_xbm(name, grid, folder):
    data = []
    for row in grid:
        for byte in range(SIZE // 8):
            bits = 0
            for bit in range(8):
                if row[byte * 8 + bit] != ' ':
                    bits |= 1 << bit
            data.append('0x%02x' % bits)
    with open(os.path.join(folder, name + '.xbm'), 'w') as out:
        out.write('#define %s_width %d\n#define %s_height %d\n' % (name, SIZE, name, SIZE))
        out.write('static unsigned char %s_bits[] = {\n' % name)
        for i in range(0, len(data), 12):
            out.write('   ' + ', '.join(data[i:i + 12]) + (',\n' if i + 12 < len(data) else '};\n'))


def main():
    args = sys.argv[1:]
    folder = args[1] if len(args) > 1 and args[0] == '--out' else os.path.dirname(os.path.abspath(__file__))
    for name, grid in pictures().items():
        write_xpm(name, grid, folder)
        write_xbm(name, grid, folder)


if __name__ == '__main__':
    main()
