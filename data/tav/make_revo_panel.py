#!/usr/bin/env python3
"""Writes tavrevo's panel "tavrevo.tav" and the test fixtures made from it,
one that lacks the frame and one that lacks the "sides" field
(tests/demos/revo/fixtures/noframe/ and nosides/tavrevo.tav).

The window holds, left, the frame where the profile is drawn and, right,
the scene that shows the surface; under them the gadgets: the drawing
style's combo box, the angle's thumb wheel, the sides' text field, the
triangles/quads pair, the normals and spinning toggles, save and quit.
Each record is the .tav panel format's: the actor's class, its TavActor
and Tav2dActor fields, then its own.  Run from this folder:
    python3 make_revo_panel.py
"""

import os

WINDOW = (100, 100, 820, 444)
# Visible, sensitive, selectable.
FLAGS = 21


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def attached(**sides):
    """The record's attachment field from keyword sides, each (kind, value),
    in the order the record holds them.  Kinds: 1 a fixed distance from the
    window's same side, 2 a place (or size) that scales with the window."""
    names = ("left", "right", "top", "bottom", "width", "height")
    pairs = [sides.get(n, (0, 0)) for n in names]
    return " attached " + " ".join("%d %d" % p for p in pairs)


def actor(cls, name, rect, *records, attach=""):
    lines = ["actor " + quote(cls),
             "TavActor %s \"\" \"\" 0 1 1 1 0 0 1 0 -1" % quote(name),
             "Tav2dActor %d %d %d %d %d \"\" \"\"" % (rect + (FLAGS,)) + attach]
    lines += records
    lines.append("end")
    return lines


def low(rect, right=False):
    """Keeps a gadget of the band at its distance from the window's bottom
    (and right side)."""
    sides = {"bottom": (1, WINDOW[3] - rect[1] - rect[3])}
    if right:
        sides["right"] = (1, WINDOW[2] - rect[0] - rect[2])
    return attached(**sides)


def label(name, rect, text):
    return actor("TavReliefLabel", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text),
                 attach=low(rect))


def toggle(name, rect, text, on):
    return actor("TavToggle", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text),
                 "TavToggle %d" % on, attach=low(rect))


def button(name, rect, text):
    return actor("TavButton", name, rect, "TavReliefLabel %s 1 \"\"" % quote(text),
                 "TavButton", attach=low(rect, right=True))


MARGIN = 2
BAND = 45
VIEW_HEIGHT = WINDOW[3] - MARGIN - BAND
VIEW_WIDTH = (WINDOW[2] - 2 * MARGIN - 8) // 2

FRAME = actor("TavFrame", "frame", (MARGIN, MARGIN, VIEW_WIDTH, VIEW_HEIGHT),
              'TavFrame 2 "DarkSlateBlue"',
              attach=attached(left=(1, MARGIN), right=(2, 0), top=(1, MARGIN),
                              bottom=(1, BAND), width=(2, 0), height=(2, 0)))

OTHERS = [
    actor("TavScene", "scene", (WINDOW[2] - MARGIN - VIEW_WIDTH, MARGIN, VIEW_WIDTH, VIEW_HEIGHT),
          "TavScene",
          attach=attached(left=(2, 0), right=(1, MARGIN), top=(1, MARGIN),
                          bottom=(1, BAND), width=(2, 0), height=(2, 0))),
    actor("TavComboBox", "style", (10, 409, 100, 26), 'TavTextField "Solid"',
          'TavComboBox 3 "Solid" "Wireframe" "Points" 0 3', attach=low((10, 409, 100, 26))),
    label("angleLabel", (118, 413, 44, 18), "Angle"),
    actor("TavThumbWheel", "angle", (164, 412, 130, 20),
          "TavSlider %d %d 0" % (-(1 << 30), 1 << 30), "TavThumbWheel",
          attach=low((164, 412, 130, 20))),
    label("sidesLabel", (302, 413, 40, 18), "Sides"),
    actor("TavTextField", "sides", (344, 409, 50, 26), 'TavTextField "20"',
          attach=low((344, 409, 50, 26))),
    toggle("triangles", (402, 400, 100, 21), "Triangles", 0),
    toggle("quads", (402, 422, 100, 21), "Quads", 1),
    toggle("normals", (508, 400, 100, 21), "Normals", 0),
    toggle("spinning", (508, 422, 100, 21), "Spinning", 0),
    button("save", (620, 407, 90, 30), "Save"),
    button("quit", (720, 407, 90, 30), "Quit"),
]


def panel(records):
    lines = ["TAV 1", "stage %d %d %d %d" % WINDOW, "makeups 0",
             "actors %d" % len(records)]
    for r in records:
        lines += r
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "tavrevo.tav"), "w") as f:
        f.write(panel([FRAME] + OTHERS))
    fixtures = os.path.join(here, "..", "..", "tests", "demos", "revo", "fixtures")
    without_sides = [r for r in OTHERS if 'TavActor "sides"' not in r[1]]
    for folder, records in (("noframe", OTHERS), ("nosides", [FRAME] + without_sides)):
        os.makedirs(os.path.join(fixtures, folder), exist_ok=True)
        with open(os.path.join(fixtures, folder, "tavrevo.tav"), "w") as f:
            f.write(panel(records))


if __name__ == "__main__":
    main()
