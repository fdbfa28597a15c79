#!/usr/bin/env python3
"""Writes the scene editor's tool windows and code panel into the folder
given (data/tav):

- tav2dtool.tav, the "2d Tool" window: ready-made 2D actors that the user
  drags onto 2D buffers, each with the role "DragDrop2d" (a label, a
  button, a toggle, a text field, a slider, and a view port onto a 3D
  world named "TavScene");
- tav3dtool.tav, the "3d Tool" window's actors, each with the role
  "DragDrop3d" (a cube, a pyramid, a line, a set of points and a label),
  in a column that the tool's camera frames;
- edtcode.tav, the code panel: the text fields "class", "file", "root",
  "source", "include", "data", "extension" and "platform", the toggles
  "callbacks", "main", "names" and "makefile", and the buttons "apply"
  and "dismiss", with a label before each field.

    data/tav/make_tools.py --out data/tav

The record helpers serve make_welcome.py and the tests' fixture script.
"""
import argparse
import os
import sys

# Visible, sensitive and selectable.
FLAGS = 21
# What the user drops on a buffer is the user's to place and to size with
# the pointer.
MOVEABLE = 8
RESIZEABLE = 32
IDENTITY = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)


def quoted(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def numbers(values):
    return " ".join("%.9g" % v for v in values)


# 2D actors --------------------------------------------------------------

def actor2d(cls, name, rect, body, callback="", role="", layer=0, balloon="", flags=FLAGS):
    """One record of a panel: the actor's class, its TavActor and
    Tav2dActor lines, then the lines of its own class and its bases'."""
    return (['actor %s' % quoted(cls),
             'TavActor %s %s %s %d 1 1 1 0 0 1 0 -1' % (quoted(name), quoted(callback),
                                                        quoted(role), layer),
             'Tav2dActor %d %d %d %d %d %s ""' % (tuple(rect) + (flags, quoted(balloon)))] +
            body + ["end"])


def label(name, rect, text, **options):
    return actor2d("TavReliefLabel", name, rect, ["TavReliefLabel %s 0 \"\"" % quoted(text)],
                   **options)


def button(name, rect, text, **options):
    return actor2d("TavButton", name, rect,
                   ["TavReliefLabel %s 1 \"\"" % quoted(text), "TavButton"], **options)


def toggle(name, rect, text, on=0, **options):
    return actor2d("TavToggle", name, rect,
                   ["TavReliefLabel %s 0 \"\"" % quoted(text), "TavToggle %d" % on], **options)


def field(name, rect, text="", **options):
    return actor2d("TavTextField", name, rect, ["TavTextField %s" % quoted(text)], **options)


def slider(name, rect, low, high, value, **options):
    return actor2d("TavSlider", name, rect, ["TavSlider %d %d %d" % (low, high, value)],
                   **options)


def view_port(name, rect, **options):
    return actor2d("TavScene", name, rect, ["TavScene"], **options)


def panel(window, records):
    """A panel file: the window's rectangle, no make-ups, the records."""
    lines = ["TAV 1", "stage %d %d %d %d" % tuple(window), "makeups 0",
             "actors %d" % len(records)]
    for record in records:
        lines += record
    return "\n".join(lines) + "\n"


# 3D actors --------------------------------------------------------------

def actor3d(cls, name, makeup, matrix, body, role="", layer=0, lit=1):
    return (['actor %s' % quoted(cls),
             'TavActor %s "" %s %d 1 %d 1 0 0 1 0 %d' % (quoted(name), quoted(role), layer, lit,
                                                        makeup),
             "Tav3dActor %s 4 4 1" % numbers(matrix)] + body + ["end"])


def shape(series, points, normals, index, corners=4, flags=1):
    """A shape's series: indexed faces of that many corners each, one
    normal a point or none."""
    flat = [v for p in points for v in p]
    flat_normals = [v for n in normals for v in n]
    return ['Tav3dShape 1 %s 4 %d 0 %d 1' % (quoted(series), corners, flags),
            "points %d %s" % (len(points), numbers(flat)),
            "colors 0",
            "normals %d %s" % (len(normals), numbers(flat_normals)) if normals else "normals 0",
            "textures 0",
            "index %d %s" % (len(index), " ".join(str(i) for i in index)),
            "colorIndex 0", "normalIndex 0", "textureIndex 0"]


def cube(corner, size, normals=True):
    """The toolkit's cube: six quadrilaterals in the order -x, +x, -y, +y,
    -z, +z, each with its own corners, turning counterclockwise seen from
    outside.  size is one length or three."""
    sizes = size if isinstance(size, (tuple, list)) else (size, size, size)
    points, face_normals, index = [], [], []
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
                points.append([corner[i] + f[i] * sizes[i] for i in range(3)])
                face_normals.append(n)
            if side:
                index += [first, first + 1, first + 2, first + 3]
            else:
                index += [first, first + 3, first + 2, first + 1]
    return shape("TavCube", points, face_normals if normals else [], index)


def pyramid(centre, half, height):
    """A square pyramid standing on y = centre.y: four sides and the base,
    as triangles with their own corners and flat normals."""
    cx, cy, cz = centre
    apex = (cx, cy + height, cz)
    base = [(cx - half, cy, cz - half), (cx + half, cy, cz - half),
            (cx + half, cy, cz + half), (cx - half, cy, cz + half)]
    # Counterclockwise seen from outside.
    triangles = [(base[(i + 1) % 4], base[i], apex) for i in range(4)]
    triangles += [(base[0], base[1], base[2]), (base[0], base[2], base[3])]
    points, normals = [], []
    for a, b, c in triangles:
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = sum(x * x for x in n) ** 0.5
        points += [a, b, c]
        normals += [[x / length for x in n]] * 3
    return shape("TavSeries", points, normals, list(range(len(points))), corners=3, flags=0)


def makeup_color(red, green, blue, line_width=1, point_size=1):
    """A make-up of a foreground colour only."""
    return "makeup 1 %s 0 0 \"\" %d %d 4 4 1 2 0" % (numbers((red, green, blue)), line_width,
                                                    point_size)


def makeup_material(diffuse, ambient_part=0.3, specular=0.5, shininess=0.3):
    """A make-up of a material only: the ambient a part of the diffuse."""
    ambient = [ambient_part * c for c in diffuse]
    return "makeup 0 0 1 %s %s %s 0 0 0 %s 1 \"\" 1 1 4 4 1 2 0" % (
        numbers(ambient), numbers(diffuse), numbers([specular] * 3), numbers([shininess]))


def scene_file(makeups, records):
    lines = ["TAV 2", "makeups %d" % len(makeups)] + list(makeups) + [
        "actors %d" % len(records)]
    for record in records:
        lines += record
    return "\n".join(lines) + "\n"


def moved(x, y, z, scale=1.0):
    return (scale, 0, 0, x, 0, scale, 0, y, 0, 0, scale, z, 0, 0, 0, 1)


# The files --------------------------------------------------------------

TOOL2D_WINDOW = (100, 100, 285, 370)


def tool2d(skip=(), roles=None):
    """The 2D tool's actors, which the user may move and resize once
    dropped; skip leaves names out, roles gives some of them another role
    by name."""
    def offered(name):
        return {"role": (roles or {}).get(name, "DragDrop2d"),
                "flags": FLAGS | MOVEABLE | RESIZEABLE}
    records = [
        ("title", label("title", (10, 8, 265, 22), "Drag an object onto a 2d buffer")),
        ("label", label("label", (20, 40, 110, 26), "Label", balloon="A label",
                        **offered("label"))),
        ("button", button("button", (150, 40, 110, 30), "Button", balloon="A push button",
                          **offered("button"))),
        ("toggle", toggle("toggle", (20, 82, 110, 26), "Toggle", balloon="An on/off switch",
                          **offered("toggle"))),
        ("field", field("field", (150, 82, 110, 28), "Text", balloon="A line of text",
                        **offered("field"))),
        ("slider", slider("slider", (20, 124, 240, 24), 0, 100, 50, balloon="A slider",
                          **offered("slider"))),
        ("TavScene", view_port("TavScene", (20, 166, 240, 180),
                               balloon="A view on a 3d world", **offered("TavScene"))),
    ]
    return panel(TOOL2D_WINDOW, [r for name, r in records if name not in skip])


def tool3d():
    """The 3D tool's actors, one above the other along y; the tool's
    camera looks down -z at a window about 15 units high."""
    role = "DragDrop3d"
    makeups = [makeup_material((0.9, 0.3, 0.2)), makeup_material((0.2, 0.6, 0.9)),
               makeup_color(0.2, 1, 0.4, line_width=2), makeup_color(1, 1, 0, point_size=5),
               makeup_color(1, 1, 1)]
    records = [
        actor3d("Tav3dShape", "cube", 0, moved(0, 8.5, 0), cube((-2, -2, -2), 4), role),
        actor3d("Tav3dShape", "pyramid", 1, moved(0, 2, 0), pyramid((0, 0, 0), 2.2, 4), role),
        actor3d("Tav3dLine", "line", 2, IDENTITY,
                ["Tav3dPolyline 2 %s" % numbers((-3, -0.5, 0, 3, -0.5, 0))], role, lit=0),
        actor3d("Tav3dPointSet", "points", 3, IDENTITY,
                ["Tav3dPolyline 4 %s" % numbers((-3, -3.5, 0, -1, -3.5, 0, 1, -3.5, 0,
                                                 3, -3.5, 0))], role, lit=0),
        # Labels are about a tenth of a unit high: ten times that here.
        actor3d("Tav3dLabel", "label", 4, moved(0, -8.5, 0, 10),
                ["Tav3dLabel %s %s" % (numbers((-0.2, 0, 0)), quoted("Label"))], role, lit=0),
    ]
    return scene_file(makeups, records)


CODE_WINDOW = (0, 0, 330, 378)
CODE_FIELDS = [("class", "Class name", ""), ("file", "File name", ""),
               ("root", "Root directory", "."), ("source", "Source directory", ""),
               ("include", "Include directory", ""), ("data", "Data directory", ""),
               ("extension", "Extension", ".cpp"), ("platform", "Platform", "")]
CODE_SWITCHES = [("callbacks", "Callbacks"), ("main", "Main"), ("names", "Names"),
                 ("makefile", "Makefile")]


def code_panel():
    records = []
    y = 10
    for name, text, value in CODE_FIELDS:
        records.append(label(name + "Label", (10, y + 3, 120, 22), text))
        records.append(field(name, (135, y, 185, 28), value))
        y += 32
    for i, (name, text) in enumerate(CODE_SWITCHES):
        records.append(toggle(name, (10 + 160 * (i % 2), y + 30 * (i // 2), 150, 26), text, 1))
    y += 66
    records.append(button("apply", (10, y, 150, 32), "Apply"))
    records.append(button("dismiss", (170, y, 150, 32), "Dismiss"))
    return panel(CODE_WINDOW, records)


def write(folder, name, content):
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(os.path.join(folder, name), mode) as out:
        out.write(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    write(args.out, "tav2dtool.tav", tool2d())
    write(args.out, "tav3dtool.tav", tool3d())
    write(args.out, "edtcode.tav", code_panel())
    return 0


if __name__ == "__main__":
    sys.exit(main())
