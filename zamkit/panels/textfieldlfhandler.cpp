// The text-field looks.  The field draws its own text and selection; the
// handlers give the frame, the palettes and the cursor.  The Windows
// looks draw with the shared palettes of the display's Windows look
// handler, so their mode and overwrite flag apply to those palettes too.
#include <zamkit/panels/textfieldlfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// A palette with the colours of one palette and every other attribute
// of another.
ZamPalette* recoloured(ZamDisplay* display, const ZamPalette* colours, const ZamPalette* palette)
{
    // The display is asked for a palette by its full set of attributes, with the background ahead
    // of the foreground. Only these two come from colours, so text drawn with the result keeps the
    // font of the other palette.
    return display->getPalette(colours->getBackground(), colours->getForeground(),
                               palette->getPattern(), palette->getColorPattern(),
                               palette->getFont(), palette->getLineStyle(),
                               palette->getLineWidth(), palette->getFillStyle(),
                               palette->getArcMode(), palette->getFillRule());
}

// The field's rectangle through t, cut by the clip when there is one.
ZamRegion cursorClip(const ZamTextField* field, const ZamTransformer* t, const ZamRegion* clip)
{
    // The result never reaches outside the field, even when the caller's clip does. The clip is
    // copied before it is cut, so the caller's region stays as it was. Without a clip the region
    // starts as the box itself, and the intersection changes nothing.
    ZamRect box = field->getRect();
    if (t)
        t->apply(box);
    ZamRegion region = clip ? *clip : ZamRegion(box);
    region.intersection(box);
    return region;
}

} // namespace

// Motif.

const ZamPalette* ZamTextFieldMLFHandler::getHighLightPalette(const ZamTextField* field) const
{
    // The selection is filled with the field's normal palette and drawSelectedText writes over it
    // with the inverted one. The two choices belong together: with the same palette in both, the
    // characters would vanish into the fill.
    return field->getPalette();
}

const ZamPalette* ZamTextFieldMLFHandler::getTextPalette(ZamTextField* field) const
{
    return field->getPalette();
}

void ZamTextFieldMLFHandler::drawSelectedText(ZamTextField* field, ZamPort* port,
                                              const ZamRegion* clip, const ZamPoint& at,
                                              const char* text, short count) const
{
    const ZamPalette* palette = field->_invertedPalette;
    // The clip is state kept on the palette, which other drawing also uses, so it is set just for
    // this string and cleared afterwards. The cast on the null picks the rectangle overload of
    // setClip, since a bare null would fit the region overload as well.
    if (clip)
        palette->setClip(clip);
    display_->drawString(port, palette, at, text, count, ZamPosLeft);
    if (clip)
        palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamTextFieldMLFHandler::drawFrame(const ZamTextField* field, ZamPort* port,
                                       const ZamRect& box, const ZamRegion* clip) const
{
    // The bottom shadow is passed ahead of the top shadow, which gives the relief its sunken look.
    display_->drawReliefRectangle(port, field->getPalette(), field->_invertedPalette,
                                  field->_bottomShadowPalette, field->_topShadowPalette, box,
                                  field->getThickness(), clip);
}

void ZamTextFieldMLFHandler::drawFocus(const ZamTextField* field, ZamPort* port,
                                       const ZamPalette* palette, const ZamTransformer* t,
                                       const ZamRegion* clip) const
{
    // The qualified call runs ZamGraphic's version directly, without virtual dispatch, so an
    // override in the field's class is not entered from here.
    field->ZamGraphic::drawFocus(port, palette, t, clip);
}

void ZamTextFieldMLFHandler::computeFocusRegion(const ZamTextField* field, ZamRegion& region,
                                                const ZamTransformer* t) const
{
    field->ZamGraphic::computeFocusRegion(region, t);
}

void ZamTextFieldMLFHandler::drawCursor(const ZamTextField* field, ZamPoint& at, ZamPort* port,
                                        const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamPalette* palette = field->getPalette();
    const ZamFont* font = palette->getFont();
    const int ascent = font->getAscent();
    const int descent = font->getDescent();
    // The region is local, so the palette's clip has to be cleared before this method returns.
    const ZamRegion region = cursorClip(field, t, clip);
    palette->setClip(&region);
    const ZamDrawMode saved = palette->getMode();
    palette->setMode(ZamModeXor);
    const int x = at.x;
    const int y = at.y;
    // The stem stops one pixel short of both bars, because in exclusive-or mode a pixel drawn
    // twice is restored and the crossings would show as holes. With a baseline at 20, ascent 10
    // and descent 3, the stem runs from 21 to 11 and the bars lie at 10 and 22.
    display_->drawLine(port, palette, ZamPoint(x, y + descent - 2), ZamPoint(x, y - ascent + 1));
    display_->drawLine(port, palette, ZamPoint(x - 2, y - ascent), ZamPoint(x + 2, y - ascent));
    display_->drawLine(port, palette, ZamPoint(x - 2, y + descent - 1),
                       ZamPoint(x + 2, y + descent - 1));
    // The mode found on entry is put back, as the field's text is drawn with this same palette.
    palette->setMode(saved);
    palette->setClip(static_cast<const ZamRect*>(nullptr));
}

// Windows.

const ZamWindowsLFHandler* ZamTextFieldWLFHandler::look() const
{
    // The cast is unchecked: this handler must be made with a Windows look handler, which the
    // registrations at the end of the file have to ensure.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

const ZamPalette* ZamTextFieldWLFHandler::fillPalette(const ZamTextField* field) const
{
    // The inverted palette's foreground is the field's background, so filling with it gives the
    // field its own colour.
    return field->useDefaultColors() ? look()->getWindowPalette() : field->_invertedPalette;
}

const ZamPalette* ZamTextFieldWLFHandler::getHighLightPalette(const ZamTextField*) const
{
    return look()->getSelectionPalette();
}

const ZamPalette* ZamTextFieldWLFHandler::getTextPalette(ZamTextField* field) const
{
    // The field may have no default palette for this look; its ordinary palette then serves.
    if (field->useDefaultColors())
        if (const ZamPalette* palette = field->getWDefault())
            return palette;
    return field->getPalette();
}

void ZamTextFieldWLFHandler::drawSelectedText(ZamTextField* field, ZamPort* port,
                                              const ZamRegion* clip, const ZamPoint& at,
                                              const char* text, short count) const
{
    // Without a highlight palette the text falls back to the inverted one, while the fill behind
    // it is still the look's selection palette.
    const ZamPalette* palette = field->getWHighlight();
    if (!palette)
        palette = field->_invertedPalette;
    if (clip)
        palette->setClip(clip);
    display_->drawString(port, palette, at, text, count, ZamPosLeft);
    if (clip)
        palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamTextFieldWLFHandler::drawFrame(const ZamTextField* field, ZamPort* port,
                                       const ZamRect& box, const ZamRegion* clip) const
{
    const ZamPalette* fill = fillPalette(field);
    // A field without thickness is outlined in its fill palette, so the border disappears but the
    // same box is painted. The thickness only switches the frame on; its size is not used.
    const ZamPalette* outline = field->getThickness() > 0 ? look()->getFramePalette() : fill;
    display_->drawOutlineRectangle(port, outline, fill, box, clip);
}

void ZamTextFieldWLFHandler::computeFocusRegion(const ZamTextField* field, ZamRegion& region,
                                                const ZamTransformer* t) const
{
    // The whole bounding box counts as focus area, since this look has no separate focus outline
    // to measure.
    ZamRect box;
    field->boundingBox(box, t);
    region.add(box);
}

void ZamTextFieldWLFHandler::setMode(ZamTextField* field, ZamDrawMode mode) const
{
    // The last two palettes belong to the field and may be null, hence the test. The casts give
    // the list a single element type. A caller that changes the mode has to set it back, or later
    // drawing with the shared palettes inherits it.
    for (const ZamPalette* palette :
         {static_cast<const ZamPalette*>(look()->getWindowPalette()),
          static_cast<const ZamPalette*>(look()->getTextPalette()),
          static_cast<const ZamPalette*>(look()->getSelectionPalette()),
          static_cast<const ZamPalette*>(field->getWHighlight()),
          static_cast<const ZamPalette*>(field->getWDefault())})
        if (palette)
            palette->setMode(mode);
}

void ZamTextFieldWLFHandler::setOverwrite(ZamTextField* field, int overwrite) const
{
    // These are the same five palettes as in setMode; a palette added to one list belongs in the
    // other too.
    for (const ZamPalette* palette :
         {static_cast<const ZamPalette*>(look()->getWindowPalette()),
          static_cast<const ZamPalette*>(look()->getTextPalette()),
          static_cast<const ZamPalette*>(look()->getSelectionPalette()),
          static_cast<const ZamPalette*>(field->getWHighlight()),
          static_cast<const ZamPalette*>(field->getWDefault())})
        if (palette)
            palette->setOverwrite(overwrite);
}

ZamPalette* ZamTextFieldWLFHandler::makeHighlight(const ZamPalette* palette) const
{
    // Keeping the gadget's font means that selected characters take the same widths as unselected
    // ones.
    return recoloured(display_, look()->getHighlightTextPalette(), palette);
}

ZamPalette* ZamTextFieldWLFHandler::makeDefault(const ZamPalette* palette) const
{
    return recoloured(display_, look()->getTextPalette(), palette);
}

void ZamTextFieldWLFHandler::drawCursor(const ZamTextField* field, ZamPoint& at, ZamPort* port,
                                        const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamPalette* palette = field->getPalette();
    const ZamFont* font = palette->getFont();
    const ZamRegion region = cursorClip(field, t, clip);
    palette->setClip(&region);
    // The palette's current mode is used, so unlike the Motif cursor a second drawing does not in
    // itself remove the bar. With a baseline at 20, ascent 10 and descent 3, it runs from 22 up to
    // 10.
    display_->drawLine(port, palette, ZamPoint(at.x, at.y + font->getDescent() - 1),
                       ZamPoint(at.x, at.y - font->getAscent()));
    palette->setClip(static_cast<const ZamRect*>(nullptr));
}

// Windows 95.

void ZamTextFieldW95LFHandler::drawFrame(const ZamTextField* field, ZamPort* port,
                                         const ZamRect& box, const ZamRegion* clip) const
{
    const ZamPalette* fill = fillPalette(field);
    if (clip)
        fill->setClip(clip);
    // Two pixels are left on each side for the frame, four in all: a box at 10 with width 100 is
    // filled from 12 with width 96. A box of four pixels or less gets size zero, so the
    // subtraction cannot go below it.
    display_->fillRectangle(port, fill,
                            ZamRect(box.x + 2, box.y + 2, box.width > 4 ? box.width - 4 : 0,
                                    box.height > 4 ? box.height - 4 : 0));
    if (field->getThickness() > 0)
        static_cast<const ZamWindows95LFHandler*>(lookFeelHandler_)->drawFrame(port, box, clip);
    // The fill may be the shared window palette, so a clip left on it would cut the drawing of
    // other gadgets.
    if (clip)
        fill->setClip(static_cast<const ZamRect*>(nullptr));
}

// The pairing of look and class matters, because the Windows handlers cast their look handler
// without a check: the Windows 95 class needs a ZamWindows95LFHandler.
ZAM_LOOK_MODULE(z221mlftextfd, z221textfd, ZamTextField, ZamLookMotif,
                CreateTextFieldMLFHandler, ZamTextFieldMLFHandler)
ZAM_LOOK_MODULE(z221wlftextfd, z221textfd, ZamTextField, ZamLookWindows,
                CreateTextFieldWLFHandler, ZamTextFieldWLFHandler)
ZAM_LOOK_MODULE(z221w95lftextfd, z221textfd, ZamTextField, ZamLookWindows95,
                CreateTextFieldW95LFHandler, ZamTextFieldW95LFHandler)
