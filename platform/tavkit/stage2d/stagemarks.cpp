// The marks of a stage's selected actors.  A handle sits against each
// corner of an actor's box, outside it: the gadgets that redraw their own
// face (a list's items, a field's cursor) never wipe it, and a view port's
// window, which covers its box, never hides it.  The marks are drawn by
// the window's drawing of a region, over everything else, in the look's
// colours of a selection; so an actor's change asks for a redraw of its
// box grown by the handles' size, and what the handles covered is drawn
// again when they go.  The drawing of a picture off the screen
// (bufferedDraw) passes no marks.
#include "core/viewwindow.h"

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/stage.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// The look's colours of a selection: the Windows looks' highlight edged
// in the highlighted text's colour, the Motif look's foreground edged in
// its background.
void markPalettes(ZamDisplay* display, const ZamPalette*& fill, const ZamPalette*& edge)
{
    if (const auto* windows =
            dynamic_cast<const ZamWindowsLFHandler*>(display->getLookFeelHandler())) {
        fill = windows->getSelectionPalette();
        edge = windows->getHighlightTextPalette();
        return;
    }
    fill = display->getDefaultPalette();
    edge = display->getPalette(display->getDefaultForeground(), display->getDefaultBackground(),
                               nullptr, nullptr, nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                               ZamEvenOddRule);
}

} // namespace

TavSelectionMarks TavStage::selectionMarks() const
{
    return producer_ ? producer_->selectionMarks() : TavSelectionMarks();
}

void TavStage::actorChanged(const Tav2dRect& box)
{
    ZamRect r(box.x, box.y, unsigned(std::max(0, box.width)), unsigned(std::max(0, box.height)));
    if (const ZamTransformer* t = window_->getTransformer())
        t->apply(r);
    const int reach = selectionMarks().size;
    changed(Tav2dRect(r.x - reach, r.y - reach, int(r.width) + 2 * reach,
                      int(r.height) + 2 * reach));
}

void TavStage::drawSelectionMarks(ZamPort* port) const
{
    const TavSelectionMarks marks = selectionMarks();
    const ZamPalette *fill = nullptr, *edge = nullptr;
    ZamDisplay* display = director()->display();
    for (TavActor* actor : actors_) {
        auto* a2d = dynamic_cast<Tav2dActor*>(actor);
        if (!a2d || !a2d->isSelected() || !a2d->isVisible() || !isLayerVisible(a2d->layer()))
            continue;
        if (!fill)
            markPalettes(display, fill, edge);
        ZamRect box;
        a2d->gadget()->boundingBox(box, window_->getTransformer());
        const int s = marks.size, e = marks.edge;
        const int left = box.x - s, right = box.x + int(box.width);
        const int top = box.y - s, bottom = box.y + int(box.height);
        for (const ZamPoint& at :
             {ZamPoint(left, top), ZamPoint(right, top), ZamPoint(left, bottom),
              ZamPoint(right, bottom)}) {
            if (e > 0)
                display->fillRectangle(port, edge, ZamRect(at.x, at.y, unsigned(s), unsigned(s)));
            if (s > 2 * e)
                display->fillRectangle(port, fill,
                                       ZamRect(at.x + e, at.y + e, unsigned(s - 2 * e),
                                               unsigned(s - 2 * e)));
        }
    }
}
