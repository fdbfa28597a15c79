// The window of a view: a container of the GUI toolkit that hands input
// to what fills the view (a stage) before its gadgets, runs that one's
// hooks around drawing, and tells the view when the window manager closes
// it.
#ifndef TAVKIT_VIEWWINDOW_H
#define TAVKIT_VIEWWINDOW_H

#include <tav/view.h>

#include <zamkit/graphics/container.h>

namespace tavkit {

// The toolkit's form of an event of a view's window, and back: the GUI
// toolkit's form of an event handed on to one of its gadgets.
TavEvent toTavEvent(const ZamEvent& event);
ZamEvent toZamEvent(const TavEvent& event);

class ViewWindow : public ZamContainer
{
public:
    ViewWindow(TavView* view, ZamDisplay* display, const Tav2dRect& rect, const char* title);
    // A window inside the parent's.
    ViewWindow(TavView* view, ZamAbstractView* parent, const Tav2dRect& rect);

    // The view that fills the window (a stage), null while none does.
    void setContents(TavView* contents) { contents_ = contents; }
    TavView* contents() const { return contents_; }
    // The view is going: closing the window no longer reaches it.
    void detachView() { view_ = nullptr; }

    // The gadget that takes the keys typed in the window, as if it had
    // been pressed: null leaves them to what fills the window and to the
    // window's accelerators.
    void giveKeysTo(ZamGraphic* gadget);

    // A press gives the keys to what it lands on when that takes keys: a
    // text field, the window's empty place (where the field that had them
    // in the window keeps them), what fills the window when that uses the
    // press.  A press on a gadget that takes none, such as a menu bar's
    // title, leaves them where they were, in this window and in the
    // program.
    int pressTakesFocus(const ZamEvent& press) const override;
    // The window inside that what fills it names (a stage's view port),
    // else the window's own main view.
    ZamAbstractView* mainView() override;
    void handleInput(ZamEvent& event) override;
    int dispatchToObjects(ZamEvent& event) override;
    // A gadget that goes, or hides, takes the keys along.
    int removeObject(ZamGraphic* graphic, int redraw) override;
    void removeObjects(int destroy, int redraw) override;
    void setVisible(ZamGraphic* graphic, int visible, int redraw) override;
    // Tells the contents the size the window had when they were last laid
    // out and the new one.
    void handleResize(ZamRect& r) override;
    // The size the contents are placed for, until the next resize.
    void layOutFor(int width, int height)
    {
        laidWidth_ = unsigned(width);
        laidHeight_ = unsigned(height);
    }
    void beforeDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;
    void afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;

private:
    static void closed(ZamView* view, void* data);
    // The keys are the window's from the press on, also where the event
    // loop gave it none: a press that is the second click of one begun on
    // a gadget that takes no keys.
    void takeFocus(ZamEvent& press);
    // Starts, follows and ends the balloon of the gadget under the pointer.
    void trackBalloon(const ZamEvent& event);
    ZamGraphic* pointed_ = nullptr;
    ZamGraphic* keys_ = nullptr;
    unsigned laidWidth_;
    unsigned laidHeight_;
    TavView* view_;
    TavView* contents_ = nullptr;
};

} // namespace tavkit

#endif
