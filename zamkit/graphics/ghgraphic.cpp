// An object piece reads its object by number from the objects block of
// the same description, and writes it back the same way.
#include <zamkit/graphics/ghgraphic.h>

#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

// Ties a layout piece to the object it stands for. Building from an object takes size and place
// from its untransformed box; setValue then records a resize's result in the piece, leaving _size
// and the object untouched, so later shares start from the same size.
void ZamGHExtent(const ZamGraphic* graphic, ZamPosition direction, long& start, long& size)
{
    ZamRect box;
    graphic->boundingBox(box, nullptr);
    start = direction == ZamVertical ? box.y : box.x;
    size = direction == ZamVertical ? box.height : box.width;
}

ZamGHGraphic::ZamGHGraphic(ZamGraphic* graphic, long weight, ZamPosition direction)
    : ZamGHGraphic(graphic, 0, weight, direction)
{
}

ZamGHGraphic::ZamGHGraphic(ZamGraphic* graphic, long limit, long weight, ZamPosition direction)
    : ZamGHGlue(weight, limit, 0), _graphic(graphic)
{
    ZamGHExtent(graphic, direction, _position, _size);
    _currentSize = _size;
}

ZamGHGraphic::ZamGHGraphic(ZamInputFile& file, ZamDisplay* display) : ZamGHGlue(file, display)
{
    // After a failed read of the glue's numbers the object stays null. Position and current size
    // are not in the file and stay 0 until setValue.
    if (file.stream())
        _graphic = file.readReference(display);
}

void ZamGHGraphic::setValue(long position, long size)
{
    _position = position;
    _currentSize = size;
}

void ZamGHGraphic::write(ZamOutputFile& file) const
{
    ZamGHGlue::write(file);
    file.writeReference(_graphic);
}
