// ZamView: names, the windows it makes or adopts, the window-manager
// properties of top-level windows, titles, callbacks and destruction.
#include "viewtest.h"

#include "../base/datafiles.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/symbol.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

namespace view_test {

namespace {

using zamtest::DispatchUntil;
using zamtest::EventLog;

// Gives each test its own display connection. Views are locals of the test body or deleted there,
// so they are gone before the fixture closes the connection they use.
class TopViews : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }

    // Reads a property from the server as text. A missing property, or one whose items are not 8
    // bits wide, gives an empty string, so an empty result does not tell absent from empty.
    std::string property(Window window, const char* name) const
    {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(x_, window, XInternAtom(x_, name, False), 0, 1000, False,
                               AnyPropertyType, &type, &format, &items, &after,
                               &data) == Success &&
            data && format == 8)
            text.assign(reinterpret_cast<char*>(data), items);
        // Xlib allocates the data whatever its format, so it is freed even when no text was taken
        // from it.
        if (data)
            XFree(data);
        return text;
    }

    XSizeHints normalHints(Window window) const
    {
        // Zeroed first, so that a window without the property shows no flags instead of stray
        // stack contents.
        XSizeHints hints{};
        long supplied;
        XGetWMNormalHints(x_, window, &hints, &supplied);
        return hints;
    }

    std::unique_ptr<ZamDisplay> display_;
    // Borrowed from display_, and valid only as long as that object lives.
    Display* x_ = nullptr;
};

TEST(ViewNames, UnnamedViewsAreNumberedInOrder)
{
    ZAM_REQUIRE_DISPLAY();
    // The numbers run on through the whole process, so v0 can be expected only where no earlier
    // test has made an unnamed view. The text returned says what went wrong.
    zamtest::InFreshProcess([]() -> std::string {
        auto display = zamtest::OpenDisplay();
        if (!display)
            return "no display";
        ZamView top(display.get(), "named", nullptr, ZamRect(0, 0, 50, 50), 0);
        // The named view used up no number, so this child is v0. The unnamed top view after it is
        // v1: children and top views share one sequence.
        ZamView first(&top, ZamRect(0, 0, 5, 5), 0);
        ZamView second(display.get(), nullptr, nullptr, ZamRect(0, 0, 50, 50), 0);
        if (std::string(top.getName()) != "named" || std::string(first.getName()) != "v0" ||
            std::string(second.getName()) != "v1")
            return std::string("names ") + top.getName() + " " + first.getName() + " " +
                   second.getName();
        return "";
    });
}

// What a window manager reads from a new top-level window.
TEST_F(TopViews, WindowManagerPropertiesAtCreation)
{
    ZamView owner(display_.get(), "owner", nullptr, ZamRect(0, 0, 50, 50), 0);
    // The last argument carries the owner's window id in a pointer; it comes back below as the
    // transient-for hint. The width of 0 is deliberate.
    ZamView view(display_.get(), "panel", "Panel title", ZamRect(30, 40, 0, 70), ZamFixedSize, 0,
                 reinterpret_cast<void*>(owner.getDrawable()));
    Window window = view.getDrawable();
    EXPECT_EQ(view.getWidth(), 1u) << "a width of 0 becomes 1";
    EXPECT_EQ(view.isTopWindow(), 1);
    EXPECT_EQ(view.getSystemView(), window);
    EXPECT_EQ(display_->getView(window), &view);
    EXPECT_STREQ(view.getTitle(), "Panel title");

    Window root;
    int px, py;
    unsigned int w, h, border, depth;
    XGetGeometry(x_, window, &root, &px, &py, &w, &h, &border, &depth);
    // Geometry comes from the server, not from the view's own record, so this shows that the
    // corrected width of 1 was used to make the window.
    EXPECT_EQ(ZamRect(px, py, w, h), ZamRect(30, 40, 1, 70));
    EXPECT_EQ(border, 1u);

    XSizeHints hints = normalHints(window);
    // The whole flag word is compared. A fixed size is expressed by equal minimum and maximum
    // sizes, here 1 by 70, which leaves a window manager no room to resize.
    EXPECT_EQ(hints.flags, USPosition | PSize | PMinSize | PMaxSize | PResizeInc | PBaseSize);
    EXPECT_EQ(hints.min_width, 1);
    EXPECT_EQ(hints.max_height, 70);
    EXPECT_EQ(hints.base_height, 70);

    XClassHint classHint{};
    ASSERT_TRUE(XGetClassHint(x_, window, &classHint));
    EXPECT_STREQ(classHint.res_name, "panel");
    EXPECT_STREQ(classHint.res_class, "panel");
    // XGetClassHint allocates the two strings separately, so both are freed.
    XFree(classHint.res_name);
    XFree(classHint.res_class);
    EXPECT_EQ(property(window, "WM_NAME"), "Panel title");
    EXPECT_EQ(property(window, "WM_ICON_NAME"), "Panel title");

    XWMHints* wmHints = XGetWMHints(x_, window);
    ASSERT_NE(wmHints, nullptr);
    // Masked to the two bits of interest, so other hints may be present without failing the check.
    EXPECT_EQ(wmHints->flags & (InputHint | StateHint), InputHint | StateHint);
    EXPECT_EQ(wmHints->input, True);
    EXPECT_EQ(wmHints->initial_state, NormalState);
    XFree(wmHints);

    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(x_, window, &protocols, &count));
    // Must hold before the first entry is read below.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(protocols[0], XInternAtom(x_, "WM_DELETE_WINDOW", False));
    XFree(protocols);
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(x_, window, &transientFor));
    EXPECT_EQ(transientFor, owner.getDrawable());

    XWindowAttributes attributes;
    XGetWindowAttributes(x_, window, &attributes);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    // This is the mask selected by this connection alone; what other clients select on the window
    // does not enter into it.
    EXPECT_EQ(attributes.your_event_mask, 0x22A07F);

    // A new size drops the fixed-size hints.
    view.resize(80, 70);
    EXPECT_EQ(normalHints(window).flags, USPosition | PSize);
    EXPECT_EQ(normalHints(window).width, 80);
}

TEST_F(TopViews, BorderlessWindowsAreOverrideRedirect)
{
    ZamView view(display_.get(), "tip", nullptr, ZamRect(0, 0, 20, 10), ZamNoBorder | ZamSaveUnder,
                 1, nullptr);
    // Override-redirect tells a window manager to leave the window alone, so the server's
    // attributes are what counts here.
    XWindowAttributes attributes;
    XGetWindowAttributes(x_, view.getDrawable(), &attributes);
    EXPECT_EQ(attributes.override_redirect, True);
    EXPECT_EQ(attributes.save_under, True);
    EXPECT_EQ(attributes.border_width, 0);
    EXPECT_EQ(property(view.getDrawable(), "WM_NAME"), "") << "no title, no name";
}

TEST_F(TopViews, MovingTellsTheWindowManager)
{
    ZamView view(display_.get(), "moved", nullptr, ZamRect(0, 0, 60, 40), 1);
    view.move(ZamPoint(33, 44));
    XSizeHints hints = normalHints(view.getDrawable());
    EXPECT_NE(hints.flags & USPosition, 0);
    EXPECT_EQ(ZamPoint(hints.x, hints.y), ZamPoint(33, 44));
    view.setMinimumSize(10, 11);
    view.setMaximumSize(100, 110);
    hints = normalHints(view.getDrawable());
    // Setting the limits adds to the hints: the position given by the earlier move is still
    // flagged.
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize | USPosition), PMinSize | PMaxSize | USPosition);
    EXPECT_EQ(hints.min_height, 11);
    EXPECT_EQ(hints.max_width, 100);
    // In contrast to the setters above, this writes fresh hints: the flags are position and size
    // alone, and both limits are gone from the property.
    view.moveResize(ZamRect(1, 2, 30, 20));
    hints = normalHints(view.getDrawable());
    EXPECT_EQ(hints.flags, USPosition | PSize);
    EXPECT_EQ(ZamRect(hints.x, hints.y, hints.width, hints.height), ZamRect(1, 2, 30, 20));
}

// The title is a message key: changing the language translates it again.
TEST_F(TopViews, TitlesAreTranslated)
{
    // Set before the display below is opened. The fixture's display_ was opened in SetUp, before
    // the variable changed, so this test uses a display of its own.
    datafiles::ScopedVariable home("ZAMHOME", ZAM_SOURCE_DIR);
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    ZamView view(display.get(), "titled", nullptr, ZamRect(0, 0, 60, 40), 0);
    // The title is written on one connection and read on the fixture's. The sync makes the server
    // handle the write first; without it the read could overtake it.
    auto shown = [&](const char* name) {
        display->sync();
        return property(view.getDrawable(), name);
    };
    view.setTitle("&ZamDGCNoWindow");
    EXPECT_EQ(shown("WM_NAME"), "No window to read the clipboard");
    // The language change is followed by an explicit updateTitle before the new text is expected
    // on the window. getTitle still answers the key, not the translation.
    display->setCurrentLanguage(ZamGetSymbol("french", 1));
    view.updateTitle();
    EXPECT_STREQ(view.getTitle(), "&ZamDGCNoWindow");
    EXPECT_EQ(shown("WM_NAME"), "Aucune fenetre pour lire le presse-papiers");
    // This string is not stored as a title: the view keeps the key it had.
    view.setTitle("-*-zamupdate-*-");
    EXPECT_STREQ(view.getTitle(), "&ZamDGCNoWindow");
    view.setTitle("");
    EXPECT_EQ(view.getTitle(), nullptr);
    EXPECT_EQ(shown("WM_NAME"), "");
    view.setIconTitle("&ZamDGCNoWindow");
    EXPECT_EQ(shown("WM_ICON_NAME"), "&ZamDGCNoWindow") << "icon names stay as given";
}

TEST_F(TopViews, ChildViewsWarnOnWindowManagerOperations)
{
    zamtest::Messages messages;
    ZamView top(display_.get(), "top", nullptr, ZamRect(0, 0, 60, 40), 0);
    // A child has no window-manager role, so the eight calls below each warn. isIconified warns
    // twice, once for the wrong kind of view and once for the missing state, which makes nine
    // lines.
    ZamView child(&top, ZamRect(0, 0, 10, 10), 1);
    child.setTitle("child");
    child.setIconTitle("child");
    child.iconify();
    EXPECT_EQ(child.isIconified(), 0);
    child.setMinimumSize(1, 1);
    child.setMaximumSize(9, 9);
    child.moveToScreen(ZamPosition(0), 0, 0, 0);
    // Returns 0 at once and does not wait in a modal loop.
    EXPECT_EQ(child.showModal(0, nullptr), 0);
    const std::vector<std::string> expected = {
        "ZamView::setTitle: View is not a top window",
        "ZamView::setIconTitle: View is not a top window",
        "ZamView::iconify: View is not a top window",
        "ZamView::isIconified: not a top window",
        "ZamView::isIconified: cannot get window state",
        "ZamView::setMinimumSize: not a top window",
        "ZamView::setMaximumSize: not a top window",
        "ZamView::moveToScreen: not a top view",
        "ZamView::showModal: not a top view",
    };
    // Comparing the whole list also catches a warning that is repeated, extra or out of order.
    EXPECT_EQ(messages.warnings, expected);
    EXPECT_EQ(property(child.getDrawable(), "WM_NAME"), "child") << "applied all the same";
}

// Without a window manager nothing sets WM_STATE; here the test sets it
// as one would.
TEST_F(TopViews, IconifiedStateComesFromTheWindowManager)
{
    zamtest::Messages messages;
    ZamView view(display_.get(), "icon", nullptr, ZamRect(0, 0, 60, 40), 0);
    Window window = view.getDrawable();
    EXPECT_EQ(view.isIconified(), 0);
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{"ZamView::isIconified: cannot get window state"}));
    Atom wmState = XInternAtom(x_, "WM_STATE", False);
    // Xlib takes format 32 data as an array of long, even where a long has 64 bits, so an array of
    // int would be misread.
    long state[2] = {IconicState, 0};
    XChangeProperty(x_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 2);
    EXPECT_EQ(ZamWindowState(x_, window), IconicState);
    EXPECT_EQ(view.isIconified(), 1);
    state[0] = NormalState;
    // Replaces both values by a single one. The state is then unreadable, although the value
    // present is a valid one.
    XChangeProperty(x_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 1);
    EXPECT_EQ(ZamWindowState(x_, window), -1) << "one value is too few";
}

TEST_F(TopViews, IconBitmapReplacesTheHints)
{
    ZamView view(display_.get(), "icon", nullptr, ZamRect(0, 0, 60, 40), 0);
    // Both bitmaps have a depth of 1, as the icon hints of X require.
    ZamBitmap icon(display_.get(), 16, 16, 1);
    ZamBitmap mask(display_.get(), 16, 16, 1);
    view.iconBitmap(&icon, nullptr);
    XWMHints* hints = XGetWMHints(x_, view.getDrawable());
    ASSERT_NE(hints, nullptr);
    // Equality, not a mask: the input and state hints that a new top-level window carries do not
    // survive this call.
    EXPECT_EQ(hints->flags, IconPixmapHint);
    EXPECT_EQ(hints->icon_pixmap, icon.getDrawable());
    XFree(hints);
    view.iconBitmap(&icon, &mask);
    hints = XGetWMHints(x_, view.getDrawable());
    // The second call sets the pixmap and the mask together, again with nothing else.
    EXPECT_EQ(hints->flags, IconPixmapHint | IconMaskHint);
    EXPECT_EQ(hints->icon_mask, mask.getDrawable());
    XFree(hints);
}

TEST_F(TopViews, HidingWithdrawsTheWindow)
{
    ZamView view(display_.get(), "hidden", nullptr, ZamRect(0, 0, 60, 40), 1);
    // The mapped state follows events from the server, so the test has to dispatch them. Hiding
    // before the first map has arrived would let the next wait pass for the wrong reason.
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view.isMapped() != 0; }));
    view.hide();
    EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return view.isMapped() == 0; }));
    // Asks the server itself, so that the view's flag and the real window are both checked.
    EXPECT_FALSE(zamtest::WindowIsViewable(x_, view.getDrawable()));
    view.show();
    EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return view.isMapped() != 0; }));
}

TEST_F(TopViews, ChildWindows)
{
    ZamView top(display_.get(), "top", nullptr, ZamRect(0, 0, 100, 100), 1);
    ZamView shown(&top, ZamRect(1, 2, 30, 40), 1);
    ZamView hidden(&top, ZamRect(1, 2, 30, 40), 0);
    // No events have been dispatched yet, so the answer cannot come from a map notification.
    EXPECT_EQ(shown.isMapped(), 1) << "set from the visible argument";
    EXPECT_EQ(hidden.isMapped(), 0);
    EXPECT_EQ(shown.getParent(), &top);
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(x_, shown.getDrawable(), &root, &parent, &children, &count);
    // Only the parent is wanted, but XQueryTree also allocates the child list, which the caller
    // must free.
    if (children)
        XFree(children);
    EXPECT_EQ(parent, top.getSystemView());
    XWindowAttributes attributes;
    XGetWindowAttributes(x_, shown.getDrawable(), &attributes);
    EXPECT_EQ(attributes.your_event_mask, 0x22A07F);
    // Key and pointer events that the child does not take stop at its window instead of passing on
    // to the parent's.
    EXPECT_EQ(attributes.do_not_propagate_mask,
              KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                  PointerMotionMask);
    EXPECT_EQ(attributes.border_width, 0);

    // A width of 0 goes to the server as it is, which refuses it.
    testing::internal::CaptureStdout();
    delete new ZamView(&top, ZamRect(0, 0, 0, 10), 1);
    // X errors arrive asynchronously. The sync brings the error in while the output is still being
    // captured.
    XSync(x_, False);
    std::string errors = testing::internal::GetCapturedStdout();
    EXPECT_NE(errors.find("X_CreateWindow"), std::string::npos) << errors;
}

// A view on a window made elsewhere reads its geometry and leaves the
// window in place; a view inside one makes its own window there.
TEST_F(TopViews, ForeignWindows)
{
    // Made with plain Xlib, so that no view owns it. Its id is handed to the views in a pointer.
    Window foreign = XCreateSimpleWindow(x_, display_->getRootWindow(), 7, 8, 90, 60, 0, 0, 0);
    XMapWindow(x_, foreign);
    XSync(x_, False);
    // On the heap, so that the view can be deleted before the end of the test and the window
    // checked afterwards.
    auto* view = new ZamView(display_.get(), reinterpret_cast<void*>(foreign));
    ZamRect box;
    view->boundingBox(box);
    EXPECT_EQ(box, ZamRect(7, 8, 90, 60));
    EXPECT_EQ(view->isMapped(), 1);
    // Not owning the window is what keeps it alive when the view is deleted below.
    EXPECT_EQ(view->ownsWindow(), 0);
    EXPECT_EQ(view->isTopWindow(), 0);

    // The overload with a rectangle makes a new window inside the foreign one, and the view owns
    // that window. No ZamView stands above it, so getParent gives null.
    auto* inside = new ZamView(display_.get(), reinterpret_cast<void*>(foreign),
                               ZamRect(5, 5, 10, 10), 1);
    EXPECT_EQ(inside->isMapped(), 0) << "set by the map notification";
    EXPECT_EQ(inside->getParent(), nullptr);
    // Saved now, because the view can no longer be asked once it is deleted.
    Window insideWindow = inside->getDrawable();
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return inside->isMapped() != 0; }));
    delete inside;
    delete view;
    XWindowAttributes attributes;
    EXPECT_TRUE(XGetWindowAttributes(x_, foreign, &attributes)) << "the foreign window stays";
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(x_, foreign, &root, &parent, &children, &count);
    if (children)
        XFree(children);
    EXPECT_EQ(count, 0u) << "the window made inside went with its view";
    EXPECT_EQ(display_->getView(insideWindow), nullptr);
    // The test made this window, so the test has to destroy it.
    XDestroyWindow(x_, foreign);
}

TEST_F(TopViews, AShellWindowGoesWithItsTopView)
{
    Window shell = XCreateSimpleWindow(x_, display_->getRootWindow(), 0, 0, 90, 60, 0, 0, 0);
    // Selects structure events on the shell itself, so that its destruction is reported to this
    // connection; the end of the view's window inside it is not.
    XSelectInput(x_, shell, StructureNotifyMask);
    auto* view = new ZamView(display_.get(), "held", nullptr, ZamRect(0, 0, 50, 50), 0);
    XReparentWindow(x_, view->getDrawable(), shell, 0, 0);
    // Reparenting alone does not tell the view about the shell. With the shell recorded, deleting
    // the view destroys that window too.
    view->setShellSystemView(shell);
    EXPECT_EQ(view->getShellSystemView(), shell);
    delete view;
    XSync(x_, False);
    XEvent event;
    // Looks through the events already queued and does not block, so the sync before it is needed.
    EXPECT_TRUE(XCheckTypedWindowEvent(x_, shell, DestroyNotify, &event));
}

TEST_F(TopViews, CallbacksRunInOrderAndMayRemoveThemselves)
{
    ZamView view(display_.get(), "callbacks", nullptr, ZamRect(0, 0, 50, 50), 0);
    // The callbacks capture nothing, since they must convert to plain function pointers. What they
    // share, including the first one's own address, travels through the argument.
    struct Log
    {
        std::vector<std::string> calls;
        ZamView::EventCallback self = nullptr;
    } log;
    auto first = [](ZamView* v, ZamEvent&, void* arg) {
        auto* l = static_cast<Log*>(arg);
        l->calls.push_back("first");
        // Removes itself while the list is being run. The second callback must still be called in
        // that same round, which gives first, second, and then second alone.
        v->removeInputCallback(l->self, nullptr);
    };
    auto second = [](ZamView*, ZamEvent&, void* arg) {
        static_cast<Log*>(arg)->calls.push_back("second");
    };
    log.self = first;
    view.setInputCallback(first, &log);
    view.setInputCallback(second, &log);
    ZamEvent event;
    view.callInput(event);
    view.callInput(event);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second", "second"}));

    // Removal takes the first pair of the function, whatever its argument.
    int a = 0, b = 0;
    auto count = [](ZamView*, ZamEvent&, void* arg) { ++*static_cast<int*>(arg); };
    view.setInputCallback(count, &a);
    view.setInputCallback(count, &b);
    // Asks for the pair with &b, but the pair with &a was added first and has the same function,
    // so that one goes. The next call then counts in b.
    view.removeInputCallback(count, &b);
    view.callInput(event);
    EXPECT_EQ(a, 0) << "the pair with &a went";
    EXPECT_EQ(b, 1);
}

TEST_F(TopViews, ACallbackMayDeleteItsView)
{
    int later = 0;
    auto* view = new ZamView(display_.get(), "deleted", nullptr, ZamRect(0, 0, 50, 50), 0);
    // Callbacks run in the order they were set, so the view is gone before the second one's turn.
    // Going on through its list would then touch freed memory.
    view->setDestroyCallback([](ZamView* v, void*) { delete v; }, nullptr);
    view->setDestroyCallback([](ZamView*, void* count) { ++*static_cast<int*>(count); }, &later);
    // The event is made by hand, so the dispatch runs the destroy callbacks while the window still
    // exists on the server.
    XEvent destroy = zamtest::MakeEvent(display_.get(), DestroyNotify, view->getDrawable());
    EXPECT_EQ(ZamDisplayDispatchEvent(display_.get(), &destroy), 1);
    EXPECT_EQ(later, 0) << "the deleted view's other callbacks are not called";
}

TEST_F(TopViews, ResizeStoresTheRootPositionAndSizesTheFirstChild)
{
    ZamView top(display_.get(), "resized", nullptr, ZamRect(50, 60, 100, 80), 1);
    ZamView child(&top, ZamRect(0, 0, 10, 10), 1);
    // Waits until the window is mapped before its position on the root is compared.
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return top.isMapped() != 0; }));
    std::vector<ZamRect> seen;
    top.setResizeCallback(
        [](ZamView*, ZamRect& r, void* arg) {
            static_cast<std::vector<ZamRect>*>(arg)->push_back(r);
        },
        &seen);
    // The position (3, 4) is meant to be discarded: callResize puts the window's root position in
    // its place and keeps the size of 120 by 90.
    ZamRect reported(3, 4, 120, 90);
    top.callResize(reported);
    ZamRect global;
    top.globalBBox(global);
    ASSERT_EQ(seen.size(), 1u);
    // The callback sees the corrected rectangle, not the reported one.
    EXPECT_EQ(seen[0], ZamRect(global.x, global.y, 120, 90));
    ZamRect box;
    top.boundingBox(box);
    EXPECT_EQ(box, ZamRect(global.x, global.y, 120, 90));
    child.boundingBox(box);
    EXPECT_EQ(box, ZamRect(0, 0, 10, 10)) << "the resize-child flag is off";

    // With the flag on, the child takes the full new size at (0, 0), here 140 by 100.
    top.setResizeChild(1);
    ZamRect again(0, 0, 140, 100);
    top.callResize(again);
    child.boundingBox(box);
    EXPECT_EQ(box, ZamRect(0, 0, 140, 100));
}

// A window that another client destroys, as "xdotool windowclose" does,
// hidden or shown, is made again when the view is shown next: as it was,
// with its title, what the window manager was told after it was made, its
// cursor and background, and the windows of its child views inside, those
// that were shown mapped.
TEST_F(TopViews, AWindowDestroyedByAnotherClientIsMadeAgainAtTheNextShow)
{
    // Each round builds its own set of views, so nothing of the first destruction carries over to
    // the second.
    for (bool shownWhenDestroyed : {false, true}) {
        SCOPED_TRACE(shownWhenDestroyed ? "destroyed while shown" : "destroyed while hidden");
        ZamView owner(display_.get(), "owner", nullptr, ZamRect(0, 0, 30, 30), 0);
        ZamView top(display_.get(), "kept", "Kept", ZamRect(30, 40, 120, 90), 0);
        ZamView shown(&top, ZamRect(10, 10, 40, 30), 1);
        // Two levels below the top view, so that remaking has to go down the whole tree and not
        // just to the direct children.
        ZamView inner(&shown, ZamRect(2, 3, 8, 6), 1);
        ZamView hidden(&top, ZamRect(60, 10, 40, 30), 0);
        ZamBitmap icon(display_.get(), 16, 16, 1);
        top.setMinimumSize(50, 40);
        top.setMaximumSize(400, 300);
        top.setTransientFor(owner.getSystemView());
        top.setIconTitle("kept icon");
        top.iconBitmap(&icon, nullptr);
        top.setTakesKeyboard(0);
        top.setBackground(display_->getColor("red"));
        top.setCursor(display_->getStockCursor(1));
        // As the moving test shows, this drops the size limits from the window's hints. The limits
        // are still expected on the new window, so they have to come from the view.
        top.moveResize(ZamRect(30, 40, 120, 90));
        if (shownWhenDestroyed) {
            top.show();
            ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return top.isMapped() != 0; }));
        }
        int destroyed = 0;
        top.setDestroyCallback([](ZamView*, void* count) { ++*static_cast<int*>(count); },
                               &destroyed);
        // Kept because the view forgets the id once it learns of the destruction.
        const Window gone = top.getSystemView();
        // The other connection's request could otherwise reach the server before the requests
        // still buffered here.
        XSync(x_, False);
        Display* other = XOpenDisplay(DisplayString(x_));
        ASSERT_NE(other, nullptr);
        XDestroyWindow(other, gone);
        // Closing also sends the buffered destroy request, so no separate flush is needed.
        XCloseDisplay(other);
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return destroyed == 1; }));
        ASSERT_EQ(top.getSystemView(), 0u);

        // Called while there is no window at all. The new minimum of 60 by 50 must be remembered
        // and given to the next window.
        top.setMinimumSize(60, 50);
        testing::internal::CaptureStdout();
        top.show();
        // Brings in late errors before the capture ends, so that a request on the destroyed window
        // would show up in the text.
        XSync(x_, False);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("X error"), std::string::npos) << printed;
        const Window window = top.getSystemView();
        ASSERT_NE(window, 0u);
        EXPECT_NE(window, gone);
        EXPECT_EQ(display_->getView(window), &top);
        EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return top.isMapped() != 0; }));
        EXPECT_TRUE(zamtest::WindowIsViewable(x_, window));
        EXPECT_EQ(property(window, "WM_NAME"), "Kept");
        EXPECT_EQ(property(window, "WM_ICON_NAME"), "kept icon");
        XSizeHints size = normalHints(window);
        EXPECT_EQ(size.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
        // The width of 60 was set while the window was gone; the maximum height of 300 dates from
        // before its destruction.
        EXPECT_EQ(size.min_width, 60);
        EXPECT_EQ(size.max_height, 300);
        Window above = 0;
        EXPECT_TRUE(XGetTransientForHint(x_, window, &above));
        EXPECT_EQ(above, owner.getSystemView());
        XWMHints* hints = XGetWMHints(x_, window);
        ASSERT_NE(hints, nullptr);
        EXPECT_EQ(hints->icon_pixmap, icon.getDrawable());
        EXPECT_TRUE(hints->flags & InputHint);
        // The icon call rewrote the hints earlier, so the new window has to carry both the pixmap
        // and the refusal of input.
        EXPECT_FALSE(hints->input) << "a window that takes no keys says so again";
        XFree(hints);
        Atom* atoms = nullptr;
        int count = 0;
        EXPECT_TRUE(XGetWMProtocols(x_, window, &atoms, &count) && count == 1 &&
                    atoms[0] == XInternAtom(x_, "WM_DELETE_WINDOW", False));
        if (atoms)
            XFree(atoms);
        XWindowAttributes a;
        XGetWindowAttributes(x_, window, &a);
        EXPECT_EQ(a.width, 120);
        EXPECT_EQ(a.height, 90);
        {
            // Another test's window on the shared server may cover it.
            zamtest::ExclusiveServer alone(x_);
            // Raised while the server is grabbed, so no other client can cover the window before
            // the pixel is read.
            XRaiseWindow(x_, window);
            // The point (110, 80) lies inside the 120 by 90 window and outside both child
            // rectangles, so it shows the top view's own background.
            XImage* pixel = XGetImage(x_, window, 110, 80, 1, 1, AllPlanes, ZPixmap);
            ASSERT_NE(pixel, nullptr);
            EXPECT_EQ(XGetPixel(pixel, 0, 0), display_->getColor("red")->getIndex());
            XDestroyImage(pixel);
        }

        auto parentOf = [&](Window w) {
            Window root, parent = 0, *children = nullptr;
            unsigned int n = 0;
            XQueryTree(x_, w, &root, &parent, &children, &n);
            if (children)
                XFree(children);
            return parent;
        };
        // These must hold before the tree is queried: asking about window 0 would raise an X
        // error.
        ASSERT_NE(shown.getSystemView(), 0u);
        ASSERT_NE(inner.getSystemView(), 0u);
        ASSERT_NE(hidden.getSystemView(), 0u);
        EXPECT_EQ(parentOf(shown.getSystemView()), window);
        EXPECT_EQ(parentOf(inner.getSystemView()), shown.getSystemView());
        EXPECT_EQ(parentOf(hidden.getSystemView()), window);
        EXPECT_EQ(display_->getView(inner.getSystemView()), &inner);
        EXPECT_TRUE(zamtest::WindowIsViewable(x_, shown.getSystemView()));
        // A window is viewable only if its ancestors are mapped as well, so this also vouches for
        // the two windows above it.
        EXPECT_TRUE(zamtest::WindowIsViewable(x_, inner.getSystemView()));
        // The hidden child gets its window back, but it stays unmapped as before.
        EXPECT_FALSE(zamtest::WindowIsViewable(x_, hidden.getSystemView()));
    }
}

} // namespace

}  // namespace view_test
