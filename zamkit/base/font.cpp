// Fonts: toolkit font names, the program-wide settings of the X font names
// asked for, and the choice of one X font name among the server's.
#include <zamkit/base/font.h>

#include <zamkit/base/display.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/xfontname.h>

#include <cctype>
#include <cstring>

namespace {

constexpr std::size_t longestFamily = 79;
constexpr std::size_t longestFoundry = 79;
// Counts the whole toolkit name with its percent sign and hyphens: "%helvetica-12-B" takes 15.
constexpr std::size_t longestName = 127;

const char* const defaultResolution = "75-75";
const char* const defaultEncoding = "-iso*";
const char* resolutionField = defaultResolution;
// Read by findXFontName on each search, whereas the resolution reaches it as an argument. Both
// settings are bare pointers, so a caller's text must outlive its use here.
const char* encodingSuffix = defaultEncoding;

// Toolkit families whose X family is spelled otherwise.
const char* const fontnames[][2] = {
    {"newcentury", "new century schoolbook"},
    {"lucida", "lucida*"},
    {nullptr, nullptr},
};

// The match is exact and case-sensitive, and a family not in the table passes through unchanged.
// "lucida" becomes "lucida*", which lets the server match any family beginning that way.
const char* xFamily(const char* family)
{
    for (auto row = fontnames; (*row)[0]; row++)
        if (std::strcmp((*row)[0], family) == 0)
            return (*row)[1];
    return family;
}

bool isSystemOnly(ZamFontStyle style)
{
    return style == ZamSystemFontStyle;
}

} // namespace

// The foundry is kept nowhere but in the built name, from which getFoundry reads it back. A name
// over the length limit is not stored at all.
ZamFont::ZamFont(ZamDisplay* display, const char* name, unsigned short size, ZamFontStyle style,
                 const char* foundry)
    : ZamResource(display), size_(size), style_(style)
{
    if (style & ZamSystemFontStyle) {
        storeName(name);
        return;
    }
    std::string built;
    if (_ZamMakeZamFontName(name, size, style, foundry, built))
        storeName(built.c_str());
}

// The display is used here, so it must still exist when a font dies. A font that never got its X
// font has nothing to free.
ZamFont::~ZamFont()
{
    display_->removeFont(this);
    if (isOpen())
        display_->freeFont(this);
}

// Takes what lies between the percent sign and the first hyphen: "%helvetica-12-B" gives
// "helvetica".
const char* ZamFont::getFamily() const
{
    static std::string family;
    const char* name = getName();
    if (isSystemOnly(style_) || !name || name[0] != '%')
        return nullptr;
    const char* end = std::strchr(name + 1, '-');
    family.assign(name + 1, end ? static_cast<std::size_t>(end - name - 1) : std::strlen(name + 1));
    return family.c_str();
}

// The foundry follows the third hyphen: "%helvetica-12-B-adobe" gives "adobe", while
// "%helvetica-12-B" has two hyphens and gives null.
const char* ZamFont::getFoundry() const
{
    static std::string foundry;
    const char* name = getName();
    if (isSystemOnly(style_) || !name)
        return nullptr;
    const char* rest = ZamXFontNameField(name, 3);
    if (!rest || !*rest)
        return nullptr;
    foundry = rest;
    return foundry.c_str();
}

// An aliased font is filed under its alias, so only its stored name changes. Otherwise the old
// entry must go before storeName, while getName() still gives the key it was filed under. The
// table is null during the display's teardown, hence the checks.
void ZamFont::setName(const char* name)
{
    if (alias_) {
        storeName(name);
        return;
    }
    ZamStringHashTable* fonts = display_->getFontsByName();
    if (fonts && getName())
        fonts->removeEntry(getName(), this);
    storeName(name);
    if (fonts && getName())
        fonts->insert(getName(), this);
}

// Works in three steps whose order matters: leave the table the font is in now, change the alias,
// then enter the table that fits the new state. A null alias sends the font back to the name
// table.
void ZamFont::setAlias(const char* alias)
{
    ZamStringHashTable* aliases = display_->getFontsByAlias();
    ZamStringHashTable* fonts = display_->getFontsByName();
    if (alias_) {
        if (aliases)
            aliases->removeEntry(alias_->c_str(), this);
    } else if (fonts && getName()) {
        fonts->removeEntry(getName(), this);
    }
    if (alias)
        alias_ = alias;
    else
        alias_.reset();
    if (alias_) {
        if (aliases)
            aliases->insert(alias_->c_str(), this);
    } else if (fonts && getName()) {
        fonts->insert(getName(), this);
    }
}

// The style letters are added in the fixed order B, I, U, so equal requests give equal names,
// which serve as table keys. Bold and italic helvetica of 12 pixels gives "%helvetica-12-BI". On
// failure the caller's name is untouched.
int _ZamMakeZamFontName(const char* family, unsigned short size, ZamFontStyle style,
                        const char* foundry, std::string& name)
{
    std::string built = "%";
    built += family ? family : "";
    built += "-" + std::to_string(size) + "-";
    if (style & ZamBoldFontStyle)
        built += "B";
    if (style & ZamItalicFontStyle)
        built += "I";
    if (style & ZamUnderlinedFontStyle)
        built += "U";
    // The hyphen before the styles is there even without letters, so the foundry still follows the
    // third one: "%helvetica-12--adobe".
    if (foundry && *foundry)
        built += std::string("-") + foundry;
    if (built.size() > longestName)
        return 0;
    name = built;
    return 1;
}

// The results are written only after every check has passed, so a refused name leaves the caller's
// variables as they were.
int _ZamParseZamFontName(const char* name, std::string& family, unsigned short& size,
                         ZamFontStyle& style, std::string& foundry)
{
    if (!name || name[0] != '%')
        return 0;
    const char* p = name + 1;
    const char* familyEnd = std::strchr(p, '-');
    if (!familyEnd || static_cast<std::size_t>(familyEnd - p) > longestFamily)
        return 0;
    p = familyEnd + 1;
    unsigned long number = 0;
    const char* digits = p;
    // Stopping once the number passes 200 keeps a long run of digits from overflowing: "99999" is
    // read as 9, 99, 999 and then refused.
    while (std::isdigit(static_cast<unsigned char>(*digits)) && number <= 200)
        number = number * 10 + static_cast<unsigned long>(*digits++ - '0');
    // A size without leading digits leaves 0 and is refused here too.
    if (number < 1 || number > 200)
        return 0;
    unsigned int bits = 0;
    std::string rest;
    const char* sizeEnd = std::strchr(p, '-');
    // The styles are optional: "%helvetica-12" parses as the normal style without a foundry.
    // Unknown style letters are skipped.
    if (sizeEnd) {
        const char* letters = sizeEnd + 1;
        for (; *letters && *letters != '-'; letters++) {
            switch (*letters) {
            case 'B': case 'b': bits |= ZamBoldFontStyle; break;
            case 'I': case 'i': bits |= ZamItalicFontStyle; break;
            case 'U': case 'u': bits |= ZamUnderlinedFontStyle; break;
            default: break;
            }
        }
        if (*letters == '-' && letters[1])
            rest = letters + 1;
    }
    if (rest.size() > longestFoundry)
        return 0;
    family.assign(name + 1, familyEnd);
    size = static_cast<unsigned short>(number);
    style = static_cast<ZamFontStyle>(bits);
    foundry = rest;
    return 1;
}

const char* ZamSetFontPointSize(const char* resolution)
{
    resolutionField = resolution ? resolution : defaultResolution;
    return resolutionField;
}

const char* ZamSetFontEncoding(const char* suffix)
{
    encodingSuffix = suffix ? suffix : defaultEncoding;
    return encodingSuffix;
}

const char* ZamGetFontPointSize()
{
    return resolutionField;
}

const char* ZamGetFontEncoding()
{
    return encodingSuffix;
}

int ZamSetCurrentCharSet()
{
    return 0;
}

// Counts hyphens from 1 and answers the text after the n-th, running on to the end of the name,
// not just to the next hyphen. An X name begins with a hyphen, so field 1 is the foundry. Null
// when there are fewer hyphens; the name itself must not be null.
const char* ZamXFontNameField(const char* name, int n)
{
    for (; *name; name++)
        if (*name == '-' && --n == 0)
            return name + 1;
    return nullptr;
}

// Italic is asked for as oblique ("o") first and as true italic ("i") only when the server lists
// none; upright needs one request. Each request lists at most 100 names, and the caller frees the
// list with XFreeFontNames.
char** ZamListSlantedFonts(Display* connection, bool italic,
                           const std::function<std::string(char slant)>& pattern, int& count)
{
    char** names = XListFonts(connection, pattern(italic ? 'o' : 'r').c_str(), 100, &count);
    if (!names && italic)
        names = XListFonts(connection, pattern('i').c_str(), 100, &count);
    return names;
}

// The answer points into the list, so it must be copied before the list is freed.
const char* ZamPickXFontName(char** names, int count)
{
    if (!names || count <= 0)
        return nullptr;
    for (int i = 0; i < count; i++) {
        // AVERAGE_WIDTH is the field after the twelfth hyphen; 0 there
        // marks a scalable font.
        const char* width = ZamXFontNameField(names[i], 12);
        // In "-adobe-helvetica-bold-r-normal--12-120-75-75-p-70-iso8859-1" the field is
        // "70-iso8859-1", so that name is taken. A name with fewer than twelve hyphens, such as
        // "fixed", is passed over.
        if (width && *width != '0')
            return names[i];
    }
    return names[0];
}

int findXFontName(ZamDisplay* display, const char* family, unsigned short size,
                  const char* resolution, ZamFontStyle style, const char* foundry,
                  std::string& xname)
{
    std::string head = std::string("-") + (foundry && *foundry ? foundry : "*") + "-";
    // With size 0 the pattern ignores the slant, so a second request would only repeat the first.
    bool italic = size && (style & ZamItalicFontStyle);
    auto pattern = [&](char slant) {
        // Any size and style: the family goes in as given, without the xFamily spelling.
        if (!size)
            return head + (family ? family : "") + "-*-*-*-*-*-*-" + resolution + "-*-*" +
                   encodingSuffix + "-*";
        // Bold helvetica of 12 pixels at "75-75" with the default encoding asks for
        // "-*-helvetica-bold-r-*-*-12-*-75-75-*-*-iso*-*". Underlining has no part in an X font
        // name and is ignored.
        return head + xFamily(family ? family : "") + "-" +
               ((style & ZamBoldFontStyle) ? "bold-" : "medium-") + slant + "-*-*-" +
               std::to_string(size) + "-*-" + resolution + "-*-*" + encodingSuffix + "-*";
    };
    int count = 0;
    char** names = ZamListSlantedFonts(display->getXDisplay(), italic, pattern, count);
    if (!names)
        return 0;
    // Copied into the string before the names are freed.
    xname = ZamPickXFontName(names, count);
    XFreeFontNames(names);
    return 1;
}
