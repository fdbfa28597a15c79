// The window of a stage: a container of the GUI toolkit that hands input
// to its stage before its gadgets, runs the stage's hooks around drawing,
// and tells the view when the window manager closes it.
#ifndef TAVKIT_STAGEWINDOW_H
#define TAVKIT_STAGEWINDOW_H

#include <tav/stage.h>

#include <zamkit/graphics/container.h>

namespace tavkit {

// The stage's form of an event of its window.
TavEvent toTavEvent(const ZamEvent& event);

class StageWindow : public ZamContainer
{
public:
    StageWindow(TavView* view, ZamDisplay* display, const Tav2dRect& rect, const char* title);
    // A window inside the parent's.
    StageWindow(TavView* view, ZamAbstractView* parent, const Tav2dRect& rect);

    void setStage(TavStage* stage) { stage_ = stage; }
    TavStage* stage() const { return stage_; }
    // The view is going: closing the window no longer reaches it.
    void detachView() { view_ = nullptr; }

    void handleInput(ZamEvent& event) override;
    // Lays the stage's actors out again by their attachments, from the
    // size they were last laid out for.
    void handleResize(ZamRect& r) override;
    // The size the actors are placed for, until the next resize.
    void layOutFor(int width, int height)
    {
        laidWidth_ = unsigned(width);
        laidHeight_ = unsigned(height);
    }
    void beforeDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;
    void afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;

private:
    static void closed(ZamView* view, void* data);
    // Starts, follows and ends the balloon of the gadget under the pointer.
    void trackBalloon(const ZamEvent& event);
    ZamGraphic* pointed_ = nullptr;
    unsigned laidWidth_;
    unsigned laidHeight_;
    TavView* view_;
    TavStage* stage_ = nullptr;
};

} // namespace tavkit

#endif
