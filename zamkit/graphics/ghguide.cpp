// A guide and the geometry handlers hanging from it.  Handlers unsubscribe
// themselves when they are deleted, so the guide walks copies of its list
// wherever a handler may go away.
#include <zamkit/graphics/ghguide.h>

#include <zamkit/base/textstream.h>
#include <zamkit/graphics/geometryhandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <algorithm>

// Holds a guide's numbers for the initial and the current layout, with the list of geometry
// handlers it owns. setValue changes the current pair alone, which keeps the initial size as the
// base for later resizes.
ZamGHGuide::ZamGHGuide(long position, long size, long limit, long weight)
    : ZamGHGlue(weight, limit, size), _initialPosition(position), _position(position),
      _currentSize(size)
{
}

ZamGHGuide::ZamGHGuide(ZamInputFile& file, ZamDisplay* display)
    : ZamGHGlue(file, display), _initialPosition(0), _position(0), _currentSize(0)
{
    // The file order is initial position, current size, current position, not the members' order,
    // and write must keep to it. On a stream that has already failed the three stay 0.
    ZamGHReadCoordinates(file.stream(), {&_initialPosition, &_currentSize, &_position});
}

ZamGHGuide::~ZamGHGuide()
{
    // Each deleted handler takes itself off the list, which is what ends the loop; a pop_back here
    // would drop a second handler undeleted.
    while (!_handlers.empty())
        delete _handlers.back();
}

void ZamGHGuide::setValue(long position, long size)
{
    _position = position;
    _currentSize = size;
}

void ZamGHGuide::write(ZamOutputFile& file) const
{
    ZamGHGlue::write(file);
    file.stream() << ZamSpc() << _initialPosition << ZamSpc() << _currentSize << ZamSpc()
                  << _position << "\n";
}

void ZamGHGuide::subscribe(ZamGeometryHandler* handler)
{
    _handlers.push_back(handler);
}

void ZamGHGuide::unSubscribe(ZamGeometryHandler* handler)
{
    auto found = std::find(_handlers.begin(), _handlers.end(), handler);
    if (found != _handlers.end())
        _handlers.erase(found);
}

void ZamGHGuide::handOver(ZamGHGuide* to)
{
    // The other guide must not be this one, since subscribe would then grow the list being walked.
    for (ZamGeometryHandler* geometry : _handlers) {
        geometry->setFirstGuide(to);
        to->subscribe(geometry);
    }
    // Ownership has passed to the other guide, so the pointers are dropped without deleting the
    // handlers.
    _handlers.clear();
}

int ZamGHGuide::readGeometryHandler(ZamInputFile& file, ZamDisplay* display,
                                    ZamGuideHandler* handler)
{
    long count = 0;
    if (!(file.stream() >> count) || count < 0) {
        file.fail("readGuideHandlers", "Bad count of geometry handlers");
        return 0;
    }
    // The first handler that cannot be read ends the loop with 0; the message above covers a bad
    // count alone.
    for (long i = 0; i < count; i++)
        if (!ZamGeometryHandler::Read(file, display, handler, this))
            return 0;
    return 1;
}

void ZamGHGuide::writeGeometryHandler(ZamOutputFile& file, const ZamGuideHandler* handler) const
{
    std::ostream& out = file.stream();
    if (_handlers.empty()) {
        out << "0\n";
        return;
    }
    // No separator or line end follows the count here; the handlers' own output comes straight
    // after it.
    out << _handlers.size();
    for (const ZamGeometryHandler* geometry : _handlers)
        geometry->write(file, handler);
}

void ZamGHGuide::removeElement(ZamGraphic* graphic)
{
    const std::vector<ZamGeometryHandler*> handlers = _handlers;
    for (ZamGeometryHandler* geometry : handlers)
        geometry->removeElement(graphic);
}
