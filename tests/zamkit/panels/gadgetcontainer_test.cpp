// The gadget container with real input: focus traversal with Tab, focus
// chains, clicks that take or drop the focus, keys that follow the focus,
// graphics removed while they hold the focus or the grab, and replayed
// clicks aimed at the gadget they were recorded on.
#include "paneltest.h"

#include <zamkit/gadgets/menubar.h>
#include <zamkit/graphics/gadget.h>

#include <zamkit/render/eventplayer.h>

#include <X11/keysym.h>

#include <deque>
#include <string>

ZAM_USE_MODULE(z221menubar);
ZAM_USE_MODULE(z221mlfmenubar);

namespace gadgetcontainer_test {

namespace {

// Tab, and Tab with Shift as X gives it (ISO_Left_Tab).
bool isTab(unsigned short code)
{
    return code == ZamKeyTab || code == '\t' || code == 0xFE20;
}

// A focusable gadget that records the event types it is handed.
class Recorder : public ZamGadget
{
public:
    Recorder(ZamDisplay* display, const ZamRect& rect) : ZamGadget(display, rect, 2, nullptr) {}
    int classFocusable() const override { return 1; }
    int handleEvent(ZamEvent& event) override
    {
        types.push_back(event.type);
        if (event.type == ZamEvButtonDown)
            presses.emplace_back(event.x, event.y);
        if (event.type == ZamEvFocusIn)
            details.push_back(static_cast<int>(event.data.value));
        // Tab is left to the panel, as gadgets do.
        const bool key = event.type == ZamEvKeyDown || event.type == ZamEvKeyUp;
        return (key && !isTab(event.data.code)) || event.type == ZamEvButtonDown;
    }
    int count(int type) const
    {
        int n = 0;
        for (int t : types)
            n += t == type;
        return n;
    }

    std::vector<int> types;
    std::vector<int> details;
    std::vector<ZamPoint> presses;
};

void noop(ZamGraphic*, void*) {}

class Focus : public paneltest::PanelInput
{
protected:
    // Three gadgets in reading order a (10, 10), b (10, 50), c (150, 50),
    // added out of that order.
    void make(int accelerators = 0)
    {
        open(ZamRect(60, 60, 300, 200), accelerators);
        c_ = add("c", ZamRect(150, 50, 100, 30));
        a_ = add("a", ZamRect(10, 10, 100, 30));
        b_ = add("b", ZamRect(10, 50, 100, 30));
    }
    Recorder* add(const char* name, const ZamRect& rect)
    {
        auto* gadget = new Recorder(display_.get(), rect);
        panel_->addObject(name, gadget, 0);
        return gadget;
    }

    Recorder* a_ = nullptr;
    Recorder* b_ = nullptr;
    Recorder* c_ = nullptr;
};

TEST_F(Focus, TabWalksTheReadingOrderAndWrapsInEveryLook)
{
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        make();
        ASSERT_TRUE(show());
        // The window's focus goes on to the first gadget.
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [this] { return panel_->getFocus(); }));
        EXPECT_EQ(panel_->getFocus(), a_);
        tap(XK_Tab);
        EXPECT_EQ(panel_->getFocus(), b_);
        EXPECT_EQ(b_->details.back(), ZamGadgetContainer::focusForward);
        tap(XK_Tab);
        EXPECT_EQ(panel_->getFocus(), c_);
        tap(XK_Tab);
        EXPECT_EQ(panel_->getFocus(), a_) << "look " << look;
        // Shift-Tab on the first wraps to the last.
        key(XK_Shift_L, true);
        tap(XK_Tab);
        key(XK_Shift_L, false);
        settle();
        EXPECT_EQ(panel_->getFocus(), c_) << "look " << look;
        EXPECT_EQ(c_->details.back(), ZamGadgetContainer::focusBackward);
        // Tab with a button held is not taken.
        moveTo(290, 190);
        XTestFakeButtonEvent(x_, 1, True, 0);
        tap(XK_Tab);
        XTestFakeButtonEvent(x_, 1, False, 0);
        settle();
        EXPECT_EQ(panel_->getFocus(), c_);
        lock_.reset();
        delete panel_;
        panel_ = nullptr;
    }
}

TEST_F(Focus, ChainsAreFollowedAndALoopEndsTheWalk)
{
    make();
    // a names c directly; c names b, which is insensitive and names c back.
    a_->setProperty(ZamGraphic::_nextFocusSymbol, ZamGetSymbol("c", 1));
    c_->setProperty(ZamGraphic::_nextFocusSymbol, ZamGetSymbol("b", 1));
    b_->setProperty(ZamGraphic::_nextFocusSymbol, ZamGetSymbol("c", 1));
    b_->setSensitive(0);
    EXPECT_EQ(panel_->getNextFocusGraphic(a_), c_);
    // From c the chain loops through b back to c: the reading order takes
    // over, and nothing after c can take the focus.
    EXPECT_EQ(panel_->getNextFocusGraphic(c_), nullptr);
    // The walk ends at a name that leads nowhere too.
    a_->setProperty(ZamGraphic::_nextFocusSymbol, ZamGetSymbol("nosuch", 1));
    EXPECT_EQ(panel_->getNextFocusGraphic(a_), c_);

    // First and last marks answer even for a graphic that cannot take the
    // focus, which then refuses it.
    b_->setFirstFocusGraphic();
    EXPECT_EQ(panel_->getFirstFocusGraphic(), b_);
    panel_->setFocus(b_, 0);
    EXPECT_EQ(panel_->getFocus(), nullptr);
    c_->setLastFocusGraphic();
    EXPECT_EQ(panel_->getNextFocusGraphic(c_), nullptr);

    // Two graphics in the same place: the later in the list is both first
    // and last.
    open(ZamRect(0, 0, 100, 100));
    add("p", ZamRect(5, 5, 20, 20));
    Recorder* q = add("q", ZamRect(5, 5, 20, 20));
    EXPECT_EQ(panel_->getFirstFocusGraphic(), q);
    EXPECT_EQ(panel_->getLastFocusGraphic(), q);
    // Alone, the focus stays where Tab finds it.
    delete panel_;
    open(ZamRect(0, 0, 100, 100));
    Recorder* only = add("only", ZamRect(5, 5, 20, 20));
    panel_->setFocus(only, 0);
    panel_->moveFocusAfter(0);
    EXPECT_EQ(panel_->getFocus(), only);
    EXPECT_EQ(only->count(ZamEvFocusIn), 1);
}

TEST_F(Focus, AClickOnEmptySpaceDropsTheFocusOnlyWithAccelerators)
{
    for (int accelerators : {0, 1}) {
        make(accelerators);
        ASSERT_TRUE(show());
        click(20, 60);
        EXPECT_EQ(panel_->getFocus(), b_);
        EXPECT_EQ(b_->count(ZamEvButtonDown), 1);
        click(280, 150);
        EXPECT_EQ(panel_->getFocus(), accelerators ? nullptr : b_) << accelerators;
        lock_.reset();
        delete panel_;
        panel_ = nullptr;
    }

    // With focus forbidden, a click anywhere goes to the focus graphic.
    make();
    ASSERT_TRUE(show());
    panel_->setFocus(a_, 0);
    panel_->allowFocus(0);
    click(200, 60);
    EXPECT_EQ(a_->count(ZamEvButtonDown), 1);
    EXPECT_EQ(c_->count(ZamEvButtonDown), 0);
}

TEST_F(Focus, AKeyReleaseAfterAFocusChangeIsNotDelivered)
{
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [this] { return panel_->getFocus(); }));
    key(XK_x, true);
    settle();
    EXPECT_EQ(a_->count(ZamEvKeyDown), 1);
    panel_->setFocus(b_, 1);
    key(XK_x, false);
    settle();
    EXPECT_EQ(a_->count(ZamEvKeyUp), 0);
    EXPECT_EQ(b_->count(ZamEvKeyUp), 0);
    // The next press and release both reach the new focus.
    tap(XK_y);
    EXPECT_EQ(b_->count(ZamEvKeyDown), 1);
    EXPECT_EQ(b_->count(ZamEvKeyUp), 1);
}

TEST_F(Focus, RemovingTheFocusOrTheGrabLeavesNone)
{
    make();
    ASSERT_TRUE(show());
    a_->setCallback(ZamGraphic::_callbackSymbol, noop);
    panel_->setFocus(a_, 1);
    panel_->setGrab(b_);
    const std::size_t seen = a_->types.size();
    ASSERT_EQ(panel_->removeObject(a_, 1), 1);
    ASSERT_EQ(panel_->removeObject(b_, 1), 1);
    EXPECT_EQ(panel_->getFocus(), nullptr);
    EXPECT_EQ(panel_->getGrab(), nullptr);
    EXPECT_EQ(a_->getName(), nullptr);
    EXPECT_EQ(a_->getCallback(ZamGraphic::_callbackSymbol), nullptr);
    EXPECT_EQ(panel_->removeObject(a_, 0), 0);
    // Input goes on without them.
    click(20, 20);
    tap(XK_Tab);
    EXPECT_EQ(panel_->getFocus(), c_);
    EXPECT_EQ(a_->types.size(), seen);
    delete a_;
    delete b_;
}

} // namespace

namespace {

TEST_F(Focus, MenuBarsTakeMnemonicsButNotTab)
{
    make();
    const char* labels[] = {"^File", "^Help"};
    auto* bar = new ZamMenuBar(display_.get(), ZamRect(0, 0, 300, 8), labels, 2, 2, nullptr);
    panel_->addObject("menubar", bar, 0);
    EXPECT_EQ(panel_->getFirstFocusGraphic(), a_);
    EXPECT_EQ(panel_->handleMnemonic('h'), bar);
    EXPECT_EQ(panel_->handleMnemonic('x'), nullptr);
    EXPECT_EQ(panel_->internalHandleMnemonic('f'), bar);
    panel_->setFocus(c_, 0);
    panel_->moveFocusAfter(0);
    EXPECT_EQ(panel_->getFocus(), a_);
}

} // namespace

namespace {

// A player that records at gadget level: each event the panel aims at a
// named graphic is kept with where in the graphic's box it fell, and is
// handed back while the same event is replayed.
class GadgetPlayer : public ZamEventPlayer
{
public:
    void addEventObject(const char* name, ZamEvent* event, const ZamRect& box) override
    {
        names_.emplace_back(name);
        const float fx = static_cast<float>(event->x - box.x) / static_cast<float>(box.width);
        const float fy = static_cast<float>(event->y - box.y) / static_cast<float>(box.height);
        aimed_.emplace_back("", *event, names_.back().c_str(), fx, fy);
    }
    void playOneEvent(ZamAbstractView* view, ZamEvent& event) override
    {
        for (ZamEventGadgetStruct& aimed : aimed_) {
            if (aimed.event.type == event.type && aimed.event.time == event.time)
                current_ = &aimed;
        }
        ZamEventPlayer::playOneEvent(view, event);
        current_ = nullptr;
    }
    ZamEventGadgetStruct* getCurrentGadgetEvent() override { return current_; }

private:
    std::deque<std::string> names_;
    std::deque<ZamEventGadgetStruct> aimed_;
    ZamEventGadgetStruct* current_ = nullptr;
};

TEST_F(Focus, AReplayedClickFindsItsGadgetWhereItHasMoved)
{
    make();
    ASSERT_TRUE(show());
    GadgetPlayer player;
    player.start();
    ZamCurrentEventPlayer(&player);
    // A quarter across b and half way down.
    click(35, 65);
    ZamCurrentEventPlayer(nullptr);
    ASSERT_EQ(b_->presses.size(), 1u);
    lock_.reset();

    // b moves away and grows; nothing is left where the click fell.
    b_->moveResize(ZamRect(170, 120, 120, 60));
    panel_->setFocus(a_, 0);
    player.play(display_.get(), 0, 0);
    ASSERT_EQ(b_->presses.size(), 2u);
    EXPECT_EQ(b_->presses.back(), ZamPoint(170 + 30, 120 + 30));
    EXPECT_EQ(panel_->getFocus(), b_);

    // A gadget event whose graphic is gone aims the click nowhere.
    ASSERT_EQ(panel_->removeObject(b_, 0), 1);
    player.play(display_.get(), 0, 0);
    EXPECT_EQ(b_->presses.size(), 2u);
    EXPECT_EQ(a_->count(ZamEvButtonDown), 0);
    EXPECT_EQ(c_->count(ZamEvButtonDown), 0);
    delete b_;
}

} // namespace

}  // namespace gadgetcontainer_test
