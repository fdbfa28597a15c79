#!/usr/bin/env python3
"""Writes the files of tavray: the panel "tav2dray.tav" and the model
"tavray.tav", and the test fixtures of broken panels.

The panel holds the 3D scene "scene", the cluster "cluster" whose title
names the kind of pick, the text fields "actor", "geometry", "faceidx",
"pointidx", "hitx", "hity" and "hitz" with their labels, and the menus
whose items call "cbmodel", "cbstyle", "cbabout" and "cbquit".  The scene
fills the window at any size, above the report, which keeps to the
window's bottom.  The model
is a cube of side 1 centred at the origin, with a line on its right, a set
of three points on its left and a label above it, all in the plane z = 0
except the cube.  Run from this folder:
    python3 make_ray.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "demos", "ray", "fixtures")

IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]


def numbers(values):
    return " ".join("%.9g" % v for v in values)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# Panels -----------------------------------------------------------------

WIDTH, HEIGHT = 370, 505


def attached(*pairs):
    """The record's attachment field: for the left, right, top and bottom
    sides, the width and the height, a kind (0 none, 1 a fixed distance
    from the window's same side, 2 a size that follows the window's) and a
    value."""
    return " attached " + " ".join("%d %d" % p for p in pairs)


NONE = (0, 0)


def low(rect):
    """Keeps the actor at its distance from the window's bottom."""
    return attached(NONE, NONE, NONE, (1, HEIGHT - rect[1] - rect[3]), NONE, NONE)


def actor2d(cls, name, rect, body, callback="", attach=None):
    lines = ['actor "%s"' % cls,
             'TavActor %s %s "" 0 1 1 1 0 0 1 0 -1' % (quoted(name), quoted(callback)),
             "Tav2dActor %d %d %d %d 21 \"\" \"\"" % rect + (low(rect) if attach is None
                                                          else attach)]
    return lines + body + ["end"]


def label(name, rect, text):
    return actor2d("TavReliefLabel", name, rect, ["TavReliefLabel %s 2 \"\"" % quoted(text)])


def field(name, rect, text=""):
    return actor2d("TavTextField", name, rect, ["TavTextField %s" % quoted(text)])


def menu(items):
    """A popup menu's record, not torn off: items of (text, callback key,
    flags), flags 1 for a check box and 2 for its mark."""
    lines = ['TavActor "" "" "" 0 1 1 1 0 0 1 0 -1',
             'Tav2dActor 0 0 0 0 4 "" ""',
             "TavPopupMenu 2 0 %d" % len(items)]
    for text, key, flags in items:
        lines.append("item 0 %d %s %s 0" % (flags, quoted(text), quoted(key)))
    return lines


def menubar(rect, titles):
    body = ["TavReliefRectangle 2", "TavMenuBar %d" % len(titles)]
    for title, items in titles:
        body.append("title %s 1" % quoted(title))
        body += menu(items)
    return actor2d("TavMenuBar", "menubar", rect, body,
                   attach=attached((1, 0), (1, 0), (1, 0), NONE, (2, 0), NONE))


MENUS = [
    ("File", [("Quit", "cbquit", 0)]),
    ("Camera", [("Front", "cbmodel", 3), ("Aside, with the ray", "cbmodel", 1)]),
    ("Style", [("Filled", "cbstyle", 3), ("Wireframe", "cbstyle", 1), ("Points", "cbstyle", 1)]),
    ("Help", [("About ...", "cbabout", 0)]),
]


def panel(skip=()):
    actors = [
        menubar((0, 0, WIDTH, 28), MENUS),
        # The scene fills what the report under it leaves of the window.
        actor2d("TavScene", "scene", (5, 33, 360, 300), ["TavScene"],
                attach=attached((1, 5), (1, 5), (1, 33), (1, HEIGHT - 333), (2, 0), (2, 0))),
        actor2d("TavCluster", "cluster", (5, 340, 360, 160),
                ["TavReliefLabel \"Object picked: <None> \" 0 \"\"", "TavCluster"]),
        label("actorLabel", (15, 362, 70, 24), "Actor"),
        field("actor", (90, 362, 265, 24)),
        label("geometryLabel", (15, 390, 70, 24), "Geometry"),
        field("geometry", (90, 390, 265, 24)),
        label("faceLabel", (15, 418, 70, 24), "Face"),
        field("faceidx", (90, 418, 90, 24), "-1"),
        label("pointLabel", (190, 418, 60, 24), "Point"),
        field("pointidx", (255, 418, 100, 24), "-1"),
        label("xLabel", (15, 446, 20, 24), "X"),
        field("hitx", (40, 446, 85, 24)),
        label("yLabel", (130, 446, 20, 24), "Y"),
        field("hity", (155, 446, 85, 24)),
        label("zLabel", (245, 446, 20, 24), "Z"),
        field("hitz", (270, 446, 85, 24)),
    ]
    kept = [a for a in actors if a[1].split()[1].strip('"') not in skip]
    lines = ["TAV 1", "stage 200 200 %d %d" % (WIDTH, HEIGHT), "makeups 0",
             "actors %d" % len(kept)]
    for a in kept:
        lines += a
    return "\n".join(lines) + "\n"


# The model --------------------------------------------------------------

def cube(corner, size):
    """The points, normals and index of the toolkit's cube: six
    quadrilaterals in the order -x, +x, -y, +y, -z, +z, each with its own
    corners, turning counterclockwise seen from outside."""
    points, normals, index = [], [], []
    for axis in range(3):
        for side in range(2):
            first = len(points)
            n = [0.0, 0.0, 0.0]
            n[axis] = 1.0 if side else -1.0
            for c in range(4):
                f = [0.0, 0.0, 0.0]
                f[axis] = float(side)
                f[(axis + 1) % 3] = float(c in (1, 2))
                f[(axis + 2) % 3] = float(c >= 2)
                points.append([corner[i] + f[i] * size for i in range(3)])
                normals.append(n)
            if side:
                index += [first, first + 1, first + 2, first + 3]
            else:
                index += [first, first + 3, first + 2, first + 1]
    return points, normals, index


def actor3d(cls, name, makeup, lit, matrix, body):
    return (['actor "%s"' % cls,
             'TavActor %s "" "" 0 1 %d 1 0 0 1 0 %d' % (quoted(name), lit, makeup),
             "Tav3dActor %s 4 4 1" % numbers(matrix)] + body + ["end"])


def model():
    # Make-ups: the cube's material, then the line's, the points' and the
    # label's colours.
    makeups = [
        "makeup 0 0 1 0.1 0.1 0.3 0.3 0.45 0.9 0.5 0.5 0.5 0 0 0 0.3 1 \"\" 1 1 4 4 1 2 0",
        "makeup 1 1 1 0 0 0 \"\" 2 1 4 4 1 2 0",
        "makeup 1 0 1 0 0 0 \"\" 1 6 4 4 1 2 0",
        "makeup 1 0 1 1 0 0 \"\" 1 1 4 4 1 2 0",
    ]
    points, normals, index = cube([-0.5, -0.5, -0.5], 1.0)
    flat = [v for p in points for v in p]
    flat_normals = [v for n in normals for v in n]
    actors = [
        actor3d("Tav3dShape", "cube", 0, 1, IDENTITY, [
            'Tav3dShape 1 "TavCube" 4 4 0 1 1',
            "points %d %s" % (len(points), numbers(flat)),
            "colors 0",
            "normals %d %s" % (len(normals), numbers(flat_normals)),
            "textures 0",
            "index %d %s" % (len(index), " ".join(str(i) for i in index)),
            "colorIndex 0", "normalIndex 0", "textureIndex 0"]),
        actor3d("Tav3dLine", "line", 1, 0, IDENTITY,
                ["Tav3dPolyline 2 %s" % numbers([1.2, -0.7, 0, 1.2, 0.7, 0])]),
        actor3d("Tav3dPointSet", "points", 2, 0, IDENTITY,
                ["Tav3dPolyline 3 %s" % numbers([-1.2, 0.6, 0, -1.2, 0, 0, -1.2, -0.6, 0])]),
        # Twice the labels' size, about the origin.
        actor3d("Tav3dLabel", "label", 3, 0, [2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1],
                ["Tav3dLabel %s %s" % (numbers([-0.2, 0.33, 0]), quoted("Tavkit"))]),
    ]
    lines = ["TAV 2", "makeups %d" % len(makeups)] + makeups + ["actors %d" % len(actors)]
    for a in actors:
        lines += a
    return "\n".join(lines) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def main():
    write(os.path.join(HERE, "tav2dray.tav"), panel())
    write(os.path.join(HERE, "tavray.tav"), model())
    write(os.path.join(FIXTURES, "noscene", "tav2dray.tav"), panel(skip=("scene",)))
    write(os.path.join(FIXTURES, "nohitz", "tav2dray.tav"), panel(skip=("hitz",)))


if __name__ == "__main__":
    main()
