// ZamFrame.  The title's width and height decide where the top edge runs
// (through the middle of the title) and where it is interrupted; the hit
// test uses the same geometry so that what is drawn is what is hit.
#include <zamkit/gadgets/frame.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/framelfhandler.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/transformer.h>

// Implements a titled frame as a message label that is hit only on its border and title. geometry
// measures the title and places it, and both the hit test here and the look handlers start from
// its result, so a change there moves drawing and hits together. Drawing itself is passed to the
// handler that the display holds for ZamFrame.
ZAM_DEFINE_CLASS_INFO(ZamFrame, ZamGraphicClassInfo);

ZamFrame::ZamFrame(ZamDisplay* display, const char* title, const ZamRect& rect,
                   ZamPosition position, unsigned short thickness, ZamPalette* palette)
    : ZamMessageLabel(display, title, rect, position, thickness, palette, 1)
{
}

ZamFrame::ZamFrame(ZamInputFile& file, ZamPalette* palette) : ZamMessageLabel(file, palette, 0)
{
}

ZamGraphic* ZamFrame::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamFrame(file, palette);
}

ZamGraphic* ZamFrame::copy() const
{
    return new ZamFrame(*this);
}

ZamFrame::Geometry ZamFrame::geometry(const ZamTransformer* t, unsigned int margin) const
{
    Geometry g;
    g.box = _drawrect;
    if (t)
        t->apply(g.box);
    ZamDisplay* display = getDisplay();
    ZamFont* font = getPalette()->getFont();
    const char* title = _label.getName() ? display->getMessage(_label.getName()) : nullptr;
    // A missing title or font gives width 0, and the height below then stays 0 too, so the font is
    // used only when it exists.
    const int width = title && font ? display->mnemonicLabelSize(title, font) : 0;
    g.titleWidth = width > 0 ? static_cast<unsigned int>(width) : 0;
    g.titleHeight =
        g.titleWidth ? static_cast<unsigned int>(font->getAscent() + font->getDescent()) : 0;
    // With margin 2, a frame at x 100 and a title 40 wide, the title covers 112 to 152.
    g.title = ZamRect(g.box.x + static_cast<int>(margin) + 10, g.box.y, g.titleWidth,
                      g.titleHeight + 3);
    return g;
}

void ZamFrame::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    // Without a handler for this class nothing is drawn.
    if (auto* handler = static_cast<const ZamFrameLFHandler*>(
            getDisplay()->getObjectLFHandler(ZamFrame::_classinfo)))
        handler->draw(this, port, t, clip, getHorizontalMargin());
}

int ZamFrame::contains(const ZamPoint&, const ZamPoint& tp, const ZamTransformer* t) const
{
    const Geometry g = geometry(t, getHorizontalMargin());
    const int x = g.box.x;
    const int y = g.box.y;
    const int right = x + static_cast<int>(g.box.width);
    const int bottom = y + static_cast<int>(g.box.height);
    // The top edge runs through the middle of the title: a title height of 14 puts it 7 below the
    // box.
    const int top = y + static_cast<int>(g.titleHeight / 2);
    // With a mnemonic the outline is skipped and only the title can be hit.
    if (!getMnemonic() &&
        (ZamPointInLine(tp, ZamPoint(x, top), ZamPoint(right, top)) ||
         ZamPointInLine(tp, ZamPoint(x, top), ZamPoint(x, bottom)) ||
         ZamPointInLine(tp, ZamPoint(right, bottom), ZamPoint(x, bottom)) ||
         ZamPointInLine(tp, ZamPoint(right, bottom), ZamPoint(right, top))))
        return 1;
    const ZamRect& r = g.title;
    return r.x <= tp.x && tp.x <= r.x + static_cast<int>(r.width) && r.y <= tp.y &&
           tp.y <= r.y + static_cast<int>(r.height);
}

ZAM_MODULE_INITIALIZER(z221frame)
{
    // The label module must run first, because its class info is the parent passed below.
    z221msglabel();
    ZamFrame::_classinfo =
        new ZamGraphicClassInfo("ZamFrame", ZamMessageLabel::_classinfo, ZamFrame::read);
}
