// What every view does: geometry, the window's background and cursor, the
// tree and its deletion, the keyboard focus, grabs and the selection.
#include "viewtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/list.h>

#include <zamkit/render/appcontext.h>

#include <string>

namespace abstractview_test {

namespace {

using zamtest::DispatchUntil;
using zamtest::EventLog;

// Checks views against the X server as well as against their own stored state: geometry, colours
// and cursors, deletion, focus, selection and grabs. Each test hangs its views below one top-level
// view, which is made anew with the display for every test. Three means recur: the request counter
// shows whether a call sent anything, the server's geometry and pixels show what arrived, and
// event logs installed as input callbacks show what a view was told. Where mapping matters, the
// test dispatches events until the views report it.
class Views : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        top_ = new ZamView(display_.get(), "views", nullptr, ZamRect(20, 30, 200, 150), 1);
    }
    // Runs after a skipped or failed SetUp too, where deleting a null view does nothing. The view
    // goes before the display it was made on.
    void TearDown() override
    {
        delete top_;
        display_.reset();
    }

    // Asks the server instead of the view. The call waits for a reply, so requests queued before
    // it have been carried out by then. The position is relative to the parent window.
    ZamRect serverGeometry(Window window) const
    {
        Window root;
        int px, py;
        unsigned int w, h, border, depth;
        XGetGeometry(x_, window, &root, &px, &py, &w, &h, &border, &depth);
        return ZamRect(px, py, w, h);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* top_ = nullptr;
};

// A view without window, as a subclass has it before making one.
class Windowless : public ZamAbstractView
{
public:
    // Passes no parent and makes no window, which leaves the base class in the state where calls
    // must cope without one.
    explicit Windowless(ZamDisplay* display) : ZamAbstractView(display, nullptr) {}
};

TEST_F(Views, SizesBelowTwoBecomeOne)
{
    ZamView child(top_, ZamRect(5, 5, 40, 30), 1);
    // X refuses windows of zero width or height, so the view has to raise both to 1 before it asks
    // the server.
    child.resize(0, 0);
    EXPECT_EQ(child.getWidth(), 1u);
    EXPECT_EQ(child.getHeight(), 1u);
    EXPECT_EQ(serverGeometry(child.getDrawable()), ZamRect(5, 5, 1, 1));

    // The request, not the stored size, is compared: resize(0, 1) asks again.
    unsigned long before = NextRequest(x_);
    child.resize(1, 1);
    // NextRequest gives the serial number of the next request; if it is unchanged, Xlib has queued
    // nothing in between.
    EXPECT_EQ(NextRequest(x_), before) << "the stored size makes no request";
    child.resize(0, 1);
    EXPECT_GT(NextRequest(x_), before);

    // Only the height is too small here. It becomes 1 while the new position 7, 8 is still taken.
    child.moveResize(ZamRect(7, 8, 1, 0));
    EXPECT_EQ(child.getWidth(), 1u);
    EXPECT_EQ(child.getHeight(), 1u);
    ZamRect box;
    child.boundingBox(box);
    EXPECT_EQ(box, ZamRect(7, 8, 1, 1));
    EXPECT_EQ(serverGeometry(child.getDrawable()), ZamRect(7, 8, 1, 1));
}

TEST_F(Views, MovingToTheStoredPositionMakesNoRequest)
{
    ZamView child(top_, ZamRect(5, 6, 40, 30), 1);
    // Comes before the counter is read, because XSync makes a request itself.
    XSync(x_, False);
    unsigned long before = NextRequest(x_);
    child.move(ZamPoint(5, 6));
    child.moveResize(ZamRect(5, 6, 40, 30));
    EXPECT_EQ(NextRequest(x_), before);
    child.move(ZamPoint(9, 10));
    ZamPoint p;
    child.position(p);
    EXPECT_EQ(p, ZamPoint(9, 10));
    EXPECT_EQ(serverGeometry(child.getDrawable()), ZamRect(9, 10, 40, 30));
}

TEST_F(Views, VisiblePartAndRootRectangle)
{
    ZamView parent(top_, ZamRect(10, 20, 30, 30), 1);
    ZamView child(&parent, ZamRect(-10, 5, 50, 50), 1);
    ZamRect visible;
    child.sizeVisible(visible);
    // The child spans -10 to 39 across a parent 30 wide, so its columns 10 to 39 show. Downwards
    // it starts at 5, which leaves 30 - 5 = 25 rows. The result is in the child's own coordinates.
    EXPECT_EQ(visible, ZamRect(10, 0, 30, 25));
    top_->sizeVisible(visible);
    EXPECT_EQ(visible, ZamRect(0, 0, 200, 150)) << "a top-level view has no parent to clip it";

    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return top_->isMapped() != 0; }));
    ZamRect topRect, childRect;
    top_->globalBBox(topRect);
    child.globalBBox(childRect);
    // The offsets add up over the parent: 10 - 10 = 0 across and 20 + 5 = 25 down.
    EXPECT_EQ(childRect, ZamRect(topRect.x + 0, topRect.y + 25, 50, 50));
    EXPECT_EQ(child.ensureVisible(ZamPoint(0, 0)), 0);
    EXPECT_EQ(child.ensureVisible(ZamRect(0, 0, 5, 5)), 0);
}

TEST_F(Views, BackgroundAndCursorAreHeld)
{
    ZamView child(top_, ZamRect(0, 0, 20, 20), 1);
    ZamColor* defaultColor = display_->getDefaultBackground();
    EXPECT_EQ(child.getBackground(), defaultColor);
    ZamColor* red = display_->getColor("red");
    ASSERT_NE(red, nullptr);
    // The test's own hold on the colour, taken before the count is read so that the later
    // comparisons include it. The unLock() at the end gives it back.
    red->lock();
    int redCount = red->getCount();
    int defaultCount = defaultColor->getCount();

    child.setBackground(defaultColor);
    EXPECT_EQ(defaultColor->getCount(), defaultCount) << "the same colour changes no count";
    child.setBackground(red);
    // A change of colour takes a hold on the new one and gives up the hold on the old one, so both
    // counts move by one.
    EXPECT_EQ(red->getCount(), redCount + 1);
    EXPECT_EQ(defaultColor->getCount(), defaultCount - 1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return top_->isMapped() != 0; }));
    {
        // Read back unobscured: no other program's window comes over it.
        zamtest::ExclusiveServer lock(x_);
        top_->raise();
        child.erase(0);
        // The fill must have been carried out on the server before the pixel is read.
        XSync(x_, False);
        EXPECT_EQ(zamtest::PixelAt(x_, child.getDrawable(), 3, 3), red->getIndex());
    }

    ZamCursor* cross = display_->getStockCursor(2);
    ASSERT_NE(cross, nullptr);
    int crossCount = cross->getCount();
    child.setCursor(cross);
    EXPECT_EQ(cross->getCount(), crossCount + 1);
    child.setCursor(nullptr);
    EXPECT_EQ(cross->getCount(), crossCount);
    EXPECT_EQ(child.getCursor(), nullptr);

    // Without a window the cursor is not even stored: getCursor() stays null after
    // setCursor(cross).
    Windowless bare(display_.get());
    unsigned long before = NextRequest(x_);
    bare.setCursor(cross);
    bare.raise();
    bare.lower();
    bare.erase(1);
    EXPECT_EQ(bare.getCursor(), nullptr);
    EXPECT_EQ(bare.isViewable(), 0);
    EXPECT_EQ(NextRequest(x_), before) << "nothing goes to the server without a window";
    red->unLock();
}

// A view's destructor deletes its children first, depth first: their
// windows go before their parent's.
TEST_F(Views, DeletingAViewDeletesItsChildrenFirst)
{
    std::vector<std::string> deleted;
    // It captures nothing, so it can be passed as a plain function pointer; the list to append to
    // travels in the void pointer.
    auto note = [](ZamView* view, void* log) {
        static_cast<std::vector<std::string>*>(log)->push_back(view->getName());
    };
    auto* parent = new ZamView(top_, ZamRect(0, 0, 100, 100), 1);
    auto* first = new ZamView(parent, ZamRect(0, 0, 50, 50), 1);
    auto* grandchild = new ZamView(first, ZamRect(0, 0, 10, 10), 1);
    auto* second = new ZamView(parent, ZamRect(50, 0, 50, 50), 1);
    // Listed in the order the windows should be destroyed: grandchild, first, second, and the
    // parent last.
    std::vector<Window> windows = {grandchild->getDrawable(), first->getDrawable(),
                                   second->getDrawable(), parent->getDrawable()};
    parent->setName("parent");
    first->setName("first");
    grandchild->setName("grandchild");
    second->setName("second");
    for (ZamView* view : {parent, first, grandchild, second})
        view->setDeleteCallback(note, &deleted);
    EXPECT_EQ(top_->getChildren()->length(), 1u);
    // Handles what creating the views has queued, before the deletion adds its own events.
    zamtest::DispatchPending(display_.get());

    delete parent;
    // The callbacks run in the opposite sense to the windows: a view reports itself before its
    // children are deleted, so the parent comes first here but last in the list of windows.
    EXPECT_EQ(deleted, (std::vector<std::string>{"parent", "first", "grandchild", "second"}));
    EXPECT_EQ(top_->getChildren()->length(), 0u) << "the view left its parent's children";
    for (Window window : windows)
        EXPECT_EQ(display_->getView(window), nullptr);
    // Waits until the server has handled the deletion; False keeps the events it brings in the
    // queue for the loop below, which takes them in order of arrival.
    XSync(x_, False);
    std::vector<Window> destroyed;
    XEvent event;
    while (XCheckTypedEvent(x_, DestroyNotify, &event))
        destroyed.push_back(event.xdestroywindow.window);
    EXPECT_EQ(destroyed, windows);
}

TEST_F(Views, FocusMovesWithEvents)
{
    EventLog firstLog, secondLog;
    ZamView first(top_, ZamRect(0, 0, 50, 50), 1);
    ZamView second(top_, ZamRect(50, 0, 50, 50), 1);
    first.setInputCallback(EventLog::record, &firstLog);
    second.setInputCallback(EventLog::record, &secondLog);

    EXPECT_EQ(first.setFocus(nullptr), 1);
    EXPECT_EQ(display_->getFocusView(), &first);
    EXPECT_EQ(first.hasShellFocus(), 1);
    ASSERT_EQ(firstLog.types(), (std::vector<int>{ZamEvFocusIn}));

    // A made-up press, handed over as the cause of the focus change. Its position 12, 13 must turn
    // up in both resulting events, its button code 1 must not.
    ZamEvent press;
    press.type = ZamEvButtonDown;
    press.x = 12;
    press.y = 13;
    press.data.code = 1;
    EXPECT_EQ(second.setFocus(&press), 1);
    ASSERT_EQ(firstLog.types(), (std::vector<int>{ZamEvFocusIn, ZamEvFocusOut}));
    ASSERT_EQ(secondLog.types(), (std::vector<int>{ZamEvFocusIn}));
    for (const ZamEvent& e : {firstLog.events[1], secondLog.events[0]}) {
        EXPECT_EQ(ZamPoint(e.x, e.y), ZamPoint(12, 13));
        EXPECT_EQ(e.data.value, 1u);
        EXPECT_EQ(e.data.code, 0) << "a focus change carries no button";
    }
    EXPECT_EQ(first.hasShellFocus(), 0);
    EXPECT_EQ(second.hasShellFocus(), 1);

    // Asked again, no event: only the shell's mark moves.
    first.setShellFocus(1);
    second.setShellFocus(0);
    EXPECT_EQ(second.setFocus(nullptr), 1);
    EXPECT_EQ(secondLog.events.size(), 1u);
    EXPECT_EQ(first.hasShellFocus(), 0);
    EXPECT_EQ(second.hasShellFocus(), 1);

    // A view that takes the focus itself keeps its shell's holder.
    ZamView panel(top_, ZamRect(0, 50, 50, 50), 1);
    // Accepting the focus from within the FocusIn callback is what makes the difference: the
    // display's focus goes to the panel, while the shell's mark stays with the second view.
    panel.setInputCallback(
        [](ZamView* view, ZamEvent& event, void*) {
            if (event.type == ZamEvFocusIn)
                view->getDisplay()->setFocusAccepted(1);
        },
        nullptr);
    panel.setFocus(nullptr);
    EXPECT_EQ(display_->getFocusView(), &panel);
    EXPECT_EQ(panel.hasShellFocus(), 0);
    EXPECT_EQ(second.hasShellFocus(), 1);
}

TEST_F(Views, DeletingTheFocusViewClearsTheFocus)
{
    auto* child = new ZamView(top_, ZamRect(0, 0, 50, 50), 1);
    child->setFocus(nullptr);
    EXPECT_EQ(display_->getFocusView(), child);
    // The display must let go of the view here, or it would keep a pointer to a deleted object.
    delete child;
    EXPECT_EQ(display_->getFocusView(), nullptr);
}

TEST_F(Views, SelectionLostReachesTheOwner)
{
    EventLog log;
    top_->setInputCallback(EventLog::record, &log);
    top_->selectionRequest();
    EXPECT_EQ(top_->isSelectionOwner(), 1);
    EXPECT_TRUE(log.events.empty());
    // A second request by the current owner first tells it that the selection is lost, then makes
    // it the owner again, so one event is logged although ownership does not change.
    top_->selectionRequest();
    ASSERT_EQ(log.types(), (std::vector<int>{ZamEvSelectionLost}));
    EXPECT_EQ(top_->isSelectionOwner(), 1) << "asked by the owner itself, it owns it again";
    EXPECT_EQ(log.events[0].data.code, 0);

    ZamView other(top_, ZamRect(0, 0, 5, 5), 1);
    other.selectionRequest();
    EXPECT_EQ(top_->isSelectionOwner(), 0);
    // The second event comes from the other view's request, which this time does take the
    // ownership away.
    EXPECT_EQ(log.events.size(), 2u);
}

// Real grabs are made inside a server grab, so that no other test program
// meets them; a click anywhere goes to the view that holds the grab.
TEST_F(Views, NestedGrabsGiveThePointerBack)
{
    if (!zamtest::HasXTest(x_))
        GTEST_SKIP() << "no XTEST extension";
    ZamView dialog(display_.get(), "dialog", nullptr, ZamRect(300, 300, 80, 60), 1);
    EventLog topLog, dialogLog;
    top_->setInputCallback(EventLog::record, &topLog);
    dialog.setInputCallback(EventLog::record, &dialogLog);
    ASSERT_TRUE(DispatchUntil(display_.get(),
                              [&] { return top_->isMapped() && dialog.isMapped(); }));

    auto lock = zamtest::ExclusiveInput(x_, top_->getDrawable());
    ASSERT_NE(lock, nullptr) << "another client kept the pointer or keyboard grabbed";
    // Collects the warnings, so that the one from the repeated grab can be compared.
    zamtest::Messages messages;
    ASSERT_EQ(top_->grab(nullptr), 1);
    EXPECT_EQ(top_->isGrabbing(), 1);
    // A view cannot grab twice: the second call returns 0 and warns, but the first grab stays in
    // force.
    EXPECT_EQ(top_->grab(nullptr), 0);
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{"ZamAbstractView::grab: already grabbing"}));
    ASSERT_EQ(dialog.grab(nullptr), 1);
    // Grabs nest across different views, and the latest one counts as the first.
    EXPECT_EQ(display_->getFirstGrabbingView(), &dialog);

    dialog.unGrab();
    EXPECT_EQ(dialog.isGrabbing(), 0);
    EXPECT_EQ(display_->getFirstGrabbingView(), top_);
    zamtest::FakeInput input(x_);
    // The click lands on the dialog on purpose. As the dialog has released its grab, the event
    // must go to the top view, which still holds one, and the dialog must log no press.
    input.moveTo(dialog.getDrawable(), 10, 10);
    input.click(1);
    EXPECT_TRUE(DispatchUntil(display_.get(),
                              [&] { return !topLog.ofType(ZamEvButtonUp).empty(); }))
        << "the enclosing view has the pointer again";
    EXPECT_TRUE(dialogLog.ofType(ZamEvButtonDown).empty());
    top_->unGrab();
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr);
}

// Needs neither the fixture nor a display. The records are compared by address: looking a class up
// by name must give the very object its static member points to, and the superclass link must lead
// to the same one.
TEST(ViewClasses, RecordsOfTheTwoViewClasses)
{
    ZamClassInfo* view = ZamClassInfo::Get("ZamView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, ZamView::_classinfo);
    EXPECT_EQ(view->getSuperclass(), ZamClassInfo::Get("ZamAbstractView"));
    EXPECT_EQ(view->getSuperclass(), ZamAbstractView::_classinfo);
    EXPECT_NE(ZamGetApplicationContext(), nullptr);
}

} // namespace

}  // namespace abstractview_test
