#!/usr/bin/python3
"""Writes the terrain viewer's data: four terrain data sets at five
resolutions, two colour maps and two texture images.

Each data set ("nice", a coastal relief with its sea floor; "monde", a
world-like map; "mesim", a mesa over a plain; "cratere", an impact crater)
is one base grid of altitudes in metres, made from deterministic value noise.
The file "<set>.<n>" holds every n-th row and column of it (n = 1, 2, 5, 10,
20); the base grids have 20k + 1 rows and columns so that every resolution
keeps the last row and column.  The sets at resolutions 1 and 2 hold more
than 16000 faces (two per cell), so the viewer switches its altitude read-out
off for them; "nice.20", the first set shown, stays far below.  "nice" and
"cratere" mark missing samples with their bad value (gaps in a sea-floor
survey, a radar shadow in the crater) that "Remove Bad Data" cuts out.

A data file is text: rows, columns, bad value, minimum and maximum on the
first line, then one line of samples per row.  The viewers find every file
of this folder through TAVHOME=<repository>/data/tav (or TAVPATH).  Minimum and maximum are those
of the base grid's good samples, so every resolution of a set shares one
colour scale.  A colour map is 256 lines "r g b" in 0..1, entry 0 for the
lowest altitude or gentlest slope.  The textures are binary PPM images, the
format the 3D layer's image reader takes: "default.tex" is draped over the
relief from above, "levels.tex" is a column of altitude bands whose first
row is the lowest.

Only integer hashing, + - * / and square roots are used, so the bytes are the
same on every run and every IEEE machine.  With --bench FILE the script
writes instead a 512 by 512 set of the coastal relief, with bad samples, for
the relief benchmark; it is made at build time and never committed.

Usage: make_terrain.py [--out DIR] | --bench FILE
"""

import argparse
import os
import sys

RESOLUTIONS = (1, 2, 5, 10, 20)
# The usual mark of a missing sample; "cratere" has another, as sets from
# other sources do.
BAD = -9999


# ---- deterministic noise ---------------------------------------------------

def hash01(ix, iy, seed):
    """A value in [0, 1) for a lattice point, from 32-bit integer mixing."""
    h = (ix * 0x27D4EB2D + iy * 0x165667B1 + seed * 0x9E3779B9) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 0x85EBCA6B) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0xC2B2AE35) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def value_noise(x, y, seed):
    """Smoothly interpolated lattice noise in [0, 1)."""
    ix = int(x // 1)
    iy = int(y // 1)
    fx = x - ix
    fy = y - iy
    sx = fx * fx * (3 - 2 * fx)
    sy = fy * fy * (3 - 2 * fy)
    a = hash01(ix, iy, seed)
    b = hash01(ix + 1, iy, seed)
    c = hash01(ix, iy + 1, seed)
    d = hash01(ix + 1, iy + 1, seed)
    top = a + (b - a) * sx
    bottom = c + (d - c) * sx
    return top + (bottom - top) * sy


def fbm(x, y, seed, octaves=6, gain=0.5):
    """Fractal sum of noise octaves, about [0, 1]."""
    total = 0.0
    amplitude = 0.5
    norm = 0.0
    for octave in range(octaves):
        total += amplitude * value_noise(x, y, seed + 101 * octave)
        norm += amplitude
        x *= 2.03
        y *= 2.03
        amplitude *= gain
    return total / norm


def ridged(x, y, seed, octaves=5):
    """Noise with sharp crests, for mountain chains, about [0, 1]."""
    total = 0.0
    amplitude = 0.5
    norm = 0.0
    for octave in range(octaves):
        n = 1.0 - abs(2.0 * value_noise(x, y, seed + 211 * octave) - 1.0)
        total += amplitude * n * n
        norm += amplitude
        x *= 2.1
        y *= 2.1
        amplitude *= 0.5
    return total / norm


def smoothstep(e0, e1, x):
    t = (x - e0) / (e1 - e0)
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return t * t * (3 - 2 * t)


# ---- the four landscapes: altitude in metres, or None for a bad sample -------
# u runs across the columns and v down the rows, both from 0 to 1.

def nice(u, v):
    """A coast: mountains falling to a shelf and a deep sea floor."""
    d = v - 0.5 + 0.55 * (fbm(u * 2.5, v * 2.0, 11, 6) - 0.5)     # > 0 at sea
    canyon = abs(u - 0.38 - 0.25 * (fbm(v * 2.0, 3.0, 17, 3) - 0.5))
    if d < 0:
        inland = smoothstep(0.0, 0.45, -d)
        chain = ridged(u * 4.0, v * 4.0, 23)
        hills = fbm(u * 8.0, v * 8.0, 29, 5)
        h = 5 + 2900 * inland * (0.35 * hills + 0.75 * chain) + 120 * hills * (1 - inland)
        if canyon < 0.02:
            h -= 180 * (1 - canyon / 0.02) * smoothstep(0.0, 0.1, -d)
        return h
    shelf = smoothstep(0.0, 0.06, d)
    slope = smoothstep(0.05, 0.30, d)
    h = -20 - 160 * shelf - 2300 * slope - 150 * fbm(u * 6.0, v * 6.0, 31, 4)
    if canyon < 0.035:
        h -= 600 * (1 - canyon / 0.035) * shelf * (1 - 0.5 * slope)
    # Survey gaps: irregular patches of the deep sea floor with no sounding,
    # and a few lone soundings lost here and there.
    if d > 0.12 and fbm(u * 3.5, v * 3.5, 37, 3) > 0.6:
        return None
    if d > 0.02 and hash01(int(u * 4000), int(v * 4000), 41) < 0.002:
        return None
    return h


def monde(u, v):
    """A world-like map: continents, ocean basins, a ridge and ice caps."""
    land = fbm(u * 4.0, v * 3.0, 53, 6) + 0.12 * (fbm(u * 1.5, v * 1.5, 59, 2) - 0.5)
    sea_level = 0.52
    polar = abs(v - 0.5) * 2.0           # 0 at the equator, 1 at the poles
    if land > sea_level:
        height = (land - sea_level) / (1 - sea_level)
        chain = ridged(u * 6.0, v * 5.0, 61)
        h = 10 + 2500 * height + 5200 * height * height * chain
    else:
        deep = smoothstep(0.0, 0.06, sea_level - land)
        ridge_line = abs(u - 0.62 - 0.3 * (fbm(v * 2.0, 1.0, 67, 3) - 0.5))
        ridge = 1 - smoothstep(0.0, 0.05, ridge_line)
        h = -150 - 4600 * deep + 2200 * deep * ridge - 900 * fbm(u * 9.0, v * 9.0, 71, 3)
    if polar > 0.86:
        cap = smoothstep(0.86, 1.0, polar)
        h = h * (1 - cap) + cap * (2400 + 800 * fbm(u * 10.0, v * 10.0, 73, 3))
    return h


def mesim(u, v):
    """A layered mesa and a butte rising from a plain cut by gullies."""
    du = u - 0.42 + 0.12 * (fbm(u * 3.0, v * 3.0, 83, 4) - 0.5)
    dv = v - 0.48 + 0.12 * (fbm(u * 3.0, v * 3.0, 89, 4) - 0.5)
    mesa = 1.0 - (du * du / 0.075 + dv * dv / 0.045) ** 0.5
    bu = u - 0.8
    bv = v - 0.22
    butte = 1.0 - ((bu * bu + bv * bv) / 0.006) ** 0.5
    core = mesa if mesa > butte else butte
    plain = 1180 + 60 * fbm(u * 5.0, v * 5.0, 97, 5)
    gully = ridged(u * 7.0, v * 7.0, 101, 3)
    plain -= 40 * gully * gully
    if core <= -0.25:
        return plain
    talus = smoothstep(-0.25, 0.0, core)
    cliff = smoothstep(0.0, 0.06, core)
    # Harder layers stand out as ledges on the cliff.
    ledge = smoothstep(0.025, 0.035, core) * 0.25
    cap = 1760 + 25 * fbm(u * 12.0, v * 12.0, 103, 3)
    return plain + (cap - plain) * (0.22 * talus + 0.53 * (cliff * 0.75 + ledge) + 0.25 * cliff)


def cratere(u, v):
    """An impact crater: bowl, terraced wall, raised rim, central peak."""
    du = u - 0.52
    dv = v - 0.47
    r = (du * du + dv * dv) ** 0.5 / 0.30
    r += 0.05 * (fbm(u * 6.0, v * 6.0, 113, 4) - 0.5)
    plain = 300 + 140 * fbm(u * 4.0, v * 4.0, 127, 6)
    if r < 1.0:
        bowl = r * r * r * r
        terrace = 0.06 * smoothstep(0.55, 0.6, r) + 0.06 * smoothstep(0.75, 0.8, r)
        h = plain - 1500 + 1500 * (0.85 * bowl + terrace) + 550 * bowl
        peak = 1.0 / (1.0 + (r / 0.12) ** 2) ** 2
        h += 900 * peak
    else:
        h = plain + 550 / (r * r * r)
    # Radar shadow: the inner wall that faces away from the sensor, and a few
    # lost samples.
    if 0.55 < r < 0.95 and (du * 0.8 + dv * 0.6) / ((du * du + dv * dv) ** 0.5 + 1e-9) > 0.8:
        return None
    if hash01(int(u * 3000), int(v * 3000), 131) < 0.001:
        return None
    return h


SETS = (                 # name, landscape, rows, columns, bad value
    ("nice", nice, 241, 321, BAD),
    ("monde", monde, 181, 361, BAD),
    ("mesim", mesim, 201, 201, BAD),
    ("cratere", cratere, 221, 221, 32767),
)


# ---- files -------------------------------------------------------------------

def base_grid(function, rows, columns, bad):
    grid = []
    for r in range(rows):
        v = r / (rows - 1)
        row = []
        for c in range(columns):
            h = function(c / (columns - 1), v)
            row.append(bad if h is None else int(round(h)))
        grid.append(row)
    return grid


def data_file(grid, step, bad, low, high):
    rows = grid[::step]
    lines = ["%d %d %d %d %d" % (len(rows), len(rows[0][::step]), bad, low, high)]
    for row in rows:
        lines.append(" ".join(str(h) for h in row[::step]))
    return "\n".join(lines) + "\n"


def good_range(grid, bad):
    good = [h for row in grid for h in row if h != bad]
    return min(good), max(good)


def colour_map(stops):
    """256 entries interpolated between (index, (r, g, b)) stops in 0..255."""
    lines = []
    for i in range(256):
        for (i0, c0), (i1, c1) in zip(stops, stops[1:]):
            if i0 <= i <= i1:
                t = (i - i0) / (i1 - i0)
                rgb = [int(round(a + (b - a) * t)) for a, b in zip(c0, c1)]
                break
        lines.append("%.6f %.6f %.6f" % tuple(x / 255 for x in rgb))
    return "\n".join(lines) + "\n"


DEFAULT_MAP = ((0, (0, 0, 96)), (40, (0, 60, 200)), (80, (0, 180, 220)),
               (120, (40, 200, 80)), (160, (230, 220, 40)), (200, (240, 120, 20)),
               (235, (200, 30, 20)), (255, (255, 255, 255)))
MOUNTAIN_MAP = ((0, (30, 70, 30)), (60, (70, 130, 50)), (110, (170, 170, 90)),
                (150, (150, 110, 60)), (190, (110, 80, 60)), (225, (130, 130, 130)),
                (240, (220, 220, 225)), (255, (255, 255, 255)))


def ppm(width, height, pixel):
    data = bytearray(b"P6\n%d %d\n255\n" % (width, height))
    for y in range(height):
        for x in range(width):
            data.extend(pixel(x, y))
    return bytes(data)


def default_texture(x, y):
    """Map paper: pastel squares under a grid, with a darker graticule."""
    if x % 32 == 0 or y % 32 == 0:
        return (60, 60, 90) if (x % 128 == 0 or y % 128 == 0) else (110, 110, 140)
    cell = ((x // 32) + (y // 32)) % 2
    shade = int(20 * fbm(x / 24.0, y / 24.0, 139, 3))
    return (225 - shade, 215 - shade, 170) if cell else (190 - shade, 215 - shade, 200)


LEVEL_COLOURS = ((40, 110, 60), (80, 150, 70), (140, 180, 80), (200, 200, 100),
                 (210, 170, 90), (180, 120, 70), (150, 90, 60), (140, 140, 140),
                 (200, 200, 200), (250, 250, 250))


def levels_texture(x, y):
    """Ten altitude bands from the first row down, a dark contour between."""
    band = y * len(LEVEL_COLOURS) // 256
    if y % 26 == 25 or y == 255:
        return (40, 30, 20)
    return LEVEL_COLOURS[band]


def write(path, content):
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(path, mode) as out:
        out.write(content)


def write_all(out):
    for name, function, rows, columns, bad in SETS:
        grid = base_grid(function, rows, columns, bad)
        low, high = good_range(grid, bad)
        for step in RESOLUTIONS:
            write(os.path.join(out, "%s.%d" % (name, step)), data_file(grid, step, bad, low, high))
    write(os.path.join(out, "default.map"), colour_map(DEFAULT_MAP))
    write(os.path.join(out, "mountain.map"), colour_map(MOUNTAIN_MAP))
    write(os.path.join(out, "default.tex"), ppm(256, 256, default_texture))
    write(os.path.join(out, "levels.tex"), ppm(16, 256, levels_texture))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--bench", metavar="FILE")
    args = parser.parse_args()
    if args.bench:
        grid = base_grid(nice, 512, 512, BAD)
        low, high = good_range(grid, BAD)
        write(args.bench, data_file(grid, 1, BAD, low, high))
    else:
        write_all(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
