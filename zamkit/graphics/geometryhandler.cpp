// A geometry handler's pieces alternate glue (even positions) and objects
// (odd positions).  Removing an object merges it and the glue after it
// into the glue before, so the alternation always holds; a handler left
// with a single glue has nothing to lay out and deletes itself.
#include <zamkit/graphics/geometryhandler.h>

#include <zamkit/graphics/ghgraphic.h>
#include <zamkit/graphics/ghguide.h>
#include <zamkit/graphics/guidehandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <memory>

ZamGeometryHandler::ZamGeometryHandler(ZamGHGuide* first, ZamPosition direction)
    : ZamGHAbstractHandler(direction), _first(first), _last(first)
{
    first->subscribe(this);
}

ZamGeometryHandler::ZamGeometryHandler(ZamGHGuide* first, ZamGHGuide* last,
                                       ZamPosition direction)
    : ZamGeometryHandler(first, direction)
{
    _last = last;
    _pieces.push_back(new ZamGHGlue(0, 0, getInitialSize()));
}

ZamGeometryHandler::~ZamGeometryHandler()
{
    _first->unSubscribe(this);
}

ZamGeometryHandler* ZamGeometryHandler::Read(ZamInputFile& file, ZamDisplay* display,
                                             ZamGuideHandler* guides, ZamGHGuide* first)
{
    std::istream& in = file.stream();
    long count = 0;
    if (!(in >> count) || count < 1 || count % 2 == 0) {
        file.fail("readGuideHandlers", "Bad count of pieces");
        return nullptr;
    }
    std::unique_ptr<ZamGeometryHandler> handler(
        new ZamGeometryHandler(first, guides->getDirection()));
    for (long i = 0; i < count; i++) {
        const bool object = i % 2 == 1;
        ZamGHGlue* piece = object ? new ZamGHGraphic(file, display) : new ZamGHGlue(file, display);
        handler->_pieces.push_back(piece);
        if (file.failed())
            return nullptr;
        if (!in) {
            file.fail("readGuideHandlers", "Piece %ld of %ld cut short", i, count);
            return nullptr;
        }
        if (object && !static_cast<ZamGHGraphic*>(piece)->getGraphic()) {
            file.fail("readGuideHandlers", "Piece %ld names no object", i);
            return nullptr;
        }
    }
    long last = 0;
    const long firstIndex = static_cast<long>(guides->getIndex(first));
    if (!(in >> last) || last < firstIndex ||
        last >= static_cast<long>(guides->getGuideCount())) {
        file.fail("readGuideHandlers", "Bad last guide %ld", last);
        return nullptr;
    }
    handler->_last = guides->getGuide(static_cast<unsigned long>(last));
    return handler.release();
}

long ZamGeometryHandler::getInitialSize() const
{
    return _last->getInitialPosition() + _last->getSize() - _first->getInitialPosition();
}

long ZamGeometryHandler::getCurrentSize() const
{
    return _last->getEnd() - _first->getPosition();
}

void ZamGeometryHandler::resize(unsigned int, ZamGadgetHolder* holder)
{
    applyVariation(_first->getPosition(), getCurrentSize() - getInitialSize(), holder);
}

long ZamGeometryHandler::indexOf(const ZamGraphic* graphic) const
{
    for (unsigned long i = 1; i < _pieces.size(); i += 2)
        if (static_cast<ZamGHGraphic*>(_pieces[i])->getGraphic() == graphic)
            return static_cast<long>(i);
    return -1;
}

ZamGHGraphic* ZamGeometryHandler::getElement(const ZamGraphic* graphic) const
{
    const long i = indexOf(graphic);
    return i < 0 ? nullptr : static_cast<ZamGHGraphic*>(_pieces[static_cast<unsigned long>(i)]);
}

ZamGHGlue* ZamGeometryHandler::getPreviousElement(const ZamGraphic* graphic) const
{
    const long i = indexOf(graphic);
    return i < 0 ? nullptr : _pieces[static_cast<unsigned long>(i) - 1];
}

ZamGHGlue* ZamGeometryHandler::getNextElement(const ZamGraphic* graphic) const
{
    const long i = indexOf(graphic);
    return i < 0 ? nullptr : _pieces[static_cast<unsigned long>(i) + 1];
}

void ZamGeometryHandler::addElement(ZamGraphic* graphic, long weight)
{
    insertElement(_pieces.back(), new ZamGHGraphic(graphic, weight, _direction));
}

void ZamGeometryHandler::insertElementPrevious(ZamGraphic* reference, ZamGraphic* graphic,
                                               long weight)
{
    if (ZamGHGlue* glue = getPreviousElement(reference))
        insertElement(glue, new ZamGHGraphic(graphic, weight, _direction));
}

void ZamGeometryHandler::insertElementNext(ZamGraphic* reference, ZamGraphic* graphic,
                                           long weight)
{
    if (ZamGHGlue* glue = getNextElement(reference))
        insertElement(glue, new ZamGHGraphic(graphic, weight, _direction));
}

void ZamGeometryHandler::insertElement(ZamGHGlue* glue, ZamGHGraphic* element)
{
    const unsigned long index = getIndex(glue);
    if (index >= _pieces.size()) {
        delete element;
        return;
    }
    const long oldSize = glue->getSize();
    _pieces.insert(_pieces.begin() + static_cast<long>(index) + 1, element);
    const long origin = _first->getPosition();
    long start = 0, size = 0;
    ZamGHExtent(element->getGraphic(), _direction, start, size);
    long end = 0;
    if (index > 0) {
        long before = 0, beforeSize = 0;
        ZamGHExtent(static_cast<ZamGHGraphic*>(_pieces[index - 1])->getGraphic(), _direction,
                    before, beforeSize);
        end = before + beforeSize - origin;
    }
    glue->setSize(start - origin - end);
    glue->clampLimit();
    _pieces.insert(_pieces.begin() + static_cast<long>(index) + 2,
                   new ZamGHGlue(0, 0, oldSize - glue->getSize() - element->getSize()));
}

int ZamGeometryHandler::removeElement(ZamGraphic* graphic)
{
    const long found = indexOf(graphic);
    if (found < 0)
        return 0;
    const auto i = static_cast<unsigned long>(found);
    ZamGHGlue* before = _pieces[i - 1];
    ZamGHGlue* element = _pieces[i];
    ZamGHGlue* after = _pieces[i + 1];
    before->setSize(before->getSize() + element->getSize() + after->getSize());
    _pieces.erase(_pieces.begin() + static_cast<long>(i), _pieces.begin() + static_cast<long>(i) + 2);
    delete element;
    delete after;
    if (_pieces.size() == 1) {
        delete this;
        return 1;
    }
    return 0;
}

void ZamGeometryHandler::resetInitialSizes()
{
    long p = _first->getInitialPosition();
    for (unsigned long i = 1; i < _pieces.size(); i += 2) {
        long start = 0, size = 0;
        ZamGHExtent(static_cast<ZamGHGraphic*>(_pieces[i])->getGraphic(), _direction, start,
                    size);
        _pieces[i - 1]->setSize(start - p);
        _pieces[i]->setSize(size);
        p = start + size;
    }
    _pieces.back()->setSize(getCurrentSize() - (p - _first->getInitialPosition()));
}

void ZamGeometryHandler::resetValues()
{
    resetInitialSizes();
    for (ZamGHGlue* piece : _pieces) {
        piece->clampLimit();
        if (piece->getWeight() != 0)
            piece->setWeight(piece->getSize());
    }
}

void ZamGeometryHandler::write(ZamOutputFile& file, const ZamGuideHandler* guides) const
{
    std::ostream& out = file.stream();
    out << " " << _pieces.size();
    for (const ZamGHGlue* piece : _pieces) {
        piece->write(file);
        out << " ";
    }
    out << guides->getIndex(_last) << "\n";
}
