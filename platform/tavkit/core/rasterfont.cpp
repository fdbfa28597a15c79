// Raster fonts: the GUI toolkit's fonts of the director's display, one
// wrapper per name.
#include <tav/director.h>
#include <tav/rasterfont.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>

#include <cstdio>

TavRasterFont::TavRasterFont(ZamFont* font, const char* name) : font_(font), name_(name)
{
    // The lock taken here is given back by unLock in the destructor, so the font stays locked for
    // as long as the wrapper lives; both tolerate a null font.
    if (font_)
        font_->lock();
    std::string foundry;
    unsigned short size = 0;
    ZamFontStyle style = ZamFontStyle(0);
    // A name that does not parse still gives a usable wrapper around the font; size_ and style_
    // are then left as they were initialised.
    if (!_ZamParseZamFontName(name, family_, size, style, foundry))
        return;
    size_ = size;
    // The toolkit's bits are the GUI toolkit's.
    style_ = int(style) & (TavFontBold | TavFontUnderlined | TavFontItalic);
}

TavRasterFont::~TavRasterFont()
{
    if (font_)
        font_->unLock();
}

int TavRasterFont::width(const char* text) const
{
    return text ? font_->stringWidth(text, -1) : 0;
}

int TavRasterFont::height() const
{
    return font_->getAscent() + font_->getDescent();
}

TavRasterFont* TavDirector::rasterFont(const char* name)
{
    if (!name || !*name || !xDisplay_)
        return nullptr;
    // The subscript puts an empty entry in the map before the font is looked up, so a failed
    // lookup has to erase it again.
    auto& kept = rasterFonts_[name];
    if (!kept) {
        ZamFont* font = display_->getFont(name);
        if (!font) {
            rasterFonts_.erase(name);
            return nullptr;
        }
        kept.reset(new TavRasterFont(font, name));
    }
    return kept.get();
}

TavRasterFont* TavDirector::rasterFont(const char* family, int size, int style)
{
    if (!family || size <= 0 || size > 1000)
        return nullptr;
    char name[256];
    // Family "Helvetica", size 12, bold and italic give "%Helvetica-12-IB"; the letters come in
    // the order I, B, U whatever the style's bits.
    std::snprintf(name, sizeof name, "%%%s-%d-%s%s%s", family, size,
                  style & TavFontItalic ? "I" : "", style & TavFontBold ? "B" : "",
                  style & TavFontUnderlined ? "U" : "");
    return rasterFont(name);
}
