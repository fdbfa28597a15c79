// The modal loop of a top-level view, ended by its own callbacks and
// timers, and the placement of top-level windows.  No window manager runs:
// the loop ends on the server's own map notifications.
#include "viewtest.h"

#include <zamkit/render/timer.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace modal_test {

namespace {

using zamtest::DispatchUntil;

class Modal : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        view_ = new ZamView(display_.get(), "modal", nullptr, ZamRect(100, 100, 200, 100), 0);
    }
    void TearDown() override
    {
        delete view_;
        display_.reset();
    }

    // Runs the action once, from a timer of the modal loop, after the
    // view is shown.
    struct Later
    {
        Later(ZamDisplay* display, std::function<void()> action)
            : action(std::move(action)),
              timer(display, 0, 20, [](ZamTimer* t, void* self) {
                  auto* later = static_cast<Later*>(self);
                  t->suspend();
                  later->action();
              }, this)
        {
            timer.run();
        }
        std::function<void()> action;
        ZamTimer timer;
    };

    // The view's modal loop, ended at the suite's deadline when what it
    // waits for never comes (the check fails then, naming it).
    int showModal(ZamView* view, const char* awaited, int grab = 0)
    {
        zamtest::ModalDeadline deadline(display_.get(), view, awaited);
        return view->showModal(grab, nullptr);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* view_ = nullptr;
};

TEST_F(Modal, HidingEndsTheLoopWithOne)
{
    ZamView other(display_.get(), "other", nullptr, ZamRect(0, 0, 20, 20), 1);
    other.addGrab();
    bool restricted = false;
    Later hide(display_.get(), [&] {
        restricted = display_->getFirstGrabbingView() == view_ && view_->isInModalLoop();
        view_->hide();
    });
    EXPECT_EQ(showModal(view_, "the hide from a timer"), 1);
    EXPECT_TRUE(restricted) << "input was kept for the modal view meanwhile";
    EXPECT_EQ(view_->isInModalLoop(), 0);
    EXPECT_EQ(view_->isMapped(), 0);
    EXPECT_EQ(display_->getFirstGrabbingView(), &other) << "the grab list is as it was";
    EXPECT_EQ(display_->isInGrabList(view_), 0);
    other.removeGrab();
}

// While the loop runs, the window manager puts the keyboard in another
// window of the program: the loop drops the focus-in that tells it, and
// once it ends the keys are that window's, where the server sends them,
// not the window's that had them before.  The server is held, so that no
// other test program meets the focus moved.
TEST_F(Modal, AFocusChangeMadeWhileTheLoopRunsIsKept)
{
    auto lock = zamtest::ExclusiveInput(x_, display_->getRootWindow());
    ASSERT_NE(lock, nullptr) << "another client kept the pointer or keyboard grabbed";
    ZamView before(display_.get(), "before", nullptr, ZamRect(0, 0, 40, 40), 1);
    ZamView other(display_.get(), "other", nullptr, ZamRect(60, 0, 40, 40), 1);
    ASSERT_TRUE(
        DispatchUntil(display_.get(), [&] { return before.isMapped() && other.isMapped(); }));
    before.setFocus(nullptr);
    bool movedWhileModal = false;
    Later move(display_.get(), [&] {
        XSetInputFocus(x_, other.getDrawable(), RevertToParent, CurrentTime);
        XSync(x_, False);
        zamtest::DispatchPending(display_.get());
        movedWhileModal = display_->getFocusView() != &other;
        view_->hide();
    });
    EXPECT_EQ(showModal(view_, "the hide after the focus moved"), 1);
    EXPECT_TRUE(movedWhileModal);
    EXPECT_EQ(display_->getFocusView(), &other);
    XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
}

// The window manager gave the main window the keyboard before any of its
// views took the keys, so they went where the pointer rested.  A modal
// loop takes them for a while; once it ends they follow the pointer again,
// and are not the main window's alone.
TEST_F(Modal, KeysThatFollowedThePointerFollowItAgainAfterTheLoop)
{
    auto lock = zamtest::ExclusiveInput(x_, display_->getRootWindow());
    ASSERT_NE(lock, nullptr) << "another client kept the pointer or keyboard grabbed";
    ZamView main(display_.get(), "main", nullptr, ZamRect(0, 0, 80, 40), 1);
    ZamView field(&main, ZamRect(40, 0, 40, 40), 1);
    zamtest::EventLog mainLog, fieldLog;
    main.setInputCallback(zamtest::EventLog::record, &mainLog);
    field.setInputCallback(zamtest::EventLog::record, &fieldLog);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return main.isMapped() && field.isMapped(); }));
    XSetInputFocus(x_, main.getDrawable(), RevertToParent, CurrentTime);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == &main; }));
    Later hide(display_.get(), [&] { view_->hide(); });
    EXPECT_EQ(showModal(view_, "the hide from a timer"), 1);
    ASSERT_EQ(display_->getFocusView(), &main);

    mainLog.events.clear();
    XEvent key = zamtest::MakeKey(display_.get(), field.getDrawable(), KeyPress,
                                  XKeysymToKeycode(x_, XK_a), 0);
    ZamDisplayDispatchEvent(display_.get(), &key);
    EXPECT_EQ(fieldLog.types(), (std::vector<int>{ZamEvKeyDown}));
    EXPECT_TRUE(mainLog.events.empty());
    XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
}

// An X grab is made inside a server grab, so that no other test program
// meets it.
TEST_F(Modal, GrabbingLoop)
{
    auto lock = zamtest::ExclusiveInput(x_, display_->getRootWindow());
    ASSERT_NE(lock, nullptr) << "another client kept the pointer or keyboard grabbed";
    bool grabbing = false;
    Later hide(display_.get(), [&] {
        grabbing = view_->isGrabbing() != 0;
        view_->hide();
    });
    EXPECT_EQ(showModal(view_, "the hide from a timer", 1), 1);
    EXPECT_TRUE(grabbing);
    EXPECT_EQ(view_->isGrabbing(), 0);
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr);
}

TEST_F(Modal, ANestedCallAnswersZeroAtOnce)
{
    int nested = -1;
    Later inner(display_.get(), [&] {
        nested = view_->showModal(0, nullptr);
        view_->hide();
    });
    EXPECT_EQ(showModal(view_, "the hide after the nested call"), 1);
    EXPECT_EQ(nested, 0);
}

TEST_F(Modal, DeletingTheViewEndsTheLoopWithZero)
{
    ZamView* view = std::exchange(view_, nullptr);
    Later remove(display_.get(), [view] { delete view; });
    EXPECT_EQ(showModal(view, "the view's deletion"), 0);
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr) << "the deleted view left the list";
}

// Unmapped by other means than hide, the loop ends with 0; an iconified
// window (the window manager's WM_STATE says so) keeps it running.
TEST_F(Modal, UnmappingEndsTheLoopUnlessIconified)
{
    zamtest::Messages messages;
    Later unmap(display_.get(), [&] { XUnmapWindow(x_, view_->getDrawable()); });
    EXPECT_EQ(showModal(view_, "the unmap by another client"), 0);
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{"ZamView::isIconified: cannot get window state"}));
    EXPECT_EQ(display_->isInGrabList(view_), 0);

    // Once the loop has taken in the unmap of the iconified window, a
    // timer finds it still running and hides the view.
    struct Watch
    {
        ZamView* view;
        bool ranOnUnmapped;
    } seen{view_, false};
    ZamTimer watch(display_.get(), 0, 10, [](ZamTimer* t, void* arg) {
        auto* w = static_cast<Watch*>(arg);
        if (w->view->isMapped())
            return;
        t->suspend();
        w->ranOnUnmapped = w->view->isInModalLoop() != 0;
        w->view->hide();
    }, &seen);
    Later iconify(display_.get(), [&] {
        Atom wmState = XInternAtom(x_, "WM_STATE", False);
        long state[2] = {IconicState, 0};
        XChangeProperty(x_, view_->getDrawable(), wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(state), 2);
        XUnmapWindow(x_, view_->getDrawable());
        watch.run();
    });
    EXPECT_EQ(showModal(view_, "the hide of the iconified view"), 1);
    EXPECT_TRUE(seen.ranOnUnmapped) << "the loop ran on while iconified";
}

// A window of another toolkit on the connection, no view's: the loop
// hands on what the server tells of it, so that it is drawn again
// meanwhile, but not its input, which the modal view keeps to itself.
// Once no view keeps input, its input goes on too.
TEST_F(Modal, AnotherToolkitsWindowIsDrawnMeanwhileWithoutItsInput)
{
    // Only the exposure the test sends counts: the map exposes the window
    // too, and so does any window of another program on the same server
    // that covers it for a while.
    static const XRectangle sent = {3, 5, 7, 9};
    static std::vector<int> handed;
    handed.clear();
    const ZamForeignDispatch before = ZamSetForeignDispatch([](XEvent* event) {
        const XExposeEvent& e = event->xexpose;
        if (event->type != Expose ||
            (e.x == sent.x && e.y == sent.y && e.width == sent.width && e.height == sent.height))
            handed.push_back(event->type);
        return 1;
    });
    const Window other = XCreateSimpleWindow(x_, display_->getRootWindow(), 0, 0, 40, 40, 0, 0, 0);
    XSelectInput(x_, other, ExposureMask | ButtonPressMask);
    XMapWindow(x_, other);
    auto press = [&] {
        XEvent event{};
        event.xbutton.type = ButtonPress;
        event.xbutton.window = other;
        event.xbutton.button = 1;
        XSendEvent(x_, other, False, ButtonPressMask, &event);
    };
    Later send(display_.get(), [&] {
        press();
        screen::SendExpose(x_, other, sent.x, sent.y, sent.width, sent.height);
    });
    ZamTimer watch(display_.get(), 0, 10, [](ZamTimer* t, void* view) {
        if (std::find(handed.begin(), handed.end(), Expose) == handed.end())
            return;
        t->suspend();
        static_cast<ZamView*>(view)->hide();
    }, view_);
    watch.run();
    EXPECT_EQ(showModal(view_, "the exposure of another toolkit's window, handed on"), 1);
    EXPECT_EQ(handed, std::vector<int>{Expose}) << "only the exposure while the view waited";

    press();
    XEvent event;
    ASSERT_TRUE(waiting::Until([&] {
        XSync(x_, False);
        return XCheckWindowEvent(x_, other, ButtonPressMask, &event) == True;
    })) << "the press sent to another toolkit's window";
    _ZamDispatchTakenEvent(display_.get(), &event);
    EXPECT_EQ(handed, (std::vector<int>{Expose, ButtonPress}));
    XDestroyWindow(x_, other);
    ZamSetForeignDispatch(before);
}

class Placement : public Modal
{
protected:
    ZamRect serverRect(ZamView* view) const
    {
        Window root;
        int px, py;
        unsigned int w, h, border, depth;
        XGetGeometry(x_, view->getDrawable(), &root, &px, &py, &w, &h, &border, &depth);
        return ZamRect(px, py, w, h);
    }
    ZamPoint stored(ZamView* view) const
    {
        ZamPoint p;
        view->position(p);
        return p;
    }
};

TEST_F(Placement, OnTheScreen)
{
    long sw = display_->getScreenWidth(), sh = display_->getScreenHeight();
    view_->moveToScreen(ZamPosition(0), 0, 0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(static_cast<int>(sw / 2 - 100), static_cast<int>(sh / 2 - 50)));
    if (sw == 1280 && sh == 1024) {
        EXPECT_EQ(stored(view_), ZamPoint(540, 462));
    }
    EXPECT_EQ(serverRect(view_), ZamRect(stored(view_).x, stored(view_).y, 200, 100));

    XSync(x_, False);
    unsigned long before = NextRequest(x_);
    view_->moveToScreen(ZamPosition(0), 0, 0, 0);
    EXPECT_EQ(NextRequest(x_), before) << "the same place makes no move";

    const struct
    {
        int where;
        long dx, dy;
        long x, y;
    } cases[] = {
        {ZamPosRight, 10, 0, sw - 210, sh / 2 - 50},
        {ZamPosLeft | ZamPosRight, 10, 0, 10, sh / 2 - 50},
        {ZamPosTop, 0, 5, sw / 2 - 100, 5},
        {ZamPosBottom | ZamPosRight, 3, 4, sw - 203, sh - 104},
        {ZamPosTop | ZamPosBottom, -7, 6, sw / 2 - 107, 6},
    };
    for (const auto& c : cases) {
        view_->moveToScreen(ZamPosition(c.where), c.dx, c.dy, 0);
        EXPECT_EQ(stored(view_), ZamPoint(static_cast<int>(c.x), static_cast<int>(c.y)))
            << "where " << c.where;
    }
}

// The pointer is moved by the test, inside a server grab so that no other
// program moves it meanwhile.
TEST_F(Placement, AtThePointer)
{
    zamtest::ExclusiveServer lock(x_);
    display_->movePointer(ZamPoint(600, 500));
    long mx, my;
    unsigned short modifiers;
    display_->queryPointer(mx, my, modifiers);
    ASSERT_EQ(mx, 600);
    ASSERT_EQ(my, 500);
    ZamDeltaPoint delta;
    delta.dx = -10;
    delta.dy = 5;
    display_->movePointer(delta);
    display_->queryPointer(mx, my, modifiers);
    EXPECT_EQ(ZamPoint(static_cast<int>(mx), static_cast<int>(my)), ZamPoint(590, 505));

    view_->moveToMouse(ZamPosition(0), 0, 0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(490, 455)) << "centred on the pointer";
    view_->moveToMouse(ZamPosLeft, 5, 0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(595, 455)) << "left edge 5 pixels right of the pointer";
    view_->moveToMouse(ZamPosition(ZamPosRight | ZamPosBottom), 5, 6, 0);
    EXPECT_EQ(stored(view_), ZamPoint(385, 399));
    view_->moveToMouse(ZamPosTop, 0, 2, 0);
    EXPECT_EQ(stored(view_), ZamPoint(490, 507));
}

TEST_F(Placement, NextToAnotherView)
{
    ZamView reference(display_.get(), "reference", nullptr, ZamRect(300, 200, 200, 100), 1);
    ZamRect r;
    reference.globalBBox(r);
    view_->moveToView(reference, ZamPosition(0), 0, 0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(r.x + 100, r.y + 50)) << "the corner at the centre";
    view_->moveToView(reference, ZamPosition(ZamPosLeft | ZamPosTop), 4, 6, 0);
    EXPECT_EQ(stored(view_), ZamPoint(r.x - 204, r.y - 106));
    view_->moveToView(reference, ZamPosition(ZamPosRight | ZamPosBottom), 4, 6, 0);
    EXPECT_EQ(stored(view_), ZamPoint(r.x + 204, r.y + 106));

    zamtest::Messages messages;
    ZamView child(&reference, ZamRect(0, 0, 5, 5), 1);
    view_->moveToView(child, ZamPosition(0), 0, 0, 0);
    child.moveToView(reference, ZamPosition(0), 0, 0, 0);
    EXPECT_EQ(messages.warnings, (std::vector<std::string>{
                                     "ZamView::moveToView: reference is not a top view",
                                     "ZamView::moveToView: not a top view"}));
}

// The target starts from the window's place on the root, inside its
// border of 1 pixel.
TEST_F(Placement, KeptInsideTheScreen)
{
    long sw = display_->getScreenWidth(), sh = display_->getScreenHeight();
    view_->move(ZamPoint(static_cast<int>(sw - 200 + 30), 300));
    view_->ensureInScreen(0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(static_cast<int>(sw - 200), 301)) << "30 pixels to the left";
    view_->move(ZamPoint(-20, -40));
    view_->ensureInScreen(10, 15);
    EXPECT_EQ(stored(view_), ZamPoint(10, 15));

    view_->move(ZamPoint(99, 99));
    XSync(x_, False);
    unsigned long before = NextRequest(x_);
    view_->ensureInScreen(0, 0);
    EXPECT_EQ(stored(view_), ZamPoint(99, 99));
    EXPECT_EQ(NextRequest(x_), before + 1) << "the query alone: inside the screen, no move";

    ZamView wide(display_.get(), "wide", nullptr,
                 ZamRect(-50, static_cast<int>(sh - 10), static_cast<unsigned int>(sw + 100), 50), 0);
    wide.ensureInScreen(0, 0);
    EXPECT_EQ(stored(&wide), ZamPoint(-49, static_cast<int>(sh - 50)))
        << "wider than the screen: not brought in sideways";

    view_->moveToScreen(ZamPosRight, -30, 0, 1);
    EXPECT_EQ(stored(view_).x, static_cast<int>(sw - 200)) << "kept in the screen when asked";
}

} // namespace

}  // namespace modal_test
