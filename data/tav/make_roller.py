#!/usr/bin/env python3
"""Writes the roller-coaster demonstration's files into the folder given
(data/tav):

- tavrol2d.tav, the control panel: a menu bar (File, Ride, View, Speed)
  over the 3D scene "scene", both following the window's size;
- tavroller.tav, the car "theCar": a body 0.2 long along z, 0.1 wide,
  standing on the track's plane, with a raised back, in one shape;
- rlc.xpm and rlc.xbm, the control points' balloon icon (a small hill of
  track with a car on it) and its mask.

    data/tav/make_roller.py --out data/tav
"""
import os
import sys

WIDTH, HEIGHT = 310, 335
MENU_STRIP = 30
# The attachments of the menu bar, which spans the window's width, and of
# the scene, which fills the rest of the window whatever its size: left,
# right, top, bottom, width and height, each a kind (1 a fixed distance
# from the window's same side, 2 a size that follows the window's) and a
# value.
ACROSS = " attached 1 0 1 0 1 0 0 0 2 0 0 0"


# The menus of the bar: title, then (text, callback key, flags) for each
# item; flags 1 makes a check item, 3 a checked one; None a separator.
MENUS = [
    ("File", [("About ...", "cbabout", 0), ("Quit", "cbquit", 0)]),
    ("Ride", [("Flat circle", "cbroller1", 1), ("Rolling circle", "cbroller2", 3),
              ("Hills", "cbroller3", 1)]),
    ("View", [("Overall", "cball", 3), ("Spotter", "cbspotter", 1),
              ("Ride", "cbride", 1), None, ("Edit the ride", "cbedit", 1)]),
    ("Speed", [("Low", "cblow", 1), ("Medium", "cbmedium", 3), ("High", "cbhigh", 1)]),
]


def menu_bar():
    lines = [
        'actor "TavMenuBar"',
        'TavActor "menubar" "" "" 0 1 1 1 0 0 1 0 -1',
        'Tav2dActor 0 0 %d %d 5 "" ""' % (WIDTH, MENU_STRIP) + ACROSS,
        "TavReliefRectangle 2",
        "TavMenuBar %d" % len(MENUS),
    ]
    for title, items in MENUS:
        lines += [
            'title "%s" 1' % title,
            'TavActor "%s" "" "" 0 1 1 1 0 0 1 0 -1' % title.lower(),
            'Tav2dActor 0 0 0 0 4 "" ""',
            "TavPopupMenu 2 0 %d" % len(items),
        ]
        for item in items:
            if item is None:
                lines.append('item 3 0 "" "" 0')
            else:
                lines.append('item 0 %d "%s" "%s" 0' % (item[2], item[0], item[1]))
    lines.append("end")
    return lines


def panel():
    lines = [
        "TAV 1",
        "stage 200 200 %d %d" % (WIDTH, HEIGHT),
        "makeups 0",
        "actors 2",
    ] + menu_bar() + [
        'actor "TavScene"',
        'TavActor "scene" "" "" 0 1 1 1 0 0 1 0 -1',
        'Tav2dActor 0 %d %d %d 21 "" ""' % (MENU_STRIP, WIDTH, HEIGHT - MENU_STRIP)
        + " attached 1 0 1 0 1 %d 1 0 2 0 2 0" % MENU_STRIP,
        "TavScene",
        "end",
    ]
    return "\n".join(lines) + "\n"


def box(x0, y0, z0, x1, y1, z1, first):
    """Eight corners and six quads, indices from first."""
    corners = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    quads = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4),
             (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    return corners, [first + i for q in quads for i in q]


def car():
    body, body_index = box(-0.05, 0.01, -0.1, 0.05, 0.05, 0.1, 0)
    back, back_index = box(-0.05, 0.05, -0.1, 0.05, 0.09, -0.06, 8)
    points = body + back
    index = body_index + back_index
    identity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"
    # Material: ambient, diffuse, specular, emissive, shininess, opacity.
    material = "0.2 0.04 0.04 0.85 0.15 0.12 0.6 0.6 0.6 0 0 0 0.4 1"
    lines = [
        "TAV 1",
        "makeups 1",
        'makeup 0 0 1 %s "" 1 1 0 0 1 0 0' % material,
        "actors 1",
        'actor "Tav3dShape"',
        # Not culled: both sides of the body's faces show.
        'TavActor "theCar" "" "" 0 1 1 0 0 0 1 0 0',
        "Tav3dActor " + identity,
        "Tav3dShape 1 4 4 %d 1 1" % (len(index) // 4),
        "points %d %s" % (len(points), " ".join("%g %g %g" % p for p in points)),
        "colors 0",
        "normals 0",
        "textures 0",
        "index %d %s" % (len(index), " ".join(str(i) for i in index)),
        "colorIndex 0",
        "normalIndex 0",
        "textureIndex 0",
        "end",
    ]
    return "\n".join(lines) + "\n"


SIZE = 24


def icon():
    grid = [[" "] * SIZE for _ in range(SIZE)]
    # A hill of track: rails along a sine-like arc, feet to the ground.
    for x in range(SIZE):
        top = 16 - round(8 * (1 - ((x - 12) / 12.0) ** 2))
        for y in (top, top + 1):
            grid[y][x] = "r"
        if x % 4 == 1:
            for y in range(top + 2, SIZE - 1):
                grid[y][x] = "g"
    for x in range(SIZE):
        grid[SIZE - 1][x] = "g"
    # The car on top of the hill.
    for y in range(4, 8):
        for x in range(9, 16):
            grid[y][x] = "c"
    return grid


def xpm(grid):
    rows = ['"%s"' % "".join(r) for r in grid]
    head = ['"%d %d 4 1"' % (SIZE, SIZE), '"  c None"', '"r c #C02020"',
            '"g c #606060"', '"c c #F0D020"']
    return "/* XPM */\nstatic char *rlc[] = {\n" + ",\n".join(head + rows) + "};\n"


def xbm(grid):
    data = []
    for row in grid:
        for b in range(0, SIZE, 8):
            byte = 0
            for bit in range(8):
                if row[b + bit] != " ":
                    byte |= 1 << bit
            data.append("0x%02x" % byte)
    body = ",\n   ".join(", ".join(data[i:i + 12]) for i in range(0, len(data), 12))
    return ("#define rlc_width %d\n#define rlc_height %d\n"
            "static unsigned char rlc_bits[] = {\n   %s};\n" % (SIZE, SIZE, body))


def main():
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else "."
    grid = icon()
    files = {"tavrol2d.tav": panel(), "tavroller.tav": car(),
             "rlc.xpm": xpm(grid), "rlc.xbm": xbm(grid)}
    for name, text in files.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
