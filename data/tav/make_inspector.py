#!/usr/bin/env python3
"""Writes the editor's actor inspector panels into the folder given
(data/tav):

- edtempty.tav, the window: the page background "back", the picture
  "dino" shown while nothing is inspected, the folder of tabs "folder"
  along the bottom and the "makeup" button;
- one file a class page (edtactor.tav ... edttset.tav), each gadget named
  as the inspector looks it up, every name unique in the window, since
  all pages are read into one window, each on its own layer, and laid
  over one another in the area above the folder.

Each record is the .tav panel format's (version 2): the actor's class,
its TavActor and Tav2dActor fields, then the fields of each class of its
chain, base class first.  The files read and save back to the same bytes.

    data/tav/make_inspector.py --out data/tav
"""
import os
import sys

WIDTH, HEIGHT = 330, 560
PAGE_BOTTOM = 496
# Visible, sensitive, selectable.
FLAGS = 21
ROW = 28

# TavPosition values.
LEFT, RIGHT, TOP, BOTTOM, CENTER, HORIZONTAL, VERTICAL = 1, 2, 4, 8, 16, 32, 64


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


class Actor:
    """One record: class name, name, rectangle and the lines of its chain
    after Tav2dActor's."""

    def __init__(self, cls, name, rect, lines):
        self.cls, self.name, self.rect, self.lines = cls, name, rect, lines

    def text(self):
        out = ["actor " + quote(self.cls),
               "TavActor %s \"\" \"\" 0 1 1 1 0 0 1 0 -1" % quote(self.name),
               "Tav2dActor %d %d %d %d %d \"\" \"\"" % (tuple(self.rect) + (FLAGS,))]
        return out + self.lines + ["end"]


def relief_rectangle(thickness, border):
    return "TavReliefRectangle %d %d" % (thickness, border)


def relief_label(text, alignment=0, bitmap="", position=RIGHT, spacing=4, background=0,
                 attach=0):
    return "TavReliefLabel %s %d %s %d %d %d %d" % (quote(text), alignment, quote(bitmap),
                                                    position, spacing, background, attach)


def rectangle(name, rect, thickness=2):
    return Actor("TavReliefRectangle", name, rect, [relief_rectangle(thickness, 1)])


def label(name, rect, text, bitmap="", position=RIGHT):
    return Actor("TavReliefLabel", name, rect,
                 [relief_rectangle(0, 0), relief_label(text, 0, bitmap, position)])


def option(name, rect, bitmap):
    """A relief label that shows where a label sits against a bitmap."""
    return Actor("TavReliefLabel", name, rect,
                 [relief_rectangle(2, 1), relief_label("Label", 1, bitmap, RIGHT)])


def button(name, rect, text):
    return Actor("TavButton", name, rect,
                 [relief_rectangle(2, 1), relief_label(text, 1), "TavButton"])


def toggle(name, rect, text, on=0):
    return Actor("TavToggle", name, rect,
                 [relief_rectangle(0, 0), relief_label(text), "TavToggle %d 0 4 13" % on])


def field(name, rect, title, text=""):
    return Actor("TavTextField", name, rect,
                 [relief_rectangle(2, 1), relief_label(text),
                  "TavTextField %s %d 0" % (quote(title), LEFT)])


def string_list(name, rect):
    return Actor("TavStringList", name, rect,
                 [relief_rectangle(2, 1), "TavStringList 0 0 %d 4 1 0 1" % RIGHT])


def slider(name, rect, minimum, maximum, value):
    return Actor("TavSlider", name, rect,
                 [relief_rectangle(1, 1),
                  "TavSlider %d %d %d 0 %d 1 10" % (minimum, maximum, value, HORIZONTAL)])


def wheel(name, rect):
    return Actor("TavThumbWheel", name, rect,
                 [relief_rectangle(1, 1),
                  "TavSlider %d %d 0 0 %d 1 10" % (-(1 << 30), 1 << 30, HORIZONTAL),
                  "TavScrollBar", "TavThumbWheel 0 0"])


def folder(name, rect, tabs, first_layer):
    return Actor("TavFolder", name, rect,
                 [relief_rectangle(2, 1),
                  "TavFolder %d %s %d 0 1 0" % (len(tabs), " ".join(quote(t) for t in tabs),
                                               first_layer)])


# ---- layout helpers ----------------------------------------------------------

COLUMN = (10, 170)


def toggles(names, top, texts, columns=2):
    """Toggles in columns, row after row."""
    out = []
    for i, (name, text) in enumerate(zip(names, texts)):
        x = COLUMN[i % columns] if columns == 2 else 10
        y = top + (i // columns) * ROW if columns == 2 else top + i * ROW
        out.append(toggle(name, (x, y, 150, 24), text))
    return out


def fields(names, top, titles, width=310, x=10):
    return [field(name, (x, top + i * ROW, width, 26), title)
            for i, (name, title) in enumerate(zip(names, titles))]


def item_buttons(prefix, top):
    """The four buttons of an item editor: clean, remove, replace, add."""
    texts = ("Clean", "Remove", "Replace", "Add")
    return [button(prefix + n.lower(), (10 + i * 78, top, 74, 26), n)
            for i, n in enumerate(texts)]


# ---- the window ----------------------------------------------------------

def window():
    return [
        rectangle("back", (0, 0, WIDTH, PAGE_BOTTOM + 2)),
        label("dino", (90, 180, 150, 110), "Nothing to inspect", "appicon.xpm", BOTTOM),
        folder("folder", (0, PAGE_BOTTOM + 4, WIDTH, 26), ["0"], 1),
        button("makeup", (WIDTH - 100, HEIGHT - 28, 94, 24), "Make-up ..."),
    ]


# ---- the pages, in the order the inspector loads them ----------------------

def actor_page():
    names = ("selected", "sensitive", "moveable", "selectable", "resizeable", "visible",
             "highlighted", "zbuffer", "lighton", "invariant", "textureon")
    texts = ("Selected", "Sensitive", "Moveable", "Selectable", "Resizeable", "Visible",
             "Highlighted", "Z buffer", "Light on", "Invariant", "Texture on")
    top = 10 + 6 * ROW + 10
    return toggles(names, 10, texts) + [
        label("oocaption", (10, top, 150, 24), "Balloon"),
        fields(("oolabel",), top + ROW, ("Label",))[0],
        fields(("oobitmap",), top + 2 * ROW, ("Bitmap",))[0],
        fields(("oomask",), top + 3 * ROW, ("Mask",))[0],
        option("ooalignment", (10, top + 4 * ROW + 4, 120, 60), "test1.xpm"),
    ]


def actor3d_page():
    out = []
    for i, axis in enumerate("xyz"):
        out.append(field("tr" + axis, (10, 10 + i * ROW, 150, 26), "Rotation " + axis))
        out.append(wheel("wr" + axis, (170, 13 + i * ROW, 150, 20)))
    for i, axis in enumerate("xyz"):
        y = 10 + (3 + i) * ROW + 10
        out.append(field("ts" + axis, (10, y, 150, 26), "Scale " + axis))
        out.append(slider("ss" + axis, (170, y + 3, 150, 20), 0, 100, 25))
    for i, axis in enumerate("xyz"):
        y = 10 + (6 + i) * ROW + 20
        out.append(field("tt" + axis, (10, y, 150, 26), "Translation " + axis))
    return out


def relief_rectangle_page():
    return fields(("thickness",), 10, ("Thickness",), 150) + [
        toggle("border", (10, 10 + ROW, 150, 24), "Border")]


def relief_label_page():
    return (fields(("label", "bitmap", "mask", "space"), 10,
                   ("Label", "Bitmap", "Mask", "Spacing")) +
            toggles(("showbackground", "attach"), 10 + 4 * ROW,
                    ("Show background", "Attach")) +
            [option("alignment", (10, 10 + 5 * ROW + 4, 120, 60), "test1.xpm"),
             button("fittocontents", (170, 10 + 5 * ROW + 4, 150, 26), "Fit to contents")])


def cluster_page():
    return [label("clustername", (10, 10, 310, 24), "A cluster has no fields of its own")]


def text_field_page():
    return (fields(("text",), 10, ("Text",)) +
            toggles(("tfdreadonly",), 10 + ROW, ("Read only",)) +
            toggles(("pleft", "pright"), 10 + 2 * ROW, ("Title left", "Title right")))


def list_page(prefix, anchor, exclusive):
    top = 170
    out = [string_list(anchor, (10, 10, 310, 150))] + item_buttons(prefix, top)
    out += fields((prefix + "label", prefix + "bitmap", prefix + "mask", prefix + "space",
                   prefix + "select"), top + ROW + 4,
                  ("Label", "Bitmap", "Mask", "Spacing", "Callback"))
    top += 6 * ROW + 4
    names = [prefix + "left", prefix + "right"]
    texts = ["Label left", "Label right"]
    if exclusive:
        names.append(prefix + "exclusive")
        texts.append("Exclusive")
    names += [prefix + "hsb", prefix + "vsb"]
    texts += ["Horizontal bar", "Vertical bar"]
    out += toggles(names, top, texts)
    out.append(button(prefix + "fittocontents", (10, top + 3 * ROW, 150, 26), "Fit to contents"))
    return out


def string_list_page():
    return list_page("stl", "list", True)


def combo_box_page():
    out = list_page("cbx", "cbxlist", False)
    out.append(field("cbxvisibleitems", (170, 10 + 170 + 6 * ROW + 4 + 3 * ROW, 150, 26),
                     "Visible"))
    return out


def slider_page():
    return (fields(("sldvalue", "sldminimum", "sldmaximum", "sldslidersize"), 10,
                   ("Value", "Minimum", "Maximum", "Slider size"), 200) +
            toggles(("sldhorizontal", "sldvertical"), 10 + 4 * ROW, ("Horizontal", "Vertical")))


def scroll_bar_page():
    return (fields(("scbvalue", "scbminimum", "scbmaximum", "scbslidersize",
                    "scbpageincrement", "scbincrement"), 10,
                   ("Value", "Minimum", "Maximum", "Slider size", "Page increment",
                    "Increment"), 200) +
            toggles(("scbhorizontal", "scbvertical"), 10 + 6 * ROW, ("Horizontal", "Vertical")))


def thumb_wheel_page():
    return toggles(("wheelc", "wheela"), 10, ("Continuous", "Arrows"), 1)


def decor_page():
    return (fields(("decotitle", "decotitleheight"), 10, ("Title", "Title height")) +
            toggles(("decobar",), 10 + 2 * ROW, ("Title bar",)) +
            fields(("decoborder",), 10 + 3 * ROW, ("Border",), 150) +
            [toggle("decodeco", (170, 10 + 3 * ROW, 150, 24), "Decoration")] +
            toggles(("decohsb", "decovsb"), 10 + 4 * ROW,
                    ("Horizontal bar", "Vertical bar")) +
            fields(("decosbsize",), 10 + 5 * ROW, ("Bar size",), 150) +
            toggles(("decovleft", "decovright", "decohtop", "decohbottom"), 10 + 6 * ROW,
                    ("Bar left", "Bar right", "Bar top", "Bar bottom")) +
            toggles(("decoico",), 10 + 8 * ROW, ("Icon",)))


def frame_page():
    return (fields(("framfile",), 10, ("File",), 230) +
            [button("framopen", (250, 10, 70, 26), "Open ...")] +
            toggles(("framshow", "framoutlined", "framdb"), 10 + ROW,
                    ("Show interior", "Outlined", "Double buffer"), 1))


def scene_page():
    return (toggles(("scenzbuffer", "scenratio", "scenlight", "scendither", "scentexture"), 10,
                    ("Z buffer", "Keep ratio", "Lighting", "Dither", "Texture"), 1) +
            [button("scendraw", (10, 10 + 5 * ROW, 150, 26), "Draw")])


def folder_page():
    top = 170
    return ([string_list("fldlist", (10, 10, 310, 150))] + item_buttons("fld", top) +
            fields(("fldlabel",), top + ROW + 4, ("Label",)) +
            fields(("fldvisible",), top + 2 * ROW + 4, ("Characters",), 150) +
            [button("fldfittocontents", (10, top + 3 * ROW + 4, 150, 26), "Fit to contents")])


def menu_bar_page():
    top = 170
    return ([string_list("mbarlist", (10, 10, 310, 150))] + item_buttons("mbar", top) +
            fields(("mbarlabel",), top + ROW + 4, ("Label",)) +
            [button("mbarfittocontents", (10, top + 2 * ROW + 4, 150, 26), "Fit to contents")])


def polyline_page():
    return [label("polyname", (10, 10, 310, 24), "A polyline has no fields of its own")]


def popup_menu_page():
    # The working copy of the menu lies from (40, 10) down.
    top = 260
    return ([button("menuinsert", (10, top, 96, 26), "Insert"),
             button("menuseparator", (112, top, 96, 26), "Separator"),
             button("menuremove", (214, top, 96, 26), "Remove")] +
            fields(("menulabel", "menubitmap", "menumask", "menucallback"), top + ROW + 4,
                   ("Label", "Bitmap", "Mask", "Callback")) +
            toggles(("menuchecked", "menuread", "menusensitive"), top + 5 * ROW + 4,
                    ("Checked", "Read only", "Sensitive")) +
            [button("menufittocontents", (170, top + 6 * ROW + 4, 150, 26), "Fit to contents")])


def shape_page():
    return (fields(("sname", "stype", "snbfaces", "svpf", "svcount"), 10,
                   ("Series", "Type", "Faces", "Vertices a face", "Vertices")) +
            toggles(("sfnormal", "sfcolor", "svcolor", "svnormal", "svtexture", "svedge",
                     "sindexed"), 10 + 5 * ROW,
                    ("Face normals", "Face colours", "Vertex colours", "Vertex normals",
                     "Texture", "Edges", "Indexed")) +
            [button("stex", (10, 10 + 9 * ROW, 200, 26), "Texture coordinates")])


def cylinder_page():
    return [label("cylname", (10, 10, 310, 24), "Cylinder"),
            toggle("cyltopbot", (10, 10 + ROW, 200, 24), "Top and bottom")]


def cone_page():
    return [toggle("conebase", (10, 10, 200, 24), "Base")]


def link_image_page():
    return [toggle("oriented", (10, 10, 200, 24), "Oriented")]


def link_image3d_page():
    return [label("invlink", (10, 10, 310, 24), "A 3D link has no fields of its own")]


def face_set_page():
    return (fields(("areaf", "areav"), 10, ("Faces", "Vertices"), 200) +
            [button("areatex", (10, 10 + 2 * ROW, 200, 26), "Texture coordinates")])


def label3d_page():
    return (fields(("l3label", "l3height", "l3exp", "l3space", "l3basex", "l3basey", "l3upx",
                    "l3upy", "l3visible", "l3valign", "l3halign"), 10,
                   ("Label", "Height", "Expansion", "Spacing", "Base x", "Base y", "Up x",
                    "Up y", "Visible", "Vertical", "Horizontal")) +
            toggles(("l3ltor", "l3rtol", "l3btot", "l3ttob"), 10 + 11 * ROW,
                    ("Left to right", "Right to left", "Bottom to top", "Top to bottom")))


def text_field3d_page():
    return [toggle("tf3dread", (10, 10, 200, 24), "Read only")]


def toggle_page():
    return ([toggle("tgdiamond", (10, 10, 200, 24), "Diamond")] +
            fields(("tgmargin", "tgsize"), 10 + ROW, ("Margin", "Check size"), 200))


def strip_set_page():
    return (fields(("tsnbfaces", "tsvpf", "tsvcount", "tsnbstrip"), 10,
                   ("Faces", "Vertices a face", "Vertices", "Strips")) +
            toggles(("tsfnormal", "tsfcolor", "tsvcolor", "tsvnormal", "tsvtexture", "tsvedge",
                     "tsindexed"), 10 + 4 * ROW,
                    ("Face normals", "Face colours", "Vertex colours", "Vertex normals",
                     "Texture", "Edges", "Indexed")) +
            [button("tstex", (10, 10 + 8 * ROW, 200, 26), "Texture coordinates")])


PAGES = [
    ("edtactor.tav", actor_page),
    ("edtact3d.tav", actor3d_page),
    ("edtrlfre.tav", relief_rectangle_page),
    ("edtrlfla.tav", relief_label_page),
    ("edtclus.tav", cluster_page),
    ("edttfd.tav", text_field_page),
    ("edtlist.tav", string_list_page),
    ("edtcombo.tav", combo_box_page),
    ("edtslide.tav", slider_page),
    ("edtscb.tav", scroll_bar_page),
    ("edtwheel.tav", thumb_wheel_page),
    ("edtdecor.tav", decor_page),
    ("edtframe.tav", frame_page),
    ("edtscene.tav", scene_page),
    ("edtflder.tav", folder_page),
    ("edtmbar.tav", menu_bar_page),
    ("edtpoly.tav", polyline_page),
    ("edtmenu.tav", popup_menu_page),
    ("edtshape.tav", shape_page),
    ("edtcyl.tav", cylinder_page),
    ("edtcone.tav", cone_page),
    ("edtlim.tav", link_image_page),
    ("edtilim.tav", link_image3d_page),
    ("edtarea.tav", face_set_page),
    ("edtlab3d.tav", label3d_page),
    ("edttf3d.tav", text_field3d_page),
    ("edttogg.tav", toggle_page),
    ("edttset.tav", strip_set_page),
]


def panel(actors, rect=(0, 0, 0, 0)):
    lines = ["TAV 2", "stage %d %d %d %d" % rect, "makeups 0", "actors %d" % len(actors)]
    for a in actors:
        lines += a.text()
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else \
        os.path.dirname(os.path.abspath(__file__))
    files = [("edtempty.tav", window(), (100, 100, WIDTH, HEIGHT))]
    files += [(name, page(), (0, 0, 0, 0)) for name, page in PAGES]
    seen = {}
    for name, actors, rect in files:
        for a in actors:
            assert a.name not in seen, "%s in %s and %s" % (a.name, name, seen[a.name])
            seen[a.name] = name
            x, y, w, h = a.rect
            assert name == "edtempty.tav" or y + h <= PAGE_BOTTOM, "%s below the pages" % a.name
        with open(os.path.join(out, name), "w") as f:
            f.write(panel(actors, rect))


if __name__ == "__main__":
    main()
