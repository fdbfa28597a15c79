// The guides of a guide handler are its pieces, so laying them out for a
// new window size is the shared piece arithmetic from position 0.  Reading
// checks every count and index against what was really read, and a failed
// read deletes all it made.
#include <zamkit/graphics/guidehandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/port.h>
#include <zamkit/graphics/geometryhandler.h>
#include <zamkit/graphics/ghguide.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <memory>

// Keeps an ordered row of guides with two layouts, the initial one that serves as reference and
// the current one shown on screen. resize works out the current layout from the initial one, and
// resetValues turns the current one into the new reference. Adding or removing a guide takes space
// from a neighbour or gives it back, so the initial total stays the same. Geometry handlers hang
// on the guide where they start and point to the guide where they end, so edits to the row must
// also redirect those pointers. A handler that was read may have no guides at all, which is why
// several methods test for an empty row.
ZamGuideHandler::ZamGuideHandler(unsigned int size, ZamPosition direction)
    : ZamGHAbstractHandler(direction)
{
    _pieces.push_back(new ZamGHGuide(0, size, 0, 100));
}

ZamGuideHandler* ZamGuideHandler::Read(ZamInputFile& file, ZamDisplay* display,
                                       ZamPosition direction)
{
    std::istream& in = file.stream();
    std::unique_ptr<ZamGuideHandler> handler(new ZamGuideHandler(direction));
    long count = 0;
    if (!(in >> count) || count < 0) {
        file.fail("readGuideHandlers", "Bad count of guides");
        return nullptr;
    }
    // Nothing is reserved from the count, so one that exceeds the input stops at the first guide
    // cut short.
    for (long i = 0; i < count; i++) {
        auto* guide = new ZamGHGuide(file, display);
        // The guide joins the handler before the stream is tested, so a half-read guide already
        // has an owner when the function returns null.
        handler->_pieces.push_back(guide);
        if (!in) {
            file.fail("readGuideHandlers", "Guide %ld of %ld cut short", i, count);
            return nullptr;
        }
    }
    // Geometry handlers need a second pass: one may end at a guide that comes later in the text,
    // so all guides must exist first.
    for (long i = 0; i < count; i++)
        if (!handler->guide(static_cast<unsigned long>(i))
                 ->readGeometryHandler(file, display, handler.get()))
            return nullptr;
    return handler.release();
}

// No range check: callers inside the class pass an index below the piece count. The cast holds
// because the pieces added here are all ZamGHGuide objects; getGuide is the checked form.
ZamGHGuide* ZamGuideHandler::guide(unsigned long index) const
{
    return static_cast<ZamGHGuide*>(_pieces[index]);
}

ZamGHGuide* ZamGuideHandler::getGuide(unsigned long index) const
{
    return index < _pieces.size() ? guide(index) : nullptr;
}

long ZamGuideHandler::getInitialSize() const
{
    long size = 0;
    for (const ZamGHGlue* piece : _pieces)
        size += piece->getSize();
    return size;
}

void ZamGuideHandler::resize(unsigned int size, ZamGadgetHolder* holder)
{
    // The variation is measured from the initial size, not from the last one, so repeated resizes
    // do not build up rounding errors. With an initial size of 300, going to 400 and then 350
    // applies 100 and then 50, not -50.
    applyVariation(0, static_cast<long>(size) - getInitialSize(), holder);
    for (unsigned long i = 0; i < _pieces.size(); i++) {
        // The loop runs over a copy of the list, so it stays valid if a resize changes the guide's
        // handlers.
        const std::vector<ZamGeometryHandler*> handlers = guide(i)->getHandlers();
        for (ZamGeometryHandler* geometry : handlers)
            geometry->resize(size, holder);
    }
}

void ZamGuideHandler::moveLastGuide(ZamGHGuide* from, ZamGHGuide* to)
{
    for (unsigned long i = 0; i < _pieces.size(); i++)
        for (ZamGeometryHandler* geometry : guide(i)->getHandlers())
            if (geometry->getLastGuide() == from)
                geometry->setLastGuide(to);
}

long ZamGuideHandler::whichGuide(long position) const
{
    // The end itself still counts as inside and belongs to the last guide.
    if (_pieces.empty() || position < guide(0)->getPosition() ||
        position > guide(_pieces.size() - 1)->getEnd())
        return -1;
    long found = -1;
    // The search goes on after a match, so the last guide starting at or before the position wins.
    // With starts 0, 50, 50 and 80, position 50 gives index 2, past the guide of size 0.
    for (unsigned long i = 0; i < _pieces.size(); i++)
        if (guide(i)->getPosition() <= position)
            found = static_cast<long>(i);
    return found;
}

long ZamGuideHandler::addGuide(long position)
{
    const long index = whichGuide(position);
    if (index < 0)
        return -1;
    ZamGHGuide* split = guide(static_cast<unsigned long>(index));
    const long oldSize = split->getSize();
    const long kept = position - split->getInitialPosition();
    split->setSize(kept);
    split->setValue(split->getPosition(), kept);
    // The new guide has weight 0, and the old one keeps its own. When both layouts agree,
    // splitting a guide at 0 of size 300 at position 120 leaves sizes 120 and 180.
    auto* added = new ZamGHGuide(position, oldSize - kept, 0, 0);
    _pieces.insert(_pieces.begin() + index + 1, added);
    // Handlers that ended with the split guide must now end with its second half to cover the same
    // span.
    moveLastGuide(split, added);
    return index + 1;
}

ZamGHGuide* ZamGuideHandler::addGuide(unsigned long index, unsigned int size, long limit,
                                      long weight)
{
    if (_pieces.empty())
        return nullptr;
    if (index >= _pieces.size())
        index = _pieces.size() - 1;
    ZamGHGuide* moved = guide(index);
    const long width = static_cast<long>(size);
    // The new guide takes over the initial start of the one at the index, which gives up the
    // space. Inserting size 30 before a guide at 100 of size 80 leaves initial spans of 30 at 100
    // and 50 at 130.
    auto* added = new ZamGHGuide(moved->getInitialPosition(), width, limit, weight);
    moved->setInitialPosition(moved->getInitialPosition() + width);
    moved->setSize(moved->getSize() - width);
    moved->setValue(moved->getPosition(), moved->getCurrentSize() - width);
    _pieces.insert(_pieces.begin() + static_cast<long>(index), added);
    moveLastGuide(moved, added);
    return moved;
}

int ZamGuideHandler::removeGuide(unsigned long index)
{
    // Guide 0 has no guide before it to take its space and handlers.
    if (index == 0 || index >= _pieces.size())
        return 0;
    ZamGHGuide* removed = guide(index);
    ZamGHGuide* previous = guide(index - 1);
    previous->setSize(previous->getSize() + removed->getSize());
    previous->setValue(previous->getPosition(),
                       previous->getCurrentSize() + removed->getCurrentSize());
    // Both the handlers starting here and those ending here must be redirected before the delete,
    // or they would be lost or point to a deleted guide.
    removed->handOver(previous);
    moveLastGuide(removed, previous);
    _pieces.erase(_pieces.begin() + static_cast<long>(index));
    delete removed;
    return 1;
}

void ZamGuideHandler::removeElement(ZamGraphic* graphic)
{
    for (unsigned long i = 0; i < _pieces.size(); i++)
        guide(i)->removeElement(graphic);
}

void ZamGuideHandler::resetValues()
{
    for (unsigned long i = 0; i < _pieces.size(); i++) {
        ZamGHGuide* g = guide(i);
        // Later calls of resize measure from these values, so the size shown now becomes the one
        // with variation 0.
        g->setSize(g->getCurrentSize());
        g->setInitialPosition(g->getPosition());
        const std::vector<ZamGeometryHandler*> handlers = g->getHandlers();
        for (ZamGeometryHandler* geometry : handlers)
            geometry->resetValues();
    }
}

void ZamGuideHandler::write(ZamOutputFile& file) const
{
    file.stream() << _pieces.size();
    for (const ZamGHGlue* piece : _pieces)
        piece->write(file);
    // All guides come before the first geometry handler, the order in which Read's two passes
    // expect them.
    for (unsigned long i = 0; i < _pieces.size(); i++)
        guide(i)->writeGeometryHandler(file, this);
}

void ZamGuideHandler::draw(ZamPort* port, const ZamPalette* palette) const
{
    if (_pieces.empty())
        return;
    for (unsigned long i = 0; i < _pieces.size(); i++)
        draw(guide(i)->getPosition(), port, palette);
    // The end lies one past the last pixel, so an end of 300 draws its line at 299.
    draw(guide(_pieces.size() - 1)->getEnd() - 1, port, palette);
}

void ZamGuideHandler::draw(long position, ZamPort* port, const ZamPalette* palette) const
{
    if (!port)
        return;
    const int at = static_cast<int>(position);
    // In a ZamVertical handler positions run down the window, so the line lies across its width;
    // otherwise it runs down the height.
    const ZamPoint from = _direction == ZamVertical ? ZamPoint(0, at) : ZamPoint(at, 0);
    const ZamPoint to = _direction == ZamVertical
                            ? ZamPoint(static_cast<int>(port->getWidth()), at)
                            : ZamPoint(at, static_cast<int>(port->getHeight()));
    port->getDisplay()->drawLine(port, palette, from, to);
}
