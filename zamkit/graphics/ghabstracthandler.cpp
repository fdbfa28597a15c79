// Each piece's new size is computed from its initial size; the rounding
// remainder goes to no piece, so the pieces may end a pixel short of (or
// past) the new span, as the panels' files expect.
#include <zamkit/graphics/ghabstracthandler.h>

#include <zamkit/graphics/ghglue.h>

ZamGHAbstractHandler::~ZamGHAbstractHandler()
{
    while (!_pieces.empty()) {
        delete _pieces.back();
        _pieces.pop_back();
    }
}

long ZamGHAbstractHandler::getWeights() const
{
    long sum = 0;
    for (const ZamGHGlue* piece : _pieces)
        sum += piece->getWeight();
    return sum;
}

unsigned long ZamGHAbstractHandler::getIndex(const ZamGHGlue* piece) const
{
    unsigned long index = 0;
    while (index < _pieces.size() && _pieces[index] != piece)
        index++;
    return index;
}

void ZamGHAbstractHandler::applyVariation(long start, long delta, ZamGadgetHolder*)
{
    const long weights = getWeights();
    long position = start;
    for (ZamGHGlue* piece : _pieces) {
        const long size = piece->sizeFor(delta, weights);
        piece->setValue(position, size);
        position += size;
    }
}
