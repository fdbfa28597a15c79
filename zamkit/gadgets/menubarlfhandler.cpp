// The menu-bar look handlers.  The layout is the bar's own walk over its
// titles (ZamMenuBar::titleLeft) inside the item area; a title's box spans
// the whole height of the bar, so that the pull-down posted at its bottom
// lies just outside the bar and a release on the pull-down's edge is never
// taken for a release on the bar.  The highlight is drawn inside the item
// area.  Nothing is kept between calls.
#include <zamkit/gadgets/menubarlfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

// Lays out and paints the menu bar for the Motif, Windows and Windows 95 looks, and decides what
// Escape does in the Windows ones. A draw first paints the bar over its whole box, then walks the
// titles of the smaller item area through forTitles, which picks a box and a palette for a title
// and hands them to the look's own painting code. The background must come first, since it would
// cover the titles. Windows 95 reuses the Windows drawing and replaces only the highlight and its
// text palette. Hit boxes and painted boxes take their left edge from the same titleLeft walk, so
// they stay in step.
ZAM_LOOK_MODULE(z221mlfmenubar, z221menubar, ZamMenuBar, ZamLookMotif, CreateMenuBarMLFHandler,
                ZamMenuBarMLFHandler)
ZAM_LOOK_MODULE(z221wlfmenubar, z221menubar, ZamMenuBar, ZamLookWindows,
                CreateMenuBarWLFHandler, ZamMenuBarWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmenubar, z221menubar, ZamMenuBar, ZamLookWindows95,
                CreateMenuBarW95LFHandler, ZamMenuBarW95LFHandler)

namespace {

// Subtracts without letting the unsigned size wrap round: 10 by 4 gives 6, while 4 by 10 gives 0
// and not a huge number.
unsigned int Shrunk(unsigned int size, int by) { return size > unsigned(by) ? size - by : 0; }

} // namespace

// Layout ---------------------------------------------------------------

void ZamMenuBarLFHandler::itemArea(ZamRect& rect, int horizontal, int vertical) const
{
    // The half is rounded down once and used for both the offset and the height, so the margins
    // stay equal: a vertical value of 5 moves the top by 2 and takes 4 off the height.
    const int top = vertical / 2;
    rect = ZamRect(rect.x + horizontal, rect.y + top, Shrunk(rect.width, 2 * horizontal),
                   Shrunk(rect.height, 2 * top));
}

ZamRect ZamMenuBarLFHandler::barArea(const ZamMenuBar* bar, const ZamTransformer* t) const
{
    ZamRect area;
    bar->boundingBox(area, t);
    // One pixel more than the frame, so that a highlight does not touch it. itemArea halves its
    // vertical value, hence the doubling: a thickness of 2 gives an inset of 3 on all four sides,
    // and a 100 by 20 box leaves 94 by 14.
    const int inset = bar->getThickness() + 1;
    itemArea(area, inset, 2 * inset);
    return area;
}

void ZamMenuBarLFHandler::itemBBox(const ZamMenuBar* bar, unsigned short index, ZamRect& rect,
                                   const ZamTransformer* t) const
{
    // An index past the last title leaves the caller's rectangle as it was, so the caller must not
    // take it for a result.
    if (index >= bar->getCount())
        return;
    ZamRect box;
    bar->boundingBox(box, t);
    unsigned int w = 0;
    const int left = bar->titleLeft(barArea(bar, t), index, w);
    // Only the left edge comes from the item area; top and height are those of the bar itself. The
    // width also takes in the spacing after the title, which titleBox leaves out: w 40, delta 5
    // and spacing 4 give 54 here and 50 there.
    rect = ZamRect(left, box.y, w + 2 * bar->getDelta() + bar->getSpacing(), box.height);
}

ZamRect ZamMenuBarLFHandler::titleBox(const ZamMenuBar* bar, const ZamRect& area,
                                      unsigned short index) const
{
    unsigned int w = 0;
    const int left = bar->titleLeft(area, index, w);
    return ZamRect(left, area.y, w + 2 * bar->getDelta(), area.height);
}

template <typename Paint>
void ZamMenuBarLFHandler::forTitles(const ZamMenuBar* bar, const ZamRect& area,
                                    const ZamRegion* clip, Paint paint) const
{
    // An insensitive bar greys all its titles, whatever the items themselves say.
    const int insensitive = !bar->isSensitive();
    for (unsigned short i = 0; i < bar->getCount(); i++) {
        const ZamMenuItem* item = bar->getItem(i);
        if (item->_kind == ZamSeparatorItem)
            continue;
        const ZamRect box = titleBox(bar, area, i);
        // A coarse test against the box round the clip region. A title may pass it and still lie
        // outside the region, so painting needs the clip as well.
        if (clip && !clip->boundingBox().overlaps(box))
            continue;
        const ZamPalette* palette =
            item->_sensitive && !insensitive ? bar->getPalette() : bar->_insensitivePalette;
        // A bar without an insensitive palette falls back on its normal one, so paint gets the
        // bar's palette rather than null.
        paint(i, box, palette ? palette : bar->getPalette());
    }
}

void ZamMenuBarLFHandler::drawTitle(const ZamMenuBar* bar, ZamPort* port,
                                    const ZamPalette* palette, const ZamRect& box,
                                    unsigned short index, const ZamRegion* clip) const
{
    const int delta = int(bar->getDelta());
    // Takes off the delta that titleBox added on both sides, which leaves the title its own width.
    // The 0 is the accelerator width: a title reserves no column at its right.
    bar->getItem(index)->draw(port, palette, bar->_topShadowPalette, bar->_bottomShadowPalette,
                              ZamRect(box.x + delta, box.y, Shrunk(box.width, 2 * delta),
                                      box.height),
                              0, clip);
}

// Motif ----------------------------------------------------------------

void ZamMenuBarMLFHandler::draw(const ZamMenuBar* bar, ZamPort* port, const ZamRegion* clip,
                                const ZamTransformer* t) const
{
    ZamRect box;
    bar->boundingBox(box, t);
    display_->drawReliefRectangle(port, bar->getPalette(), bar->_invertedPalette,
                                  bar->_topShadowPalette, bar->_bottomShadowPalette, box,
                                  bar->getThickness(), clip);
    forTitles(bar, barArea(bar, t), clip,
              [&](unsigned short i, const ZamRect& title, const ZamPalette* palette) {
                  // The raised box goes down before the label, which would otherwise be painted
                  // over.
                  if (i == bar->getSelection())
                      display_->drawReliefRectangle(
                          port, bar->getPalette(), bar->_invertedPalette,
                          bar->_topShadowPalette, bar->_bottomShadowPalette, title,
                          bar->getThickness(), clip);
                  drawTitle(bar, port, palette, title, i, clip);
              });
}

// Windows --------------------------------------------------------------

const ZamWindowsLFHandler* ZamMenuBarWLFHandler::look() const
{
    // The cast is unchecked, so these handlers may only be created for a look handler derived from
    // ZamWindowsLFHandler.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

const ZamPalette* ZamMenuBarWLFHandler::fill(const ZamMenuBar* bar) const
{
    return bar->useDefaultColors() ? look()->getMenuPalette() : bar->_invertedPalette;
}

void ZamMenuBarWLFHandler::draw(const ZamMenuBar* bar, ZamPort* port, const ZamRegion* clip,
                                const ZamTransformer* t) const
{
    ZamRect box;
    bar->boundingBox(box, t);
    const ZamPalette* frame = look()->getFramePalette();
    {
        // The braces end this clip before the titles are painted; drawHighlight sets up one of its
        // own.
        ZamPaletteClip clipped(clip, {fill(bar), frame});
        display_->fillRectangle(port, fill(bar), box);
        // The frame line is the last row inside the box: y 0 and height 20 put it at 19. With a
        // height of 0 it would fall one row above the bar.
        if (box.height)
            display_->drawLine(port, frame, ZamPoint(box.x, box.y + int(box.height) - 1),
                               ZamPoint(box.x + int(box.width) - 1, box.y + int(box.height) - 1));
    }
    forTitles(bar, barArea(bar, t), clip,
              [&](unsigned short i, const ZamRect& title, const ZamPalette* palette) {
                  const bool selected = i == bar->getSelection();
                  if (selected)
                      drawHighlight(bar, port, title, clip);
                  // A null from highlightText means that the title keeps the palette forTitles
                  // chose for it.
                  const ZamPalette* text = selected ? highlightText(bar) : nullptr;
                  drawTitle(bar, port, text ? text : palette, title, i, clip);
              });
}

void ZamMenuBarWLFHandler::drawHighlight(const ZamMenuBar*, ZamPort* port, const ZamRect& box,
                                         const ZamRegion* clip) const
{
    const ZamPalette* highlight = look()->getSelectionPalette();
    ZamPaletteClip clipped(clip, {highlight});
    display_->fillRectangle(port, highlight, box);
}

const ZamPalette* ZamMenuBarWLFHandler::highlightText(const ZamMenuBar* bar) const
{
    return const_cast<ZamMenuBar*>(bar)->getWHighlight();
}

int ZamMenuBarWLFHandler::handleEscape(ZamMenuBar* bar, short) const
{
    // Escape in an open pull-down closes it and leaves its title
    // highlighted; the next Escape leaves the bar.
    ZamPopupMenu* posted = _ZamGetMenu(bar);
    if (!posted)
        return 0;
    posted->hide();
    // Forgetting the menu is what lets the next Escape return 0; otherwise the hidden pull-down
    // would be found again and the key used once more.
    _ZamSetMenu(bar, nullptr);
    return 1;
}

void ZamMenuBarWLFHandler::setMode(ZamMenuBar*, ZamDrawMode mode) const
{
    // These palettes belong to the look and not to the bar, so the mode also affects whatever else
    // paints with them until it is set back.
    for (const ZamPalette* palette :
         {look()->getMenuPalette(), look()->getFramePalette(), look()->getSelectionPalette()})
        if (palette)
            palette->setMode(mode);
}

void ZamMenuBarWLFHandler::setOverwrite(ZamMenuBar*, int overwrite) const
{
    for (const ZamPalette* palette :
         {look()->getMenuPalette(), look()->getFramePalette(), look()->getSelectionPalette()})
        if (palette)
            palette->setOverwrite(overwrite);
}

// Windows 95 -----------------------------------------------------------

void ZamMenuBarW95LFHandler::drawHighlight(const ZamMenuBar*, ZamPort* port, const ZamRect& box,
                                           const ZamRegion* clip) const
{
    // The light lines start one pixel in, so a box one pixel wide or high would have them run
    // backwards.
    if (box.width < 2 || box.height < 2)
        return;
    const ZamPalette* shadow = look()->getButtonShadowPalette();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    ZamPaletteClip clipped(clip, {shadow, light});
    // Coordinates of the last pixels inside the box: x 10 and width 20 give a right edge of 29.
    const int right = box.x + int(box.width) - 1, bottom = box.y + int(box.height) - 1;
    display_->drawLine(port, shadow, ZamPoint(box.x, box.y), ZamPoint(right, box.y));
    display_->drawLine(port, shadow, ZamPoint(box.x, box.y), ZamPoint(box.x, bottom));
    // Dark above and at the left, light below and at the right make the title look pressed in.
    // Starting one pixel in leaves the bottom left and top right corners to the shadow. Nothing is
    // filled, so the bar's own colour shows inside.
    display_->drawLine(port, light, ZamPoint(box.x + 1, bottom), ZamPoint(right, bottom));
    display_->drawLine(port, light, ZamPoint(right, box.y + 1), ZamPoint(right, bottom));
}

const ZamPalette* ZamMenuBarW95LFHandler::highlightText(const ZamMenuBar*) const
{
    // Makes the inherited draw keep the title's own palette, so a selected insensitive title still
    // looks insensitive.
    return nullptr;
}
