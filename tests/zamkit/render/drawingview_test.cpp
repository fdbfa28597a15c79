// Drawing views: drawn by expose events, redrawn by region, and erased
// after a resize so that what changed is exposed again.  Pixels are read
// back from the window.
#include "viewtest.h"

#include <zamkit/base/color.h>
#include <zamkit/render/drawingview.h>
#include <zamkit/render/region.h>

#include <string>

namespace drawingview_test {

namespace {

using zamtest::DispatchUntil;

// Fills the lower half of itself in blue and notes every call.
class Canvas : public ZamDrawingView
{
public:
    Canvas(ZamAbstractView* parent, const ZamRect& r) : ZamDrawingView(parent, r, 1) {}
    ~Canvas() override
    {
        // The GC is made by the first draw, so a canvas that was never drawn has none to free. The
        // call needs an open connection, which is why TearDown deletes the views before it drops
        // the display.
        if (gc_)
            XFreeGC(display_->getXDisplay(), gc_);
    }

    void draw(const ZamRegion* region) override
    {
        // A null region is noted as ZamRect(-1, -1, 0, 0). An exposure inside the window has no
        // negative origin, so the tests can tell a draw without region from one with a region.
        draws.push_back(region ? region->boundingBox() : ZamRect(-1, -1, 0, 0));
        Display* x = display_->getXDisplay();
        // Made on the first draw and kept for later ones, so the colour is looked up and set once
        // per canvas.
        if (!gc_) {
            gc_ = XCreateGC(x, drawable_, 0, nullptr);
            XSetForeground(x, gc_, display_->getColor("blue")->getIndex());
        }
        // The division drops a remainder: a height of 100 fills rows 50 to 99, while 101 would
        // also fill rows 50 to 99 and leave row 100 as background. The tests read row 75 for blue
        // and row 25 for background.
        XFillRectangle(x, drawable_, gc_, 0, static_cast<int>(height_ / 2), width_, height_ / 2);
    }
    void handleInput(ZamEvent& event) override { inputs.push_back(event.type); }
    void erase(const ZamRect& r, int exposures) override
    {
        // Noted before the base class runs, so the list holds the rectangle as it was passed in.
        // The base call must stay, since it does the real erasing and the exposures that follow
        // depend on it.
        erased.push_back(r);
        ZamDrawingView::erase(r, exposures);
    }

    std::vector<ZamRect> draws;
    std::vector<int> inputs;
    std::vector<ZamRect> erased;

private:
    GC gc_ = nullptr;
};

// The server is held for each test, so that no other program's window
// covers the views or exposes them.
class DrawingViews : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        lock_ = std::make_unique<zamtest::ExclusiveServer>(x_);
        top_ = new ZamView(display_.get(), "drawing", nullptr, ZamRect(10, 10, 300, 200), 1);
        canvas_ = new Canvas(top_, ZamRect(0, 0, 100, 100));
        // Waiting for the first draw means each test starts with a window that is on screen and
        // with draws[0] present.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !canvas_->draws.empty(); }));
    }
    void TearDown() override
    {
        // googletest calls TearDown even when SetUp skipped or failed, so the members may still be
        // null; delete and reset accept that. The views and the lock both use the connection, so
        // the display goes last.
        delete top_;
        lock_.reset();
        display_.reset();
    }

    unsigned long pixel(Window window, int px, int py)
    {
        // XSync sends the buffered requests and waits until the server has handled them, so the
        // read sees what was just drawn. False keeps the queued events, which a later
        // DispatchUntil may be waiting for.
        XSync(x_, False);
        return zamtest::PixelAt(x_, window, px, py);
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    Display* x_ = nullptr;
    ZamView* top_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(DrawingViews, ExposuresDrawTheView)
{
    EXPECT_EQ(canvas_->getDrawnWidth(), 100u);
    EXPECT_EQ(canvas_->draws[0], ZamRect(0, 0, 100, 100)) << "the first map exposes it all";
    unsigned long blue = display_->getColor("blue")->getIndex();
    unsigned long background = display_->getDefaultBackground()->getIndex();
    EXPECT_EQ(pixel(canvas_->getDrawable(), 50, 75), blue);
    EXPECT_EQ(pixel(canvas_->getDrawable(), 50, 25), background);

    // An exposure redraws its own rectangle, cleared first.
    canvas_->draws.clear();
    // The default GC paints black over both halves, so a pixel that is still black later was
    // neither cleared nor drawn.
    XFillRectangle(x_, canvas_->getDrawable(), DefaultGC(x_, DefaultScreen(x_)), 0, 0, 100, 100);
    // The last argument asks the server for an Expose event of the cleared rectangle. It covers x
    // 10 to 29 and y 60 to 79, so (15, 65) lies inside it and in the blue half, while (50, 25)
    // lies outside.
    XClearArea(x_, canvas_->getDrawable(), 10, 60, 20, 20, True);
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !canvas_->draws.empty(); }));
    EXPECT_EQ(canvas_->draws[0], ZamRect(10, 60, 20, 20));
    EXPECT_EQ(pixel(canvas_->getDrawable(), 15, 65), blue);
    EXPECT_EQ(pixel(canvas_->getDrawable(), 50, 25), BlackPixel(x_, DefaultScreen(x_)))
        << "only the exposed rectangle was cleared";

    // One of width 0 redraws the whole view.
    ZamEvent whole;
    whole.type = ZamEvExpose;
    canvas_->draws.clear();
    canvas_->callExpose(whole);
    ASSERT_EQ(canvas_->draws.size(), 1u);
    EXPECT_EQ(canvas_->draws[0], ZamRect(-1, -1, 0, 0)) << "drawn without region";
    EXPECT_EQ(pixel(canvas_->getDrawable(), 50, 75), blue);
    // This pixel was black until now, and draw does not touch the upper half, so its background
    // colour shows that the whole view was cleared before drawing.
    EXPECT_EQ(pixel(canvas_->getDrawable(), 50, 25), background);
}

TEST_F(DrawingViews, ResizesEraseWhatChanged)
{
    ZamRect same(0, 0, 100, 100);
    // Xlib numbers its requests, so an unchanged next number proves that the resize sent nothing
    // at all to the server.
    unsigned long before = NextRequest(x_);
    canvas_->callResize(same);
    EXPECT_TRUE(canvas_->erased.empty());
    EXPECT_EQ(NextRequest(x_), before) << "the drawn size: nothing erased";

    canvas_->resize(150, 100);
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !canvas_->erased.empty(); }));
    EXPECT_EQ(canvas_->erased[0], ZamRect(0, 0, 100, 100)) << "grown: the old area";
    EXPECT_EQ(canvas_->getDrawnWidth(), 150u);

    // Exposures follow the erase: the view is drawn again.
    canvas_->erased.clear();
    canvas_->draws.clear();
    canvas_->resize(100, 100);
    // The erase is noted before the server's exposure comes back, so waiting for the erase alone
    // could leave draws still empty when it is read below.
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] {
        return !canvas_->erased.empty() && !canvas_->draws.empty();
    }));
    EXPECT_EQ(canvas_->erased[0], ZamRect(0, 0, 100, 100)) << "shrunk: the rectangle itself";
    EXPECT_EQ(canvas_->getDrawnWidth(), 100u);
    EXPECT_EQ(canvas_->draws[0], ZamRect(0, 0, 100, 100));
}

TEST_F(DrawingViews, InputGoesToHandleInputUntilItsCallbackIsRemoved)
{
    canvas_->inputs.clear();
    ZamEvent press;
    press.type = ZamEvButtonUp;
    canvas_->callInput(press);
    EXPECT_EQ(canvas_->inputs, (std::vector<int>{ZamEvButtonUp}));
    // From here callInput no longer reaches handleInput, so the list keeps its single entry.
    canvas_->removeInputCallback(ZamDrawingView::drawingViewInputCallback, nullptr);
    canvas_->callInput(press);
    EXPECT_EQ(canvas_->inputs.size(), 1u);
}

// A drawing view that draws nothing shows its background.
TEST_F(DrawingViews, WithoutDrawOnlyTheBackground)
{
    ZamColor* green = display_->getColor("green");
    auto* plain = new ZamDrawingView(top_, ZamRect(150, 0, 50, 50), 0);
    plain->setBackground(green);
    plain->show();
    // This view has no draw override to note a call, so the test waits for the mapping instead.
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return plain->isMapped() != 0; }));
    EXPECT_EQ(pixel(plain->getDrawable(), 25, 25), green->getIndex());
    EXPECT_EQ(pixel(plain->getDrawable(), 0, 49), green->getIndex());
}

TEST_F(DrawingViews, TopLevelDrawingViews)
{
    ZamDrawingView top(display_.get(), "drawn", "Drawn", ZamRect(400, 10, 60, 40), 1);
    EXPECT_EQ(top.isTopWindow(), 1);
    EXPECT_EQ(top.getDrawnWidth(), 60u);
    EXPECT_EQ(top.getClassInfo(), ZamView::_classinfo);
    // The second view is given the first one's window as its parent, passed as a pointer-sized
    // handle. Being locals, the three views are destroyed in reverse order, each before the one
    // whose window it uses.
    ZamDrawingView inside(display_.get(), reinterpret_cast<void*>(top.getDrawable()),
                          ZamRect(0, 0, 20, 20), 1);
    // No rectangle is passed here; the drawn width of 20 matches the window that is handed over.
    ZamDrawingView on(display_.get(), reinterpret_cast<void*>(inside.getDrawable()));
    EXPECT_EQ(on.getDrawnWidth(), 20u);
}

} // namespace

}  // namespace drawingview_test
