// The text forms of colours, pattern and line-style references and palette
// records in the toolkit's data files, as panel description files embed
// them.  A colour is written as its name in quotes, or as its red, green
// and blue components (0..65535) when it was made from components; the
// quoted names "defaultFg" and "defaultBg" read as the display's default
// colours.  Patterns, colour patterns and line styles are written as their
// names, unquoted.  A palette record is one line:
//
//   background foreground [alias] font fill-style pattern line-style
//   line-width fill-rule arc-mode
//
// for example "gray" "black" "normal" "%helvetica-12-" 0 solid solid 0 0 0,
// where the quoted font alias stands only when the font has one.
//
// Readers never stop at a name the display does not know: a colour falls
// back to the default foreground, a font to the default font, a pattern or
// line style to the solid one, a colour pattern to null, the last three
// with a warning.  A name longer than a reader takes (511 characters for
// colours and fonts, 259 for the references) or a number out of range
// leaves the stream failed, as a record cut short does; fields read from a
// failed stream take the same fallbacks without a warning.
#ifndef ZAMKIT_BASE_PALETTESTREAM_H
#define ZAMKIT_BASE_PALETTESTREAM_H

#include <istream>
#include <ostream>

class ZamColor;
class ZamColorPattern;
class ZamDisplay;
class ZamFont;
class ZamLineStyle;
class ZamPalette;
class ZamPattern;

std::ostream& operator<<(std::ostream& out, const ZamColor* color);
// Never null.
ZamColor* ZamReadColor(std::istream& in, ZamDisplay* display);

// A pattern without a name is written as "noname", with a warning.
std::ostream& operator<<(std::ostream& out, const ZamPattern* pattern);
std::ostream& operator<<(std::ostream& out, const ZamColorPattern* pattern);
std::ostream& operator<<(std::ostream& out, const ZamLineStyle* style);
ZamPattern* ZamReadPattern(std::istream& in, ZamDisplay* display);
// Null when the display has no such colour pattern.
ZamColorPattern* ZamReadColorPattern(std::istream& in, ZamDisplay* display);
ZamLineStyle* ZamReadLineStyle(std::istream& in, ZamDisplay* display);

// The record and its newline; the stream is flushed.
std::ostream& operator<<(std::ostream& out, const ZamPalette* palette);
// The display's shared palette of what was read, its count unchanged.
ZamPalette* ZamReadPalette(std::istream& in, ZamDisplay* display);
// The font part of a record: an unquoted font name, a quoted font name, or
// a quoted alias and font name.  An alias the display knows gives its font;
// a new one is given to a copy of the named font.  A record without alias
// is told by the fill-style digit after its font name: fillStyle receives
// that digit, else -1.
ZamFont* readPaletteFont(std::istream& in, ZamDisplay* display, int& fillStyle);

#endif
