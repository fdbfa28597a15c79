// Internal to the font code: X font names read field by field,
//   -foundry-family-weight-slant-setwidth-style-pixels-points-...
// and the server's names of a family in a slant.
#ifndef ZAMKIT_BASE_XFONTNAME_H
#define ZAMKIT_BASE_XFONTNAME_H

#include <X11/Xlib.h>

#include <functional>
#include <string>

// The text after the n-th hyphen of an X font name, or null.
const char* ZamXFontNameField(const char* name, int n);

// At most 100 names of the pattern made for a slant letter: roman ('r'),
// or for italic oblique ('o') and, when the server has none, italic ('i').
// A list to free with XFreeFontNames, or null when there is none.
char** ZamListSlantedFonts(Display* connection, bool italic,
                           const std::function<std::string(char slant)>& pattern, int& count);

#endif
