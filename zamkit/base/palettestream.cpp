// Palette records and their parts in data files.  Names are read into
// bounded buffers: a longer one is consumed, refused and leaves the stream
// failed, so that what follows it is never taken for the next field.
#include <zamkit/base/palettestream.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/textstream.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The longest names read: colours and fonts, and references.
constexpr std::size_t nameLength = 511;
constexpr std::size_t referenceLength = 259;

const char noName[] = "noname";

// The end-of-file value is not white space, so skipWhite stops there instead of looping.
bool isWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void skipWhite(std::istream& in)
{
    while (isWhite(in.peek()))
        in.get();
}

// Tells apart the two failures of readWord: readReference warns about a word that is too long but
// not about a missing one.
enum class Word
{
    Read,
    Missing,
    TooLong
};

// The next word after white space, of at most `most` characters.  A longer
// one is consumed whole and fails the stream, its first characters left
// in word; nothing to read fails it too.
Word readWord(std::istream& in, std::string& word, std::size_t most)
{
    word.clear();
    if (!in)
        return Word::Missing;
    skipWhite(in);
    bool tooLong = false;
    // The loop runs on past the limit to the next white space, so the rest of a long word is not
    // left for the next reader. The white space itself stays in the stream.
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !isWhite(c); c = in.peek()) {
        in.get();
        if (word.size() < most)
            word += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (word.empty() || tooLong)
        in.setstate(std::ios::failbit);
    if (word.empty())
        return Word::Missing;
    return tooLong ? Word::TooLong : Word::Read;
}

// A quoted string of at most nameLength characters; false, with the stream
// failed, for a longer one.
bool readName(std::istream& in, char (&name)[nameLength + 1])
{
    // The array reference fixes the size at 512: 511 characters and the terminator.
    if (ZamReadString(in, name, sizeof name))
        return true;
    in.setstate(std::ios::failbit);
    return false;
}

// An integer that must lie in the range; 0, with the stream failed, when
// none does.
long readInteger(std::istream& in, long least, long most)
{
    long value = 0;
    // A stream that has already failed, text that is no number and a number too big for long all
    // end here, with the stream failed.
    if (!(in >> value))
        return 0;
    if (value < least || value > most) {
        in.setstate(std::ios::failbit);
        return 0;
    }
    return value;
}

// A flag: any value but 0 gives 1.
int readFlag(std::istream& in)
{
    // The start value matters: on a stream that has already failed the extraction leaves it alone,
    // and the flag reads as 0.
    long value = 0;
    in >> value;
    return value != 0;
}

// An empty name never reaches the display. It is how callers ask for the default font directly.
ZamFont* fontOrDefault(ZamDisplay* display, const char* name)
{
    ZamFont* font = *name ? display->getFont(name) : nullptr;
    return font ? font : display->getDefaultFont();
}

template <typename Resource>
std::ostream& writeName(std::ostream& out, const Resource* resource, const char* warning)
{
    // A missing resource and one without a name are written alike, as "noname", so that the record
    // keeps its number of fields. A null warning makes this silent, as line styles do.
    const char* name = resource ? resource->getName() : nullptr;
    if (!name) {
        if (warning)
            ZamWarning(warning, noName);
        name = noName;
    }
    return out << name;
}

// A pattern, colour pattern or line style by name: the fallback when the
// name is missing, and with the warning when it is too long or unknown.
template <typename Resource, typename Find>
Resource* readReference(std::istream& in, Find find, Resource* fallback, const char* warning)
{
    // The three outcomes differ in what is reported: a missing word gives the fallback silently,
    // an unknown one warns, and one over 259 characters warns with its first 259 and is never
    // looked up.
    std::string name;
    const Word word = readWord(in, name, referenceLength);
    if (word == Word::Missing)
        return fallback;
    if (word == Word::Read) {
        if (Resource* resource = find(name.c_str()))
            return resource;
    }
    ZamWarning(warning, name.c_str());
    return fallback;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const ZamColor* color)
{
    // A null colour takes the name "defaultFg", so the component branch below is never reached
    // with null.
    const char* name = color ? color->getName() : "defaultFg";
    // A colour whose name is null or begins with "#" is written by its components, for example
    // 65535 0 0 for full red.
    if (name && name[0] != '#') {
        ZamWriteString(out, name);
        return out;
    }
    unsigned short red, green, blue;
    color->getRGB(red, green, blue);
    return out << red << ZamSpc() << green << ZamSpc() << blue;
}

ZamColor* ZamReadColor(std::istream& in, ZamDisplay* display)
{
    ZamColor* color = nullptr;
    // The peek below does not skip white space itself, and the first character decides between a
    // name and three numbers.
    skipWhite(in);
    if (in.peek() == '"') {
        char name[nameLength + 1];
        if (readName(in, name)) {
            // The two default names are answered before the display is asked, so they follow the
            // defaults of the display that reads the file, not of the one that wrote it.
            if (std::strcmp(name, "defaultFg") == 0)
                return display->getDefaultForeground();
            if (std::strcmp(name, "defaultBg") == 0)
                return display->getDefaultBackground();
            color = display->getColor(name, 0);
        }
    } else {
        const long red = readInteger(in, 0, 65535);
        const long green = readInteger(in, 0, 65535);
        const long blue = readInteger(in, 0, 65535);
        // One test after the third component is enough, since a failure sticks: for 70000 0 0 the
        // first read fails the stream, the other two give 0, and the default foreground is
        // returned.
        if (in)
            color = display->getColor(static_cast<unsigned short>(red),
                                      static_cast<unsigned short>(green),
                                      static_cast<unsigned short>(blue), 0);
    }
    return color ? color : display->getDefaultForeground();
}

std::ostream& operator<<(std::ostream& out, const ZamPattern* pattern)
{
    return writeName(out, pattern, "<<(ZamPattern*): Pattern has no name. Using '%s'");
}

std::ostream& operator<<(std::ostream& out, const ZamColorPattern* pattern)
{
    return writeName(out, pattern, "<<(ZamColorPattern*): Pattern has no name. Using '%s'");
}

std::ostream& operator<<(std::ostream& out, const ZamLineStyle* style)
{
    return writeName(out, style, nullptr);
}

ZamPattern* ZamReadPattern(std::istream& in, ZamDisplay* display)
{
    return readReference(
        in, [display](const char* name) { return display->getPattern(name); },
        display->getSolidPattern(), "ReadPattern: Pattern %s not found! Using 'solid'");
}

ZamColorPattern* ZamReadColorPattern(std::istream& in, ZamDisplay* display)
{
    // The null fallback needs the cast so that the template can deduce its resource type from it.
    return readReference(
        in, [display](const char* name) { return display->getColorPattern(name); },
        static_cast<ZamColorPattern*>(nullptr), "ReadColorPattern: Pattern %s not found!");
}

ZamLineStyle* ZamReadLineStyle(std::istream& in, ZamDisplay* display)
{
    return readReference(
        in, [display](const char* name) { return display->getLineStyle(name); },
        display->getSolidLineStyle(), "ReadLineStyle: LineStyle %s not found! Using 'solid'");
}

std::ostream& operator<<(std::ostream& out, const ZamPalette* palette)
{
    if (!palette)
        return out;
    out << palette->getBackground() << ZamSpc() << palette->getForeground() << ZamSpc();
    const ZamFont* font = palette->getFont();
    // The alias comes before the name, the order in which readPaletteFont expects two strings.
    if (font && font->getAlias()) {
        ZamWriteString(out, font->getAlias());
        out << ZamSpc();
    }
    ZamWriteString(out, font ? font->getName() : nullptr);
    const ZamFillStyle fillStyle = palette->getFillStyle();
    out << ZamSpc() << static_cast<int>(fillStyle) << ZamSpc();
    // Only the pattern that the fill style uses is written, so the other one is lost in the
    // record. ZamReadPalette makes the same choice from the fill style it has just read.
    if (fillStyle == ZamFillColorPattern)
        out << palette->getColorPattern();
    else
        out << palette->getPattern();
    out << ZamSpc() << palette->getLineStyle() << ZamSpc() << palette->getLineWidth() << ZamSpc()
        << (palette->getFillRule() != 0 ? 1 : 0) << ZamSpc() << (palette->getArcMode() != 0 ? 1 : 0)
        << '\n';
    return out.flush();
}

// Decides by the first character after each part what the record holds. With "helv" 0 solid the
// string is the font name and 0 the fill style; with "normal" "%helvetica-12-" 0 the first string
// is an alias, and the fill style is left for the caller.
ZamFont* readPaletteFont(std::istream& in, ZamDisplay* display, int& fillStyle)
{
    // Set before any return, so that the caller reads the fill style itself unless a digit was
    // consumed here.
    fillStyle = -1;
    skipWhite(in);
    std::string name;
    if (in.peek() != '"') {
        return fontOrDefault(display,
                             readWord(in, name, nameLength) == Word::Read ? name.c_str() : "");
    }
    char alias[nameLength + 1];
    if (!readName(in, alias))
        return display->getDefaultFont();
    skipWhite(in);
    const int next = in.peek();
    if (next == '"') {
        char quoted[nameLength + 1];
        if (!readName(in, quoted))
            return display->getDefaultFont();
        name = quoted;
    } else if (std::isdigit(next)) {
        // A digit standing alone is the fill style of a record without
        // alias; one that begins a word begins the font's name.
        in.get();
        // The digit has already been taken, so the character after it decides. In "normal" 9x15 0
        // an "x" follows the 9, and the name is put together again as "9x15".
        const int after = in.peek();
        if (after == std::char_traits<char>::eof() || isWhite(after)) {
            fillStyle = next - '0';
            return fontOrDefault(display, alias);
        }
        std::string rest;
        // One character less than usual, because the digit already taken is put in front: the
        // whole stays within 511.
        if (readWord(in, rest, nameLength - 1) != Word::Read)
            return display->getDefaultFont();
        name = static_cast<char>(next) + rest;
    } else if (readWord(in, name, nameLength) != Word::Read) {
        return display->getDefaultFont();
    }
    // An empty alias is not looked up or given to a copy; the name alone counts.
    if (!*alias)
        return fontOrDefault(display, name.c_str());
    // A known alias wins over the name in the record, so the name after it has no effect.
    if (auto* known = static_cast<ZamFont*>(display->getFontsByAlias()->find(alias)))
        return known;
    // An unknown font name yields the default font, and the alias then goes to a copy of that.
    // When no copy can be made, the font is returned without the alias.
    ZamFont* font = fontOrDefault(display, name.c_str());
    ZamFont* copy = font ? display->dupFont(font, alias) : nullptr;
    return copy ? copy : font;
}

ZamPalette* ZamReadPalette(std::istream& in, ZamDisplay* display)
{
    // Each field is read in a statement of its own, because the order in which function arguments
    // are evaluated is not fixed and would scramble the record.
    ZamColor* background = ZamReadColor(in, display);
    ZamColor* foreground = ZamReadColor(in, display);
    int fontFillStyle;
    ZamFont* font = readPaletteFont(in, display, fontFillStyle);
    long style = fontFillStyle;
    if (fontFillStyle < 0) {
        style = 0;
        in >> style;
    }
    // Any other number, 7 for example, counts as ZamFillPattern, and so a 1-bit pattern name is
    // expected next.
    const ZamFillStyle fillStyle = style == 1 || style == 2 ? static_cast<ZamFillStyle>(style)
                                                            : ZamFillPattern;
    ZamPattern* pattern = nullptr;
    ZamColorPattern* colorPattern = nullptr;
    if (fillStyle == ZamFillColorPattern)
        colorPattern = ZamReadColorPattern(in, display);
    else
        pattern = ZamReadPattern(in, display);
    ZamLineStyle* lineStyle = ZamReadLineStyle(in, display);
    const auto width = static_cast<unsigned short>(readInteger(in, 0, 65535));
    // The record holds the fill rule before the arc mode, while getPalette takes them the other
    // way round.
    const auto fillRule = static_cast<ZamFillRule>(readFlag(in));
    const auto arcMode = static_cast<ZamArcMode>(readFlag(in));
    return display->getPalette(background, foreground, pattern, colorPattern, font, lineStyle,
                               width, fillStyle, arcMode, fillRule);
}
