// The frame looks.  All three share the geometry of the outline, which
// leaves a gap in the top edge for the title (one blank each side), and
// clip to the frame's box, so a title wider than the frame is cut.
#include <zamkit/gadgets/framelfhandler.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

namespace {

// Draws the frame's outline and its title. Each look's draw first narrows the clip with regionOf,
// then draws the lines from the coordinates of outlineOf, and last puts the title into the gap.
// drawEtched adds dark lines and hands over to drawLight, which the plain Windows look uses alone
// for a single line.
struct Outline
{
    // All are in pixels: d is how far the top edge lies below y, half the title's height, and
    // gapEnd is an absolute x, not a width.
    int x, y, w, h, d, gapEnd;
};

Outline outlineOf(const ZamFrame* frame, const ZamTransformer* t, unsigned int margin)
{
    const ZamFrame::Geometry g = frame->geometry(t, margin);
    // Without a title the margin is dropped too, so the gap ends at x + 10, exactly where the left
    // part begins, and the top edge closes. With a title 40 wide and margin 2 it ends at x + 54.
    const unsigned int hm = g.titleWidth ? margin : 0;
    return Outline{g.box.x,
                   g.box.y,
                   static_cast<int>(g.box.width),
                   static_cast<int>(g.box.height),
                   static_cast<int>(g.titleHeight / 2),
                   g.box.x + static_cast<int>(g.titleWidth + 2 * hm) + 10};
}

} // namespace

ZamRegion ZamFrameLFHandler::regionOf(const ZamFrame* frame, const ZamTransformer* t,
                                      const ZamRegion* clip)
{
    ZamRect box;
    frame->boundingBox(box, t);
    if (!clip)
        return ZamRegion(box);
    // The caller's region is copied before it is cut down to the box, so it stays unchanged.
    ZamRegion region(*clip);
    region.intersection(box);
    return region;
}

void ZamFrameLFHandler::drawLight(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                                  const ZamRegion& region, unsigned int margin,
                                  const ZamPalette* light) const
{
    const Outline o = outlineOf(frame, t, margin);
    ZamPaletteClip clips(&region, {light});
    // One line runs from the gap's left end around the frame to its right end. It lies one pixel
    // right of and below the dark outline on the left and top. If the title is wider than the
    // frame, the last stretch runs past the box and the clip cuts it.
    ZamPoint points[] = {ZamPoint(o.x + 10, o.y + o.d + 1),     ZamPoint(o.x + 1, o.y + o.d + 1),
                         ZamPoint(o.x + 1, o.y + o.h - 1),      ZamPoint(o.x + o.w - 1, o.y + o.h - 1),
                         ZamPoint(o.x + o.w - 1, o.y + o.d + 1), ZamPoint(o.gapEnd, o.y + o.d + 1)};
    display_->drawPolyLine(port, light, 6, points);
}

void ZamFrameLFHandler::drawEtched(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                                   const ZamRegion& region, unsigned int margin,
                                   const ZamPalette* dark, const ZamPalette* light) const
{
    const Outline o = outlineOf(frame, t, margin);
    {
        // The block ends the clip on the dark palette before drawLight sets its own.
        ZamPaletteClip clips(&region, {dark});
        // For a 100x50 frame at (0,0) with d 7, dark runs at column 0, row 7, row 48 and column
        // 98, and light at column 1, row 8, row 49 and column 99. The pairs make the groove.
        ZamPoint left[] = {ZamPoint(o.x + 10, o.y + o.d), ZamPoint(o.x, o.y + o.d),
                           ZamPoint(o.x, o.y + o.h - 1)};
        ZamPoint inner[] = {ZamPoint(o.x + 1, o.y + o.h - 2), ZamPoint(o.x + o.w - 2, o.y + o.h - 2),
                            ZamPoint(o.x + o.w - 2, o.y + o.d + 2)};
        ZamPoint right[] = {ZamPoint(o.x + o.w - 1, o.y + o.d), ZamPoint(o.gapEnd, o.y + o.d)};
        display_->drawPolyLine(port, dark, 3, left);
        display_->drawPolyLine(port, dark, 3, inner);
        display_->drawPolyLine(port, dark, 2, right);
    }
    // Light comes second, so it wins at (x + 1, y + h - 2), where the two cross.
    drawLight(frame, port, t, region, margin, light);
}

void ZamFrameLFHandler::drawTitle(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                                  const ZamRegion& region, unsigned int margin) const
{
    const ZamFrame::Geometry g = frame->geometry(t, margin);
    if (!g.titleWidth)
        return;
    const ZamPalette* text = frame->isSensitive() ? frame->getPalette() : frame->_insensitivePalette;
    frame->getLabel().draw(port, text, g.title, &region);
}

void ZamFrameMLFHandler::draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                              const ZamRegion* clip, unsigned int margin) const
{
    const ZamRegion region = regionOf(frame, t, clip);
    // Bottom shadow is the dark line and top shadow the light one, which makes the border look cut
    // in.
    drawEtched(frame, port, t, region, margin, frame->_bottomShadowPalette,
               frame->_topShadowPalette);
    drawTitle(frame, port, t, region, margin);
}

void ZamFrameWLFHandler::draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                              const ZamRegion* clip, unsigned int margin) const
{
    const ZamRegion region = regionOf(frame, t, clip);
    // The frame palette stands in for the light one, so the single line keeps the one-pixel offset
    // at the left and top.
    drawLight(frame, port, t, region, margin,
              static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_)->getFramePalette());
    drawTitle(frame, port, t, region, margin);
}

void ZamFrameW95LFHandler::draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                                const ZamRegion* clip, unsigned int margin) const
{
    const auto* look = static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
    const ZamRegion region = regionOf(frame, t, clip);
    drawEtched(frame, port, t, region, margin, look->getButtonShadowPalette(),
               look->getButtonHighlightPalette());
    if (frame->isSensitive()) {
        drawTitle(frame, port, t, region, margin);
        return;
    }
    const ZamFrame::Geometry g = frame->geometry(t, margin);
    if (!g.titleWidth)
        return;
    ZamPalette* text = frame->getPalette();
    ZamColor* before = text->getForeground();
    // The lock holds the old colour while the palette uses others, so that it can be put back at
    // the end.
    before->lock();
    display_->setForeground(text, look->getButtonHighlightPalette()->getForeground());
    const ZamRect& r = g.title;
    // The highlight copy lies one pixel right and down and must come first, as the shadow copy is
    // drawn over it to give the engraved look.
    frame->getLabel().draw(port, text, ZamRect(r.x + 1, r.y + 1, r.width, r.height), &region);
    display_->setForeground(text, look->getButtonShadowPalette()->getForeground());
    frame->getLabel().draw(port, text, r, &region);
    // The palette is the frame's own, so its colour has to return before the method ends; the lock
    // is released only after that.
    display_->setForeground(text, before);
    before->unLock();
}

// The W and W95 handlers cast their look to ZamWindowsLFHandler, which depends on their being
// registered for Windows looks here.
ZAM_LOOK_MODULE(z221mlfframe, z221frame, ZamFrame, ZamLookMotif, CreateFrameMLFHandler,
                ZamFrameMLFHandler)
ZAM_LOOK_MODULE(z221wlfframe, z221frame, ZamFrame, ZamLookWindows, CreateFrameWLFHandler,
                ZamFrameWLFHandler)
ZAM_LOOK_MODULE(z221w95lfframe, z221frame, ZamFrame, ZamLookWindows95, CreateFrameW95LFHandler,
                ZamFrameW95LFHandler)
