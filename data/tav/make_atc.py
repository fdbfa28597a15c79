#!/usr/bin/env python3
"""Writes the air-traffic demonstration's panels.

atcmap.tav: the radar map, in the coordinates where the traffic flies
(x from about -1220 to 4590, y from -840 to 4760): a coast line, two
islands, beacons and runways, all 2D polylines, in colours the tracks
never take (theirs are white, red, yellow, cyan, MintCream, MistyRose,
lightgrey, LightCyan, turquoise, PaleGreen and wheat).
atcdata.tav: the info panel: ten toggles on two pages (layers 1 and 2)
and the page toggle "folder" on layer 0, seen on both.

Run it from this folder: python3 make_atc.py
"""
import math
import struct

# The map's make-ups, by their number in the file: colour and line width.
COAST, BEACON, RUNWAY = 0, 1, 2
MAP_MAKEUPS = [((205, 133, 63), 1),   # peru
               ((255, 165, 0), 1),    # orange
               ((218, 112, 214), 3)]  # orchid


def component(value):
    """A colour component as the panel writer prints it: a float to 9 digits."""
    return '%.9g' % struct.unpack('f', struct.pack('f', value / 255))[0]


def makeup(rgb, width):
    return 'makeup 1 %s 0 %d "" "" ""' % (' '.join(component(c) for c in rgb), width)


def actor(cls, name, layer, rect, *records, look=-1):
    x, y, w, h = rect
    lines = ['actor "%s"' % cls,
             'TavActor "%s" "" "" %d 1 1 1 0 0 1 0 %d' % (name, layer, look),
             'Tav2dActor %d %d %d %d 21 "" ""' % (x, y, w, h)]
    lines += list(records)
    lines.append('end')
    return '\n'.join(lines)


def polyline(name, points, look):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    rect = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    coords = ' '.join('%d %d' % p for p in points)
    return actor('Tav2dPolyline', name, 0, rect, 'Tav2dPolyline %d %s' % (len(points), coords),
                 look=look)


def outline(cx, cy, rx, ry, count, wobble, phase):
    """A closed, irregular outline round (cx, cy)."""
    points = []
    for i in range(count + 1):
        a = 2 * math.pi * (i % count) / count
        r = 1 + wobble * math.sin(3 * a + phase) * math.cos(5 * a)
        points.append((int(cx + rx * r * math.cos(a)), int(cy + ry * r * math.sin(a))))
    return points


def square(cx, cy, half):
    return [(cx - half, cy - half), (cx + half, cy - half), (cx + half, cy + half),
            (cx - half, cy + half), (cx - half, cy - half)]


def panel(width, height, actors, makeups=()):
    head = ['TAV 1', 'stage 0 0 %d %d' % (width, height), 'makeups %d' % len(makeups)]
    head += list(makeups)
    head.append('actors %d' % len(actors))
    return '\n'.join(head + actors) + '\n'


def write_map():
    actors = []
    # The coast: a long shore from the north-west to the south-east.
    coast = []
    for i in range(41):
        t = i / 40
        x = -1100 + t * 5600
        y = 600 + t * 3200 + 260 * math.sin(t * 9)
        coast.append((int(x), int(y)))
    actors.append(polyline('coast', coast, COAST))
    actors.append(polyline('island north', outline(3300, 500, 420, 260, 24, 0.25, 0.4),
                            COAST))
    actors.append(polyline('island south', outline(400, 3900, 300, 380, 24, 0.3, 1.3),
                            COAST))
    beacons = [(-600, -500), (1500, 1200), (2800, 2300), (4200, 3900), (600, 2600),
               (3900, -300), (-900, 4300)]
    for i, (x, y) in enumerate(beacons):
        actors.append(polyline('beacon %d' % (i + 1), square(x, y, 40), BEACON))
    runways = [((1300, 1800), (1700, 1950)), ((1350, 1700), (1550, 2050)),
               ((3600, 3100), (3950, 3000))]
    for i, (a, b) in enumerate(runways):
        actors.append(polyline('runway %d' % (i + 1), [a, b], RUNWAY))
    with open('atcmap.tav', 'w') as f:
        f.write(panel(0, 0, actors, [makeup(rgb, width) for rgb, width in MAP_MAKEUPS]))


def toggle(name, layer, x, y, text):
    on = 0 if name == 'folder' else 1
    return actor('TavToggle', name, layer, (x, y, 150, 24),
                 'TavReliefLabel "%s" 0 ""' % text, 'TavToggle %d' % on)


def write_data():
    actors = [toggle('folder', 0, 10, 10, 'More')]
    page1 = [('speed', 'Speed vectors'), ('label', 'Labels'), ('map', 'Map'),
             ('rotate', 'Rotate labels'), ('position', 'Last positions'),
             ('2dbuffer', 'Map double buffer')]
    page2 = [('3dlabel', '3D labels'), ('3dbuffer', '3D double buffer'),
             ('zbuffer', 'Z buffer')]
    for layer, page in ((1, page1), (2, page2)):
        for i, (name, text) in enumerate(page):
            actors.append(toggle(name, layer, 10, 44 + 30 * i, text))
    with open('atcdata.tav', 'w') as f:
        f.write(panel(170, 230, actors))


write_map()
write_data()
