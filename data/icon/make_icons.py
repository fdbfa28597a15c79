#!/usr/bin/python3
"""Draws the About icons of the two 3D viewers as transparent GIF files.

"varnok.gif" is the terrain viewer's: a sunlit mountain range over a band of
sea.  "zerk.gif" is the mark shared by both viewers' About panels: a bold
slanted Z in a rounded frame.  Both are drawn here from simple shapes on a
small palette whose index 0 is declared transparent (a GIF89a graphic
control extension), so the panel's grey shows around them.  The GUI toolkit
finds them in data/icon/ of its home (ZAMHOME=<repository>).  The image data
is LZW-coded by the encoder below; the same bytes come out on every run.

Usage: make_icons.py [--out DIR]
"""

import argparse
import os
import sys


def lzw(indices, min_code_size):
    """GIF's variable-length LZW coding of a list of colour indices."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0
    code_size = min_code_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += code_size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear)
    prefix = (indices[0],)
    for index in indices[1:]:
        word = prefix + (index,)
        if word in table:
            prefix = word
            continue
        emit(table[prefix])
        if next_code < 4096:
            table[word] = next_code
            next_code += 1
            # The decoder widens its codes one code later than the encoder adds.
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            code_size = min_code_size + 1
        prefix = (index,)
    emit(table[prefix])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(width, height, palette, pixels):
    """A GIF89a file of one image whose colour 0 is transparent."""
    size_bits = 1
    while (1 << size_bits) < len(palette):
        size_bits += 1
    colours = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    data = bytearray(b"GIF89a")
    data += bytes((width & 0xFF, width >> 8, height & 0xFF, height >> 8,
                   0x80 | ((size_bits - 1) << 4) | (size_bits - 1), 0, 0))
    for rgb in colours:
        data += bytes(rgb)
    data += bytes((0x21, 0xF9, 4, 0x01, 0, 0, 0, 0))
    data += bytes((0x2C, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, 0))
    min_code_size = max(2, size_bits)
    coded = lzw(pixels, min_code_size)
    data.append(min_code_size)
    for start in range(0, len(coded), 255):
        block = coded[start:start + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3B"
    return bytes(data)


def varnok():
    width, height = 100, 44
    palette = [(0, 0, 0), (30, 60, 150), (70, 120, 200), (60, 110, 50),
               (120, 90, 60), (90, 65, 45), (245, 245, 250), (250, 200, 40)]
    pixels = []
    peaks = ((20, 14, 22), (48, 4, 28), (78, 12, 24))      # x, top y, half width
    for y in range(height):
        for x in range(width):
            colour = 0
            if (x - 84) ** 2 + (y - 9) ** 2 <= 36:
                colour = 7
            for px, top, half in peaks:
                rise = (y - top) * half // (36 - top)
                if y >= top and abs(x - px) <= rise:
                    if y - top < 6 + (x * 7 + y * 3) % 3:
                        colour = 6
                    elif x < px:
                        colour = 4
                    else:
                        colour = 5
            if 30 <= y < 36 and colour == 0:
                colour = 3
            if y >= 36:
                colour = 2 if (x + 2 * y) % 9 < 2 else 1
            pixels.append(colour)
    return gif(width, height, palette, pixels)


def zerk():
    width, height = 100, 50
    palette = [(0, 0, 0), (20, 20, 40), (200, 30, 40), (255, 255, 255)]
    pixels = []
    for y in range(height):
        for x in range(width):
            # A rounded frame: the distance to the inner rectangle decides.
            nx = min(max(x, 10), 89)
            ny = min(max(y, 8), 41)
            distance = (x - nx) ** 2 + (y - ny) ** 2
            colour = 0
            if distance <= 36:
                colour = 3 if distance <= 9 else 1
            # The Z: two bars and a diagonal, slanted by a quarter.
            sx = x - (48 - y) // 4
            if colour == 3:
                if 10 <= y < 17 and 28 <= sx < 72:
                    colour = 2
                elif 33 <= y < 40 and 28 <= sx < 72:
                    colour = 2
                elif 17 <= y < 33 and 0 <= (sx - 28) - (33 - y) * 44 // 23 < 10:
                    colour = 2
            pixels.append(colour)
    return gif(width, height, palette, pixels)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    for name, draw in (("varnok.gif", varnok), ("zerk.gif", zerk)):
        with open(os.path.join(args.out, name), "wb") as out:
            out.write(draw())
    return 0


if __name__ == "__main__":
    sys.exit(main())
