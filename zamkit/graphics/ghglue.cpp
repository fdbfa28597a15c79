// The arithmetic of one piece: the share of a change is computed in single
// precision from the initial size and truncated, as the panels' files
// expect, so that repeated resizes never accumulate errors.
#include <zamkit/graphics/ghglue.h>

#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

ZamGHGlue::ZamGHGlue(ZamInputFile& file, ZamDisplay*) : _weight(0), _limit(0), _size(0)
{
    file.stream() >> _weight >> _limit >> _size;
}

void ZamGHGlue::write(ZamOutputFile& file) const
{
    file.stream() << ZamSpc() << _weight << ZamSpc() << _limit << ZamSpc() << _size;
}

long ZamGHGlue::sizeFor(long delta, long totalWeight) const
{
    const float share =
        static_cast<float>(delta * _weight) / static_cast<float>(totalWeight ? totalWeight : 1);
    const auto v = static_cast<long>(static_cast<float>(_size) + share);
    if (_limit >= 0)
        return v > _limit ? v : _limit;
    return v < _limit ? v : _limit;
}

void ZamGHGlue::clampLimit()
{
    if ((_limit < 0 && _limit < _size) || (_limit >= 0 && _limit > _size))
        _limit = _size;
}
