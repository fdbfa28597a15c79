// The marks of a stage's selected actors.  A handle sits against each
// corner of an actor's box, outside it: the gadgets that redraw their own
// face (a list's items, a field's cursor) never wipe it, and a view port's
// window, which covers its box, never hides it.  The box is the actor's,
// the one its handles resize, whatever the gadgets that show it cover of
// it (a field's title lies beside its gadget).  The marks are drawn by
// the window's drawing of a region, over everything else, in the look's
// colours of a selection; so an actor's change asks for a redraw of its
// box grown by the handles' size, and what the handles covered is drawn
// again when they go.  The drawing of a picture off the screen
// (bufferedDraw) passes no marks.  A handle is found for a press where it
// is drawn, so that the user takes the square seen.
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

// Where the window shows a box of the stage.
ZamRect inWindow(const Tav2dRect& box, const ZamTransformer* t)
{
    ZamRect r(box.x, box.y, unsigned(std::max(0, box.width)), unsigned(std::max(0, box.height)));
    if (t)
        t->apply(r);
    return r;
}

} // namespace

TavSelectionMarks TavStage::selectionMarks() const
{
    return producer_ ? producer_->selectionMarks() : TavSelectionMarks();
}

void TavStage::actorChanged(const Tav2dActor* actor)
{
    const ZamRect r = inWindow(actor->bbox2d(), window_->getTransformer());
    const int reach = std::max(selectionMarks().size, actor->overhang());
    changed(Tav2dRect(r.x - reach, r.y - reach, int(r.width) + 2 * reach,
                      int(r.height) + 2 * reach));
}

bool TavStage::showsMarks(const Tav2dActor* actor) const
{
    return actor->isSelected() && shows(actor);
}

std::array<Tav2dRect, 4> TavStage::handles(const Tav2dActor* actor, int size) const
{
    const ZamRect box = inWindow(actor->bbox2d(), window_->getTransformer());
    const int left = box.x - size, right = box.x + int(box.width);
    const int top = box.y - size, bottom = box.y + int(box.height);
    return {Tav2dRect(left, top, size, size), Tav2dRect(right, top, size, size),
            Tav2dRect(left, bottom, size, size), Tav2dRect(right, bottom, size, size)};
}

Tav2dActor* TavStage::handleAt(const Tav2dPoint& point, int& corner) const
{
    const int size = selectionMarks().size;
    for (auto a = actors_.rbegin(); a != actors_.rend(); ++a) {
        auto* a2d = dynamic_cast<Tav2dActor*>(*a);
        if (!a2d || !showsMarks(a2d))
            continue;
        const std::array<Tav2dRect, 4> all = handles(a2d, size);
        for (int i = 0; i < 4; i++)
            if (all[std::size_t(i)].contains(point.x, point.y)) {
                corner = i;
                return a2d;
            }
    }
    return nullptr;
}

void TavStage::drawSelectionMarks(ZamPort* port) const
{
    const TavSelectionMarks marks = selectionMarks();
    const ZamPalette *fill = nullptr, *edge = nullptr;
    ZamDisplay* display = director()->display();
    for (TavActor* actor : actors_) {
        auto* a2d = dynamic_cast<Tav2dActor*>(actor);
        if (!a2d || !showsMarks(a2d))
            continue;
        if (!fill)
            markPalettes(display, fill, edge);
        const int s = marks.size, e = marks.edge;
        for (const Tav2dRect& at : handles(a2d, s)) {
            if (e > 0)
                display->fillRectangle(port, edge, ZamRect(at.x, at.y, unsigned(s), unsigned(s)));
            if (s > 2 * e)
                display->fillRectangle(port, fill,
                                       ZamRect(at.x + e, at.y + e, unsigned(s - 2 * e),
                                               unsigned(s - 2 * e)));
        }
    }
}
