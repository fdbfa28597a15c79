#!/usr/bin/env python3
"""Writes tavrevo's panel "tavrevo.tav" and the test fixture made from it
that lacks the frame (tests/demos/revo/fixtures/noframe/tavrevo.tav).

The window holds, left, the frame where the profile is drawn and, right,
the scene that shows the surface; under them the gadgets: the drawing
style list, the angle's thumb wheel, the sides' text field, the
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


def actor(cls, name, rect, *records):
    lines = ["actor " + quote(cls),
             "TavActor %s \"\" \"\" 0 1 1 1 0 0 1 0 -1" % quote(name),
             "Tav2dActor %d %d %d %d %d \"\" \"\"" % (rect + (FLAGS,))]
    lines += records
    lines.append("end")
    return lines


def label(name, rect, text):
    return actor("TavReliefLabel", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text))


def toggle(name, rect, text, on):
    return actor("TavToggle", name, rect, "TavReliefLabel %s 0 \"\"" % quote(text),
                 "TavToggle %d" % on)


def button(name, rect, text):
    return actor("TavButton", name, rect, "TavReliefLabel %s 1 \"\"" % quote(text),
                 "TavButton")


FRAME = actor("TavFrame", "frame", (10, 10, 395, 360), 'TavFrame 2 "DarkSlateBlue"')

OTHERS = [
    actor("TavScene", "scene", (415, 10, 395, 360), "TavScene"),
    actor("TavStringList", "style", (10, 378, 100, 58),
          'TavStringList 3 "Solid" "Wireframe" "Points" 0'),
    label("angleLabel", (120, 378, 150, 18), "Angle"),
    actor("TavThumbWheel", "angle", (120, 400, 150, 20),
          "TavSlider %d %d 0" % (-(1 << 30), 1 << 30), "TavThumbWheel"),
    label("sidesLabel", (280, 378, 60, 18), "Sides"),
    actor("TavTextField", "sides", (280, 400, 60, 26), 'TavTextField "20"'),
    toggle("triangles", (350, 380, 110, 24), "Triangles", 0),
    toggle("quads", (350, 408, 110, 24), "Quads", 1),
    toggle("normals", (470, 380, 110, 24), "Normals", 0),
    toggle("spinning", (470, 408, 110, 24), "Spinning", 0),
    button("save", (600, 392, 90, 30), "Save"),
    button("quit", (710, 392, 90, 30), "Quit"),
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
    fixtures = os.path.join(here, "..", "..", "tests", "demos", "revo", "fixtures", "noframe")
    os.makedirs(fixtures, exist_ok=True)
    with open(os.path.join(fixtures, "tavrevo.tav"), "w") as f:
        f.write(panel(OTHERS))


if __name__ == "__main__":
    main()
