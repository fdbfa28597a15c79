// Patterns and line styles as 3D drawing uses them: GL's stipples.  A
// face stipple is 32 by 32 pixels, 4 bytes a row from the bottom row up,
// the leftmost pixel in a byte's highest bit; a line stipple is 16 bits,
// the first pixel in the lowest, each bit repeated factor times.
#ifndef TAVKIT_STIPPLE_H
#define TAVKIT_STIPPLE_H

class TavDirector;
class TavLineStyle;
class TavPattern;

namespace tavkit {

// Null for a pattern that fills solid (or is not known).
const unsigned char* faceStipple(TavDirector* director, const TavPattern* pattern);
// 0xFFFF for a solid line.
unsigned short lineStipple(TavDirector* director, const TavLineStyle* style, int& factor);

} // namespace tavkit

#endif
