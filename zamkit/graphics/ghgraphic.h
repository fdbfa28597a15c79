// ZamGHGraphic: the piece of a geometry handler that one object occupies.
// After a resize it holds the object's new position and size along the
// handler's direction, which the gadget holder applies.
#ifndef ZAMKIT_GRAPHICS_GHGRAPHIC_H
#define ZAMKIT_GRAPHICS_GHGRAPHIC_H

#include <zamkit/graphics/ghglue.h>
#include <zamkit/render/rect.h>

class ZamGraphic;

class ZamGHGraphic : public ZamGHGlue
{
public:
    // Size and current place from the object's box along the direction
    // (y and height for ZamVertical, x and width otherwise).
    ZamGHGraphic(ZamGraphic* graphic, long weight, ZamPosition direction);
    ZamGHGraphic(ZamGraphic* graphic, long limit, long weight, ZamPosition direction);
    // The glue's numbers, then the object's number; the object is null
    // when the number names none.
    ZamGHGraphic(ZamInputFile& file, ZamDisplay* display);

    void setValue(long position, long size) override;
    void write(ZamOutputFile& file) const override;

    ZamGraphic* getGraphic() const { return _graphic; }
    long getPosition() const { return _position; }
    long getCurrentSize() const { return _currentSize; }

private:
    ZamGraphic* _graphic = nullptr;
    long _position = 0;
    long _currentSize = 0;
};

// The start and size of the graphic's untransformed box along the
// direction.
void ZamGHExtent(const ZamGraphic* graphic, ZamPosition direction, long& start, long& size);

#endif
