// Bitmap files by format.  ZamDisplay::readBitmap finds a file through the
// search path and tries, in turn, the readers that programs registered for
// the end of its name, the toolkit's own bitmap file, XBM and XPM
// (ZamBitmap::read, ZamBitmap::saveAscii).  A program adds a format by
// registering a reader; the GIF reader below is registered for "gif" by the
// programs that show GIF images:
//
//     ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
#ifndef ZAMKIT_BASE_BITMAPIO_H
#define ZAMKIT_BASE_BITMAPIO_H

#include <zamkit/base/classinfo.h>

#include <iosfwd>

class ZamBitmap;
class ZamDisplay;

// Reads a bitmap from the stream's position without closing the stream;
// null when the stream does not hold its format.
using ZamBitmapReader = ZamBitmap* (*)(ZamDisplay* display, std::istream& stream);

// Registering readers.  Suffixes are compared with strcmp and kept as
// given, so the text must live while it is registered (a literal does).

// 1 when the suffix had no reader, 0 when an earlier one was replaced or
// the suffix is null.
int ZamRegisterBitmapReader(ZamBitmapReader reader, const char* suffix);
// 0 after removing the suffix's reader or when none was ever registered,
// 1 when the suffix had none.
int ZamUnregisterBitmapReader(const char* suffix);
// Calls every reader whose suffix ends the file name and is shorter than
// it, each on the stream where the previous one left it: no dot is needed,
// so "gif" matches image.gif and imagegif but not gif.  Answers the bitmap
// of the last reader that made one (earlier ones are destroyed), or null.
ZamBitmap* ZamReadBitmapFromFormats(ZamDisplay* display, std::istream& stream,
                                    const char* fileName);

// The GIF reader: the first image of a GIF87a or GIF89a file as a bitmap of
// the screen depth, with the colours it needs.  Its transparent pixel is
// the background colour's for GIF87a and the declared transparent colour's
// for GIF89a.  Null, silently, when the stream holds no GIF image.
ZamBitmap* ZamReadGIFBitmap(ZamDisplay* display, std::istream& stream);

// The most pixels a bitmap read from a file may have.  Larger images, and
// images wider or higher than the 32767 pixels of an X drawable, are
// refused as malformed.  The default is 32767 by 32767; a program that
// reads files from strangers may set less.
void ZamSetBitmapPixelLimit(unsigned long pixels);
unsigned long ZamGetBitmapPixelLimit();
// Whether a bitmap of that size may be read: both sides 1 to 32767, and
// no more pixels than the limit.
int ZamBitmapSizeAllowed(unsigned long width, unsigned long height);

// The unit's module initialiser; always 1.
int z221bitmapio();
ZAM_USE_MODULE(z221bitmapio);

#endif
