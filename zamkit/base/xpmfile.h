// X bitmap (XBM) and X pixmap (XPM) files.  XBM files are read and written
// by Xlib.  XPM files are read in both their forms, the C source form and
// the plain XPM2 form (comment lines begin with "!"), with the colour keys
// "s", "m", "g4", "g" and "c", the colour "None" for transparency and any
// number of characters a pixel up to maxXpmCharsPerPixel.
// ZamBitmap::saveAscii writes XBM at depth 1 and XPM2 deeper.
#ifndef ZAMKIT_BASE_XPMFILE_H
#define ZAMKIT_BASE_XPMFILE_H

#include <X11/Xlib.h>

#include <iosfwd>

class ZamBitmap;
class ZamDisplay;

// Longer pixel codes are refused: five characters already tell more colours
// apart than an X drawable has pixels.
constexpr unsigned int maxXpmCharsPerPixel = 16;

// The pixmap of an XBM file, as Xlib read it.
struct ZamXbmPixmap
{
    unsigned int width = 0;
    unsigned int height = 0;
    Pixmap pixmap = 0;
};

// An XBM file leaves its pixmap in xbm and answers null; otherwise the
// bitmap of an XPM file, or null after "&ZamRMBBadTypeError".  An XBM file
// whose size ZamBitmapSizeAllowed refuses leaves no pixmap and is reported
// the same way.
ZamBitmap* readXbmFile(ZamDisplay* display, const char* fileName, ZamXbmPixmap& xbm);
// A new bitmap of the screen depth, or null after a report.  Its
// transparent pixel is set when a colour is "None".
ZamBitmap* readXpmFile(const char* fileName, ZamDisplay* display);
// The same from the stream's position.
ZamBitmap* readXpmStream(std::istream& stream, ZamDisplay* display);

#endif
