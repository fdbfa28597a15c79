#!/usr/bin/env python3
"""Writes into the folder given (data/tav) the scene editor's panels for its
camera-volume inspector and make-up palettes, and the inspector's picture:

    pproject.tav  the "more" window of a perspective camera: eye, centre and
                  up vectors, near and far, opening angle and aspect
    oproject.tav  the same for an orthographic camera, with the clip window
                  in place of the angle and the aspect
    edtpal3d.tav  the 3D make-up palette: the sphere grid's and the preview's
                  view ports, line, face, culling and font gadgets
    edtpal2d.tav  the 2D make-up palette: line, pattern and raster font
                  gadgets, the colour list, its preview shape and "apply"
    more.xpm      the picture of the inspector's "More ..." label, with its
                  mask more.xbm

Each record is the .tav panel format's: the actor's class, its TavActor and
Tav2dActor fields, then its own.  The text fields of the two camera panels
carry the callback name "update", under which the inspector applies them.

    data/tav/make_camera_palettes.py --out data/tav
"""

import os
import sys

sys.dont_write_bytecode = True
import make_vrml_bitmaps as pictures  # noqa: E402  (beside this script)

# Visible, sensitive, selectable.
FLAGS = 21
ROW = 30


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def actor(cls, name, rect, *records, callback=""):
    lines = ["actor " + quote(cls),
             "TavActor %s %s \"\" 0 1 1 1 0 0 1 0 -1" % (quote(name), quote(callback)),
             "Tav2dActor %d %d %d %d %d \"\" \"\"" % (tuple(rect) + (FLAGS,))]
    lines += records
    lines.append("end")
    return lines


def label(name, rect, text):
    return actor("TavReliefLabel", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text))


def field(name, rect, text="", callback=""):
    return actor("TavTextField", name, rect, "TavTextField %s" % quote(text), callback=callback)


def button(name, rect, text):
    return actor("TavButton", name, rect, "TavReliefLabel %s 1 \"\"" % quote(text), "TavButton")


def toggle(name, rect, text, on=0):
    return actor("TavToggle", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text),
                 "TavToggle %d" % on)


def combo(name, rect, items, visible):
    return actor("TavComboBox", name, rect, "TavTextField %s" % quote(items[0]),
                 "TavComboBox %d %s 0 %d" % (len(items), " ".join(quote(i) for i in items),
                                            visible))


def view(name, rect):
    return actor("TavScene", name, rect, "TavScene")


def string_list(name, rect, items):
    return actor("TavStringList", name, rect,
                 "TavStringList %d %s -1" % (len(items), " ".join(quote(i) for i in items)))


def polygon(name, rect, points):
    return actor("Tav2dPolygon", name, rect,
                 "Tav2dPolyline %d %s" % (len(points), " ".join("%d %d" % p for p in points)),
                 "Tav2dPolygon")


def panel(window, records):
    lines = ["TAV 1", "stage %d %d %d %d" % window, "makeups 0", "actors %d" % len(records)]
    for r in records:
        lines += r
    return "\n".join(lines) + "\n"


# ---- the camera's "more" windows ------------------------------------------------

def projection(perspective):
    records = []
    y = 10
    for title, stem in (("Eye", "eye"), ("Center", "center"), ("Up", "up")):
        records.append(label(stem + "Label", (10, y + 4, 55, 18), title))
        for i, axis in enumerate("xyz"):
            records.append(field(stem + axis, (70 + 70 * i, y, 65, 26), "0.000", "update"))
        y += ROW
    pairs = [("Near", "near"), ("Far", "far")]
    if perspective:
        pairs += [("Fovy", "fovy"), ("Aspect", "aspect")]
    else:
        pairs += [("Clip x", "clipx"), ("Clip y", "clipy"), ("Clip w", "clipw"),
                  ("Clip h", "cliph")]
    for i, (title, name) in enumerate(pairs):
        x = 10 + 140 * (i % 2)
        records.append(label(name + "Label", (x, y + 4, 55, 18), title))
        records.append(field(name, (x + 60, y, 65, 26), "0.000", "update"))
        if i % 2:
            y += ROW
    y += 10
    records.append(button("ok", (40, y, 90, 30), "Ok"))
    records.append(button("reset", (160, y, 90, 30), "Reset"))
    return panel((100, 100, 290, y + 40), records)


def more_picture():
    grid = pictures.blank()
    for y in range(8, 25):
        half = 8 - abs(y - 16)
        pictures.box(grid, 10, y, 10 + half + 1, y + 1, 'k')
        pictures.box(grid, 18, y, 18 + half + 1, y + 1, 'k')
    return grid


# ---- the make-up palettes -------------------------------------------------------

FACE_STYLES = ["Filled", "OutLined", "Point", "Empty"]
CULLING = ["None", "Back", "Front", "All"]
VECTORIAL_FONTS = [
    "default", "Carto.her", "CompItal.her", "CompRoma.her", "HelvBI.bez", "ItalianG.her",
    "SimpScri.her", "SmComplG.her", "TimesGk.bez", "CartoGk.her", "CompMath.her",
    "CompScri.her", "HelvBold.bez", "SimpGk.her", "SmCarto.her", "SmComplx.her",
    "TimesIta.bez", "CompCyr.her", "CompRomB.her", "EnglishG.her", "HelvIta.bez",
    "SimpRomB.her", "SmCartoG.her", "Symbol.bez", "TimesMaB.bez", "CompGk.her",
    "CompRomI.her", "GermanG.her", "HelvRegu.bez", "SimpRoma.her", "SmCartoI.her",
    "TimesBd.bez", "TimesReg.bez",
]
# Names the X server's colour database knows.
COLOURS = [
    "black", "white", "grey", "lightgrey", "DimGrey", "red", "DarkRed", "orange", "gold",
    "yellow", "khaki", "brown", "tan", "pink", "HotPink", "magenta", "purple", "violet",
    "blue", "navy", "MidnightBlue", "RoyalBlue", "SkyBlue", "cyan", "turquoise",
    "DarkSlateBlue", "green", "DarkGreen", "ForestGreen", "LimeGreen", "olive",
    "SeaGreen",
]


def palette3d():
    records = [
        view("materials", (10, 10, 200, 200)),
        button("material", (220, 10, 80, 30), "artdeco"),
        button("showfont", (220, 48, 80, 40), "Show\nFont"),
        button("showtex", (220, 96, 80, 30), "Texture"),
        view("appearance", (220, 134, 80, 76)),
    ]
    rows = [
        (("Style", "linestyle", "field"), ("Width", "linewidth", "field")),
        (("Pattern", "pattern", "field"), ("Cull", "cull", CULLING)),
        (("Front", "frontstyle", FACE_STYLES), ("Back", "backstyle", FACE_STYLES)),
    ]
    y = 220
    for row in rows:
        for i, (title, name, kind) in enumerate(row):
            x = 10 + 150 * i
            records.append(label(name + "Label", (x, y + 4, 55, 18), title))
            rect = (x + 58, y, 82, 26)
            records.append(field(name, rect) if kind == "field" else combo(name, rect, kind, 4))
        y += ROW
    records.append(label("fontLabel", (10, y + 4, 55, 18), "Font"))
    records.append(combo("font", (68, y, 232, 26), VECTORIAL_FONTS, 10))
    y += ROW + 4
    records += [
        toggle("smooth", (10, y, 140, 21), "Smooth"),
        toggle("distinguish", (160, y, 140, 21), "Distinguish"),
        toggle("foreground", (10, y + 24, 140, 21), "Foreground", 1),
        toggle("background", (160, y + 24, 140, 21), "Background"),
    ]
    return panel((100, 100, 310, y + 55), records)


def palette2d():
    """The three font toggles share the fields' width, each wide enough for
    its text after its mark: "Bold", the shortest, leaves "Italic" room."""
    records = []
    y = 10
    for title, name in (("Style", "linestyle"), ("Width", "linewidth"), ("Pattern", "pattern"),
                        ("Font", "font"), ("Size", "fontsize")):
        records.append(label(name + "Label", (10, y + 4, 55, 18), title))
        records.append(field(name, (68, y, 132, 26)))
        y += ROW
    records += [
        toggle("bold", (10, y, 54, 21), "Bold"),
        toggle("italic", (66, y, 66, 21), "Italic"),
        toggle("underline", (134, y, 66, 21), "Under."),
        toggle("foreground", (10, y + 24, 95, 21), "Foreground", 1),
        toggle("background", (105, y + 24, 95, 21), "Background"),
    ]
    y += 52
    records.append(string_list("colorlist", (10, y, 120, 120), COLOURS))
    records.append(polygon("colorpoly", (140, y, 60, 60),
                           [(140, y), (200, y), (200, y + 60), (140, y + 60)]))
    records.append(button("apply", (140, y + 90, 60, 30), "Apply"))
    return panel((100, 100, 210, y + 130), records)


def main():
    args = sys.argv[1:]
    folder = args[1] if len(args) > 1 and args[0] == "--out" else os.path.dirname(os.path.abspath(__file__))
    files = {"pproject.tav": projection(True), "oproject.tav": projection(False),
             "edtpal3d.tav": palette3d(), "edtpal2d.tav": palette2d()}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as out:
            out.write(text)
    grid = more_picture()
    pictures.write_xpm("more", grid, folder)
    pictures.write_xbm("more", grid, folder)


if __name__ == "__main__":
    main()
