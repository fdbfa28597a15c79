// The balloon's window is drawn once, into a pixmap that becomes the
// window's background, so the server repaints it on every exposure without
// the window having events of its own.  It is an override-redirect window
// placed below and right of the pointer, kept on the screen, and made
// again for each actor the pointer comes to rest on.
#include "core/textlines.h"

#include <tav/balloon.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <zamkit/base/bitmap.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

const int margin = 4;
const int gap = 4;
// Where the balloon stands from the pointer's hot spot.
const int offsetX = 12, offsetY = 16;

// The key is made on the first call and kept, so attaching, removing and looking up a balloon all
// use the same one.
TavKey balloonKey()
{
    static TavKey key = TavGetKey("_TavBalloon_", 1);
    return key;
}

} // namespace

// A null text is kept as an empty string. The icon may be null; otherwise it stays locked until
// the destructor unlocks it.
TavBalloon::TavBalloon(const char* text, TavBitmap* icon, int position, int value)
    : text_(text ? text : ""), icon_(icon), position_(position), value_(value)
{
    if (icon_)
        icon_->lock();
}

TavBalloon::~TavBalloon()
{
    if (icon_)
        icon_->unLock();
}

// The actor gets the balloon twice over: as a user property, from which of() finds the object
// again, and as separate balloon data. A null balloon clears both.
void TavBalloon::attach(TavActor* actor, TavBalloon* balloon)
{
    if (!actor)
        return;
    if (balloon) {
        actor->setUserProperty(balloonKey(), balloon);
        actor->setBalloonData(balloon->getText(), balloon->getIcon(), balloon->position(),
                              (unsigned short)balloon->value());
    } else {
        actor->removeUserProperty(balloonKey());
        actor->setBalloonData(nullptr, nullptr, TavRight, 2);
    }
}

TavBalloon* TavBalloon::of(const TavActor* actor)
{
    return actor ? static_cast<TavBalloon*>(actor->getUserProperty(balloonKey())) : nullptr;
}

TavBalloonHelp::TavBalloonHelp() : TavAccelerator(TavEvPointerMoved, 0, 0) { }

// Takes a balloon still on the screen down with the helper; this uses the stored display, which
// must still be open then.
TavBalloonHelp::~TavBalloonHelp()
{
    hide();
}

int TavBalloonHelp::match(const TavEvent& event) const
{
    return event.type == TavEvPointerMoved || event.type == TavEvLeaveWindow;
}

void TavBalloonHelp::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    // Stays null when the pointer left the window, the ray misses, or the actor hit is hidden or
    // has neither label nor bitmap; each of these ends the balloon shown.
    TavActor* under = nullptr;
    if (event.type == TavEvPointerMoved) {
        TavHit hit;
        Tav3dPoint from, to;
        Tav3dVector direction;
        TavCamera* camera = scene->currentCamera();
        if (camera->spawnRay(event.x, event.y, from, direction, 0)) {
            // The pick needs a segment, so the ray is cut at the far plane's distance: from z 5
            // along direction z -1 with far 100, it ends at z -95.
            float far = camera->farPlane();
            to = Tav3dPoint(from.x + direction.x * far, from.y + direction.y * far,
                            from.z + direction.z * far);
            TavActor* actor = theater->contains3d(from, to, 0.01f, hit);
            if (actor && actor->isVisible() &&
                (actor->getBalloonLabel() || actor->getBalloonBitmap()))
                under = actor;
        }
    }
    // Motion within one actor leaves its balloon where it first appeared.
    if (under == shownActor_)
        return;
    hide();
    // When the actor refuses, no shown actor is recorded, so the next motion over it asks again.
    if (under && under->beforeMappingBalloon(event.point()))
        show(scene, under, event);
}

// Expects hide() to have run, since the window and pixmap members are overwritten. The early
// returns come before any member is set, so hide() then has nothing to undo.
void TavBalloonHelp::show(TavScene* scene, TavActor* actor, const TavEvent&)
{
    TavTheater* theater = scene->theater();
    TavDirector* director = theater ? theater->director() : nullptr;
    Display* x = director ? director->xDisplay() : nullptr;
    if (!x)
        return;
    int screen = DefaultScreen(x);
    Window root = RootWindow(x, screen);
    XFontStruct* font = XLoadQueryFont(x, "fixed");
    if (!font)
        return;
    const char* label = actor->getBalloonLabel();
    std::vector<std::string> lines = tavkit::linesOf(label ? label : "");
    int lineHeight = font->ascent + font->descent;
    int textWidth = 0;
    for (const std::string& l : lines)
        textWidth = std::max(textWidth, XTextWidth(font, l.c_str(), int(l.size())));
    TavBitmap* icon = actor->getBalloonBitmap();
    int iconWidth = icon ? icon->width() + gap : 0;
    // With an icon 16 by 16, text 60 wide and two lines of 13, this gives 8 + 20 + 60 = 88 by 8 +
    // 26 = 34.
    int width = 2 * margin + iconWidth + textWidth;
    int height = 2 * margin + std::max(int(lines.size()) * lineHeight, icon ? icon->height() : 0);

    Pixmap picture = XCreatePixmap(x, root, unsigned(width), unsigned(height),
                                   unsigned(DefaultDepth(x, screen)));
    GC gc = XCreateGC(x, picture, 0, nullptr);
    // Pale yellow paper where the server has the colour, else white.
    XColor paper, exact;
    paper_ = XAllocNamedColor(x, DefaultColormap(x, screen), "LightYellow", &paper, &exact)
                 ? paper.pixel
                 : WhitePixel(x, screen);
    XSetForeground(x, gc, paper_);
    XFillRectangle(x, picture, gc, 0, 0, unsigned(width), unsigned(height));
    XSetForeground(x, gc, BlackPixel(x, screen));
    // X draws an outline one pixel beyond the given size, so without the -1 the right and bottom
    // edges would fall outside the pixmap.
    XDrawRectangle(x, picture, gc, 0, 0, unsigned(width - 1), unsigned(height - 1));
    // XCopyArea fails between drawables of different depth; such an icon is left out, though its
    // room stays.
    if (icon && icon->zam() && icon->depth() == DefaultDepth(x, screen)) {
        TavBitmap* mask = icon->getMask();
        if (mask && mask->zam()) {
            XSetClipMask(x, gc, mask->zam()->getDrawable());
            XSetClipOrigin(x, gc, margin, margin);
        }
        XCopyArea(x, icon->zam()->getDrawable(), picture, gc, 0, 0, unsigned(icon->width()),
                  unsigned(icon->height()), margin, margin);
        // Otherwise the text would be clipped to the icon's mask as well.
        XSetClipMask(x, gc, None);
    }
    XSetFont(x, gc, font->fid);
    for (std::size_t i = 0; i < lines.size(); i++)
        XDrawString(x, picture, gc, margin + iconWidth, margin + int(i) * lineHeight + font->ascent,
                    lines[i].c_str(), int(lines[i].size()));
    XFreeGC(x, gc);
    XFreeFont(x, font);

    int px = 0, py = 0, wx, wy;
    unsigned buttons;
    Window under, child;
    XQueryPointer(x, root, &under, &child, &px, &py, &wx, &wy, &buttons);
    // Near the right edge the balloon slides left; near the bottom it flips above the pointer
    // instead of sliding under it. On a screen 1080 high, a balloon of 40 at pointer y 1060 would
    // end at 1116, so it starts at 1004.
    int sx = std::min(px + offsetX, DisplayWidth(x, screen) - width);
    int sy =
        py + offsetY + height <= DisplayHeight(x, screen) ? py + offsetY : py - offsetY - height;
    XSetWindowAttributes set;
    set.override_redirect = True;
    set.background_pixmap = picture;
    set.border_pixel = BlackPixel(x, screen);
    window_ = XCreateWindow(x, root, std::max(sx, 0), std::max(sy, 0), unsigned(width),
                            unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixmap | CWBorderPixel, &set);
    XMapRaised(x, window_);
    XFlush(x);
    display_ = x;
    picture_ = picture;
    // This may be null for an actor whose label was not set through attach(), so hide() tests the
    // actor instead.
    shown_ = TavBalloon::of(actor);
    shownActor_ = actor;
    // The trace keeps one line an event: the text's first line names it.
    TavTrace("balloon shown \"%s\"", lines.front().c_str());
}

void TavBalloonHelp::hide()
{
    if (!shownActor_)
        return;
    if (display_ && window_) {
        XDestroyWindow(display_, window_);
        XFreePixmap(display_, picture_);
        int screen = DefaultScreen(display_);
        // Only a pixel that show() allocated is given back; the white fallback belongs to the
        // screen.
        if (paper_ != WhitePixel(display_, screen))
            XFreeColors(display_, DefaultColormap(display_, screen), &paper_, 1, 0);
        XFlush(display_);
    }
    TavTrace("balloon hidden");
    window_ = 0;
    picture_ = 0;
    shown_ = nullptr;
    shownActor_ = nullptr;
}
