// Containers: the object list, what a redraw, an expose and double
// buffering draw, which graphic an event reaches, accelerators and named
// callbacks, the view transformer, and panels read into a container.
#include "../render/drawtest.h"
#include "../render/viewtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/viewinteractors.h>
#include <zamkit/render/transformer.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Puts probes that count their draws into a panel that records what it erases, then drives the
// panel by direct calls and hand-made events. The counts, the erased rectangles and the
// interactor's log show which graphics were drawn, how much was repaired and who took an event.
// Each test gets a new display and panel from the fixture, and the panel goes first at the end.
// The reading tests build on the same fixture but set the search path while it is being made.
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221contint);

namespace container_test {

namespace {

// A filled rectangle that counts where it is drawn.
class Probe : public ZamFilledRectangle
{
public:
    Probe(ZamDisplay* display, const ZamRect& r) : ZamFilledRectangle(display, r, nullptr) {}
    // Counts and notes the port before the normal drawing, so a test can tell the window from the
    // buffer bitmap.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override
    {
        draws++;
        lastPort = port;
        ZamFilledRectangle::draw(port, t, clip);
    }
    // Mutable because draw() is const.
    mutable int draws = 0;
    mutable ZamPort* lastPort = nullptr;
};

// Takes every event of the graphics it is attached to, and logs them.
class Logger : public ZamViewObjectInteractor
{
public:
    // Returning 1 marks the event as taken, which keeps it from the accelerators; the dispatch
    // test relies on this when it counts them.
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer*,
                    ZamTransformer*) override
    {
        log.push_back({graphic, event.type});
        return 1;
    }
    std::vector<std::pair<ZamGraphic*, int>> log;
};

// Records the regions it erases.
class Panel : public ZamContainer
{
public:
    Panel(ZamDisplay* display, const ZamRect& r, int accelerators = 0)
        : ZamContainer(display, "panel", "Panel", r, accelerators, 0)
    {
    }
    // Notes the bounding box only, then lets the real erase go ahead.
    void eraseRegion(const ZamRegion& region) override
    {
        erased.push_back(region.boundingBox());
        ZamContainer::eraseRegion(region);
    }
    std::vector<ZamRect> erased;
};

// Fills in no size; expose tests must set w, and h where it matters, themselves.
ZamEvent event(int type, int x, int y, unsigned short data = 1, unsigned short modifiers = 0)
{
    ZamEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.data.code = data;
    e.modifiers = modifiers;
    return e;
}

int fired = 0;
// Adds 1 without data, or the number that data points to, so a sum tells which registration ran.
void count(ZamContainer*, ZamEvent&, void* data)
{
    fired += data ? *static_cast<int*>(data) : 1;
}

class Containers : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        panel_ = std::make_unique<Panel>(display_.get(), ZamRect(0, 0, 200, 100));
        fired = 0;
    }
    // The panel was built on the raw display pointer, so it has to go before the display does.
    void TearDown() override
    {
        panel_.reset();
        display_.reset();
    }

    // The final 0 asks for no redraw, so a new probe starts with no draws counted.
    Probe* probe(const ZamRect& r, const char* name = nullptr)
    {
        auto* p = new Probe(display_.get(), r);
        if (name)
            panel_->addObject(name, p, 0);
        else
            panel_->addObject(p, 0);
        return p;
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<Panel> panel_;
};

TEST_F(Containers, ObjectListNamesAndOrder)
{
    Probe* a = probe(ZamRect(0, 0, 10, 10), "a");
    Probe* b = probe(ZamRect(5, 5, 10, 10), "b");
    EXPECT_EQ(panel_->getObject("b"), b);
    EXPECT_EQ(panel_->getIndex(b), 1);
    EXPECT_EQ(ZamContainer::getContainer(a), panel_.get());
    panel_->swap(a, b);
    // The ul suffix picks the overload that takes an index; a plain 0 could just as well be a null
    // name.
    EXPECT_EQ(panel_->getObject(0ul), b);
    // After the swap the order is b, a; pop moves b to the end, which is the top. Index 2 is past
    // the end and gives null.
    panel_->pop(b, 0);
    EXPECT_EQ(panel_->getObject(1ul), b);
    EXPECT_EQ(panel_->getObject(2ul), nullptr);

    EXPECT_EQ(panel_->removeObject(a, 0), 1);
    EXPECT_EQ(a->getName(), nullptr);
    EXPECT_EQ(ZamContainer::getContainer(a), nullptr);
    // A second removal finds nothing and returns 0. Adding the graphic again does not bring its
    // old name back.
    EXPECT_EQ(panel_->removeObject(a, 0), 0);
    panel_->addObject(a, 0);
    EXPECT_EQ(a->getName(), nullptr);

    // Graphics handed back by a bulk removal are detached too.
    std::unique_ptr<Probe> keptA(a), keptB(b);
    ZamSymbol* tag = ZamGetSymbol("kept", 1);
    a->addTag(tag);
    panel_->removeTaggedObjects(tag, 0, 0);
    EXPECT_EQ(ZamContainer::getContainer(a), nullptr);
    EXPECT_EQ(panel_->getIndex(a), -1);
    // Hiding b gives it the visibility property, so that the bulk removal has something to clean
    // off.
    panel_->setVisible(b, 0, 0);
    panel_->removeObjects(0, 0);
    EXPECT_EQ(ZamContainer::getContainer(b), nullptr);
    EXPECT_EQ(b->getName(), nullptr);
    EXPECT_FALSE(b->hasProperty(ZamContainer::_visibleProperty));
    // Starts at a value that cannot be right, to prove that an empty container writes the count as
    // well as returning null.
    unsigned long n = 7;
    EXPECT_EQ(panel_->getObjects(n), nullptr);
    EXPECT_EQ(n, 0u);
}

TEST_F(Containers, ReDrawAddsTwoPixelsAndExposeOfNoWidthRepairsAll)
{
    Probe* edge = probe(ZamRect(40, 40, 10, 10));
    Probe* far = probe(ZamRect(100, 40, 10, 10));
    // Grown by 2 on each side, the single pixel at 51 covers 49 to 53. The probe named edge ends
    // at pixel 49, so it is drawn only thanks to that margin.
    const ZamRegion near(ZamRect(51, 51, 1, 1));
    panel_->reDraw(&near);
    EXPECT_EQ(edge->draws, 1);
    EXPECT_EQ(far->draws, 0);
    EXPECT_EQ(panel_->erased.back(), ZamRect(49, 49, 5, 5));

    ZamEvent expose = event(ZamEvExpose, 0, 0);
    // The zero width stands for the whole view, so even the probe that the first redraw missed is
    // drawn.
    expose.w = 0;
    panel_->handleExpose(expose);
    EXPECT_EQ(edge->draws, 2);
    EXPECT_EQ(far->draws, 1);
}

TEST_F(Containers, DoubleBufferingCopiesExposesAndRedrawsOnNewBackground)
{
    Probe* p = probe(ZamRect(10, 10, 20, 20));
    panel_->setDoubleBuffering(1);
    ASSERT_NE(panel_->getBitmap(), nullptr);
    // Switching buffering on paints the contents into the bitmap at once, before any expose
    // arrives.
    EXPECT_EQ(p->draws, 1);
    EXPECT_EQ(p->lastPort, panel_->getBitmap());
    ZamEvent expose = event(ZamEvExpose, 0, 0);
    expose.w = 50;
    expose.h = 50;
    panel_->handleExpose(expose);
    // The expose is served by copying from the bitmap, so the probe is not asked to draw again.
    EXPECT_EQ(p->draws, 1);
    const unsigned long pixel =
        zamtest::PixelAt(display_->getXDisplay(), panel_->getBitmap()->getDrawable(), 15, 15);
    EXPECT_EQ(pixel, p->getPalette()->getForeground()->getIndex());

    // The old background is baked into the bitmap, so a new one forces the contents to be drawn
    // afresh.
    panel_->setBackground(display_->getColor("navy", 0));
    EXPECT_EQ(p->draws, 2);

    zamtest::RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    // While a dump is running, drawing has to go through the panel itself and not the buffer, or
    // the device would not receive the graphics one by one.
    panel_->draw(nullptr);
    display_->endDump();
    EXPECT_EQ(p->lastPort, panel_.get());
    panel_->setDoubleBuffering(0);
    EXPECT_FALSE(panel_->isDoubleBuffering());
}

TEST_F(Containers, DispatchChoosesTheTopmostTakingGraphic)
{
    Logger logger;
    Probe* below = probe(ZamRect(10, 10, 50, 50));
    Probe* above = probe(ZamRect(20, 20, 50, 50));
    panel_->setObjectInteractor(below, &logger);
    panel_->setObjectInteractor(above, &logger);
    // Counts the presses that no graphic took.
    panel_->addAccelerator(count, ZamEvButtonDown, 1, ZamContainerAccelerator::anyModifiers,
                           nullptr);

    // The point lies in both probes; the one added later is on top and wins.
    ZamEvent press = event(ZamEvButtonDown, 30, 30);
    panel_->handleInput(press);
    EXPECT_EQ(logger.log.back().first, above);
    EXPECT_EQ(panel_->getLastPressed(), above);

    panel_->setVisible(above, 0, 0);
    panel_->handleInput(press);
    EXPECT_EQ(logger.log.back().first, below);
    panel_->setVisible(above, 1, 0);

    // An insensitive graphic still covers what is under it: the press does not fall through to the
    // lower probe, but goes to the accelerator instead. A hidden one, as above, lets it through.
    above->setSensitive(0);
    const size_t before = logger.log.size();
    panel_->handleInput(press);
    EXPECT_EQ(logger.log.size(), before);
    EXPECT_EQ(fired, 1);
    above->setSensitive(1);

    // A key goes to the graphic pressed last, wherever the pointer is.
    panel_->handleInput(press);
    // The point 15,15 is inside the lower probe only, so a choice by position would give the wrong
    // graphic here.
    ZamEvent key = event(ZamEvKeyDown, 15, 15, 'a');
    panel_->handleInput(key);
    EXPECT_EQ(logger.log.back().first, above);
    // A press with another button down keeps the graphic.
    ZamEvent second = event(ZamEvButtonDown, 15, 15, 2, ZamModButton1);
    panel_->handleInput(second);
    EXPECT_EQ(panel_->getLastPressed(), above);
    // A press on empty space forgets it; the release reaches no graphic.
    ZamEvent empty = event(ZamEvButtonDown, 150, 90);
    panel_->handleInput(empty);
    EXPECT_EQ(panel_->getLastPressed(), nullptr);
    // One count from the insensitive probe and one from empty space; the presses that the logger
    // took added none.
    EXPECT_EQ(fired, 2);
}

TEST_F(Containers, Accelerators)
{
    int two = 2;
    panel_->addAccelerator(count, ZamEvKeyDown, 'q', ZamContainerAccelerator::anyModifiers,
                           nullptr);
    ZamEvent shifted = event(ZamEvKeyDown, 0, 0, 'q', 0x100);
    panel_->handleInput(shifted);
    EXPECT_EQ(fired, 1);
    // Same type and key: the action is replaced, not doubled.
    panel_->addAccelerator(count, ZamEvKeyDown, 'q', 0x200, &two);
    // Adds 2, for a total of 3. The event carries 0x100, not the 0x200 just registered, and still
    // matches because the entry kept its original modifiers.
    panel_->handleInput(shifted);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(panel_->getAccelerator(ZamEvKeyDown, 'q', 0)->_modifiers,
              ZamContainerAccelerator::anyModifiers);

    auto* first = new ZamContainerAccelerator(count, ZamEvKeyDown, 'w', 0, nullptr);
    panel_->addAccelerator(first);
    auto* second = new ZamContainerAccelerator(count, ZamEvKeyDown, 'w', 0, &two);
    panel_->addAccelerator(second);
    EXPECT_EQ(panel_->getAccelerator(ZamEvKeyDown, 'w', 0), second);
    // The displaced accelerator is handed back to the caller, not deleted, so it can still be read
    // and is deleted here.
    EXPECT_EQ(first->_key, 'w');
    delete first;
    panel_->removeAccelerator(ZamEvKeyDown, 'w', 0);
    EXPECT_EQ(panel_->getAccelerator(ZamEvKeyDown, 'w', 0), nullptr);
}

std::vector<std::string> callbackLog;
void firstHit(ZamGraphic*, void*)
{
    callbackLog.push_back("first");
}
void secondHit(ZamGraphic*, void*)
{
    callbackLog.push_back("second");
}

TEST_F(Containers, NamedCallbacksResolveAtCallTime)
{
    // The log is global, so entries from an earlier run of this test would spoil the comparison.
    callbackLog.clear();
    Probe* p = probe(ZamRect(0, 0, 5, 5));
    p->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("hit", 1));
    // The graphic holds only the symbol. No function is registered under it yet, so this call adds
    // nothing to the log.
    panel_->callCallbacks(ZamGraphic::_callbackSymbol, p);
    panel_->registerCallback("hit", firstHit);
    panel_->registerCallback("hit", secondHit);
    panel_->callCallbacks(ZamGraphic::_callbackSymbol, p);
    panel_->unregisterCallback("hit");
    panel_->callCallbacks(ZamGraphic::_callbackSymbol, p);
    EXPECT_EQ(callbackLog, std::vector<std::string>({"second", "first"}));
}

TEST_F(Containers, ViewTransformer)
{
    float x11, x12, x21, x22, x0, y0;
    // A y factor of 0 means the same as x, hence 2 for both. The given point stays in place: the
    // offsets are 10 - 2 * 10 = -10 and 20 - 2 * 20 = -20.
    panel_->zoomView(ZamPoint(10, 20), 2.0f, 0, 1);
    ASSERT_NE(panel_->getTransformer(), nullptr);
    panel_->getTransformer()->getValues(x11, x12, x21, x22, x0, y0);
    EXPECT_FLOAT_EQ(x11, 2);
    EXPECT_FLOAT_EQ(x22, 2);
    EXPECT_FLOAT_EQ(x0, -10);
    EXPECT_FLOAT_EQ(y0, -20);
    // Halving about the same point leads back to the identity, which is kept as no transformer at
    // all.
    panel_->zoomView(ZamPoint(10, 20), 0.5f, 0.5f, 0);
    EXPECT_EQ(panel_->getTransformer(), nullptr);
    // A factor below zero is refused and leaves the view as it was.
    panel_->zoomView(ZamPoint(0, 0), -1, 2, 0);
    EXPECT_EQ(panel_->getTransformer(), nullptr);

    panel_->erased.clear();
    panel_->translateView(0, 0, 1);
    EXPECT_TRUE(panel_->erased.empty());
    panel_->translateView(10, 0, 1);
    ASSERT_EQ(panel_->erased.size(), 1u);
    // Only the strip uncovered on the left is repaired: 10 pixels for the move and 2 for the
    // redraw margin, which is cut off at the view's left edge.
    EXPECT_EQ(panel_->erased[0], ZamRect(0, 0, 12, 100));
    // Scrolled by the whole view or more: all of it is redrawn.
    panel_->erased.clear();
    panel_->translateView(-300, 5, 1);
    ASSERT_EQ(panel_->erased.size(), 1u);
    EXPECT_EQ(panel_->erased[0], ZamRect(0, 0, 200, 100));
}

TEST_F(Containers, FittingToTheContents)
{
    Probe* p = probe(ZamRect(20, 30, 100, 50));
    panel_->fitToContents();
    // The size reaches from the origin to the far corner: 20 + 100 and 30 + 50.
    EXPECT_EQ(panel_->getWidth(), 120u);
    EXPECT_EQ(panel_->getHeight(), 80u);
    p->setRect(ZamRect(-20, 30, 100, 50));
    panel_->fitToContents();
    // With a left edge below zero the width counts from that edge, giving 100 and not the 80 where
    // the contents end.
    EXPECT_EQ(panel_->getWidth(), 100u);

    // Contents with a width but no height are left alone.
    p->setRect(ZamRect(10, 10, 50, 0));
    panel_->fitTransformerToContents(1);
    EXPECT_EQ(panel_->getTransformer(), nullptr);
    p->setRect(ZamRect(10, 10, 50, 40));
    panel_->fitTransformerToContents(0);
    ZamRect box;
    p->boundingBox(box, panel_->getTransformer());
    // The panel is 100 by 80 after the second fit, so contents of 50 by 40 are doubled both ways
    // and moved to the origin.
    EXPECT_EQ(box, ZamRect(0, 0, 100, 80));
}

TEST_F(Containers, TaggedObjects)
{
    ZamSymbol* red = ZamGetSymbol("red", 1);
    unsigned long n = 9;
    // Null means the container is empty. With graphics present but none tagged, the result below
    // is not null and the count is 0.
    EXPECT_EQ(panel_->getTaggedObjects(red, n), nullptr);
    Probe* a = probe(ZamRect(0, 0, 5, 5));
    probe(ZamRect(0, 0, 5, 5));
    EXPECT_NE(panel_->getTaggedObjects(red, n), nullptr);
    EXPECT_EQ(n, 0u);
    a->addTag(red);
    ZamGraphic* const* tagged = panel_->getTaggedObjects(red, n);
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(tagged[0], a);
    ZamPoint by(3, 4);
    panel_->applyToTaggedObjects(red, TranslateObjectAction, &by, 1);
    EXPECT_EQ(a->getRect(), ZamRect(3, 4, 5, 5));
    panel_->removeTaggedObjects(red, 1, 1);
    // The untagged probe is the one left.
    EXPECT_EQ(panel_->getObjects(n)[0] != a, true);
    EXPECT_EQ(n, 1u);
}

// Panels read into a container through the search path.
class ContainerReading : public Containers
{
protected:
    void SetUp() override
    {
        // The variable is needed only while the base fixture is set up: it is unset again before a
        // test body runs, and files are still found by the path.
        setenv("ZAMPATH", ZAM_FIXTURES, 1);
        Containers::SetUp();
        unsetenv("ZAMPATH");
    }
};

TEST_F(ContainerReading, ObjectsNamesVisibilityAndInteractors)
{
    zamtest::Messages messages;
    ASSERT_EQ(panel_->readFile("buttons.zam"), 1);
    EXPECT_TRUE(messages.fatals.empty());
    unsigned long n = 0;
    panel_->getObjects(n);
    ASSERT_EQ(n, 3u);
    ZamGraphic* ok = panel_->getObject("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(panel_->getObjectInteractor(ok), ZamGetViewInteractor("Button"));
    EXPECT_TRUE(panel_->isVisible(ok));
    // The hidden graphic has no name in the file, so it can be reached only by its index.
    ZamGraphic* hidden = panel_->getObject(1ul);
    EXPECT_FALSE(panel_->isVisible(hidden));
    EXPECT_EQ(hidden->getName(), nullptr);
    EXPECT_EQ(panel_->getObjectInteractor(hidden), nullptr);
    EXPECT_EQ(panel_->getObjectInteractor(panel_->getObject("mover")),
              ZamGetViewInteractor("Move"));
}

TEST_F(ContainerReading, ReferredObjectsAreKeptButNotListed)
{
    std::istringstream in("// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
                          "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n"
                          "ZamObjects 2\n{ -1 0 ZamRectangle 1 2 3 4 }\n"
                          "{ 1 0 ZamRectangle 5 6 7 8 } 32 \"r\"\n");
    // The record that begins with -1 is read but not listed, so the count is 1 although the block
    // announces 2.
    EXPECT_EQ(panel_->read(in), 1);
    unsigned long n = 0;
    ZamGraphic* const* objects = panel_->getObjects(n);
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(objects[0], panel_->getObject("r"));
}

TEST_F(ContainerReading, Failures)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> fatals;
        // Number of graphics left in the panel, also where reading failed. It decides the expected
        // result too: only the row with 1 counts as a success.
        unsigned long objects;
    } cases[] = {
        {"// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 0\nZamObjects 0\n",
         {"ZamContainer::read: Badly formatted file"}, 0},
        {"// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
         "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\nZamObjects 1\n"
         "{ 0 0 ZamRectangle 1 2 3 4 } 96 \"r\" \"Foo\"\n",
         {"ZamGetViewInteractor: Foo not registered"}, 1},
        {"// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
         "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\nZamObjects 3\n"
         "{ 0 0 ZamRectangle 1 2 3 4 } 0\n{ 1 0 ZamRectangle 1 2 3 4 } 0\n",
         {"ZamInput::readObjectBlock: EOF unexpected", "ZamContainer::read: Badly formatted file"},
         2},
    };
    for (const Case& c : cases) {
        // A new panel for each row, so graphics kept from a failed read do not add to the next
        // count.
        Panel panel(display_.get(), ZamRect(0, 0, 50, 50));
        zamtest::Messages messages;
        std::istringstream in(c.text);
        // An unknown interactor name is reported but does not fail the read. A block that ends
        // after two of three objects does, yet the two already read stay.
        EXPECT_EQ(panel.read(in), c.objects == 1 ? 1 : 0) << c.text;
        EXPECT_EQ(messages.fatals, c.fatals) << c.text;
        unsigned long n = 0;
        panel.getObjects(n);
        EXPECT_EQ(n, c.objects) << c.text;
        if (ZamGraphic* r = panel.getObject("r")) {
            // Only the row with the unknown interactor has a graphic named "r"; it is added
            // without any interactor.
            EXPECT_EQ(panel.getObjectInteractor(r), nullptr);
        }
    }
    zamtest::Messages messages;
    EXPECT_EQ(panel_->readFile("x"), 0);
    EXPECT_EQ(messages.fatals,
              std::vector<std::string>({"ZamContainer::readFile: Couldn't open file 'x'"}));
}

} // namespace

}  // namespace container_test
