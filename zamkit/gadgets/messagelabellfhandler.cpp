// The message-label looks differ only in how an insensitive text shows.
#include <zamkit/gadgets/messagelabellfhandler.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/render/looks.h>

// Paints a label's text for each look and registers the handler factories. ZamMessageLabel::draw
// calls in with the background done and the rectangle ready; the base handler picks a palette by
// sensitivity and lets ZamMessageString draw. The Windows 95 handler falls back on it for
// sensitive labels and engraves the others.
void ZamMessageLabelLFHandler::draw(const ZamMessageLabel* label, ZamPort* port, ZamRect& rect,
                                    const ZamTransformer*, const ZamRegion* clip) const
{
    const ZamPalette* palette =
        label->isSensitive() ? label->getPalette() : label->_insensitivePalette;
    label->getLabel().draw(port, palette, rect, clip);
}

void ZamMessageLabelW95LFHandler::draw(const ZamMessageLabel* label, ZamPort* port,
                                       ZamRect& rect, const ZamTransformer* t,
                                       const ZamRegion* clip) const
{
    if (label->isSensitive()) {
        ZamMessageLabelLFHandler::draw(label, port, rect, t, clip);
        return;
    }
    // The engraving takes its two colours from the Windows look, so this handler must be created
    // with a look handler of that type.
    ZamDrawEngravedString(label->getLabel(),
                          static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_), port,
                          label->getPalette(), rect, clip);
}

void ZamDrawEngravedString(const ZamMessageString& text, const ZamWindowsLFHandler* look,
                           ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                           const ZamRegion* clip)
{
    ZamDisplay* display = palette->getDisplay();
    ZamColor* kept = palette->getForeground();
    // The lock keeps the original colour alive while the palette holds the other two.
    kept->lock();
    // The light copy goes first so that the shadow copy covers it where they overlap; text at (10,
    // 5) gets its light copy at (11, 6).
    display->setForeground(palette, look->getButtonHighlightPalette()->getForeground());
    ZamRect moved = rect;
    moved.x += 1;
    moved.y += 1;
    text.draw(port, palette, moved, clip);
    display->setForeground(palette, look->getButtonShadowPalette()->getForeground());
    text.draw(port, palette, rect, clip);
    display->setForeground(palette, kept);
    kept->unLock();
}

ZAM_LOOK_MODULE(z221mlfmsglabel, z221msglabel, ZamMessageLabel, ZamLookMotif,
                CreateMessageLabelMLFHandler, ZamMessageLabelMLFHandler)
ZAM_LOOK_MODULE(z221wlfmsglabel, z221msglabel, ZamMessageLabel, ZamLookWindows,
                CreateMessageLabelWLFHandler, ZamMessageLabelWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmsglabel, z221msglabel, ZamMessageLabel, ZamLookWindows95,
                CreateMessageLabelW95LFHandler, ZamMessageLabelW95LFHandler)
