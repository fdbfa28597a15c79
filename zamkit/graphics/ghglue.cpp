// The arithmetic of one piece: the share of a change is computed in single
// precision from the initial size and truncated, as the panels' files
// expect, so that repeated resizes never accumulate errors.  Numbers read
// are window coordinates, within 32 bits, and sizes computed stay there.
#include <zamkit/graphics/ghglue.h>

#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <climits>
#include <istream>

ZamGHGlue::ZamGHGlue(ZamInputFile& file, ZamDisplay*) : _weight(0), _limit(0), _size(0)
{
    ZamGHReadCoordinates(file.stream(), {&_weight, &_limit, &_size});
}

void ZamGHReadCoordinates(std::istream& in, std::initializer_list<long*> values)
{
    for (long* value : values) {
        if (!(in >> *value))
            return;
        if (*value < INT_MIN || *value > INT_MAX) {
            *value = 0;
            in.setstate(std::ios::failbit);
            return;
        }
    }
}

void ZamGHGlue::write(ZamOutputFile& file) const
{
    file.stream() << ZamSpc() << _weight << ZamSpc() << _limit << ZamSpc() << _size;
}

long ZamGHGlue::sizeFor(long delta, long totalWeight) const
{
    // The product in double precision, exact for every layout of a
    // window, cannot overflow.
    const float share = static_cast<float>(static_cast<double>(delta) * _weight) /
                        static_cast<float>(totalWeight ? totalWeight : 1);
    const float sum = static_cast<float>(_size) + share;
    const long v = sum >= static_cast<float>(INT_MAX)    ? INT_MAX
                   : sum <= static_cast<float>(INT_MIN) ? INT_MIN
                                                        : static_cast<long>(sum);
    if (_limit >= 0)
        return v > _limit ? v : _limit;
    return v < _limit ? v : _limit;
}

void ZamGHGlue::clampLimit()
{
    if ((_limit < 0 && _limit < _size) || (_limit >= 0 && _limit > _size))
        _limit = _size;
}
