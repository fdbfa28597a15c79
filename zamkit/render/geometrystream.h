// Text forms of rectangles and transformers in the toolkit's data files,
// beside those of points (zamkit/base/textstream.h): the fields separated
// by one blank, nothing before or after.  A reader that fails leaves the
// value unchanged.
//
//   ZamRect        x y width height     (two integers, two unsigned)
//   ZamFloatRect   x y width height     (four floating-point numbers)
//   ZamTransformer x11 x12 x21 x22 x0 y0
#ifndef ZAMKIT_RENDER_GEOMETRYSTREAM_H
#define ZAMKIT_RENDER_GEOMETRYSTREAM_H

#include <zamkit/render/rect.h>
#include <zamkit/render/transformer.h>

#include <istream>
#include <ostream>

std::ostream& operator<<(std::ostream& out, const ZamRect& r);
std::ostream& operator<<(std::ostream& out, const ZamFloatRect& r);
std::ostream& operator<<(std::ostream& out, const ZamTransformer& t);
std::istream& operator>>(std::istream& in, ZamRect& r);
std::istream& operator>>(std::istream& in, ZamFloatRect& r);
std::istream& operator>>(std::istream& in, ZamTransformer& t);

#endif
