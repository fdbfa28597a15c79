// Internal to the text code: texts of 16-bit characters in the forms the
// two kinds of X font take.  A font structure takes each character as its
// high byte followed by its low byte; a font set takes one wide character
// of the platform for each.  Both answers live in shared buffers, valid
// until the next call of the same function; null when no memory is left.
#ifndef ZAMKIT_BASE_WIDETEXT_H
#define ZAMKIT_BASE_WIDETEXT_H

#include <X11/Xlib.h>

#include <cwchar>

XChar2b* ZamToXChar2b(const unsigned short* text, int length);
wchar_t* ZamToWideChars(const unsigned short* text, int length);

#endif
