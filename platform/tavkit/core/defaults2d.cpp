// The director's defaults for 2D drawing: what a canvas call, a stage
// actor or a make-up factory falls back to when it is given nothing.  The
// default make-up holds a reference of its own, so no actor that drops
// one of its references can free it before the director goes.
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/rasterfont.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>

TavColor* TavDirector::defaultColor()
{
    TavColor* white = color("white", 0);
    return white ? white : color(1.0f, 1.0f, 1.0f);
}

TavRasterFont* TavDirector::defaultRasterFont()
{
    if (!display_)
        return nullptr;
    ZamFont* font = display_->getDefaultPalette()->getFont();
    if (!font)
        return nullptr;
    auto& kept = rasterFonts_[""];
    if (!kept)
        kept.reset(new TavRasterFont(font, ""));
    return kept.get();
}

TavMakeUp* TavDirector::defaultMakeUp()
{
    if (!defaultMakeUp_) {
        defaultMakeUp_ = makeUp(nullptr, defaultColor());
        defaultMakeUp_->rasterFont = defaultRasterFont();
        defaultMakeUp_->ref();
    }
    return defaultMakeUp_;
}
