/*
 * Draws the separation of the Windows looks and ties each of the three looks to its handler class.
 * The Windows 95 handler inherits the line drawn here, and the Motif one draws nothing.
 */
#include <zamkit/panels/fileselectorfieldlfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/fileselectorfield.h>
#include <zamkit/render/rect.h>

void ZamFileSelectorFieldWLFHandler::drawSeparation(const ZamFileSelectorField*, ZamPort* port,
                                                    const ZamRegion* clip, const ZamRect& button,
                                                    ZamPalette* palette) const
{
    if (clip)
        palette->setClip(clip);
    // For a button at x 93, y 5 and 20 high, the line runs down column 92 from y 5 to 24, both
    // ends included.
    const long x = button.x - 1;
    getDisplay()->drawLine(port, palette, ZamPoint(x, button.y),
                           ZamPoint(x, button.y + static_cast<long>(button.height) - 1));
    // The palette is the caller's and serves later drawing, so the clip must not stay on it.
    if (clip)
        palette->setClip(static_cast<const ZamRegion*>(nullptr));
}

ZAM_LOOK_MODULE(z221mlffilesel, z221filesel, ZamFileSelectorField, ZamLookMotif,
                CreateFileSelectorFieldMLFHandler, ZamFileSelectorFieldMLFHandler)
ZAM_LOOK_MODULE(z221wlffilesel, z221filesel, ZamFileSelectorField, ZamLookWindows,
                CreateFileSelectorFieldWLFHandler, ZamFileSelectorFieldWLFHandler)
ZAM_LOOK_MODULE(z221w95lffilesel, z221filesel, ZamFileSelectorField, ZamLookWindows95,
                CreateFileSelectorFieldW95LFHandler, ZamFileSelectorFieldW95LFHandler)
