// ZamGHGuide: one guide of a guide handler, a band of the window along one
// direction.  It owns the geometry handlers that start at it.  Its size is
// that of the initial layout; the current position and size are those of
// the last resize.
#ifndef ZAMKIT_GRAPHICS_GHGUIDE_H
#define ZAMKIT_GRAPHICS_GHGUIDE_H

#include <zamkit/graphics/ghglue.h>

#include <vector>

class ZamGeometryHandler;
class ZamGraphic;
class ZamGuideHandler;

class ZamGHGuide : public ZamGHGlue
{
public:
    ZamGHGuide(long position, long size, long limit, long weight);
    // "weight limit size position currentSize currentPosition".
    ZamGHGuide(ZamInputFile& file, ZamDisplay* display);
    // Deletes its geometry handlers, last first.
    ~ZamGHGuide() override;

    void setValue(long position, long size) override;
    // The glue's numbers and the three of the layouts, then a line end.
    void write(ZamOutputFile& file) const override;

    long getInitialPosition() const { return _initialPosition; }
    void setInitialPosition(long position) { _initialPosition = position; }
    long getPosition() const { return _position; }
    long getCurrentSize() const { return _currentSize; }
    // The current span's end, one past its last position.
    long getEnd() const { return _position + _currentSize; }

    // The geometry handlers that start at the guide, in order.
    const std::vector<ZamGeometryHandler*>& getHandlers() const { return _handlers; }
    void subscribe(ZamGeometryHandler* handler);
    void unSubscribe(ZamGeometryHandler* handler);
    // Gives every handler of this guide to the other guide, as its first.
    void handOver(ZamGHGuide* to);
    // "count", then each handler starting at this guide; 0, after a
    // message, when one cannot be read.
    int readGeometryHandler(ZamInputFile& file, ZamDisplay* display, ZamGuideHandler* handler);
    // "0" and a line end without handlers.
    void writeGeometryHandler(ZamOutputFile& file, const ZamGuideHandler* handler) const;
    // Every handler lets the graphic go; one left empty deletes itself.
    void removeElement(ZamGraphic* graphic);

private:
    long _initialPosition;
    std::vector<ZamGeometryHandler*> _handlers;
    long _position;
    long _currentSize;
};

#endif
