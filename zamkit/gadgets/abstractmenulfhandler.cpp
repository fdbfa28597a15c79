// The abstract-menu looks.  The Windows looks draw the highlighted item
// in their highlight colours with the menu's own font and lines.
#include <zamkit/gadgets/abstractmenulfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/render/looks.h>

#include <initializer_list>

namespace {

// Applies a menu's drawing mode and overwrite setting to the palettes its Windows look draws with,
// and builds the palette of the highlighted item. Both setters go through one helper, which visits
// three palettes of the look and then the menu's own highlight. Those three belong to the look, so
// a change made for one menu reaches whatever else draws with them. The modules at the end tie
// each handler class to its look.
template <typename Change>
void onSharedPalettes(const ZamLookFeelHandler* handler, ZamAbstractMenu* menu, Change change)
{
    // The cast is unchecked, so these handlers may only be made for looks derived from
    // ZamWindowsLFHandler.
    auto* look = static_cast<const ZamWindowsLFHandler*>(handler);
    // Any of the four may be null and is then skipped.
    for (const ZamPalette* palette : std::initializer_list<const ZamPalette*>{
             look->getWindowPalette(), look->getTextPalette(), look->getSelectionPalette(),
             menu->getWHighlight()})
        if (palette)
            change(palette);
}

} // namespace

void ZamAbstractMenuWLFHandler::setMode(ZamAbstractMenu* menu, ZamDrawMode mode) const
{
    onSharedPalettes(lookFeelHandler_, menu,
                     [mode](const ZamPalette* palette) { palette->setMode(mode); });
}

void ZamAbstractMenuWLFHandler::setOverwrite(ZamAbstractMenu* menu, int overwrite) const
{
    onSharedPalettes(lookFeelHandler_, menu,
                     [overwrite](const ZamPalette* palette) { palette->setOverwrite(overwrite); });
}

ZamPalette* ZamAbstractMenuWLFHandler::makeHighlight(const ZamPalette* palette) const
{
    auto* look = static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
    // Only the two colours come from the look; font, pattern, line and fill attributes stay those
    // of the palette passed in.
    const ZamPalette* colours = look->getHighlightTextPalette();
    return display_->getPalette(colours->getBackground(), colours->getForeground(),
                                palette->getPattern(), palette->getColorPattern(),
                                palette->getFont(), palette->getLineStyle(),
                                palette->getLineWidth(), palette->getFillStyle(),
                                palette->getArcMode(), palette->getFillRule());
}

ZAM_LOOK_MODULE(z221mlfamenu, z221amenu, ZamAbstractMenu, ZamLookMotif,
                CreateAbstractMenuMLFHandler, ZamAbstractMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfamenu, z221amenu, ZamAbstractMenu, ZamLookWindows,
                CreateAbstractMenuWLFHandler, ZamAbstractMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfamenu, z221amenu, ZamAbstractMenu, ZamLookWindows95,
                CreateAbstractMenuW95LFHandler, ZamAbstractMenuW95LFHandler)
