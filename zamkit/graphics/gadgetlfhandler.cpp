// The gadget look handlers.  Every look palette is a shared palette of the
// display with the gadget's font and line attributes, the solid pattern
// and no colour pattern unless said otherwise; only the colours (and, on a
// monochrome Motif screen, the stipples) differ between the looks.
#include <zamkit/graphics/gadgetlfhandler.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/transformer.h>

#include <utility>

namespace {

// A look palette of the gadget: its font and lines, the colours and
// pattern given.
ZamPalette* lookPalette(const ZamGadget* gadget, ZamColor* background, ZamColor* foreground,
                        ZamPattern* pattern = nullptr)
{
    const ZamPalette* p = gadget->getPalette();
    return p->getDisplay()->getPalette(background, foreground, pattern, nullptr, p->getFont(),
                                       p->getLineStyle(), p->getLineWidth(), ZamFillPattern,
                                       p->getArcMode(), p->getFillRule());
}

// The gadget's colours in the "gray" stipple, for insensitive drawing.
ZamPalette* insensitivePalette(const ZamGadget* gadget, ZamFillStyle fillStyle)
{
    const ZamPalette* p = gadget->getPalette();
    ZamDisplay* display = p->getDisplay();
    return display->getPalette(p->getBackground(), p->getForeground(),
                               display->getPattern("gray"), p->getColorPattern(), p->getFont(),
                               p->getLineStyle(), p->getLineWidth(), fillStyle, ZamArcPie,
                               ZamEvenOddRule);
}

ZamRect boxOf(const ZamGadget* gadget, const ZamTransformer* t)
{
    ZamRect box = gadget->getRect();
    if (t)
        t->apply(box);
    return box;
}

const ZamWindowsLFHandler* windowsLook(const ZamObjectLFHandler* handler)
{
    return static_cast<const ZamWindowsLFHandler*>(handler->getLookFeelHandler());
}

} // namespace

void ZamGadgetLFHandler::replacePalettes(ZamGadget* gadget, ZamPalette* inverted, ZamPalette* top,
                                         ZamPalette* bottom, ZamPalette* selection,
                                         ZamPalette* insensitive)
{
    ZamPalette** slots[] = {&gadget->_invertedPalette, &gadget->_topShadowPalette,
                            &gadget->_bottomShadowPalette, &gadget->_selectionPalette,
                            &gadget->_insensitivePalette};
    ZamPalette* fresh[] = {inverted, top, bottom, selection, insensitive};
    ZamPalette* old[5];
    for (int i = 0; i < 5; i++) {
        old[i] = *slots[i];
        if (fresh[i])
            fresh[i]->lock();
        *slots[i] = fresh[i];
    }
    for (ZamPalette* palette : old)
        if (palette)
            palette->unLock();
}

// Motif.

void ZamGadgetMLFHandler::computePalettes(ZamGadget* gadget) const
{
    const ZamPalette* p = gadget->getPalette();
    ZamColor* background = p->getBackground();
    ZamPalette* inverted = lookPalette(gadget, p->getForeground(), background);
    ZamPalette* top;
    ZamPalette* bottom;
    ZamPalette* selection;
    if (display_->getScreenDepth() != 1) {
        ZamColor* light = nullptr;
        ZamColor* dark = nullptr;
        ZamColor* select = nullptr;
        ZamComputeReliefColors(background, light, dark, select);
        top = lookPalette(gadget, background, light);
        bottom = lookPalette(gadget, background, dark);
        selection = lookPalette(gadget, background, select);
    } else {
        ZamColor* foreground = p->getForeground();
        top = lookPalette(gadget, background, foreground, display_->getPattern("gray"));
        bottom = lookPalette(gadget, background, foreground, display_->getPattern("dark4"));
        selection = lookPalette(gadget, background, foreground, display_->getPattern("gray"));
    }
    replacePalettes(gadget, inverted, top, bottom, selection,
                    insensitivePalette(gadget, ZamFillMaskPattern));
    // A gadget inverted before keeps its exchanged palettes.
    if (gadget->isInverted())
        invert(gadget, 1);
}

void ZamGadgetMLFHandler::draw(const ZamGadget* gadget, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    display_->drawReliefRectangle(port, gadget->getPalette(), gadget->_invertedPalette,
                                  gadget->_topShadowPalette, gadget->_bottomShadowPalette,
                                  boxOf(gadget, t), gadget->getThickness(), clip);
}

void ZamGadgetMLFHandler::invert(ZamGadget* gadget, int) const
{
    std::swap(gadget->_topShadowPalette, gadget->_bottomShadowPalette);
    std::swap(gadget->_invertedPalette, gadget->_selectionPalette);
}

// Windows and Windows 95.

ZamGadgetWLFHandler::ZamGadgetWLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler)
    : ZamGadgetLFHandler(display, lookFeelHandler)
{
    const ZamWindowsLFHandler* look = windowsLook(this);
    face_ = look->getButtonFacePalette()->getForeground();
    text_ = look->getButtonTextPalette()->getForeground();
    light_ = look->getButtonHighlightPalette()->getForeground();
    shadow_ = look->getButtonShadowPalette()->getForeground();
    selection_ = look->getSelectionPalette()->getForeground();
    for (ZamColor* color : {face_, text_, light_, shadow_, selection_})
        color->lock();
}

ZamGadgetWLFHandler::~ZamGadgetWLFHandler()
{
    for (ZamColor* color : {face_, text_, light_, shadow_, selection_})
        color->unLock();
}

void ZamGadgetWLFHandler::computePalettes(ZamGadget* gadget) const
{
    const ZamPalette* p = gadget->getPalette();
    ZamColor* background = p->getBackground();
    replacePalettes(gadget, lookPalette(gadget, p->getForeground(), background),
                    lookPalette(gadget, background, light_),
                    lookPalette(gadget, background, shadow_),
                    lookPalette(gadget, background, selection_),
                    insensitivePalette(gadget, ZamFillPattern));
}

void ZamGadgetWLFHandler::draw(const ZamGadget* gadget, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* look = windowsLook(this);
    const ZamPalette* outline = gadget->getPalette();
    const ZamPalette* face = gadget->_invertedPalette;
    if (gadget->useDefaultColors())
        outline = face = look->getButtonFacePalette();
    look->drawGadget(port, outline, face, look->getButtonHighlightPalette(),
                     look->getButtonShadowPalette(), boxOf(gadget, t), gadget->getThickness(),
                     gadget->isInverted(), clip);
}

void ZamGadgetWLFHandler::setMode(ZamGadget*, ZamDrawMode mode) const
{
    const ZamWindowsLFHandler* look = windowsLook(this);
    for (const ZamPalette* palette : {look->getButtonHighlightPalette(), look->getButtonShadowPalette(),
                                      look->getButtonFacePalette(), look->getFramePalette()})
        palette->setMode(mode);
}

void ZamGadgetWLFHandler::setOverwrite(ZamGadget*, int overwrite) const
{
    const ZamWindowsLFHandler* look = windowsLook(this);
    for (const ZamPalette* palette : {look->getButtonHighlightPalette(), look->getButtonShadowPalette(),
                                      look->getButtonFacePalette(), look->getFramePalette()})
        palette->setOverwrite(overwrite);
}

ZAM_LOOK_MODULE(z221mlfgadget, z221gadget, ZamGadget, ZamLookMotif,
                CreateGadgetMLFHandler, ZamGadgetMLFHandler)
ZAM_LOOK_MODULE(z221wlfgadget, z221gadget, ZamGadget, ZamLookWindows,
                CreateGadgetWLFHandler, ZamGadgetWLFHandler)
ZAM_LOOK_MODULE(z221w95lfgadget, z221gadget, ZamGadget, ZamLookWindows95,
                CreateGadgetW95LFHandler, ZamGadgetW95LFHandler)
