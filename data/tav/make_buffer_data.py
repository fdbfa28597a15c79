#!/usr/bin/env python3
"""Writes the scene editor's buffer files into the folder given (data/tav):

- edt3dv.tav, the window of a further view of a 3D buffer: the view port
  "scene", which follows the window's size, above a row of three buttons,
  "select" and "test" showing the pictures of the two modes (psel.xpm and
  test1.xpm) and "close";
- edticon.xpm and edticon.xbm, the picture of a buffer's icon (a sheet of
  paper with a cube drawn on it) and its mask.

The pictures share the drawing and writing routines of the VRML viewer's
script, so both sets look alike:

    data/tav/make_buffer_data.py --out data/tav
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_vrml_bitmaps as pictures  # noqa: E402

WIDTH, HEIGHT = 300, 300
BUTTON = 40
MARGIN = 10


def attached(**sides):
    """The record's attachment field from keyword sides, each (kind, value),
    in the order the record holds them.  Kinds: 1 a fixed distance from the
    window's same side, 2 a size that follows the window's."""
    names = ("left", "right", "top", "bottom", "width", "height")
    return " attached " + " ".join("%d %d" % sides.get(n, (0, 0)) for n in names)


def actor(cls, name, rect, records, attach):
    x, y, w, h = rect
    return ['actor "%s"' % cls,
            'TavActor "%s" "" "" 0 1 1 1 0 0 1 0 -1' % name,
            'Tav2dActor %d %d %d %d 21 "" ""' % (x, y, w, h) + attach] + records + ["end"]


def button(name, rect, text, bitmap, **sides):
    """A button that keeps its distance from the window's bottom (and from
    its right side when told)."""
    sides["bottom"] = (1, HEIGHT - rect[1] - rect[3])
    return actor("TavButton", name, rect,
                 ['TavReliefLabel "%s" 1 "%s"' % (text, bitmap), "TavButton"], attached(**sides))


def panel():
    """The view port fills the window, whatever size the user gives it,
    above the buttons."""
    row = HEIGHT - MARGIN - BUTTON
    scene = (MARGIN, MARGIN, WIDTH - 2 * MARGIN, row - 2 * MARGIN)
    actors = [
        actor("TavScene", "scene", scene, ["TavScene"],
              attached(left=(1, MARGIN), right=(1, MARGIN), top=(1, MARGIN),
                       bottom=(1, HEIGHT - scene[1] - scene[3]), width=(2, 0), height=(2, 0))),
        button("select", (MARGIN, row, BUTTON, BUTTON), "", "psel.xpm"),
        button("test", (MARGIN + BUTTON + 5, row, BUTTON, BUTTON), "", "test1.xpm"),
        button("close", (WIDTH - MARGIN - 60, row + 8, 60, 24), "Close", "", right=(1, MARGIN)),
    ]
    lines = ["TAV 1", "stage 100 100 %d %d" % (WIDTH, HEIGHT), "makeups 0",
             "actors %d" % len(actors)]
    for record in actors:
        lines += record
    return "\n".join(lines) + "\n"


def sheet():
    """A sheet of paper, its top right corner folded, with a small cube."""
    grid = pictures.blank()
    pictures.box(grid, 5, 2, 21, 30, 'w')
    pictures.box(grid, 21, 8, 27, 30, 'w')
    for i in range(6):
        pictures.box(grid, 21, 2 + i, 22 + i, 3 + i, 'g')
    for edge in ((4, 1, 22, 2), (4, 1, 5, 31), (4, 30, 28, 31), (27, 8, 28, 31)):
        pictures.box(grid, *edge, 'k')
    pictures.box(grid, 10, 16, 19, 25, 'b')
    for i in range(4):
        pictures.box(grid, 10 + i, 16 - i - 1, 19 + i, 16 - i, 'y')
        pictures.box(grid, 19 + i, 16 - i - 1, 20 + i, 25 - i, 'g')
    return grid


def main():
    args = sys.argv[1:]
    folder = args[1] if len(args) > 1 and args[0] == '--out' else os.path.dirname(
        os.path.abspath(__file__))
    with open(os.path.join(folder, "edt3dv.tav"), "w") as out:
        out.write(panel())
    icon = sheet()
    pictures.write_xpm("edticon", icon, folder)
    pictures.write_xbm("edticon", icon, folder)


if __name__ == '__main__':
    main()
