// Fonts of a display: lookup by toolkit font name, alias or X font name,
// creation through the X server's font list, and registration in the two
// font tables.  Several fonts may stand under one name (copies made for
// aliases), so a font leaves its table by its key and its own entry.
#include <zamkit/base/display.h>

#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The resolutions tried in turn, after the program-wide setting, when none
// is asked for.
const char* const fallbackResolutions[] = {"75-75", "100-100", "*-*"};

// Wildcards of a toolkit font name stand for blanks when it is looked up.
std::string blankWildcards(std::string name)
{
    // Both characters are replaced one for one, so the length stays the same: "a*b?" becomes "a b
    // ".
    std::replace(name.begin(), name.end(), '*', ' ');
    std::replace(name.begin(), name.end(), '?', ' ');
    return name;
}

// The registered font of the toolkit font name these parts make, or null.
ZamFont* findNamedFont(ZamDisplay* display, const char* family, unsigned short size,
                       ZamFontStyle style, const char* foundry)
{
    std::string name;
    // Parts that make no name give null here, so the caller goes on to creation just as it does
    // after a failed lookup.
    if (!_ZamMakeZamFontName(family, size, style, foundry, name))
        return nullptr;
    return display->findFont(blankWildcards(name).c_str());
}

} // namespace

ZamFont* ZamDisplay::findFont(const char* name)
{
    if (!name)
        return nullptr;
    // A registered name hides an equal alias, because the alias table is asked only when the name
    // table has no entry.
    if (auto* font = static_cast<ZamFont*>(fontsByName_->find(name)))
        return font;
    return static_cast<ZamFont*>(fontsByAlias_->find(name));
}

ZamFont* ZamDisplay::getFont(const char* name)
{
    if (!name)
        return nullptr;
    // Only names starting with '%' lose their wildcards. An X font name such as "-*-x" keeps them,
    // since there they are part of the pattern the server matches.
    std::string lookup = name[0] == '%' ? blankWildcards(name) : std::string(name);
    if (ZamFont* font = findFont(lookup.c_str()))
        return font;
    std::string family, foundry, canonical;
    unsigned short size;
    ZamFontStyle style;
    // A name that does not parse is taken for an X font name and passed on as the caller wrote it,
    // not in its blanked form.
    if (!_ZamParseZamFontName(lookup.c_str(), family, size, style, foundry))
        return createSystemFont(name);
    // The parsed parts are put together again because the caller's spelling may differ from the
    // registered one. Without this second lookup such a spelling would open another font instead
    // of finding the existing one.
    if (_ZamMakeZamFontName(family.c_str(), size, style, foundry.c_str(), canonical)) {
        if (ZamFont* font = findFont(canonical.c_str()))
            return font;
    }
    return createFont(family.c_str(), size, style, foundry.c_str());
}

ZamFont* ZamDisplay::getFont(const char* family, unsigned short size, ZamFontStyle style,
                             const char* foundry)
{
    if (ZamFont* font = findNamedFont(this, family, size, style, foundry))
        return font;
    return createFont(family, size, style, foundry);
}

ZamFont* ZamDisplay::getFont(const char* family, unsigned short size, const char* resolution,
                             ZamFontStyle style, const char* foundry)
{
    // The resolution takes no part in the lookup: a font already registered for this family, size,
    // style and foundry is returned whatever resolution it was opened at. It matters only when a
    // new font is created.
    if (ZamFont* font = findNamedFont(this, family, size, style, foundry))
        return font;
    return createFont(family, size, resolution, style, foundry);
}

ZamFont* ZamDisplay::getSystemFont(const char* xname)
{
    if (ZamFont* font = findFont(xname))
        return font;
    return createSystemFont(xname);
}

// The X font name serves both as the font's own name and as the name to open. Success is judged by
// whether the font is open, and a font that failed is destroyed here, so callers get an open font
// or null.
ZamFont* ZamDisplay::createSystemFont(const char* xname)
{
    if (!xname)
        return nullptr;
    auto* font = new ZamFont(this, xname, 0, ZamSystemFontStyle, nullptr);
    makeFont(font, xname);
    if (!font->isOpen()) {
        ZamWarning("ZamDisplay::createSystemFont: Bad font: %s", xname);
        delete font;
        return nullptr;
    }
    return font;
}

ZamFont* ZamDisplay::createFont(const char* family, unsigned short size, ZamFontStyle style,
                                const char* foundry)
{
    // The first resolution that yields a font wins. With a setting of "100-100" the order is
    // "100-100", "75-75", "*-*", three attempts and not four.
    const char* setting = ZamGetFontPointSize();
    if (ZamFont* font = createFont(family, size, setting, style, foundry))
        return font;
    // A fallback equal to the setting would only ask the server again.
    for (const char* resolution : fallbackResolutions)
        if (std::strcmp(resolution, setting) != 0)
            if (ZamFont* font = createFont(family, size, resolution, style, foundry))
                return font;
    return nullptr;
}

ZamFont* ZamDisplay::createFont(const char* family, unsigned short size, const char* resolution,
                                ZamFontStyle style, const char* foundry)
{
    // An empty foundry counts as none. getFont passes the text of a std::string, which is never
    // null, so the empty case does arrive here.
    if (foundry && !*foundry)
        foundry = nullptr;
    std::string name;
    std::string xname;
    // The toolkit name is built only to test that the parts are valid. Both steps must succeed
    // before a font object exists, so this early return has nothing to destroy.
    if (!_ZamMakeZamFontName(family, size, style, foundry, name) ||
        !findXFontName(this, family, size, resolution ? resolution : ZamGetFontPointSize(), style,
                       foundry, xname))
        return nullptr;
    auto* font = new ZamFont(this, family, size, style, foundry);
    if (!makeFont(font, xname.c_str())) {
        delete font;
        return nullptr;
    }
    return font;
}

// Opens the font as a font set if possible, otherwise as a single font, and fills in its metrics.
// It registers the font only after one of them has opened; on 0 nothing is registered and the font
// still belongs to the caller.
int ZamDisplay::makeFont(ZamFont* font, const char* xname)
{
    font->display_ = this;
    const char* name = xname ? xname : font->getName();
    if (!name)
        return 0;
    // Xlib frees the caller's text when the name holds no font name at all.
    if (std::all_of(name, name + std::strlen(name),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        ZamFatalError("Creating Font: Invalid Font %s", name);
        return 0;
    }
    char** missing = nullptr;
    int missingCount = 0;
    char* defaultString = nullptr;
    XFontSet set = XCreateFontSet(xdisplay_, name, &missing, &missingCount, &defaultString);
    // Charsets the set lacks are no failure; only their list has to be freed. The default string
    // belongs to Xlib and must not be.
    if (missing)
        XFreeStringList(missing);
    if (set) {
        font->xfontSet_ = set;
        font->fontSet_ = 1;
        XFontSetExtents* extents = XExtentsOfFontSet(set);
        XRectangle logical{};
        if (extents)
            logical = extents->max_logical_extent;
        else
            ZamWarning("ZamDisplay::makeFont: FontSet %s has no extents", name);
        // The logical rectangle is measured from the baseline, with y negative above it. A y of
        // -12 and a height of 15 give ascent 12 and descent 3, which add up to the height again.
        font->ascent_ = -logical.y;
        font->descent_ = logical.height + logical.y;
        // The minimum starts at the widest extent and can only fall, the maximum starts at 0 and
        // can only rise. With an extent of 20 and two fonts spanning 5 to 18 and 6 to 20, the
        // result is 5 and 20.
        font->minWidth_ = logical.width;
        font->maxWidth_ = 0;
        XFontStruct** structs = nullptr;
        char** names = nullptr;
        // The arrays returned here belong to the font set and go with it, so they are not freed.
        int count = XFontsOfFontSet(set, &structs, &names);
        for (int i = 0; i < count; i++) {
            font->minWidth_ = std::min<int>(font->minWidth_, structs[i]->min_bounds.width);
            font->maxWidth_ = std::max<int>(font->maxWidth_, structs[i]->max_bounds.width);
        }
    } else {
        XFontStruct* loaded = XLoadQueryFont(xdisplay_, name);
        if (!loaded) {
            ZamFatalError("Creating Font: Invalid Font %s", name);
            return 0;
        }
        font->xfont_ = loaded;
        font->fontSet_ = 0;
        font->ascent_ = loaded->ascent;
        font->descent_ = loaded->descent;
        font->minWidth_ = loaded->min_bounds.width;
        font->maxWidth_ = loaded->max_bounds.width;
    }
    // The key is the font's own name, not the X name it was opened with, so later lookups by
    // toolkit name find it.
    if (font->getName())
        fontsByName_->insert(font->getName(), font);
    return 1;
}

void ZamDisplay::freeFont(ZamFont* font)
{
    if (font->xfontSet_)
        XFreeFontSet(xdisplay_, font->xfontSet_);
    if (font->xfont_)
        XFreeFont(xdisplay_, font->xfont_);
    // Clearing both handles makes a second call harmless.
    font->xfontSet_ = nullptr;
    font->xfont_ = nullptr;
}

void ZamDisplay::removeFont(ZamFont* font)
{
    // A font with an alias is looked for under that alias alone, so the alias must not change
    // between filing and removal.
    if (font->getAlias()) {
        if (fontsByAlias_)
            fontsByAlias_->removeEntry(font->getAlias(), font);
    } else if (font->getName() && fontsByName_) {
        fontsByName_->removeEntry(font->getName(), font);
    }
}

// Gives back either the font itself, now aliased, or a newly opened copy. An alias already in use
// is refused, and null also means the copy could not be created.
ZamFont* ZamDisplay::dupFont(ZamFont* font, const char* alias)
{
    if (!font || !alias)
        return nullptr;
    if (fontsByAlias_->contains(alias)) {
        ZamWarning("ZamDisplay::dupFont: font alias %s already used", alias);
        return nullptr;
    }
    bool unaliased = font->getAlias() == nullptr;
    if (unaliased && font->getCount() == 0) {
        font->setAlias(alias);
        return font;
    }
    // The copy is registered under the same name before it takes the
    // alias; the given font steps aside meanwhile and then comes back.
    if (unaliased && font->getName())
        fontsByName_->removeEntry(font->getName(), font);
    ZamFont* copy;
    if (font->getStyle() & ZamSystemFontStyle) {
        copy = createSystemFont(font->getName());
    } else {
        const char* family = font->getFamily();
        // A missing family becomes an empty text, while a missing foundry is still passed as null.
        std::string familyText = family ? family : "";
        const char* foundry = font->getFoundry();
        std::string foundryText = foundry ? foundry : "";
        // Creation is called directly, since getFont could return a font already registered
        // instead of a new one.
        copy = createFont(familyText.c_str(), font->getSize(), font->getStyle(),
                          foundry ? foundryText.c_str() : nullptr);
    }
    if (copy)
        copy->setAlias(alias);
    // This runs even when no copy was made, so a failure leaves the given font findable by name.
    if (unaliased && font->getName())
        fontsByName_->insert(font->getName(), font);
    return copy;
}
