#!/usr/bin/env python3
"""Writes the scene editor's welcome window, its movie and the cartoon of
its "fun" button into the folder given (data/tav):

- mscene.tav, the window "Welcome aboard !": the view port "scene", the
  buttons "enter" and "toons" and the toggle "gs" under it;
- movie.tav, the scene shown in it: a television set whose face is the
  actor "screen", a red lamp on layer 1 and a green one on layer 2 (the
  welcome window blinks them in turn);
- movie1.ppm .. movie12.ppm, the twelve frames of the movie played on
  the screen (a ball going round), and moview.ppm, the still shown first;
- bigfun.gif, the cartoon's sprite sheet: 59 cells of 130 by 235 pixels,
  ten a row, of a little man who waves, holds still, jumps and then goes
  up as an angel; mbigfun.bmp, its mask in the GUI toolkit's own bitmap
  format (P4);
- angel.bmp (the toolkit's P0 format) with the mask angel.xbm, and
  table.bmp with the mask table.xbm, the pictures of the cartoon's end.

    data/tav/make_welcome.py --out data/tav

Pictures are drawn on a small grid of colour indices, index 0 being the
transparent background; the GIF is coded by data/icon/make_icons.py.
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The data folders keep no compiled copies of the scripts imported below.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "icon"))
sys.path.insert(0, HERE)

from make_icons import gif  # noqa: E402
from make_tools import (IDENTITY, actor3d, button, cube, makeup_material, panel,  # noqa: E402
                        scene_file, toggle, view_port, write)

CELL_WIDTH, CELL_HEIGHT = 130, 235
CELLS, PER_ROW = 59, 10


class Picture:
    """A grid of colour indices with a few drawing operations."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [0] * (width * height)

    def set(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x, y, w, h, colour):
        for j in range(int(y), int(y + h)):
            for i in range(int(x), int(x + w)):
                self.set(i, j, colour)

    def disc(self, cx, cy, r, colour):
        for j in range(int(cy - r), int(cy + r) + 1):
            for i in range(int(cx - r), int(cx + r) + 1):
                if (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                    self.set(i, j, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for j in range(int(cy - ry), int(cy + ry) + 1):
            for i in range(int(cx - rx), int(cx + rx) + 1):
                if ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2 <= 1:
                    self.set(i, j, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for s in range(steps + 1):
            t = s / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2.0, colour)

    def paste(self, other, x, y):
        for j in range(other.height):
            for i in range(other.width):
                c = other.pixels[j * other.width + i]
                if c:
                    self.set(x + i, y + j, c)


# Colours of the cartoon's pictures, index 0 the transparent background.
PALETTE = [(255, 255, 255), (20, 20, 20), (240, 190, 150), (200, 40, 40), (40, 70, 170),
           (250, 210, 40), (255, 255, 255), (150, 100, 50), (180, 220, 255)]
INK, SKIN, SHIRT, TROUSERS, GOLD, WHITE, WOOD, SKY = range(1, 9)


def little_man(p, x, y, arms, legs, halo=False):
    """The little man standing with his feet at (x, y): arms and legs are
    the angles, in degrees from hanging down, of his limbs."""
    hip, shoulder, head = y - 80, y - 140, y - 170
    for side in (-1, 1):
        a = math.radians(legs) * side
        p.line(x, hip, x + 60 * math.sin(a), hip + 78 * math.cos(a), 9, TROUSERS)
        a = math.radians(arms) * side
        p.line(x, shoulder + 6, x + 50 * math.sin(a), shoulder + 6 + 50 * math.cos(a), 7, SKIN)
    p.rect(x - 16, shoulder, 32, hip - shoulder + 4, SHIRT)
    p.disc(x, head, 22, SKIN)
    p.disc(x - 8, head - 4, 3, INK)
    p.disc(x + 8, head - 4, 3, INK)
    p.line(x - 8, head + 9, x + 8, head + 9, 2, INK)
    if halo:
        p.ellipse(x, head - 30, 18, 5, GOLD)
        p.ellipse(x, head - 30, 12, 2, 0)


def cartoon_cell(n):
    """Cell n (1 to 59): waving (1-22), arms up (23, held), jumping (24-46),
    gone while the angel flies (47), then back with a halo (48-59)."""
    p = Picture(CELL_WIDTH, CELL_HEIGHT)
    feet = CELL_HEIGHT - 4
    if n <= 22:
        little_man(p, 65, feet, 30 + 120 * abs(math.sin(n * math.pi / 6)), 12)
    elif n == 23:
        little_man(p, 65, feet, 170, 12)
    elif n <= 46:
        height = 40 * abs(math.sin((n - 23) * math.pi / 8))
        little_man(p, 65, feet - height, 90 + 60 * math.cos(n), 12 + height / 2)
    elif n >= 48:
        little_man(p, 65, feet, 40 + 10 * (n % 3), 12, halo=True)
        for k in range(n - 47):
            p.disc(10 + (k * 37) % 110, 10 + (k * 23) % 40, 3, GOLD)
    return p


def sprite_sheet():
    sheet = Picture(CELL_WIDTH * PER_ROW, CELL_HEIGHT * ((CELLS + PER_ROW - 1) // PER_ROW))
    for n in range(1, CELLS + 1):
        column, row = (n - 1) % PER_ROW, (n - 1) // PER_ROW
        sheet.paste(cartoon_cell(n), CELL_WIDTH * column, CELL_HEIGHT * row)
    return sheet


def angel():
    p = Picture(70, 90)
    for side in (-1, 1):
        p.ellipse(35 + 20 * side, 40, 14, 26, SKY)
    p.rect(22, 34, 26, 50, WHITE)
    p.line(22, 84, 48, 84, 3, INK)
    p.disc(35, 24, 12, SKIN)
    p.disc(31, 22, 2, INK)
    p.disc(39, 22, 2, INK)
    p.ellipse(35, 7, 14, 4, GOLD)
    p.ellipse(35, 7, 9, 2, 0)
    return p


def table():
    p = Picture(130, 50)
    p.rect(0, 0, 130, 10, WOOD)
    p.rect(8, 10, 10, 40, WOOD)
    p.rect(112, 10, 10, 40, WOOD)
    p.line(0, 10, 130, 10, 2, INK)
    return p


# File formats -----------------------------------------------------------

def mask_p4(p):
    """The toolkit's 1-bit bitmap of the picture's drawn pixels (PBM rows)."""
    data = bytearray(b"P4\n# Generated by Zamkit\n%d %d\n" % (p.width, p.height))
    for y in range(p.height):
        row = p.pixels[y * p.width:(y + 1) * p.width]
        for x in range(0, p.width, 8):
            byte = 0
            for bit, c in enumerate(row[x:x + 8]):
                if c:
                    byte |= 0x80 >> bit
            data.append(byte)
    return bytes(data)


def colour_p0(p):
    """The toolkit's deeper bitmap: an entry a pixel, rows padded to four
    bytes, then the colour table of 16-bit components."""
    data = bytearray(b"P0\n# Generated by Zamkit\n%d %d\n" % (p.width, p.height))
    pad = (-p.width) % 4
    for y in range(p.height):
        data += bytes(p.pixels[y * p.width:(y + 1) * p.width]) + bytes(pad)
    for i, (r, g, b) in enumerate(PALETTE):
        data += bytes((i, r, r, g, g, b, b))
    return bytes(data)


def mask_xbm(p, name):
    lines = ["#define %s_width %d" % (name, p.width), "#define %s_height %d" % (name, p.height),
             "static unsigned char %s_bits[] = {" % name]
    values = []
    for y in range(p.height):
        row = p.pixels[y * p.width:(y + 1) * p.width]
        for x in range(0, p.width, 8):
            values.append(sum(1 << bit for bit, c in enumerate(row[x:x + 8]) if c))
    for start in range(0, len(values), 12):
        lines.append("   " + ", ".join("0x%02x" % v for v in values[start:start + 12]) +
                     ("," if start + 12 < len(values) else "};"))
    return "\n".join(lines) + "\n"


def ppm(width, height, colour):
    data = bytearray(b"P6\n%d %d\n255\n" % (width, height))
    for y in range(height):
        for x in range(width):
            data += bytes(colour(x, y))
    return bytes(data)


# The movie --------------------------------------------------------------

MOVIE = 64


def movie_frame(n):
    """Frame n (1 to 12): a yellow ball going round a blue sky over grass."""
    angle = 2 * math.pi * (n - 1) / 12
    bx, by = 32 + 18 * math.cos(angle), 26 + 14 * math.sin(angle)

    def colour(x, y):
        if (x - bx) ** 2 + (y - by) ** 2 <= 36:
            return (250, 220, 40)
        if y >= 48:
            return (40, 150, 60)
        return (60, 90 + y * 2, 200)
    return ppm(MOVIE, MOVIE, colour)


def movie_still():
    """Colour bars over a grey ramp: the screen before the movie starts."""
    bars = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255),
            (255, 0, 0), (0, 0, 255), (0, 0, 0)]

    def colour(x, y):
        if y < 44:
            return bars[x * len(bars) // MOVIE]
        v = x * 255 // (MOVIE - 1)
        return (v, v, v)
    return ppm(MOVIE, MOVIE, colour)


def movie_scene(skip=()):
    """The television set faces +x (where the welcome camera stands),
    with y pointing down on the screen: the lamps sit above it.  skip
    leaves actors out by name."""
    makeups = [makeup_material((0.35, 0.3, 0.3)), makeup_material((0.1, 0.1, 0.1)),
               makeup_material((1, 0.1, 0.1)), makeup_material((0.1, 1, 0.2))]
    records = [
        # The cabinet's normals are left to the welcome window to compute.
        ("cabinet", actor3d("Tav3dShape", "cabinet", 0, IDENTITY,
                            cube((-0.6, -0.6, -0.55), (0.56, 1.2, 1.1), normals=False))),
        ("screen", actor3d("Tav3dShape", "screen", 1, IDENTITY,
                           cube((-0.04, -0.5, -0.45), (0.04, 1, 0.9)))),
        ("lamp1", actor3d("Tav3dShape", "lamp1", 2, IDENTITY, cube((-0.4, -0.8, -0.35), 0.12),
                          layer=1)),
        ("lamp2", actor3d("Tav3dShape", "lamp2", 3, IDENTITY, cube((-0.4, -0.8, 0.23), 0.12),
                          layer=2)),
    ]
    return scene_file(makeups, [r for name, r in records if name not in skip])


WELCOME_WINDOW = (0, 0, 400, 240)


def welcome_panel(skip=()):
    records = [
        ("scene", view_port("scene", (0, 0, 400, 200))),
        ("enter", button("enter", (15, 205, 110, 30), "Enter")),
        ("toons", button("toons", (140, 205, 110, 30), "Toons")),
        ("gs", toggle("gs", (265, 207, 130, 26), "Getting started")),
    ]
    return panel(WELCOME_WINDOW, [r for name, r in records if name not in skip])


def files():
    """Every file of the script, by name."""
    sheet = sprite_sheet()
    made = {
        "mscene.tav": welcome_panel(),
        "movie.tav": movie_scene(),
        "moview.ppm": movie_still(),
        "bigfun.gif": gif(sheet.width, sheet.height, PALETTE, sheet.pixels),
        "mbigfun.bmp": mask_p4(sheet),
        "angel.bmp": colour_p0(angel()),
        "angel.xbm": mask_xbm(angel(), "angel"),
        "table.bmp": colour_p0(table()),
        "table.xbm": mask_xbm(table(), "table"),
    }
    for n in range(1, 13):
        made["movie%d.ppm" % n] = movie_frame(n)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=HERE)
    args = parser.parse_args()
    for name, content in sorted(files().items()):
        write(args.out, name, content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
