// The stock fonts every display sets up at start-up, each known under its
// alias, chosen by an X resource or else a built-in name, and referenced
// once for the life of the display.
#include <zamkit/base/display.h>

#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>

#include <cstdlib>

// Tries its sources in order and stops at the first that works: the alias table, the X resource,
// the default name, the display's default font. A font already filed under the alias is returned
// as it is, so the resource and default name count only the first time.
ZamFont* ZamGetFontAlias(ZamDisplay* display, const char* alias, const char* resourceName,
                         const char* defaultName)
{
    if (!alias || !*alias)
        return nullptr;
    if (auto* font = static_cast<ZamFont*>(display->getFontsByAlias()->find(alias)))
        return font;
    ZamFont* font = nullptr;
    if (resourceName) {
        if (const char* value = display->getResource(resourceName, nullptr))
            font = display->getFont(value);
    }
    // Reached also when the resource is set but names a font that cannot be had.
    if (!font) {
        if (!defaultName)
            return nullptr;
        font = display->getFont(defaultName);
        if (!font)
            font = display->getDefaultFont();
        if (!font)
            return nullptr;
    }
    // The font found keeps its own registration; the alias goes to a copy, since a font stands in
    // one table only.
    return display->dupFont(font, alias);
}

void ZamDisplay::initFonts()
{
    struct Row
    {
        ZamFont** field;
        const char* alias;
        const char* resource;
        const char* defaultName;
    };
    // No display field holds this font; it is reached later through its alias, and the lock below
    // keeps its reference.
    ZamFont* monospace = nullptr;
    const Row rows[] = {
        {&defaultFont_, "default", "font", "fixed"},
        {&normalFont_, "normal", "normalfont", "%helvetica-12-"},
        {&boldFont_, "bold", "boldfont", "%helvetica-12-B"},
        {&italicFont_, "italic", "italicfont", "%helvetica-12-I"},
        {&largeFont_, "large", "largefont", "%helvetica-18-B"},
        {&monospace, "monospace", "monospacefont", "fixed"},
    };
    defaultFont_ = nullptr;
    // The default font comes first because the later rows may fall back on it.
    for (const Row& row : rows) {
        ZamFont* font = ZamGetFontAlias(this, row.alias, row.resource, row.defaultName);
        *row.field = font;
        if (font) {
            font->lock();
        } else if (row.field == &defaultFont_) {
            // Reporting returns to the caller, so the exit has to follow. The other stock fonts
            // may be missing: their field stays null and start-up goes on.
            ZamFatalError("ZamDisplay: cannot find default font %s", "fixed");
            std::exit(-1);
        } else {
            ZamWarning("ZamDisplay::initFont: cannot create %s font", row.alias);
        }
    }
}
