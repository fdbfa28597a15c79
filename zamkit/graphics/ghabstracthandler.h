// ZamGHAbstractHandler: a row of pieces along one direction (ZamHorizontal
// or ZamVertical) that shares a change of its span among them by their
// weights.  ZamGuideHandler lays guides over the whole window,
// ZamGeometryHandler glue and objects between two guides.  The handler
// owns its pieces.
#ifndef ZAMKIT_GRAPHICS_GHABSTRACTHANDLER_H
#define ZAMKIT_GRAPHICS_GHABSTRACTHANDLER_H

#include <zamkit/render/rect.h>

#include <vector>

class ZamGHGlue;
class ZamGadgetHolder;

class ZamGHAbstractHandler
{
public:
    explicit ZamGHAbstractHandler(ZamPosition direction) : _direction(direction) {}
    // Deletes the pieces, last first.
    virtual ~ZamGHAbstractHandler();
    ZamGHAbstractHandler(const ZamGHAbstractHandler&) = delete;
    ZamGHAbstractHandler& operator=(const ZamGHAbstractHandler&) = delete;

    virtual long getInitialSize() const = 0;
    virtual void resize(unsigned int size, ZamGadgetHolder* holder) = 0;

    ZamPosition getDirection() const { return _direction; }
    long getWeights() const;
    // The piece's position, or the number of pieces when it is not one.
    unsigned long getIndex(const ZamGHGlue* piece) const;
    unsigned long getCount() const { return _pieces.size(); }
    ZamGHGlue* getPiece(unsigned long index) const { return _pieces[index]; }
    // Lays the pieces out one after the other from start, each with its
    // share of the change delta.  The holder is not used here.
    void applyVariation(long start, long delta, ZamGadgetHolder* holder);

protected:
    ZamPosition _direction;
    std::vector<ZamGHGlue*> _pieces;
};

#endif
