// Display services: the dump switch, scratch bitmaps, the grab list, the
// look switch, the selection owner, the redraw of every view, the text
// clipboard, and the views a display destroys with itself.
#include "drawtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/classinfo.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/device.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/region.h>
#include <zamkit/render/selection.h>

#include <X11/Xatom.h>

#include <cstdint>
#include <string>
#include <vector>

namespace services_test {

namespace {

// A view on a window of its own, registered in the display's views table
// while it lives.
class TestView : public ZamAbstractView
{
public:
    // A null parent puts the window directly below the root. Otherwise the window goes inside the
    // parent's, and the parent takes ownership through children_, so a view given a parent must
    // come from new and is not deleted by the test. The counter behind destroyed has to outlive
    // the view.
    TestView(ZamDisplay* display, TestView* parent, int top, unsigned int width = 100,
             unsigned int height = 50, int* destroyed = nullptr)
        : ZamAbstractView(display, parent), destroyed_(destroyed)
    {
        topWindow_ = top;
        width_ = width;
        height_ = height;
        Display* x = display->getXDisplay();
        Window in = parent ? parent->getDrawable() : display->getRootWindow();
        drawable_ = XCreateSimpleWindow(x, in, 0, 0, width, height, 0, 0, 0x808080);
        // Without this mask the server would report no Expose events for the window, and the
        // refresh test counts them.
        XSelectInput(x, drawable_, ExposureMask);
        XMapWindow(x, drawable_);
        // The key is made from drawable_, so the view can be registered only once its window
        // exists.
        display->getViews()->insert(key(), this);
        if (parent)
            parent->children_.push_back(this);
    }
    // Children go first, while this window still exists. XDestroyWindow takes the subwindows with
    // it on the server, so a child deleted later would name a window that is already gone.
    ~TestView() override
    {
        for (TestView* child : children_)
            delete child;
        // The entry is removed by key and view together, so another view registered under the same
        // window would not be meant.
        display_->getViews()->removeEntry(key(), this);
        XDestroyWindow(display_->getXDisplay(), drawable_);
        // Counts destructor runs, so a view destroyed twice or left behind shows up as a wrong
        // total.
        if (destroyed_)
            ++*destroyed_;
    }
    // Sets no title; it only counts how often the display asks for one.
    void updateTitle() override { titles++; }

    int titles = 0;

private:
    // Widens the window id to pointer size and uses it as a table key, not as an address to read
    // from. Insertion and removal must build it the same way to find the same entry.
    const void* key() const
    {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(drawable_));
    }

    int* destroyed_;
    // Owned by this view and deleted in its destructor. A child does not take itself out, so the
    // deleting loop runs over an unchanged list.
    std::vector<TestView*> children_;
};

// Gives each test a display of its own. It is a fixture member, so views on a test body's stack
// are destroyed before it, unless the body resets the display itself.
class Services : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure here keeps the test body from running, so the bodies use display_
        // without checking it.
        ASSERT_NE(display_, nullptr);
    }

    std::unique_ptr<ZamDisplay> display_;
};

using zamtest::RecordingDevice;

TEST_F(Services, DumpSwitch)
{
    // A device made with 1 is refused: initDump returns 0 and leaves no device installed. A null
    // device is refused as well.
    RecordingDevice bad(1);
    EXPECT_EQ(display_->initDump(&bad), 0);
    EXPECT_EQ(display_->getDumpDevice(), nullptr);
    EXPECT_EQ(display_->isDumping(), 0);
    EXPECT_EQ(display_->initDump(nullptr), 0);

    RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    EXPECT_EQ(display_->isDumping(), 1);
    // Stopping only pauses the dump. The device stays installed, which is what lets restartDump
    // resume; after endDump there is nothing left to resume.
    display_->stopDump();
    EXPECT_EQ(display_->isDumping(), 0);
    EXPECT_EQ(display_->getDumpDevice(), &device);
    display_->restartDump();
    EXPECT_EQ(display_->isDumping(), 1);
    display_->endDump();
    EXPECT_EQ(display_->getDumpDevice(), nullptr);
    display_->restartDump();
    EXPECT_EQ(display_->isDumping(), 0) << "no device, so drawing stays on X";
    // Stopping and restarting do not reach the device; only the end of the dump is recorded.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"end"}));
}

TEST_F(Services, ClipsAndCopiesGoToTheDumpDevice)
{
    RecordingDevice device;
    ZamPalette* palette = display_->getDefaultPalette();
    Display* x = display_->getXDisplay();
    ZamRect corner(0, 0, 1, 1);
    // A clip of one pixel is set on X before the dump starts. The probe at the end uses it to tell
    // whether the clips set during the dump went to the device alone or also changed the palette's
    // GC.
    palette->setClip(&corner);
    ASSERT_EQ(display_->initDump(&device), 1);
    ZamRect rect(0, 0, 4, 4);
    ZamRegion region;
    region.add(ZamRect(0, 0, 2, 2));
    region.add(ZamRect(5, 5, 2, 2));
    palette->setClip(&rect);
    palette->setClip(&region);
    // The cast picks the rectangle overload, since a bare nullptr would fit the region overload
    // equally well.
    palette->setClip(static_cast<const ZamRect*>(nullptr));

    ZamBitmap source(display_.get(), 8, 8, 24);
    ZamBitmap target(display_.get(), 8, 8, 24);
    TestView view(display_.get(), nullptr, 1);
    // The source rectangle reaches outside the 8 by 8 bitmap: x runs from -2 to 18 and y from 0 to
    // 20, so it is cut to 0 0 8 8. The target point stays 3 3 and is not moved by the two columns
    // cut off on the left.
    display_->copyArea(&view, palette, &source, ZamRect(-2, 0, 20, 20), ZamPoint(3, 3));
    // Neither this copy into a bitmap nor the next one, from a view into a bitmap, is recorded.
    // Only the copy from a bitmap to a view reaches the device.
    display_->copyArea(&target, palette, &source, ZamRect(0, 0, 8, 8), ZamPoint(0, 0));
    display_->copyArea(&target, palette, &view, ZamRect(0, 0, 8, 8), ZamPoint(0, 0));
    display_->endDump();
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"setClip rect 0 0 4 4", "setClip region 2",
                                        "setClip rect none", "copyArea 0 0 8 8 3 3", "end"}));
    // The palette's X clip was left as it was.
    ZamBitmap probe(display_.get(), 4, 4, 24);
    // The foreground of a new GC is 0, so this fill sets the probe to a known black before the
    // palette's GC draws on it.
    GC black = XCreateGC(x, probe.getDrawable(), 0, nullptr);
    XFillRectangle(x, probe.getDrawable(), black, 0, 0, 4, 4);
    XFreeGC(x, black);
    XSetForeground(x, palette->getGC(), 0xFFFFFF);
    // The fill covers 4 by 4 pixels, but the clip from before the dump lets only pixel 0,0 turn
    // white. Pixel 1,1 would be white too if the null clip given during the dump had reached X.
    XFillRectangle(x, probe.getDrawable(), palette->getGC(), 0, 0, 4, 4);
    EXPECT_EQ(zamtest::PixelAt(x, probe.getDrawable(), 0, 0), 0xFFFFFFu);
    EXPECT_EQ(zamtest::PixelAt(x, probe.getDrawable(), 1, 1), 0u);
    palette->setClip(static_cast<const ZamRect*>(nullptr));
    // The foreground was changed directly on the GC, past the palette, so it is put back by hand
    // from the palette's own color.
    XSetForeground(x, palette->getGC(), palette->getForeground()->getIndex());
}

TEST_F(Services, ScratchBuffersGrowToTheSizeAsked)
{
    ZamBitmap* first = display_->getScreenBuffer(100, 50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->depth(), display_->getScreenDepth());
    // 90 by 50 fits into the 100 by 50 buffer, so the same bitmap comes back.
    EXPECT_EQ(display_->getScreenBuffer(90, 50), first);
    unsigned long bitmaps = display_->getBitmaps()->length();
    // Wide enough but ten rows short, so the old buffer is replaced. The new one has exactly the
    // size asked, 80 by 60, and does not keep the old width of 100. The pointer in first must not
    // be used from here on.
    ZamBitmap* second = display_->getScreenBuffer(80, 60);
    EXPECT_EQ(second->getWidth(), 80u);
    EXPECT_EQ(second->getHeight(), 60u);
    EXPECT_EQ(display_->getBitmaps()->length(), bitmaps) << "the one too small was destroyed";
    ZamBitmap* mono = display_->getMonochromeBuffer(10, 10);
    EXPECT_EQ(mono->depth(), 1);
    EXPECT_EQ(display_->getMonochromeBuffer(5, 5), mono);
}

TEST_F(Services, GrabList)
{
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr);
    TestView first(display_.get(), nullptr, 1);
    // On the heap, so that it can be destroyed while it still holds a grab.
    auto* second = new TestView(display_.get(), nullptr, 1);
    EXPECT_EQ(display_->isInGrabList(&first), 0);
    first.addGrab();
    second->addGrab();
    // A second grab by the same view does not move it to the front: the list stays second, then
    // first.
    first.addGrab();
    EXPECT_EQ(display_->getFirstGrabbingView(), second) << "the most recent first";
    EXPECT_EQ(display_->isInGrabList(&first), 1);
    delete second;
    EXPECT_EQ(display_->getFirstGrabbingView(), &first) << "a destroyed view leaves the list";
    // One removal is enough after two calls of addGrab, so grabs are not counted per view.
    first.removeGrab();
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr);
    EXPECT_EQ(display_->isInGrabList(&first), 0);
}

TEST_F(Services, SelectionOwner)
{
    TestView first(display_.get(), nullptr, 1);
    TestView second(display_.get(), nullptr, 1);
    EXPECT_EQ(display_->getSelectionOwner(), nullptr);
    first.selectionRequest();
    EXPECT_EQ(display_->getSelectionOwner(), &first);
    // A display has one selection owner, so this request also takes the ownership away from the
    // first view.
    second.selectionRequest();
    EXPECT_EQ(display_->getSelectionOwner(), &second);
    EXPECT_EQ(first.isSelectionOwner(), 0);
    // Asking again as the owner must not make the view lose the selection to itself.
    second.selectionRequest();
    EXPECT_EQ(display_->getSelectionOwner(), &second);
}

TEST_F(Services, RefreshingClearsEveryViewWithExposuresAndUpdatesTitles)
{
    Display* x = display_->getXDisplay();
    TestView top(display_.get(), nullptr, 1, 100, 50);
    auto* child = new TestView(display_.get(), &top, 0, 30, 20);
    XSync(x, False);
    XEvent event;
    // Throws away the exposures caused by mapping the windows. The sync before it has brought them
    // into the queue, so what is counted later comes from the refresh.
    while (XCheckMaskEvent(x, ExposureMask, &event)) {
    }
    display_->refreshAllViews();
    XSync(x, False);
    int exposures = 0;
    while (XCheckMaskEvent(x, ExposureMask, &event))
        exposures++;
    // One exposure for each of the two windows at least. The server may split an exposed area into
    // several events, so the exact number is not fixed.
    EXPECT_GE(exposures, 2);
    EXPECT_EQ(top.titles, 1);
    EXPECT_EQ(child->titles, 1);
}

TEST_F(Services, TeardownDestroysEveryViewOnce)
{
    int destroyed = 0;
    // A display apart from the fixture's, so that it can be destroyed in the middle of the test.
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    Display* x = display->getXDisplay();
    auto* top = new TestView(display.get(), nullptr, 1, 100, 50, &destroyed);
    new TestView(display.get(), top, 0, 10, 10, &destroyed);
    new TestView(display.get(), top, 0, 10, 10, &destroyed);
    // Has no parent and is not marked as top-level, so no other view deletes it; it has to be
    // found through the display.
    new TestView(display.get(), nullptr, 0, 10, 10, &destroyed);
    top->addGrab();
    display.reset();
    // The two children are in the views table and are also deleted by their parent. A teardown
    // that deleted them from both places would count more than four.
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(ZamGetDisplay(x), nullptr);
}

class TestHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
    ~TestHandler() override { destroyed++; }
    // Static because it is read after the handlers are gone. It carries over between tests, so a
    // test using it sets it to zero first.
    static int destroyed;
};
int TestHandler::destroyed = 0;

TEST_F(Services, LookSwitch)
{
    ZamLookFeelHandler* motif = display_->getLookFeelHandler();
    ASSERT_NE(motif, nullptr);
    EXPECT_EQ(display_->getCurrentLook(), ZamLookMotif);
    EXPECT_STREQ(motif->getLookName(), "motif");
    EXPECT_EQ(display_->getMotifLookFeelHandler(), motif);

    std::vector<std::string> calls;
    // The callbacks run in the order they were added, and the list they append to shows it.
    display_->addChangeLookCallback(
        [](void* arg) { static_cast<std::vector<std::string>*>(arg)->push_back("first"); },
        &calls);
    display_->addChangeLookCallback(
        [](void* arg) { static_cast<std::vector<std::string>*>(arg)->push_back("second"); },
        &calls);
    display_->setCurrentLook(ZamLookWindows);
    ZamLookFeelHandler* windows = display_->getLookFeelHandler();
    ASSERT_NE(windows, nullptr);
    EXPECT_STREQ(windows->getLookName(), "windows");
    display_->setCurrentLook(ZamLookWindows95);
    EXPECT_STREQ(display_->getLookFeelHandler()->getLookName(), "win95");
    display_->setCurrentLook(ZamLookWindows);
    EXPECT_EQ(display_->getLookFeelHandler(), windows) << "made once, then reused";
    EXPECT_EQ(display_->getLookFeelHandler(ZamLookMotif), motif);
    // Three changes of look with two callbacks each give six entries. Fetching a handler by its
    // style in between adds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second", "first",
                                               "second"}));
    // A value outside the known styles is ignored, and the look set before it stays.
    display_->setCurrentLook(static_cast<ZamLookStyle>(7));
    EXPECT_EQ(display_->getCurrentLook(), ZamLookWindows);
}

TEST_F(Services, ObjectHandlersFallBackToTheMotifLook)
{
    zamtest::Messages messages;
    ZamClassInfo gadget("ZamTestGadget", nullptr);
    TestHandler::destroyed = 0;
    ZamLookFeelHandler* motif = display_->getMotifLookFeelHandler();
    auto* handler = new TestHandler(display_.get(), motif);
    // Registered with the motif look only, so any other look has to fall back to it. The look now
    // owns the handler and destroys it unless it is deleted earlier.
    motif->setObjectLFHandler(&gadget, handler);
    EXPECT_EQ(display_->getObjectLFHandler(&gadget), handler);
    EXPECT_TRUE(messages.warnings.empty());

    display_->setCurrentLook(ZamLookWindows);
    // The handler is still found, but this time by way of the fallback, which leaves one warning.
    // While motif was the current look there was none.
    EXPECT_EQ(display_->getObjectLFHandler(&gadget), handler);
    EXPECT_EQ(messages.warnings, (std::vector<std::string>{
                                     "windows not found for object ZamTestGadget. Using motif."}));
    delete handler;
    EXPECT_EQ(motif->getObjectLFHandler(&gadget), nullptr) << "it left its look's cache";

    motif->setObjectLFHandler(&gadget, new TestHandler(display_.get(), motif));
    display_.reset();
    // One handler was deleted by hand and one went with the display, which makes two.
    EXPECT_EQ(TestHandler::destroyed, 2) << "the look handler destroys what it holds";
}

TEST(Looks, TheStartUpLookComesFromZAMLOOK)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* value;
        ZamLookStyle style;
        const char* name;
    };
    const Case cases[] = {
        {"windows", ZamLookWindows, "windows"},
        {"win95", ZamLookWindows95, "win95"},
        {"Windows", ZamLookMotif, "motif"},
        {"", ZamLookMotif, "motif"},
    };
    for (const Case& c : cases) {
        // The variable must be set before the display opens. It is unset again before the look is
        // checked, so the checks pass only if the value was read during opening, and displays
        // opened later do not see it.
        setenv("ZAMLOOK", c.value, 1);
        auto display = zamtest::OpenDisplay();
        unsetenv("ZAMLOOK");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->getCurrentLook(), c.style) << c.value;
        EXPECT_STREQ(display->getLookFeelHandler()->getLookName(), c.name);
        ASSERT_NE(display->getMotifLookFeelHandler(), nullptr);
        EXPECT_STREQ(display->getMotifLookFeelHandler()->getLookName(), "motif");
        int made = 0;
        for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95})
            made += display->getLookFeelHandler(style) != nullptr;
        // The motif handler is made in either case, and the start-up look adds one if it is
        // another. Asking for a style by name returns null rather than making it, so the count is
        // 1 for motif and 2 for windows or win95.
        EXPECT_EQ(made, c.style == ZamLookMotif ? 1 : 2) << c.value;
    }
}

TEST_F(Services, ClipboardKeepsTheLengthGiven)
{
    zamtest::Messages messages;
    // Starts at -1 so that the 0 expected below proves the call wrote the length.
    int length = -1;
    // With no view on the display there is no window to own or receive the selection. Both calls
    // report a fatal message, and reading gives an empty text rather than null.
    display_->putClipboard("0123456789", 4);
    EXPECT_STREQ(display_->getClipboard(length), "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"&ZamDPCNoWindow", "&ZamDGCNoWindow"}));

    TestView view(display_.get(), nullptr, 1);
    display_->putClipboard("0123456789", 4);
    EXPECT_EQ(std::string(display_->getClipboard(length)), "0123");
    EXPECT_EQ(length, 4);
    // The length given is larger than the text, so the copy ends at the terminating zero: 2
    // characters, not 10.
    display_->putClipboard("ab", 10);
    EXPECT_EQ(std::string(display_->getClipboard(length)), "ab") << "never read past the text";
    EXPECT_EQ(length, 2);
}

// The owner answers other clients while it waits for its own reply, and
// loses the selection when another client takes it.
TEST_F(Services, ClipboardBetweenTwoConnections)
{
    auto other = zamtest::OpenDisplay();
    ASSERT_NE(other, nullptr);
    Display* readerX = other->getXDisplay();
    TestView owner(display_.get(), nullptr, 1);
    TestView reader(other.get(), nullptr, 1);
    owner.selectionRequest();
    display_->putClipboard("shared text", 11);
    // The ownership must reach the server before the reader asks for the selection. The two
    // connections are not ordered against each other, so the request could otherwise arrive first.
    display_->sync();

    Atom property = XInternAtom(readerX, "ZAMTEST_SELECTION", False);
    XConvertSelection(readerX, XA_PRIMARY, XA_STRING, property, reader.getDrawable(),
                      CurrentTime);
    // Makes sure the server has handled the reader's request before the owner starts waiting for
    // events.
    XSync(readerX, False);
    int length = 0;
    // No event loop runs in this test. The reader's request is answered inside this call, while it
    // waits for its own reply.
    EXPECT_EQ(std::string(display_->getClipboard(length)), "shared text");

    XEvent notify;
    XIfEvent(readerX, &notify,
             [](Display*, XEvent* e, XPointer) -> Bool { return e->type == SelectionNotify; },
             nullptr);
    // A refused conversion would come back with None as its property.
    ASSERT_EQ(notify.xselection.property, property);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    // The length is counted in units of four bytes, so 100 allows 400 bytes, well over the 11
    // expected.
    ASSERT_EQ(XGetWindowProperty(readerX, reader.getDrawable(), property, 0, 100, False,
                                 XA_STRING, &type, &format, &items, &after, &data),
              Success);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), items), "shared text");
    XFree(data);

    other->putClipboard("new", 3);
    other->sync();
    XEvent clear;
    // Blocks until the server reports the loss. The event is then handed to the decoder by hand,
    // because nothing else dispatches it here.
    XIfEvent(display_->getXDisplay(), &clear,
             [](Display*, XEvent* e, XPointer) -> Bool { return e->type == SelectionClear; },
             nullptr);
    EXPECT_EQ(ZamDecodeSelectionEvent(display_.get(), &clear), 1);
    EXPECT_EQ(owner.isSelectionOwner(), 0);
    EXPECT_EQ(display_->getSelectionOwner(), nullptr);
}

} // namespace

}  // namespace services_test
