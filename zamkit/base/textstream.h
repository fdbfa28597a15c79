// The shared conventions of the toolkit's text data files (panel files, the
// message database, event recordings, palette records): how fields are
// separated, how headers are dated, numbers kept in the "C" locale, the text
// forms of points and symbols, and two input manipulators.  Quoted strings are
// in quotedstring.h; rectangles and transformers in
// zamkit/render/geometrystream.h.
//
// Text forms put one blank between the fields of a value and nothing
// before or after it.  A reader that meets something that is not a number
// leaves the stream failed and the value unchanged; the caller tests the
// stream.
#ifndef ZAMKIT_BASE_TEXTSTREAM_H
#define ZAMKIT_BASE_TEXTSTREAM_H

#include <zamkit/base/point.h>

#include <istream>
#include <ostream>
#include <sstream>

class ZamSymbol;

// The field separator, one blank.
const char* ZamSpc();
// The local date and time as the 24 characters of ctime, without its
// newline.  The text lives in one buffer that the next call replaces.
const char* ZamDate();
// Non-zero switches the whole locale to "C", saving the current one; zero
// switches back.  Calls do not nest: a switch while switched, or a switch
// back while not switched, does nothing and answers 1 or 0 as asked.
// Otherwise answers 1 when the locale could be set.
int ZamSetLocaleC(int on);
// The text written so far into the stream, as a new zero-ended string that
// the caller frees with ZamFree; the stream is emptied.  Null when no memory
// is left.
char* ZamGetStringFrom(std::ostringstream& stream);

// Points: two integers, two floating-point numbers, two 16-bit integers.
std::ostream& operator<<(std::ostream& out, const ZamPoint& p);
std::ostream& operator<<(std::ostream& out, const ZamFloatPoint& p);
std::ostream& operator<<(std::ostream& out, const ZamDeltaPoint& p);
std::istream& operator>>(std::istream& in, ZamPoint& p);
std::istream& operator>>(std::istream& in, ZamFloatPoint& p);
std::istream& operator>>(std::istream& in, ZamDeltaPoint& p);
// A symbol is written as its name in quotes; null as an empty string.
std::ostream& operator<<(std::ostream& out, const ZamSymbol* symbol);

// Consumes blanks, newlines and tabs (a carriage return stops it).
struct ZamSkipSpaces
{
};
// Consumes characters up to and including the given one, or to the end.
struct ZamSkipTo
{
    explicit ZamSkipTo(int c) : character(c) {}
    int character;
};
std::istream& operator>>(std::istream& in, const ZamSkipSpaces&);
std::istream& operator>>(std::istream& in, const ZamSkipTo& skip);

#endif
