// Scrolled views: the bars' ranges from the child and the clip window,
// the layout as bars come, go and change sides, a child that shrinks
// while scrolled, a real click on an arrow moving the child, and the
// scrolled gadget-container rectangle's panel line and bars.
#include "paneltest.h"

#include <zamkit/base/palette.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/scgadgetcontainerrectangle.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledview.h>
#include <zamkit/render/lookfeelhandler.h>

// Checks how a scrolled view lays out its clip window and bars, and how bar values and the child's
// position drive each other. The fixture's make() opens a panel and puts a view in it, sized so
// that the clip window is the same under different looks. A view created inside the clip view
// becomes the child, and the bars take their ranges from it. Position goes from bar to child
// through adjustView() or a click, and from child to bar after a resize. The last test covers the
// rectangle object that wraps such a view and is read from a panel line.
ZAM_USE_MODULE(z221rectscgc);
ZAM_USE_MODULE(z221vsbinter);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);

namespace scrolledview_test {

namespace {

// Gathers a bar's five numbers so that one EXPECT_EQ compares them together, and the stream
// operator below prints them on failure. The tests fill it by position, so the order of the fields
// matters.
struct Range
{
    long minimum, maximum, slider, page, increment;
    bool operator==(const Range& o) const
    {
        return minimum == o.minimum && maximum == o.maximum && slider == o.slider &&
               page == o.page && increment == o.increment;
    }
};

std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << r.minimum << ".." << r.maximum << " slider " << r.slider << " page " << r.page
               << " increment " << r.increment;
}

Range RangeOf(const ZamScrollBar* bar)
{
    return {bar->getMinimum(), bar->getMaximum(), bar->getSliderSize(), bar->getPageIncrement(),
            bar->getIncrement()};
}

ZamRect BoxOf(const ZamAbstractView* view)
{
    ZamRect box;
    view->boundingBox(box);
    return box;
}

ZamPoint PlaceOf(const ZamAbstractView* view)
{
    ZamPoint at;
    view->position(at);
    return at;
}

class ScrolledView : public paneltest::PanelInput
{
protected:
    // A scrolled view whose clip window is 200 x 100.
    void make()
    {
        open(ZamRect(40, 40, 400, 300));
        // The bar thickness varies with the look, so it is asked of the current look handler and
        // added to the view's size. The look must therefore be set before make() is called.
        bar_ = display_->getLookFeelHandler()->getDefaultSize(2);
        view_ = new ZamScrolledView(panel_, ZamRect(10, 10, 200 + bar_, 100 + bar_));
    }

    unsigned int bar_ = 16;
    ZamScrolledView* view_ = nullptr;
};

TEST_F(ScrolledView, TheBarsFollowTheChildAndTheClipWindow)
{
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        make();
        ASSERT_NE(view_->getVerticalScrollBar(), nullptr);
        ASSERT_NE(view_->getHorizontalScrollBar(), nullptr);
        EXPECT_EQ(BoxOf(view_->getClipView()), ZamRect(0, 0, 200, 100)) << look;
        // Without a child, the range is the clip window, all in view,
        // with nothing to step.
        EXPECT_EQ(RangeOf(view_->getHorizontalScrollBar()), (Range{0, 200, 200, 0, 0}));
        EXPECT_EQ(RangeOf(view_->getVerticalScrollBar()), (Range{0, 100, 100, 0, 0}));

        // No call attaches the child: being created with the clip view as its parent is enough.
        auto* child = new ZamView(view_->getClipView(), ZamRect(0, 0, 400, 300), 1);
        EXPECT_EQ(view_->getChild(), child);
        // The maximum is the child's size and the slider the clip window's. A page is half the
        // clip window and a step a tenth of it: 200 gives 100 and 20 across, 100 gives 50 and 10
        // down.
        EXPECT_EQ(RangeOf(view_->getHorizontalScrollBar()), (Range{0, 400, 200, 100, 20}));
        EXPECT_EQ(RangeOf(view_->getVerticalScrollBar()), (Range{0, 300, 100, 50, 10}));

        // Removing the child gives the clip window's own size back.
        delete child;
        EXPECT_EQ(view_->getChild(), nullptr);
        EXPECT_EQ(view_->getHorizontalScrollBar()->getMaximum(), 200);
        // The panel goes at the end of each round and the pointer is cleared, so that make()
        // starts afresh under the next look.
        delete panel_;
        panel_ = nullptr;
    }
}

TEST_F(ScrolledView, BarsComeGoAndChangeSides)
{
    make();
    // The vertical bar on the left pushes the clip window right.
    view_->moveScrollBar(ZamVertical, ZamPosLeft);
    EXPECT_EQ(view_->whereIsScrollBar(ZamVertical), ZamPosLeft);
    // Only the origin moves. The size stays 200 x 100 because the bar takes up the same room on
    // either side.
    EXPECT_EQ(BoxOf(view_->getClipView()), ZamRect(static_cast<int>(bar_), 0, 200, 100));
    ZamRect box;
    view_->getVerticalScrollBar()->boundingBox(box, nullptr);
    EXPECT_EQ(box, ZamRect(0, 0, bar_, 100));
    view_->moveScrollBar(ZamHorizontal, ZamPosTop);
    EXPECT_EQ(BoxOf(view_->getClipView()),
              ZamRect(static_cast<int>(bar_), static_cast<int>(bar_), 200, 100));

    // Without bars the clip window takes the whole view.
    view_->hideScrollBar(ZamVertical);
    view_->hideScrollBar(ZamHorizontal);
    EXPECT_EQ(view_->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(BoxOf(view_->getClipView()), ZamRect(0, 0, 200 + bar_, 100 + bar_));
    unsigned long count = 0;
    // A hidden bar is taken out of the view's objects, not just left undrawn, so none remain here.
    view_->getObjects(count);
    EXPECT_EQ(count, 0u);

    // Shown again once; a second show changes nothing.
    view_->showScrollBar(ZamVertical);
    ZamScrollBar* vertical = view_->getVerticalScrollBar();
    ASSERT_NE(vertical, nullptr);
    view_->showScrollBar(ZamVertical);
    EXPECT_EQ(view_->getVerticalScrollBar(), vertical);
    // The bar comes back on the left, the side it had before it was hidden. The horizontal bar is
    // still hidden, so the clip window keeps the extra height.
    EXPECT_EQ(BoxOf(view_->getClipView()), ZamRect(static_cast<int>(bar_), 0, 200, 100 + bar_));
}

TEST_F(ScrolledView, AShrunkChildSlidesBackIntoTheClipWindow)
{
    make();
    ASSERT_TRUE(show());
    auto* child = new ZamView(view_->getClipView(), ZamRect(0, 0, 400, 300), 1);
    // 200 is the far end both ways: 400 - 200 across and 300 - 100 down. The child is moved by
    // adjustView(), which takes its place from the bars' values with the sign reversed.
    view_->getHorizontalScrollBar()->setValue(200, 0);
    view_->getVerticalScrollBar()->setValue(200, 0);
    view_->adjustView();
    EXPECT_EQ(PlaceOf(child), ZamPoint(-200, -200));
    child->resize(150, 80);
    // The view learns of the new size through events, so they are dispatched until the child has
    // moved. At 150 x 80 it is smaller than the clip window and can only sit at the origin.
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return PlaceOf(child).x == 0; }));
    EXPECT_EQ(PlaceOf(child), ZamPoint(0, 0));
    // The maximum follows the child even below the clip window's width: 150, not 200.
    EXPECT_EQ(RangeOf(view_->getHorizontalScrollBar()).maximum, 150);
    EXPECT_EQ(view_->getHorizontalScrollBar()->getValue(), 0);
}

TEST_F(ScrolledView, AClickOnAnArrowMovesTheChild)
{
    display_->setCurrentLook(ZamLookMotif);
    make();
    auto* child = new ZamView(view_->getClipView(), ZamRect(0, 0, 400, 300), 1);
    ASSERT_TRUE(show());
    // The boxes are computed for the bar as it stands, so the click hits the middle of the arrow
    // whatever its size.
    ZamRect decrement, track, increment, slider;
    view_->getHorizontalScrollBar()->computeBBox(decrement, track, increment, slider, nullptr);
    // The view sits at (10, 10) in the panel.
    click(10 + increment.x + static_cast<int>(increment.width / 2),
          10 + increment.y + static_cast<int>(increment.height / 2));
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return PlaceOf(child).x != 0; }));
    // One step is a tenth of the clip width of 200, so the bar goes up by 20 and the child goes
    // left by the same amount.
    EXPECT_EQ(PlaceOf(child), ZamPoint(-20, 0));
    EXPECT_EQ(view_->getHorizontalScrollBar()->getValue(), 20);
}

TEST_F(ScrolledView, ScrolledRectanglesReadTheirBarsFromTheirLine)
{
    zamtest::Messages messages;
    std::istringstream in(
        paneltest::Description({"ZamSCGadgetContainerRectangle 10 266 278 107 \"\" 0 } 0 0"}));
    ZamInputFile reader(in);
    unsigned long count = 0;
    ZamGraphic* const* objects = reader.readObjects(display_.get(), count);
    // These are assertions because objects[0] may be used only if exactly one object was read.
    ASSERT_EQ(count, 1u);
    ASSERT_FALSE(reader.failed());
    auto* rectangle = dynamic_cast<ZamSCGadgetContainerRectangle*>(objects[0]);
    ASSERT_NE(rectangle, nullptr);
    std::ostringstream out;
    ZamOutputFile writer(out);
    rectangle->write(writer);
    // Calling write() on the object gives its fields without the class name, and the line stops
    // before the closing brace and the two numbers after it.
    EXPECT_EQ(out.str(), "10 266 278 107 \"\" 0");

    open(ZamRect(0, 0, 300, 400));
    panel_->addObject(rectangle, 0);
    ZamScrolledView* scrolled = rectangle->getScrolledView();
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(scrolled->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(scrolled->getHorizontalScrollBar(), nullptr);
    ASSERT_NE(rectangle->getGadgetContainer(), nullptr);
    // With no bars the container fills the whole rectangle of 278 x 107.
    EXPECT_EQ(BoxOf(rectangle->getGadgetContainer()), ZamRect(0, 0, 278, 107));

    rectangle->showScrollBar(ZamVertical);
    EXPECT_NE(rectangle->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(rectangle->getScrollBarFlags(), 1);
    rectangle->moveScrollBar(ZamVertical, ZamPosLeft);
    // Showing the vertical bar set 1, and the left side adds 4, which gives 5. The rectangle
    // passes the move on to its scrolled view, as the next line checks.
    EXPECT_EQ(rectangle->getScrollBarFlags(), 5);
    EXPECT_EQ(scrolled->whereIsScrollBar(ZamVertical), ZamPosLeft);
    // The palette gives its background only.
    rectangle->setPalette(display_->getDefaultPalette());
    EXPECT_EQ(scrolled->getBackground(), display_->getDefaultPalette()->getBackground());
}

} // namespace

}  // namespace scrolledview_test
