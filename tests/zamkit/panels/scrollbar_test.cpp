// Scroll bars: their value arithmetic, their panel lines, the part
// rectangles of the Motif look, the default size, what a value change
// redraws, and the Motif bar read back pixel by pixel.
#include "../gadgets/gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/palette.h>
#include <zamkit/graphics/attribute.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

#include <sstream>

// Checks scroll bars from their numbers up to their pixels. The first tests work on bars without a
// container: values forced into range, panel lines read and written back, part rectangles, and
// positions turned into values. Later ones send key events and record what the callbacks and the
// value attribute receive, place a bar over a RedrawSpy in a mapped panel to see which area is
// redrawn, and paint into a window whose rows are read back as letters. The fixture starts each
// test in the Motif look, on which the expected rectangles and pixels depend.
ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);

namespace scrollbar_test {

namespace {

using gadgettest::Pixel;
using gadgettest::ReadLine;
using gadgettest::WriteLine;

class ScrollBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        // The rectangles and pixels below hold for this look only; the test that changes it sets
        // it back.
        display_->setCurrentLook(ZamLookMotif);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(ScrollBarTest, ValuesAreClampedIntoTheRange)
{
    struct Case
    {
        long min, max, value, slider;
        // A reversed range is swapped and an empty one gets a length of 1. The slider is then kept
        // between 1 and the range's length, and the value between the minimum and the maximum less
        // the slider. So 5, 5, 7, 3 becomes the range 5 to 6 with slider 1 and value 5, and a
        // value of 95 with slider 10 in 0 to 100 becomes 90.
        long wantMin, wantMax, wantValue, wantSlider;
    } cases[] = {
        {100, 0, 50, 10, 0, 100, 50, 10},
        {5, 5, 7, 3, 5, 6, 5, 1},
        {0, 100, 95, 10, 0, 100, 90, 10},
        {0, 100, -3, 0, 0, 100, 0, 1},
        {-20, -10, 0, 50, -20, -10, -20, 10},
        {0, 10, 4, -7, 0, 10, 4, 1},
    };
    ZamScrollBar bar(display_.get(), ZamRect(0, 0, 100, 17), ZamHorizontal);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " " << c.max << " " << c.value << " " << c.slider);
        bar.setValues(c.min, c.max, c.value, c.slider);
        EXPECT_EQ(bar.getMinimum(), c.wantMin);
        EXPECT_EQ(bar.getMaximum(), c.wantMax);
        EXPECT_EQ(bar.getValue(), c.wantValue);
        EXPECT_EQ(bar.getSliderSize(), c.wantSlider);
    }

    // The steps are bounded above only.
    bar.setValues(0, 100, 50, 10);
    // The bound is the free range, 100 - 10 = 90. A negative step, as the next one, passes
    // unchanged.
    bar.setIncrement(1000);
    EXPECT_EQ(bar.getIncrement(), 90);
    bar.setPageIncrement(-4);
    EXPECT_EQ(bar.getPageIncrement(), -4);
    // The second argument asks for a redraw; 0 changes the value alone.
    bar.setValue(1000, 0);
    EXPECT_EQ(bar.getValue(), 90);
    bar.setValue(-1000, 0);
    EXPECT_EQ(bar.getValue(), 0);
}

TEST_F(ScrollBarTest, PanelLinesReadAndRewriteIdentically)
{
    struct Case
    {
        // After the rectangle and palette data come minimum, maximum, value, slider, step and page
        // step, then 64 for a vertical or 32 for a horizontal bar. A negative size across the bar
        // stands for the default size: -25 is read as a height of 25 with the flag set, and -19 as
        // a width of 19.
        const char* line;
        long min, max, value, slider, increment, page;
        int vertical, defaultSize;
        ZamRect rect;
    } cases[] = {
        {"ZamScrollBar 10 20 17 120 2 0 100 50 10 1 10 64", 0, 100, 50, 10, 1, 10, 1, 0,
         ZamRect(10, 20, 17, 120)},
        {"ZamScrollBar 0 0 200 -25 2 -5 5 0 2 1 3 32", -5, 5, 0, 2, 1, 3, 0, 1,
         ZamRect(0, 0, 200, 25)},
        {"ZamScrollBar 0 0 -19 90 F1073741824 1 0 1000 400 100 10 100 64", 0, 1000, 400, 100,
         10, 100, 1, 1, ZamRect(0, 0, 19, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto graphic = ReadLine(display_.get(), c.line);
        auto* bar = dynamic_cast<ZamScrollBar*>(graphic.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getMinimum(), c.min);
        EXPECT_EQ(bar->getMaximum(), c.max);
        EXPECT_EQ(bar->getValue(), c.value);
        EXPECT_EQ(bar->getSliderSize(), c.slider);
        EXPECT_EQ(bar->getIncrement(), c.increment);
        EXPECT_EQ(bar->getPageIncrement(), c.page);
        EXPECT_EQ(bar->isVertical(), c.vertical);
        EXPECT_EQ(bar->usesDefaultSize(), c.defaultSize);
        EXPECT_EQ(bar->getRect(), c.rect);
        EXPECT_EQ(bar->getPressedPart(), 0);
        // Writing must give back the very line that was read, sign and orientation number
        // included; the copy has to do the same.
        EXPECT_EQ(WriteLine(bar), c.line);
        std::unique_ptr<ZamGraphic> copy(bar->copy());
        EXPECT_EQ(WriteLine(copy.get()), c.line);
    }

    // Steps larger than the free range are cut down on reading.
    auto graphic = ReadLine(display_.get(), "ZamScrollBar 0 0 100 17 2 0 100 0 10 500 -3 32");
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(WriteLine(graphic.get()), "ZamScrollBar 0 0 100 17 2 0 100 0 10 90 -3 32");

    // The first line lacks the orientation number, the second has a letter for its maximum. Either
    // way no graphic may come back.
    for (const char* line : {"ZamScrollBar 0 0 100 17 2 0 100 0 10 1 10",
                             "ZamScrollBar 0 0 100 17 2 0 x 0 10 1 10 32"}) {
        SCOPED_TRACE(line);
        zamtest::Messages messages;
        EXPECT_EQ(ReadLine(display_.get(), line), nullptr);
    }
}

TEST_F(ScrollBarTest, ADefaultBarWritesItsNumbersAndPrintsItsBox)
{
    ZamScrollBar vertical(display_.get(), ZamRect(0, 0, 17, 100), ZamVertical);
    const std::string line = WriteLine(&vertical);
    // Only the last 20 characters are compared, which are exactly the seven numbers with their
    // leading spaces; the palette data before them is left open.
    EXPECT_EQ(line.substr(line.size() - 20), " 0 100 50 10 1 10 64") << line;

    // The default size keeps the bar's own cross size in its line.
    ZamScrollBar horizontal(display_.get(), ZamRect(3, 4, 100, 25), ZamHorizontal);
    horizontal.useDefaultSize(1);
    EXPECT_EQ(WriteLine(&horizontal), "ZamScrollBar 3 4 100 -25 2 0 100 50 10 1 10 32");
    horizontal.useDefaultSize(0);
    EXPECT_EQ(WriteLine(&horizontal), "ZamScrollBar 3 4 100 25 2 0 100 50 10 1 10 32");

    ZamScrollBar printed(display_.get(), ZamRect(10, 20, 100, 17), ZamHorizontal);
    std::ostringstream out;
    printed.print(out, 0);
    EXPECT_EQ(out.str(), "(ZamScrollBar: 10 20 100 17)\n");
    EXPECT_STREQ(printed.getDefaultInteractor(), "ScrollBar");
    EXPECT_TRUE(printed.isFocusable());
}

// The parts (decrement arrow, track, increment arrow, slider) of bars at
// (x, y) = (40, 30), relative to x and y.
struct Parts
{
    ZamRect decrement, track, increment, slider;
};

// Moves the parts to the bar's own origin, so that one table serves both orientations. Empty parts
// are not moved, because a shifted empty rectangle would no longer equal the {} of the table.
Parts partsOf(const ZamScrollBar& bar)
{
    Parts p;
    bar.computeBBox(p.decrement, p.track, p.increment, p.slider, nullptr);
    const ZamRect& r = bar.getRect();
    for (ZamRect* part : {&p.decrement, &p.track, &p.increment, &p.slider})
        if (!part->isEmpty()) {
            part->x -= r.x;
            part->y -= r.y;
        }
    return p;
}

TEST_F(ScrollBarTest, MotifPartsScaleWithTheBarAndKeepTheSliderInTheTrack)
{
    struct Case
    {
        const char* what;
        unsigned int w, h, thickness;
        long slider, value;
        // For 100 x 17 and thickness 2 the arrows are 17 - 4 = 13 square, and the track starts at
        // 2 + 13 = 15 with 100 - 30 = 70 pixels. The value 50 of 100 puts the slider at 15 + 35 =
        // 50, and 90 puts it at 15 + 63 = 78. The short bar has no room for a track and gets an
        // empty one, with a mark of 5 by 16 between its arrows.
        Parts parts;
    } cases[] = {
        {"100 x 17", 100, 17, 2, 10, 50,
         {{2, 2, 13, 13}, {15, 2, 70, 13}, {85, 2, 13, 13}, {15 + 35, 2, 6, 13}}},
        {"at the start", 100, 17, 2, 10, 0,
         {{2, 2, 13, 13}, {15, 2, 70, 13}, {85, 2, 13, 13}, {16, 2, 6, 13}}},
        {"at the end", 100, 17, 2, 10, 90,
         {{2, 2, 13, 13}, {15, 2, 70, 13}, {85, 2, 13, 13}, {15 + 63, 2, 6, 13}}},
        {"a short bar", 30, 20, 2, 10, 50,
         {{2, 4, 11, 11}, {}, {17, 4, 11, 11}, {13, 2, 5, 16}}},
        {"the slider the whole range", 100, 17, 2, 100, 0,
         {{2, 2, 13, 13}, {15, 2, 70, 13}, {85, 2, 13, 13}, {16, 2, 68, 13}}},
        // Lengthened to 2t + 1 = 5 with an effective size of 100 * 5 / 70.
        {"a tiny slider", 100, 17, 2, 1, 99,
         {{2, 2, 13, 13}, {15, 2, 70, 13}, {85, 2, 13, 13}, {15 + 65, 2, 5, 13}}},
        // A thick relief leaves a 10-pixel track, and the slider,
        // lengthened to 2t + 1 = 9, an effective size of 90 whose position
        // falls before the track: it is kept at the track's start.
        {"a thick relief", 36, 17, 4, 1, 50,
         {{4, 4, 9, 9}, {13, 4, 10, 9}, {23, 4, 9, 9}, {13, 4, 9, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZamScrollBar bar(display_.get(), ZamRect(40, 30, c.w, c.h), ZamHorizontal, c.thickness);
        bar.setValues(0, 100, c.value, c.slider);
        const Parts p = partsOf(bar);
        EXPECT_EQ(p.decrement, c.parts.decrement);
        EXPECT_EQ(p.track, c.parts.track);
        EXPECT_EQ(p.increment, c.parts.increment);
        EXPECT_EQ(p.slider, c.parts.slider);
        // The short bar has no track that could hold the slider, so the containment is checked for
        // the others only.
        if (!p.track.isEmpty()) {
            EXPECT_GE(p.slider.x, p.track.x);
            EXPECT_LE(p.slider.x + static_cast<int>(p.slider.width),
                      p.track.x + static_cast<int>(p.track.width));
        }

        // The same bar standing up has the transposed parts.
        ZamScrollBar up(display_.get(), ZamRect(40, 30, c.h, c.w), ZamVertical, c.thickness);
        up.setValues(0, 100, c.value, c.slider);
        const Parts q = partsOf(up);
        // Swaps x with y and width with height. This works only because partsOf has taken off the
        // bar's position, 40 and 30, which differs between the axes.
        auto transposed = [](const ZamRect& r) { return ZamRect(r.y, r.x, r.height, r.width); };
        EXPECT_EQ(q.decrement, transposed(c.parts.decrement));
        EXPECT_EQ(q.track, transposed(c.parts.track));
        EXPECT_EQ(q.slider, transposed(c.parts.slider));
    }

    // Four thicknesses reach the height: every part is the whole bar.
    ZamScrollBar thin(display_.get(), ZamRect(40, 30, 100, 8), ZamHorizontal, 2);
    // With thickness 2 the limit is 4 * 2 = 8, just the height of this bar. The track is the
    // exception and comes back empty.
    const Parts p = partsOf(thin);
    EXPECT_EQ(p.slider, ZamRect(0, 0, 100, 8));
    EXPECT_EQ(p.decrement, ZamRect(0, 0, 100, 8));
    EXPECT_TRUE(p.track.isEmpty());
}

TEST_F(ScrollBarTest, PositionsMapToValuesAlongTheTrack)
{
    ZamScrollBar bar(display_.get(), ZamRect(40, 30, 100, 17), ZamHorizontal);
    bar.setValues(10, 110, 60, 10);
    // Track from 55, 70 long, slider 6: room 64 for 90 values.
    struct Case
    {
        int x;
        // The pointer is taken as the middle of the slider's travel only within the track: 55
        // gives 10, 87 gives 10 + 45 = 55, and 119 gives 100. Before the track the minimum is
        // answered, but past it nothing is cut off: 135 gives 10 + 112 = 122, above the maximum of
        // 110, so a caller must limit the result, as setValue does.
        long value;
    } cases[] = {{20, 10}, {55, 10}, {87, 10 + 32 * 90 / 64}, {119, 100}, {135, 10 + 80 * 90 / 64}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.positionToValue(ZamPoint(c.x, 38), nullptr), c.value) << c.x;

    // A short bar has no track beside its mark: every point is 0, whatever
    // the minimum.
    ZamScrollBar shortBar(display_.get(), ZamRect(40, 30, 30, 20), ZamHorizontal);
    shortBar.setValues(10, 110, 60, 10);
    for (int x : {40, 55, 70})
        EXPECT_EQ(shortBar.positionToValue(ZamPoint(x, 38), nullptr), 0) << x;
}

TEST_F(ScrollBarTest, TheDefaultSizeComesFromTheLook)
{
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        display_->setCurrentLook(look);
        EXPECT_EQ(ZamScrollBar::getDefaultSize(display_.get(), ZamVertical), 17u) << look;
    }
    display_->setCurrentLook(ZamLookMotif);
    // Motif keeps the bar's own size; a transform across ends the default.
    ZamScrollBar bar(display_.get(), ZamRect(0, 0, 100, 25), ZamHorizontal);
    bar.useDefaultSize(1);
    EXPECT_EQ(bar.getRect().height, 25u);
    EXPECT_EQ(bar.getSavedCrossSize(), 25u);
    // A change along the bar leaves the cross size at 25 and keeps the default; the next resize
    // changes it to 30 and ends it.
    bar.resize(200, 25);
    EXPECT_TRUE(bar.usesDefaultSize());
    bar.resize(200, 30);
    EXPECT_FALSE(bar.usesDefaultSize());
}

// Records the values a scroll bar's value attribute is given.
class ValueAttribute : public ZamAbstractAttribute
{
public:
    const char* getName() const override { return "ZamScrollBarValueAttribute"; }
    void setValue(long value) const override { values.push_back(value); }
    // The float and string forms are ignored, so the list holds just what was reported as a long.
    void setValue(float) const override {}
    void setValue(const char*) const override {}

    // Mutable because the setValue being overridden is const.
    mutable std::vector<long> values;
};

TEST_F(ScrollBarTest, ReportsReachTheCallbacksAndTheValueAttributeWithoutAHolder)
{
    // Declared before the bar, which is given its address, and so destroyed after it.
    ValueAttribute attribute;
    // Static because the callback is a lambda without captures. It is set to 0 separately, since
    // the initializer runs only once even if the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    ZamScrollBar bar(display_.get(), ZamRect(0, 0, 100, 17), ZamHorizontal);
    bar.addAttribute(&attribute);
    bar.addCallback(ZamGraphic::_callbackSymbol, [](ZamGraphic*, void*) { calls++; });
    ZamEvent key;
    key.type = ZamEvKeyDown;
    // From the initial 50 the keys give 50 + 1 = 51, 51 + 10 = 61 and the end, 100 - 10 = 90. The
    // second End moves nothing: it is still answered with 1 but reports no value, so five keys
    // make four calls.
    for (unsigned short code : {ZamKeyRight, ZamKeyNext, ZamKeyEnd, ZamKeyEnd, ZamKeyHome}) {
        key.data.code = code;
        EXPECT_EQ(bar.handleEvent(key), 1) << code;
    }
    EXPECT_EQ(attribute.values, (std::vector<long>{51, 61, 90, 0}));
    EXPECT_EQ(calls, 4);
}

// A graphic under every other that records the areas the container
// redraws: each redraw draws it with the area's origin moved to 0, 0.
class RedrawSpy : public ZamGraphic
{
public:
    // Recovers the area from how it is drawn: the translation is the negated origin, and the clip
    // gives the size. An area at 55, 32 arrives as a translation of -55, -32. A null transformer
    // counts as no shift and a null clip as an empty size.
    void draw(ZamPort*, const ZamTransformer* t, const ZamRegion* clip) const override
    {
        float x0 = 0, y0 = 0;
        if (t)
            t->getValues(x0, y0);
        const ZamRect box = clip ? clip->boundingBox() : ZamRect();
        areas.push_back(ZamRect(-static_cast<int>(x0), -static_cast<int>(y0), box.width,
                                box.height));
    }
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override
    {
        // Larger than the 200 by 100 panel, so that whichever part of it is redrawn, the spy lies
        // in it.
        bbox = ZamRect(0, 0, 1000, 1000);
        if (t)
            t->apply(bbox);
    }
    void applyTransform(const ZamTransformer*) override {}
    ZamGraphic* copy() const override { return new RedrawSpy; }
    void write(ZamOutputFile&) const override {}

    // Mutable because draw is const.
    mutable std::vector<ZamRect> areas;
};

TEST_F(ScrollBarTest, SetValueRedrawsTheTrackOnlyWhenTheValueMoves)
{
    gadgettest::Panel panel(display_.get(), ZamRect(0, 0, 200, 100), 1);
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return panel.isMapped() != 0; }));
    // Added before the bar and so below it.
    auto* spy = new RedrawSpy;
    panel.addObject(spy, 0);
    auto* bar = new ZamScrollBar(display_.get(), ZamRect(40, 30, 100, 17), ZamHorizontal);
    panel.addObject(bar, 0);
    // Lets the drawing caused by mapping and adding finish, so that clear leaves only what
    // setValue brings about.
    zamtest::DispatchPending(display_.get());
    spy->areas.clear();
    bar->setValue(1000, 1);
    EXPECT_EQ(bar->getValue(), 90);
    // The track alone, in panel coordinates: 40 + 15 = 55 and 30 + 2 = 32, 70 by 13. The arrows do
    // not change with the value and are left out.
    EXPECT_EQ(spy->areas, std::vector<ZamRect>{ZamRect(55, 32, 70, 13)});
    spy->areas.clear();
    // 90 is already the value, so even with a redraw asked for nothing is drawn.
    bar->setValue(90, 1);
    EXPECT_TRUE(spy->areas.empty());
    // Here the value does move, but the 0 holds the redraw back.
    bar->setValue(10, 0);
    EXPECT_TRUE(spy->areas.empty());
}

class ScrollBarPixels : public ScrollBarTest
{
protected:
    void SetUp() override
    {
        ScrollBarTest::SetUp();
        // A return from the base SetUp ends only that function, so without this the port would be
        // made on a null display.
        if (!display_)
            return;
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 160, 60);
        // Yellow serves as the ground that shows where a bar has not painted.
        zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    }
    // Names a pixel after the first palette it matches: f for the slider's face, s for the track,
    // t and b for the light and dark edges, a dot for untouched ground. Should two palettes share
    // a pixel value, the earlier test would win. A question mark stands for a pixel of none of
    // them.
    char glyph(const ZamScrollBar& bar, unsigned long pixel) const
    {
        if (pixel == bar._invertedPalette->getForeground()->getIndex())
            return 'f';
        if (pixel == bar._selectionPalette->getForeground()->getIndex())
            return 's';
        if (pixel == bar._topShadowPalette->getForeground()->getIndex())
            return 't';
        if (pixel == bar._bottomShadowPalette->getForeground()->getIndex())
            return 'b';
        if (pixel == Pixel(display_.get(), "yellow"))
            return '.';
        return '?';
    }
    // Reads a strip one pixel high, hence the single string at index 0.
    std::string row(const ZamScrollBar& bar, int py, int from, unsigned int width) const
    {
        return zamtest::Rows(port_.get(), ZamRect(from, py, width, 1),
                             [&](unsigned long pixel) { return glyph(bar, pixel); })[0];
    }

    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(ScrollBarPixels, MotifTroughArrowsAndSlider)
{
    ZamScrollBar bar(display_.get(), ZamRect(10, 10, 100, 17), ZamHorizontal);
    bar.draw(port_.get(), nullptr, nullptr);
    // Along the middle: the sunken trough's dark left edge, the arrow, the
    // selection-coloured track, the raised slider at 15 + 35, the arrow,
    // the trough's light right edge; nothing outside the bar.
    const std::string middle = row(bar, 18, 8, 104);
    EXPECT_EQ(middle.substr(0, 4), "..bb");
    EXPECT_EQ(middle.substr(104 - 4), "tt..");
    EXPECT_EQ(middle.substr(2 + 15, 10), std::string(10, 's'));
    EXPECT_EQ(middle.substr(2 + 15 + 35, 6), "ttffbb");
    EXPECT_EQ(middle.substr(2 + 15 + 41, 10), std::string(10, 's'));
    // The bar covers rows 10 to 26, so 9 and 27 are its nearest neighbours and must still be all
    // ground.
    EXPECT_EQ(row(bar, 9, 8, 104), std::string(104, '.'));
    EXPECT_EQ(row(bar, 27, 8, 104), std::string(104, '.'));

    // Inverted, the slider's light and dark edges change places.
    const unsigned long light = bar._topShadowPalette->getForeground()->getIndex();
    const unsigned long dark = bar._bottomShadowPalette->getForeground()->getIndex();
    bar.invert(0);
    bar.draw(port_.get(), nullptr, nullptr);
    EXPECT_EQ(zamtest::Rows(port_.get(), ZamRect(10 + 50, 18, 6, 1),
                            [&](unsigned long pixel) {
                                return pixel == light ? 'l' : pixel == dark ? 'd' : '-';
                            })[0],
              "dd--ll");

    // Only the track and slider: the arrows stay as painted.
    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    // A second invert undoes the first, which brings the usual edges back for the checks below.
    bar.invert(0);
    bar.setValue(0, 0);
    // Draws no trough or arrows. With value 0 the slider starts at 16, and the ground must still
    // show before 15 and from 85 on.
    bar.drawInternal(port_.get(), nullptr, nullptr);
    const std::string inner = row(bar, 18, 8, 104);
    EXPECT_EQ(inner.substr(0, 2 + 15), std::string(2 + 15, '.'));
    EXPECT_EQ(inner.substr(2 + 16, 6), "ttffbb");
    EXPECT_EQ(inner.substr(2 + 85), std::string(104 - 2 - 85, '.'));
}

TEST_F(ScrollBarPixels, MotifThinAndInsensitiveBars)
{
    // Four thicknesses reach the height: only the sunken trough.
    ZamScrollBar thin(display_.get(), ZamRect(10, 10, 100, 8), ZamHorizontal);
    thin.draw(port_.get(), nullptr, nullptr);
    const std::string middle = row(thin, 14, 10, 100);
    EXPECT_EQ(middle.substr(0, 2), "bb");
    // No arrows and no slider: 100 pixels less an edge of 2 at either end leave 96 of track.
    EXPECT_EQ(middle.substr(2, 96), std::string(96, 's'));
    EXPECT_EQ(middle.substr(98), "tt");

    // An insensitive bar is drawn, then covered by the insensitive palette.
    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    ZamScrollBar bar(display_.get(), ZamRect(10, 30, 100, 17), ZamHorizontal);
    bar.draw(port_.get(), nullptr, nullptr);
    const std::string before = row(bar, 38, 10, 100);
    bar.setSensitive(0);
    bar.draw(port_.get(), nullptr, nullptr);
    // Only a difference is asked for, so the test does not depend on the pattern of the
    // insensitive palette. The row above the bar has to stay ground all the same.
    EXPECT_NE(row(bar, 38, 10, 100), before);
    EXPECT_EQ(row(bar, 29, 10, 100), std::string(100, '.')) << "nothing outside the bar";
}

} // namespace

}  // namespace scrollbar_test
