// The three looks.  The Windows looks' system colours come from one table
// that names each colour and gives its default in each look; the palettes
// built from them are shared with every other user of the same attributes
// through the display's palette cache, so that drawing only sets and
// clears clips on them.
#include <zamkit/render/looks.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/drawingsequence.h>
#include <zamkit/render/paletteclip.h>

#include <algorithm>

namespace {

// One row of the colour table. getSysColor asks the display for a value under the name;
// computeDefaultColors picks the default column by look and uses the background flag only when no
// colour was found at all.
struct SysColor
{
    int id;
    const char* name;
    // The look's default colour name: Windows, then Windows 95.
    const char* defaults[2];
    // When neither can be had: the display's default background, else its
    // default foreground.
    bool background;
};

// The row with id -1 must stay last, as it stops the search in sysColor. Only WindowsMenu differs
// between the looks, white against gray. Rows 21 and 22 have no defaults and feed no palette; they
// serve callers of getSysColor.
const SysColor sysColors[] = {
    {0, "WindowsScrollbar", {"lightgray", "lightgray"}, false},
    {4, "WindowsMenu", {"white", "gray"}, true},
    {5, "WindowsBackground", {"white", "white"}, true},
    {6, "WindowsFrame", {"black", "black"}, false},
    {7, "WindowsMenuText", {"black", "black"}, false},
    {8, "WindowsText", {"black", "black"}, false},
    {13, "WindowsHighlight", {"Navy", "Navy"}, false},
    {14, "WindowsHighlightText", {"white", "white"}, true},
    {15, "WindowsBtnFace", {"gray", "gray"}, false},
    {16, "WindowsBtnShadow", {"grey51", "grey51"}, false},
    {17, "WindowsGrayText", {"gray", "gray"}, false},
    {18, "WindowsBtnText", {"black", "black"}, false},
    {20, "WindowsBtnHighlight", {"white", "white"}, false},
    {21, "WindowsDarkShadow", {nullptr, nullptr}, false},
    {22, "Windows3DLight", {nullptr, nullptr}, false},
    {-1, nullptr, {nullptr, nullptr}, false},
};

// An unknown id yields the closing row, not a failure. Its name and defaults are null, so
// getSysColor skips the lookup and goes straight to the caller's default name.
const SysColor& sysColor(int id)
{
    const SysColor* row = sysColors;
    while (row->id != -1 && row->id != id)
        row++;
    return *row;
}

// The ids of the system colours the looks use.
namespace sys {
// These values must match the ids in the table, because computeDefaultColors uses them both to
// find rows and to index its array. Count is the size of that array, one more than the highest id
// in the table, 22, and not a number of colours.
enum
{
    Scrollbar = 0,
    Menu = 4,
    Background = 5,
    Frame = 6,
    MenuText = 7,
    Text = 8,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    BtnHighlight = 20,
    Count = 23
};
} // namespace sys

// Subtraction that stops at zero. A side of 1 less 2 gives 0, where plain unsigned arithmetic
// would wrap round to a huge width.
unsigned int shrunk(unsigned int size, unsigned int by)
{
    return size > by ? size - by : 0;
}

// The lines that tell the bevels of a box apart on a display of depth 1:
// the face's corner, the box and face outlines, and the four corner lines.
void separateBevels(const ZamDisplay* display, ZamPort* port, const ZamPalette* outline,
                    const ZamPalette* face, const ZamRect& box, const ZamRect& inside,
                    unsigned short thickness)
{
    const int x = box.x;
    const int y = box.y;
    const int w = static_cast<int>(box.width);
    const int h = static_cast<int>(box.height);
    const int t = thickness;
    display->drawLine(port, face, ZamPoint(x + w - t, y + h - t), ZamPoint(x + w, y + h));
    display->drawRectangle(port, outline, box);
    display->drawRectangle(port, outline, inside);
    // For a 20 by 10 box at the origin with thickness 2, the four lines run (0,0)-(2,2),
    // (1,0)-(3,2), (18,2)-(20,0) and (0,10)-(2,8), so the top left corner gets a line two pixels
    // wide.
    display->drawLine(port, outline, ZamPoint(x, y), ZamPoint(x + t, y + t));
    display->drawLine(port, outline, ZamPoint(x + 1, y), ZamPoint(x + t + 1, y + t));
    display->drawLine(port, outline, ZamPoint(x + w - t, y + t), ZamPoint(x + w, y));
    display->drawLine(port, outline, ZamPoint(x, y + h), ZamPoint(x + t, y + h - t));
}

// The dark bevel of a Windows box, one pixel beyond it at the top and left
// so that its diagonals meet the light bevel's.
void fillDarkBevel(const ZamDisplay* display, ZamPort* port, const ZamPalette* dark,
                   const ZamRect& box, unsigned short thickness)
{
    const int x = box.x;
    const int y = box.y;
    const int w = static_cast<int>(box.width);
    const int h = static_cast<int>(box.height);
    const int t = thickness;
    // An L along the right and bottom sides. A 20 by 10 box at the origin with thickness 2 gives
    // (18,1), (20,-1), (20,10), (-1,10), (1,8), (18,8): the outer edge first, then back along the
    // face.
    const ZamPoint shaded[6] = {ZamPoint(x + w - t, y + t - 1), ZamPoint(x + w, y - 1),
                                ZamPoint(x + w, y + h),         ZamPoint(x - 1, y + h),
                                ZamPoint(x + t - 1, y + h - t), ZamPoint(x + w - t, y + h - t)};
    display->fillPolyLine(port, dark, 6, shaded);
}

// Whether two bevels would leave no face between them. With thickness 2, a width of 4 is too thin
// and a width of 5 leaves one pixel. Callers rely on this before their unsigned subtractions,
// which could otherwise wrap.
bool tooThin(unsigned short thickness, const ZamRect& box)
{
    const unsigned int twice = 2u * thickness;
    return thickness == 0 || twice >= box.width || twice >= box.height;
}

} // namespace

ZamMotifLFHandler::ZamMotifLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookMotif;
}

void ZamMotifLFHandler::computeDefaultSizes()
{
    for (unsigned short& size : defaultSizes_)
        size = 16;
}

ZamWindowsLFHandler::ZamWindowsLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookWindows;
}

ZamWindowsLFHandler::~ZamWindowsLFHandler()
{
    // Setting a slot to null gives up its reference; slots that were never filled are already null
    // and are passed over.
    for (int slot = 0; slot < PaletteCount; slot++)
        setPalette(static_cast<PaletteSlot>(slot), nullptr);
}

int ZamWindowsLFHandler::getMnemonicDescent(ZamFont* font) const
{
    return font ? font->getDescent() - 1 : 0;
}

void ZamWindowsLFHandler::computeDefaultSizes()
{
    for (unsigned short& size : defaultSizes_)
        size = 17;
    // isSmall tests the third default size against 19, so a handler left with these sizes of 17
    // counts as small.
    extraDefaultSize_ = 17;
}

// A configured value that the display cannot turn into a colour does not end the search: the
// default name is still tried. The result may be null, and computeDefaultColors then puts in a
// display default.
ZamColor* ZamWindowsLFHandler::getSysColor(int id, const char* defaultName) const
{
    if (const char* name = sysColor(id).name) {
        if (const char* value = display_->getEnvOrResource(name, nullptr, nullptr)) {
            if (ZamColor* color = display_->getColor(value, 0))
                return color;
        }
    }
    return defaultName ? display_->getColor(defaultName, 0) : nullptr;
}

void ZamWindowsLFHandler::setPalette(PaletteSlot slot, ZamPalette* palette)
{
    // The new palette is locked before the old one is released, so that setting a slot to the
    // palette it already holds never drops the last reference in between.
    if (palette)
        palette->lock();
    if (palettes_[slot])
        palettes_[slot]->unLock();
    palettes_[slot] = palette;
}

void ZamWindowsLFHandler::computeDefaultColors()
{
    // The look is read from lookStyle_, which the Windows 95 constructor changes after this
    // class's own has run, so the colours must be computed once construction is complete.
    const int column = lookStyle_ == ZamLookWindows95 ? 1 : 0;
    // Indexed by system colour id, so it has gaps. Ids outside the list below stay null and must
    // not be handed to plain.
    ZamColor* colors[sys::Count] = {};
    for (int id : {sys::Background, sys::Text, sys::Highlight, sys::HighlightText, sys::Frame,
                   sys::BtnFace, sys::GrayText, sys::BtnText, sys::BtnShadow, sys::BtnHighlight,
                   sys::Scrollbar, sys::Menu, sys::MenuText}) {
        const SysColor& row = sysColor(id);
        ZamColor* color = getSysColor(id, row.defaults[column]);
        // Reached when neither the configured value nor the look's default gave a colour. The
        // row's flag chooses the substitute, so that by default a backdrop such as Menu and its
        // text do not fall back to the same source.
        if (!color)
            color = row.background ? display_->getDefaultBackground()
                                   : display_->getDefaultForeground();
        colors[id] = color;
    }
    auto palette = [this](ZamColor* background, ZamColor* foreground, ZamPattern* pattern,
                          ZamLineStyle* lineStyle) {
        return display_->getPalette(background, foreground, pattern, nullptr, nullptr, lineStyle,
                                    0, ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    };
    // Takes ids, not colours, with the background first. The colour a palette is meant to paint
    // goes second, as the foreground: the button face is plain(BtnText, BtnFace), and its text
    // palette is the same pair reversed.
    auto plain = [&](int background, int foreground) {
        return palette(colors[background], colors[foreground], nullptr, nullptr);
    };
    // The focus palette alone takes nothing from the system colours, so configuring them does not
    // change it.
    setPalette(Focus, palette(display_->getDefaultBackground(), display_->getColor("black", 0),
                              display_->getPattern("solid"), display_->getLineStyle("alternate")));
    setPalette(Window, plain(sys::Text, sys::Background));
    setPalette(Text, plain(sys::Background, sys::Text));
    setPalette(Frame, plain(sys::Background, sys::Frame));
    setPalette(ButtonFace, plain(sys::BtnText, sys::BtnFace));
    setPalette(ButtonShadow, plain(sys::BtnText, sys::BtnShadow));
    setPalette(ButtonHighlight, plain(sys::BtnText, sys::BtnHighlight));
    setPalette(ButtonText, plain(sys::BtnFace, sys::BtnText));
    setPalette(GrayText, palette(colors[sys::GrayText], colors[sys::GrayText],
                                 display_->getPattern("gray"), nullptr));
    setPalette(Selection, plain(sys::HighlightText, sys::Highlight));
    setPalette(HighlightText, plain(sys::Highlight, sys::HighlightText));
    setPalette(ScrollBar, plain(sys::BtnHighlight, sys::Scrollbar));
    setPalette(Menu, plain(sys::MenuText, sys::Menu));
    setPalette(MenuText, plain(sys::Menu, sys::MenuText));
    // A colour that stands out against the selection, in 16-bit channels.
    unsigned short red = 0, green = 0, blue = 0, textRed = 0, textGreen = 0, textBlue = 0;
    if (colors[sys::Highlight])
        colors[sys::Highlight]->getRGB(red, green, blue);
    if (colors[sys::HighlightText])
        colors[sys::HighlightText]->getRGB(textRed, textGreen, textBlue);
    // The subtraction is done in int and the cast wraps it into 16 bits. Text at 65535 over a
    // highlight at 0 gives 65534; with both at 0 the result is -1, which becomes 65535. A missing
    // colour counts as 0 in each channel.
    ZamColor* focus = display_->getColor(static_cast<unsigned short>(textRed - red - 1),
                                         static_cast<unsigned short>(textGreen - green - 1),
                                         static_cast<unsigned short>(textBlue - blue - 1), 0);
    setPalette(HighlightFocus, palette(colors[sys::Background], focus, nullptr, nullptr));
}

void ZamWindowsLFHandler::drawGadget(ZamPort* port, const ZamPalette* outline,
                                     const ZamPalette* face, const ZamPalette* light,
                                     const ZamPalette* dark, const ZamRect& rect,
                                     unsigned short thickness, int pushed,
                                     const ZamRegion* clip) const
{
    // The pushed box is handed over before any sequence or clip is set up, since drawThumbBox
    // makes its own. The call is virtual, so a derived look's thumb box is used.
    if (pushed) {
        drawThumbBox(port, outline, face, light, dark, rect, thickness, pushed, clip);
        return;
    }
    ZamDrawingSequence sequence(display_, port, clip);
    // Every palette drawn with below must be in this list to be clipped. The palettes are shared,
    // so the clip must not outlast the call; the object's scope ends it on the early return too.
    ZamPaletteClip clips(clip, {outline, face, light, dark});
    // No room for bevels, so the whole rectangle is filled with the face, without light, dark or
    // outline.
    if (tooThin(thickness, rect)) {
        display_->fillRectangle(port, face, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    const int t = thickness;
    // The L along the top and left sides. For 20 by 10 at the origin and thickness 2 it is (0,0),
    // (20,0), (18,2), (2,2), (2,8), (0,10).
    const ZamPoint lit[6] = {ZamPoint(x, y),         ZamPoint(x + w, y),
                             ZamPoint(x + w - t, y + t), ZamPoint(x + t, y + t),
                             ZamPoint(x + t, y + h - t), ZamPoint(x, y + h)};
    display_->fillPolyLine(port, light, 6, lit);
    // The dark bevel overlaps the light one along the two shared diagonals, so it must come
    // second: the later fill decides the colour of those pixels.
    fillDarkBevel(display_, port, dark, rect, thickness);
    // tooThin has already ruled out sides that would wrap here. A 20 by 10 box with thickness 2
    // leaves a face of 16 by 6 at (2,2).
    const ZamRect inside(x + t, y + t, rect.width - 2u * thickness, rect.height - 2u * thickness);
    display_->fillRectangle(port, face, inside);
    // With a single bit per pixel, light, dark and face cannot all look different, so lines mark
    // the borders. This is the only use of the outline in an unpushed box.
    if (display_->getScreenDepth() == 1)
        separateBevels(display_, port, outline, face, rect, inside, thickness);
}

void ZamWindowsLFHandler::drawThumbBox(ZamPort* port, const ZamPalette* outline,
                                       const ZamPalette* face, const ZamPalette* light,
                                       const ZamPalette* dark, const ZamRect& rect,
                                       unsigned short thickness, int pushed,
                                       const ZamRegion* clip) const
{
    ZamDrawingSequence sequence(display_, port, clip);
    ZamPaletteClip clips(clip, {outline, face, light, dark});
    // Unlike in drawGadget, the outline is drawn here on displays of every depth, and the rest of
    // the box is laid out inside it.
    display_->drawRectangle(port, outline, rect);
    const ZamRect inner(rect.x + 1, rect.y + 1, shrunk(rect.width, 2), shrunk(rect.height, 2));
    // The test is made on the inner box, and for pushed boxes as well, although they get no bevel.
    // A thick setting on a small box therefore leaves the outline and a flat face.
    if (tooThin(thickness, inner)) {
        display_->fillRectangle(port, face, inner);
        return;
    }
    const int ix = inner.x;
    const int iy = inner.y;
    const int iw = static_cast<int>(inner.width);
    const int ih = static_cast<int>(inner.height);
    const ZamPalette* edge = pushed ? dark : light;
    display_->drawLine(port, edge, ZamPoint(ix, iy), ZamPoint(ix + iw - 1, iy));
    display_->drawLine(port, edge, ZamPoint(ix, iy), ZamPoint(ix, iy + ih - 1));
    if (!pushed)
        fillDarkBevel(display_, port, dark, inner, thickness);
    // The face starts one pixel in, past the edge lines. Unpushed, it also stops short of the
    // bevel: an inner box of 20 by 10 with thickness 2 gives 17 by 7, ending at column 17 where
    // the bevel starts at 18. Pushed, there is no bevel and the face is 19 by 9.
    const unsigned int inset = pushed ? 1u : thickness + 1u;
    const ZamRect inside(ix + 1, iy + 1, inner.width - inset, inner.height - inset);
    display_->fillRectangle(port, face, inside);
    if (display_->getScreenDepth() == 1)
        separateBevels(display_, port, outline, face, inner, inside, thickness);
}

void ZamWindowsLFHandler::drawArrow(ZamPort* port, const ZamRect& rect, ZamPosition direction,
                                    const ZamPalette* palette, const ZamRegion* clip) const
{
    const unsigned int w = rect.width;
    const unsigned int h = rect.height;
    const unsigned int s = std::min(w, h);
    if (s < 3)
        return;
    // The base in pixels, kept odd so that the tip falls on a middle pixel. The formula serves
    // sides from 12 up, where 12 gives 7 and 15 gives 9. The cases below set the smaller ones: 1
    // for 3, 3 for 4 to 7, and 5 for 8 to 11.
    unsigned int b = (s / 3) * 2 - 1;
    if (s == 3)
        b = 1;
    else if (s <= 7)
        b = 3;
    else if (s <= 11)
        b = 5;
    // How far the tip stands from the base, and also half the base without its middle pixel. A
    // base of 7 gives 3, so the triangle is 4 pixels deep.
    const int e = static_cast<int>(b / 2);
    const int ib = static_cast<int>(b);
    const int x = rect.x;
    const int y = rect.y;
    ZamPaletteClip clips(clip, {palette});
    if (b == 1) {
        display_->drawPoint(port, palette, ZamPoint(x + static_cast<int>(w / 2),
                                                    y + static_cast<int>(h / 2)));
        return;
    }
    // The middle row. As the base is odd, the remainder is 1 just when the height is even, which
    // picks the upper of the two middle rows: a height of 12 gives row 5, and 13 gives row 6.
    const int cy = y + static_cast<int>(h / 2 - (h - b) % 2);
    ZamPoint corners[4];
    switch (direction) {
    case ZamPosRight: {
        // The columns left over beside the triangle. An odd one goes on the left here and on the
        // right for ZamPosLeft, so the two arrows mirror each other: in width 13 with base 7, g is
        // 9, this one covers columns 5 to 8 and the left one 4 to 7.
        const unsigned int g = w - b / 2 - 1;
        const int bx = x + static_cast<int>(g / 2 + g % 2);
        corners[0] = ZamPoint(bx, cy - e);
        corners[1] = ZamPoint(bx + e, cy);
        corners[2] = ZamPoint(bx, cy + ib - e - 1);
        break;
    }
    case ZamPosLeft: {
        const int tx = x + static_cast<int>((w - b / 2 - 1) / 2);
        corners[0] = ZamPoint(tx, cy);
        corners[1] = ZamPoint(tx + e, cy - e);
        corners[2] = ZamPoint(tx + e, cy + ib - e - 1);
        break;
    }
    case ZamPosTop: {
        // Puts the tip, e pixels further on, in the same middle column that ZamPosBottom uses. For
        // width 12 and base 7 the base runs from column 2 to 8 with the tip at 5.
        const int lx = x + static_cast<int>(w / 2) - e - static_cast<int>((w - b) % 2);
        const int ty = y + static_cast<int>((h - b / 2 - 1) / 2);
        corners[0] = ZamPoint(lx + e, ty);
        corners[1] = ZamPoint(lx, ty + e);
        corners[2] = ZamPoint(lx + ib - 1, ty + e);
        break;
    }
    case ZamPosBottom: {
        const int cx = x + static_cast<int>(w / 2 - (w - b) % 2);
        const unsigned int g = h - b / 2 - 1;
        // Rounded up where ZamPosTop rounds down, so that up and down arrows mirror each other in
        // the same rectangle.
        const int by = y + static_cast<int>(g / 2 + g % 2);
        corners[0] = ZamPoint(cx - e, by);
        corners[1] = ZamPoint(cx + e, by);
        corners[2] = ZamPoint(cx, by + e);
        break;
    }
    // Any other direction draws nothing.
    default: return;
    }
    // The outline needs the first corner again to close. It is drawn over the fill because an X
    // polygon fill leaves out pixels on some of its boundaries, which would make the small
    // triangles lopsided.
    corners[3] = corners[0];
    display_->fillPolyLine(port, palette, 3, corners);
    display_->drawPolyLine(port, palette, 4, corners);
}

ZamWindows95LFHandler::ZamWindows95LFHandler(ZamDisplay* display) : ZamWindowsLFHandler(display)
{
    // Replaces the style that the base constructor has just set. The base computeDefaultColors
    // reads it to choose the Windows 95 defaults.
    lookStyle_ = ZamLookWindows95;
}

// The stippled trough is a palette of its own: changing the shared plain
// one would stipple it for every other holder too.
void ZamWindows95LFHandler::computeDefaultColors()
{
    // Must come first, as it fills the slots that the getters below read.
    ZamWindowsLFHandler::computeDefaultColors();
    const ZamPalette* scrollBar = getScrollBarPalette();
    const ZamPalette* buttonFace = getButtonFacePalette();
    // The colours are compared as pointers. The foregrounds here are the Scrollbar and BtnFace
    // colours; when they differ, the plain trough already stands out from the buttons and is kept.
    if (!scrollBar || !buttonFace || scrollBar->getForeground() != buttonFace->getForeground())
        return;
    // setPalette releases the plain trough palette as it stores this one, which has the same two
    // colours and differs only in its pattern.
    setPalette(ScrollBar, display_->getPalette(scrollBar->getBackground(),
                                               scrollBar->getForeground(),
                                               display_->getPattern("gray"), nullptr, nullptr,
                                               nullptr, 0, ZamFillPattern, ZamArcPie,
                                               ZamEvenOddRule));
}

void ZamWindows95LFHandler::drawGadget(ZamPort* port, const ZamPalette* outline,
                                       const ZamPalette* face, const ZamPalette* light,
                                       const ZamPalette* dark, const ZamRect& rect,
                                       unsigned short thickness, int pushed,
                                       const ZamRegion* clip) const
{
    if (pushed) {
        drawThumbBox(port, outline, face, light, dark, rect, thickness, pushed, clip);
        return;
    }
    // This colour comes from the look and not from the caller, whose outline and thickness are
    // used only for passing on a pushed box. The slot is null until computeDefaultColors has run.
    const ZamPalette* frame = getFramePalette();
    ZamDrawingSequence sequence(display_, port, clip);
    ZamPaletteClip clips(clip, {face, light, dark, frame});
    const ZamRect inner(rect.x + 1, rect.y + 1, shrunk(rect.width, 2), shrunk(rect.height, 2));
    if (!inner.isEmpty())
        display_->fillRectangle(port, face, inner);
    // Up to 3 by 3 there is no room for edges: a 3 by 3 box is one pixel of face, while 4 by 3
    // gets its edges.
    if (inner.width <= 1 && inner.height <= 1)
        return;
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    // The edge lines share no pixel. In a 10 by 10 box the frame takes row 9 and column 9 whole,
    // corners included, light takes row 0 and column 0 up to 8, and dark takes row 8 and column 8
    // from 1. The dark lines lie over the face, so the fill comes before them.
    display_->drawLine(port, frame, ZamPoint(x, y + h - 1), ZamPoint(x + w - 1, y + h - 1));
    display_->drawLine(port, frame, ZamPoint(x + w - 1, y), ZamPoint(x + w - 1, y + h - 2));
    display_->drawLine(port, light, ZamPoint(x, y), ZamPoint(x + w - 2, y));
    display_->drawLine(port, light, ZamPoint(x, y + 1), ZamPoint(x, y + h - 2));
    display_->drawLine(port, dark, ZamPoint(x + w - 2, y + 1), ZamPoint(x + w - 2, y + h - 3));
    display_->drawLine(port, dark, ZamPoint(x + 1, y + h - 2), ZamPoint(x + w - 2, y + h - 2));
}

void ZamWindows95LFHandler::drawThumbBox(ZamPort* port, const ZamPalette*,
                                         const ZamPalette* face, const ZamPalette* light,
                                         const ZamPalette* dark, const ZamRect& rect,
                                         unsigned short, int pushed,
                                         const ZamRegion* clip) const
{
    const ZamPalette* frame = getFramePalette();
    const ZamPalette* buttonFace = getButtonFacePalette();
    ZamDrawingSequence sequence(display_, port, clip);
    ZamPaletteClip clips(clip, {face, light, dark, frame, buttonFace});
    const ZamRect inner(rect.x + 1, rect.y + 1, shrunk(rect.width, 2), shrunk(rect.height, 2));
    if (!inner.isEmpty())
        display_->fillRectangle(port, face, inner);
    if (inner.width <= 1 && inner.height <= 1)
        return;
    if (pushed) {
        // A pushed box has no inner edges: one line in the light palette goes round the face
        // already filled.
        display_->drawRectangle(port, light, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    // The light edge sits one pixel further in than in drawGadget, with the button face outside
    // it. In a 10 by 10 box the face line takes row 0 and column 0, and light takes row 1 and
    // column 1 up to 7.
    display_->drawLine(port, buttonFace, ZamPoint(x, y), ZamPoint(x + w - 1, y));
    display_->drawLine(port, buttonFace, ZamPoint(x, y), ZamPoint(x, y + h - 2));
    display_->drawLine(port, frame, ZamPoint(x, y + h - 1), ZamPoint(x + w - 1, y + h - 1));
    // Drawn after the button face line, so the frame colour wins the top right corner pixel that
    // both cover.
    display_->drawLine(port, frame, ZamPoint(x + w - 1, y), ZamPoint(x + w - 1, y + h - 2));
    display_->drawLine(port, light, ZamPoint(x + 1, y + 1), ZamPoint(x + w - 3, y + 1));
    display_->drawLine(port, light, ZamPoint(x + 1, y + 2), ZamPoint(x + 1, y + h - 3));
    display_->drawLine(port, dark, ZamPoint(x + w - 2, y + 1), ZamPoint(x + w - 2, y + h - 3));
    display_->drawLine(port, dark, ZamPoint(x + 1, y + h - 2), ZamPoint(x + w - 2, y + h - 2));
}

void ZamWindows95LFHandler::drawFrame(ZamPort* port, const ZamRect& rect,
                                      const ZamRegion* clip) const
{
    if (rect.width < 2 && rect.height < 2)
        return;
    const ZamPalette* shadow = getButtonShadowPalette();
    const ZamPalette* frame = getFramePalette();
    const ZamPalette* highlight = getButtonHighlightPalette();
    const ZamPalette* face = getButtonFacePalette();
    ZamPaletteClip clips(clip, {shadow, frame, highlight, face});
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    // Only the two-pixel border is painted: a 10 by 10 rectangle keeps its inner 6 by 6 pixels as
    // they were, so the contents may be drawn before or after.
    display_->drawLine(port, shadow, ZamPoint(x, y), ZamPoint(x, y + h - 1));
    display_->drawLine(port, shadow, ZamPoint(x, y), ZamPoint(x + w - 1, y));
    display_->drawLine(port, frame, ZamPoint(x + 1, y + 1), ZamPoint(x + 1, y + h - 2));
    display_->drawLine(port, frame, ZamPoint(x + 2, y + 1), ZamPoint(x + w - 3, y + 1));
    // Highlight follows shadow because both cover the bottom left and top right corners, which end
    // up in the highlight colour.
    display_->drawLine(port, highlight, ZamPoint(x, y + h - 1), ZamPoint(x + w - 1, y + h - 1));
    display_->drawLine(port, highlight, ZamPoint(x + w - 1, y + h - 2), ZamPoint(x + w - 1, y));
    display_->drawLine(port, face, ZamPoint(x + 2, y + h - 2), ZamPoint(x + w - 2, y + h - 2));
    display_->drawLine(port, face, ZamPoint(x + w - 2, y + 1), ZamPoint(x + w - 2, y + h - 2));
}
