#!/usr/bin/env python3
"""Writes the relief textures, binary PPM images read by the 3D toolkit.

default.tex: a map-like picture draped over a relief from above: a grid of
  graticule lines over fields of greens and browns.
levels.tex: bands of colour, one per tenth of the height, that the relief
  shows by altitude (its rows run along the texture's t, from the bottom).
Run from this folder:  python3 make_textures.py
"""


def write_ppm(name, width, height, pixel):
    with open(name, 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (width, height))
        rows = bytearray()
        for y in range(height):
            for x in range(width):
                rows += bytes(pixel(x, y))
        out.write(rows)


def default_pixel(x, y):
    if x % 16 == 0 or y % 16 == 0:
        return (240, 240, 230)
    field = ((x // 16) * 7 + (y // 16) * 3) % 4
    return [(70, 130, 60), (110, 150, 70), (150, 120, 80), (90, 110, 50)][field]


LEVELS = [(20, 60, 140), (40, 110, 170), (60, 150, 90), (100, 170, 80), (150, 180, 90),
          (190, 170, 100), (170, 130, 90), (140, 110, 100), (200, 200, 200), (250, 250, 250)]


def levels_pixel(x, y):
    # Row 0 is the first row of the file, which GL takes as t = 0.
    return LEVELS[min(9, y * 10 // 64)]


write_ppm('default.tex', 128, 128, default_pixel)
write_ppm('levels.tex', 4, 64, levels_pixel)
