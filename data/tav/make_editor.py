#!/usr/bin/env python3
"""Writes the scene editor's main windows and pictures into the folder given
(data/tav):

- tavpanel.tav, the main window: the menu bar (File, Edit, Player, Help:
  the player's menu third, its Stop item greyed until a recording starts),
  the tool bar down the left side, the folder whose first tab is the main
  menu (the demonstrations' buttons on the tab's page) and whose buffer
  tabs show the work area "frame" in the same place, and the info panel;
- tavpanel2.tav, the same objects and callback names laid out for building
  panels: the tool bar's buttons in a row under the menu bar, the info
  panel down the right side and the toggles two by two under it;
- gs.tav, the getting-started window: a few lines of help and "close";
- redball.xpm and its mask redball.xbm, the headings' mark in the
  accelerator help;
- author.bmp, the picture of the "Hello world !" box, in the GUI toolkit's
  own bitmap format.

    data/tav/make_editor.py --out data/tav

The functions panel() and write() serve the tests' fixture script, which
leaves objects out of the main window.
"""
import math
import os
import sys

# The folder's first page: the main menu on this layer, a buffer tab n on
# the unused layer after it.
MAIN_PAGE_LAYER = 10
TAB_HEIGHT = 24

# title, then (text, callback, flags) per item; None is a separator.
# Flag 4 greys the item out.
MENUS = [
    ("\x17File", [("\x17Insert ...", "cbinsert", 0), ("\x17Save", "cbsave", 0),
                  ("Save \x17as ...", "cbsaveas", 0), ("\x17Print ...", "cbprint", 0), None,
                  ("\x17Quit", "cbquit", 0)]),
    ("\x17Edit", [("Cu\x17t", "cbcut", 0), ("\x17Copy", "cbcopy", 0),
                  ("\x17Paste", "cbpaste", 0), ("\x17Empty ...", "cbempty", 0),
                  ("Select \x17all", "cbselectall", 0), None,
                  ("\x17Show layer ...", "cbshowlayer", 0),
                  ("\x17Hide layer ...", "cbhidelayer", 0), None,
                  ("\x17Generate code ...", "cbcpp", 0)]),
    ("\x17Player", [("\x17Start", "cbstart", 0), ("S\x17top", "cbstop", 4),
                    ("P\x17lay", "cbplay", 0), ("\x17Delay ...", "cbdelay", 0),
                    ("\x17Open ...", "cbplayeropen", 0), ("Sa\x17ve ...", "cbplayersave", 0)]),
    ("\x17Help", [("\x17Version ...", "cbaboutv", 0), ("\x17Authors ...", "cbabouta", 0),
                  ("A\x17ccelerators ...", "cbaccelerators", 0),
                  ("\x17Getting started ...", "cbquickgs", 0),
                  ("C\x17lass browser", "cbclassbrowser", 0)]),
]

# name, kind, text, callback
TOOLS = [
    ("new2d", "button", "New 2d", "cbhand1"),
    ("new3d", "button", "New 3d", "cbhand2"),
    ("open2d", "button", "Open 2d ...", "cbhand3"),
    ("open3d", "button", "Open 3d ...", "cbhand4"),
    ("vrml", "button", "VRML ...", "cbhand5"),
    ("info", "button", "Info ...", "cbhand6"),
    ("quit", "button", "Quit", "cbhand7"),
    ("select", "button", "Select", "cbselect"),
    ("test", "toggle", "Test", "cbtest"),
    ("inspector", "toggle", "Inspector", "cbinspector"),
    ("2dstage", "toggle", "2d tools", "cb2ddoor"),
    ("3dscene", "toggle", "3d tools", "cb3ddoor"),
    ("fun", "button", "Fun", "cbfun"),
]

DEMOS = [("cbdemo1", "Spots"), ("cbdemo2", "Cube"), ("cbdemo3", "Graph"),
         ("cbdemo4", "Block"), ("cbdemo5", "Revolution"), ("cbdemo6", "Roller"),
         ("cbdemo7", "Ray"), ("cbdemo8", "Molecules"), ("cbdemo9", "Terrain")]

PRODUCERS = ["Select", "MakeLink", "MakeMenu", "MakePolyline", "MakeRectanglePolyline",
             "Make3dSplinePath"]

INFO = ["x", "y", "z", "w", "h", "d", "name", "callback", "layer", "role"]


def quoted(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def actor(cls, name, callback="", layer=0):
    return ['actor "%s"' % cls,
            'TavActor %s %s "" %d 1 1 1 0 0 1 0 -1' % (quoted(name), quoted(callback), layer)]


# Flags of 2D actors: visible 1, sensitive 4, selectable 16.
SHOWN = 21
HIDDEN = 20


def place(x, y, w, h, flags=SHOWN):
    return "Tav2dActor %d %d %d %d %d \"\" \"\"" % (x, y, w, h, flags)


def label(name, x, y, w, h, text, position=0, layer=0):
    return actor("TavReliefLabel", name, layer=layer) + [
        place(x, y, w, h), "TavReliefLabel %s %d \"\"" % (quoted(text), position), "end"]


def button(name, x, y, w, h, text, callback, layer=0):
    return actor("TavButton", name, callback, layer) + [
        place(x, y, w, h), "TavReliefLabel %s 1 \"\"" % quoted(text), "TavButton", "end"]


def toggle(name, x, y, w, h, text, callback):
    return actor("TavToggle", name, callback) + [
        place(x, y, w, h), "TavReliefLabel %s 0 \"\"" % quoted(text), "TavToggle 0", "end"]


def field(name, x, y, w, h, text="", callback=""):
    return actor("TavTextField", name, callback) + [
        place(x, y, w, h), "TavTextField %s" % quoted(text), "end"]


def menu_bar(width):
    lines = actor("TavMenuBar", "menubar") + [
        place(0, 0, width, 30), "TavReliefRectangle 2", "TavMenuBar %d" % len(MENUS)]
    for title, items in MENUS:
        lines += ['title %s 1' % quoted(title)] + actor("TavPopupMenu", "")[1:] + [
            'Tav2dActor 0 0 0 0 4 "" ""', "TavPopupMenu 2 0 %d" % len(items)]
        for item in items:
            if item is None:
                lines.append('item 3 0 "" "" 0')
            else:
                lines.append('item 0 %d %s %s 0' % (item[2], quoted(item[0]), quoted(item[1])))
    return lines + ["end"]


def tool(name, kind, text, callback, x, y, w, h):
    if kind == "toggle":
        return toggle(name, x, y, w, h, text, callback)
    return button(name, x, y, w, h, text, callback)


def work_area(x, y, w, h):
    """The folder, the main menu's page and the hidden work area over it."""
    actors = [actor("TavFolder", "folder", "cbfolder") + [
        place(x, y, w, h), 'TavFolder 1 "\x17main" %d 0' % MAIN_PAGE_LAYER, "end"]]
    page_y = y + TAB_HEIGHT
    actors.append(label("demos", x + 20, page_y + 14, 200, 20, "Demonstrations", 0,
                        MAIN_PAGE_LAYER))
    for i, (callback, text) in enumerate(DEMOS):
        bx = x + 20 + (i % 3) * 130
        by = page_y + 44 + (i // 3) * 40
        actors.append(button("demo%d" % (i + 1), bx, by, 120, 30, text, callback,
                             MAIN_PAGE_LAYER))
    actors.append(actor("TavFrame", "frame") + [
        place(x + 2, page_y + 2, w - 4, h - TAB_HEIGHT - 4, HIDDEN), 'TavFrame 2 ""', "end"])
    return actors


def producer(x, y, w):
    return actor("TavComboBox", "producer", "cbproducer") + [
        place(x, y, w, 26), 'TavTextField "None"',
        "TavComboBox %d %s -1 6" % (len(PRODUCERS), " ".join(quoted(p) for p in PRODUCERS)),
        "end"]


def info_fields(cells):
    """The info panel's labels and fields, one (name, x, y, w) a cell."""
    actors = []
    for name, x, y, w in cells:
        actors.append(label(name + "Label", x, y, 60, 24, name.capitalize(), 2))
        actors.append(field(name, x + 64, y, w, 24))
    return actors


def standard():
    width, height = 720, 592
    actors = [menu_bar(width)]
    for i, (name, kind, text, callback) in enumerate(TOOLS):
        actors.append(tool(name, kind, text, callback, 8, 40 + i * 30, 100, 26))
    actors += work_area(116, 36, 596, 400)
    cells = []
    for i, name in enumerate(INFO[:6]):
        cells.append((name, 116 + (i % 3) * 196, 444 + (i // 3) * 28, 120))
    for i, name in enumerate(INFO[6:]):
        cells.append((name, 116 + (i % 2) * 296, 500 + (i // 2) * 28, 220))
    actors += info_fields(cells)
    actors.append(label("producerLabel", 8, 557, 64, 24, "Producer", 0))
    actors.append(producer(74, 556, 200))
    actors.append(field("message", 282, 556, 430, 26))
    return width, height, actors


def build():
    """The buttons wide enough for the longest text, "Open 2d ...", and the
    toggles, whose texts follow their marks, wide enough for "Inspector"."""
    width, height = 820, 520
    actors = [menu_bar(width)]
    placed = {"button": 0, "toggle": 0}
    for name, kind, text, callback in TOOLS:
        i = placed[kind]
        placed[kind] += 1
        if kind == "button":
            actors.append(tool(name, kind, text, callback, 8 + i * 89, 36, 84, 26))
        else:
            actors.append(tool(name, kind, text, callback, 604 + (i % 2) * 104,
                               410 + (i // 2) * 30, 96, 26))
    actors += work_area(8, 70, 520, 400)
    actors += info_fields([(name, 540, 70 + i * 30, 200) for i, name in enumerate(INFO)])
    actors.append(producer(604, 374, 200))
    actors.append(field("message", 8, 480, 804, 26))
    return width, height, actors


def panel(layout, leave_out=()):
    """A main window's file; the objects named in leave_out are not in it."""
    width, height, actors = layout()
    kept = [a for a in actors if a[1].split('"')[1] not in leave_out]
    return "\n".join(["TAV 1", "stage 100 100 %d %d" % (width, height), "makeups 0",
                       "actors %d" % len(kept)] + [line for a in kept for line in a]) + "\n"


def getting_started():
    text = [
        "Welcome to Brondel, the scene editor.",
        "",
        "New 2d, New 3d: a new panel or scene buffer,",
        "one folder tab each; the main tab leaves it.",
        "Open 2d, Open 3d: a buffer from a .tav file.",
        "Select picks and moves the buffer's actors;",
        "Test tries their roles instead.",
        "The fields below the buffer show the selected",
        "actor: type a new value and press Return.",
        "Help > Accelerators lists the keys.",
    ]
    actors = [label("line%d" % i, 12, 12 + i * 24, 326, 22, line) for i, line in enumerate(text)]
    actors.append(button("close", 135, 278, 80, 30, "\x17Close", ""))
    return "\n".join(["TAV 1", "stage 0 0 350 320", "makeups 0", "actors %d" % len(actors)] +
                      [line for a in actors for line in a]) + "\n"


BALL = 12


def ball():
    """The red ball: its colour index per pixel, None outside."""
    grid = []
    c = (BALL - 1) / 2.0
    for y in range(BALL):
        row = []
        for x in range(BALL):
            d = math.hypot(x - c, y - c)
            if d > BALL / 2.0 - 0.3:
                row.append(None)
            else:
                # A highlight up and left of the centre.
                row.append("w" if math.hypot(x - c + 2, y - c + 2) < 1.5 else "r")
        grid.append(row)
    return grid


def redball_xpm():
    rows = ['"%s"' % "".join(p or " " for p in row) for row in ball()]
    head = ['"%d %d 3 1"' % (BALL, BALL), '"  c None"', '"r c #E01010"', '"w c #FFC0C0"']
    return "/* XPM */\nstatic char *redball[] = {\n" + ",\n".join(head + rows) + "};\n"


def redball_xbm():
    data = []
    for row in ball():
        for b in range(0, BALL, 8):
            byte = 0
            for bit in range(8):
                if b + bit < BALL and row[b + bit] is not None:
                    byte |= 1 << bit
            data.append("0x%02x" % byte)
    return ("#define redball_width %d\n#define redball_height %d\n"
            "static unsigned char redball_bits[] = {\n   %s};\n"
            % (BALL, BALL, ", ".join(data)))


AUTHOR = 48


def author_bmp():
    """A smiling face on light grey, in the toolkit's P0 format."""
    colours = [(0xD3, 0xD3, 0xD3), (0xF0, 0xC0, 0x30), (0x30, 0x20, 0x10), (0xC0, 0x20, 0x20)]
    c = (AUTHOR - 1) / 2.0
    pixels = bytearray()
    for y in range(AUTHOR):
        for x in range(AUTHOR):
            d = math.hypot(x - c, y - c)
            index = 0
            if d < 22:
                index = 1
                if math.hypot(x - c + 8, y - c + 7) < 3.5 or math.hypot(x - c - 8, y - c + 7) < 3.5:
                    index = 2
                elif 10 < d < 14 and y > c + 4:
                    index = 3
            if 21 <= d < 23:
                index = 2
            pixels.append(index)
    table = bytearray()
    for i, (r, g, b) in enumerate(colours):
        table += bytes([i, r, r, g, g, b, b])
    head = b"P0\n# Generated by Zamkit\n%d %d\n" % (AUTHOR, AUTHOR)
    return head + bytes(pixels) + bytes(table)


def write(folder, name, content):
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(os.path.join(folder, name), mode, **({} if mode == "wb" else {"newline": "\n"})) as f:
        f.write(content)


def main(argv):
    out = "."
    if len(argv) == 3 and argv[1] == "--out":
        out = argv[2]
    elif len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    write(out, "tavpanel.tav", panel(standard))
    write(out, "tavpanel2.tav", panel(build))
    write(out, "gs.tav", getting_started())
    write(out, "redball.xpm", redball_xpm())
    write(out, "redball.xbm", redball_xbm())
    write(out, "author.bmp", author_bmp())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
