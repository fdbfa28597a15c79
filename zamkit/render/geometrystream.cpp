/*
 * Writes rectangles and transformers as blank-separated numbers and reads them back in the same
 * field order, so a writer and its reader must change together. Each reader extracts into locals
 * and assigns only when the whole chain has succeeded; the caller learns of a failure from the
 * stream's state.
 */
#include <zamkit/render/geometrystream.h>

#include <zamkit/base/textstream.h>

std::ostream& operator<<(std::ostream& out, const ZamRect& r)
{
    return out << r.x << ZamSpc() << r.y << ZamSpc() << r.width << ZamSpc() << r.height;
}

std::ostream& operator<<(std::ostream& out, const ZamFloatRect& r)
{
    return out << static_cast<double>(r.x) << ZamSpc() << static_cast<double>(r.y) << ZamSpc()
               << static_cast<double>(r.width) << ZamSpc() << static_cast<double>(r.height);
}

std::ostream& operator<<(std::ostream& out, const ZamTransformer& t)
{
    float v[6];
    t.getValues(v[0], v[1], v[2], v[3], v[4], v[5]);
    for (int i = 0; i < 6; i++) {
        // The blank goes before each value but the first, so none trails.
        if (i)
            out << ZamSpc();
        out << static_cast<double>(v[i]);
    }
    return out;
}

std::istream& operator>>(std::istream& in, ZamRect& r)
{
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    if (in >> x >> y >> width >> height)
        r = ZamRect(x, y, width, height);
    return in;
}

std::istream& operator>>(std::istream& in, ZamFloatRect& r)
{
    double v[4];
    // One missing or malformed field fails the whole chain, and the numbers read before it are
    // dropped.
    if (in >> v[0] >> v[1] >> v[2] >> v[3])
        r = ZamFloatRect(static_cast<float>(v[0]), static_cast<float>(v[1]),
                         static_cast<float>(v[2]), static_cast<float>(v[3]));
    return in;
}

std::istream& operator>>(std::istream& in, ZamTransformer& t)
{
    double v[6];
    if (in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5])
        t.setValues(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                    static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5]));
    return in;
}
