// Frames with their inner stage, stage grids, dashed make-ups and lines
// that reshape themselves, on a stage window read back under Xvfb and
// driven with real input.
#include "stagetest.h"

#include <tav/frame.h>
#include <tav/scene.h>
#include <tav/linestyle.h>
#include <tav/selectproducer.h>
#include <tav/stagegrid.h>

using namespace stagetest;
using tavtest::RGB;

namespace frame_test {

// The RGB value of the X colour DarkSlateBlue, which the tests below set by that name and then
// look for in the pixels.
const RGB slateBlue{72, 61, 139};
const RGB red{255, 0, 0};
const RGB yellow{255, 255, 0};

// Draws one vertical line in the make-up before the actors.
class Ruler : public TavStageHook
{
public:
    // The pointer is kept without taking a reference, so the make-up has to outlive the hook.
    explicit Ruler(TavMakeUp* makeUp) : makeUp_(makeUp) {}
    void beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*) override
    {
        // The line covers y from 10 up to 110 at x 30; the line style test counts its pixels
        // there.
        canvas->line(makeUp_, Tav2dPoint(30, 10), Tav2dPoint(30, 110));
        height = canvas->height();
    }
    // The tests keep the hook on the stack, so the stage must not delete it.
    int deletedByStage() const override { return 0; }
    int height = 0;

private:
    TavMakeUp* makeUp_;
};

} // namespace frame_test

TEST(Frame, InnerStageIsAWindowInsideTheBorderWithItsOwnBackgroundAndActors)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 240);
    auto* frame = new TavFrame(w.director, Tav2dRect(20, 30, 200, 150), 2);
    // The inner stage comes into being when the frame is appended to a stage; before that there is
    // none to ask for.
    EXPECT_EQ(frame->getView(), nullptr);
    frame->setName("frame");
    frame->setBackground(w.director->color("DarkSlateBlue", 0));
    w.stage->append(frame, 0);
    TavStage* inner = frame->getView();
    ASSERT_NE(inner, nullptr);
    Tav2dRect r = inner->bbox();
    // The border of 2 is taken off on every side: 20 + 2 = 22, 30 + 2 = 32, 200 - 4 = 196 and 150
    // - 4 = 146.
    EXPECT_EQ(r.x, 22);
    EXPECT_EQ(r.y, 32);
    EXPECT_EQ(r.width, 196);
    EXPECT_EQ(r.height, 146);

    // These points count from the inner window's corner, not the panel's; the checks on the outer
    // window add 22 and 32.
    const Tav2dPoint ends[] = {{98, 40}, {98, 100}};
    auto* line = new Tav2dPolyline(w.director, 2, ends, 1, 0,
                                   w.director->makeUp(nullptr, w.director->color("yellow", 0)));
    inner->append(line, 0);
    w.pump();
    // The inner window shows the background and the line; the outer one
    // shows them at the inner window's place.
    EXPECT_EQ(w.pixel(10, 10, inner->xWindow()), frame_test::slateBlue);
    EXPECT_EQ(w.pixel(98, 70, inner->xWindow()), frame_test::yellow);
    EXPECT_EQ(w.pixel(22 + 98, 32 + 70), frame_test::yellow);
    // This point of the panel lies outside the frame, so the background must not have spread to
    // it.
    EXPECT_FALSE(w.pixel(10, 10) == frame_test::slateBlue);
    // Moving the frame carries the inner window.
    frame->move2d(40, 30);
    w.pump();
    // The frame's new x of 40 plus the border of 2; y stays at 30, so the inner window still
    // starts at 32.
    EXPECT_EQ(inner->bbox().x, 42);
    EXPECT_EQ(w.pixel(42 + 98, 32 + 70), frame_test::yellow);
    // Taken off its stage, the frame keeps its inner stage and the line,
    // out of sight; put back, it shows them again.
    w.stage->remove(frame, 0);
    ASSERT_EQ(frame->getView(), inner);
    w.pump();
    EXPECT_FALSE(inner->isShown());
    EXPECT_FALSE(w.pixel(42 + 98, 32 + 70) == frame_test::yellow);
    w.stage->append(frame, 0);
    ASSERT_EQ(frame->getView(), inner);
    // The line was not appended again, so it must have stayed in the inner stage while the frame
    // was off.
    EXPECT_EQ(inner->cardinal(), 1u);
    w.pump();
    EXPECT_TRUE(inner->isShown());
    EXPECT_EQ(w.pixel(42 + 98, 32 + 70), frame_test::yellow);
}

// A frame's inner stage and a view port's scene go with their actor from
// a stage that is deleted meanwhile to another one, where they show.
TEST(Frame, FramesAndPortsTakeTheirInnerWindowToTheNextStage)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    for (bool port : {false, true}) {
        SCOPED_TRACE(port ? "view port" : "frame");
        auto* first = new TavStage(w.director, Tav2dRect(0, 0, 200, 160), "First", 0, 0);
        first->show();
        screen::WaitForViewable(w.x(), first->xWindow(), [&] { w.pump(); });
        Tav2dActor* actor = nullptr;
        TavFrame* frame = nullptr;
        TavSceneActor* sceneActor = nullptr;
        if (port)
            actor = sceneActor = new TavSceneActor(w.director, Tav2dRect(30, 20, 100, 80));
        else
            actor = frame = new TavFrame(w.director, Tav2dRect(30, 20, 100, 80), 2);
        first->append(actor, 0);
        // Frames give a stage and ports a scene; an untyped pointer lets one check compare either
        // before and after the move.
        const void* inner = nullptr;
        if (port) {
            sceneActor->scene()->setBackground(w.director->color("DarkSlateBlue", 0));
            inner = sceneActor->scene();
        } else {
            frame->setBackground(w.director->color("DarkSlateBlue", 0));
            inner = frame->getView();
        }
        ASSERT_NE(inner, nullptr);
        // The actor comes off before its stage is deleted, and 0 leaves it alive to be appended to
        // the next stage.
        first->remove(actor, 0);
        delete first;

        w.stage->append(actor, 0);
        EXPECT_EQ(port ? static_cast<const void*>(sceneActor->scene())
                       : static_cast<const void*>(frame->getView()),
                  inner);
        // The X server maps windows in its own time, so the pixel is polled. It is the middle of
        // the actor: 30 + 50 and 20 + 40.
        EXPECT_TRUE(waiting::Until([&] {
            w.pump();
            return w.pixel(80, 60) == frame_test::slateBlue;
        }));
        w.stage->remove(actor, 1);
    }
}

TEST(Frame, PanelFileKeepsBorderAndBackground)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string first = dir.file("first.tav"), second = dir.file("second.tav");
    {
        // The block ends the first panel before the second is opened, so what the second shows
        // comes from the file alone.
        Panel w;
        auto* frame = new TavFrame(w.director, Tav2dRect(10, 10, 100, 80), 3);
        frame->setName("frame");
        frame->setBackground(w.director->color("DarkSlateBlue", 0));
        w.stage->append(frame, 0);
        ASSERT_TRUE(w.stage->save(first.c_str()));
    }
    Panel w;
    ASSERT_TRUE(w.stage->read(first.c_str(), -1));
    auto* frame = dynamic_cast<TavFrame*>(w.stage->object("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->classInfo()->getName(), "TavFrame");
    EXPECT_EQ(frame->thickness(), 3);
    // Reading puts the frame on the stage, so its inner stage must exist already, before events
    // are handled.
    ASSERT_NE(frame->getView(), nullptr);
    w.pump();
    EXPECT_EQ(w.pixel(5, 5, frame->getView()->xWindow()), frame_test::slateBlue);
    ASSERT_TRUE(w.stage->save(second.c_str()));
    EXPECT_EQ(readAll(first), readAll(second));

    // A border out of range fails the read and adds nothing.
    std::string text = readAll(first);
    std::string bad = text;
    // 10 is the length of "TavFrame 3". The class name on the actor's own line is followed by a
    // quote, so the search finds the frame's record with its thickness.
    bad.replace(bad.find("TavFrame 3"), 10, "TavFrame -4");
    writeAll(second, bad);
    // The panel already holds the frame of the good file, so the count is compared with this one
    // and not with zero.
    unsigned before = w.stage->cardinal();
    EXPECT_FALSE(w.stage->read(second.c_str(), -1));
    EXPECT_EQ(w.stage->cardinal(), before);
}

TEST(Frame, ContentsFileInteriorOutlineAndBufferAreKeptByThePanelFile)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string plain = dir.file("plain.tav"), first = dir.file("first.tav"),
                second = dir.file("second.tav");
    {
        Panel w;
        auto* frame = new TavFrame(w.director, Tav2dRect(10, 10, 100, 80), 3);
        frame->setName("frame");
        w.stage->append(frame, 0);
        // Saved before the settings below are changed, so this file shows what a frame with the
        // default settings writes.
        ASSERT_TRUE(w.stage->save(plain.c_str()));
        EXPECT_EQ(frame->getFile(), nullptr);
        EXPECT_TRUE(frame->isInteriorVisible());
        EXPECT_FALSE(frame->isOutlined());
        EXPECT_FALSE(frame->isDoubleBuffered());
        // The test writes no file of this name; it follows just the name through saving and
        // reading.
        frame->file("inside.tav");
        frame->hide();
        frame->outlined(1);
        frame->doubleBuffer(1);
        ASSERT_TRUE(w.stage->save(first.c_str()));
    }
    // A plain frame writes no contents line.
    EXPECT_EQ(readAll(plain).find("contents"), std::string::npos);

    Panel w;
    ASSERT_TRUE(w.stage->read(first.c_str(), -1));
    auto* frame = dynamic_cast<TavFrame*>(w.stage->object("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->getFile(), "inside.tav");
    EXPECT_FALSE(frame->isInteriorVisible());
    EXPECT_TRUE(frame->isOutlined());
    EXPECT_TRUE(frame->isDoubleBuffered());
    TavStage* inner = frame->getView();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->hasDoubleBuffer());
    w.pump();
    // The inner stage exists although the interior is hidden; its window just isn't shown until
    // show() is called below.
    EXPECT_FALSE(inner->isShown());
    ASSERT_TRUE(w.stage->save(second.c_str()));
    EXPECT_EQ(readAll(first), readAll(second));

    // Shown again, the inner window maps; the outline is one pixel of the
    // text colour, where the sunken border had its shadow.
    frame->show();
    w.pump();
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return inner->isShown() != 0;
    }));
    // With an outline of one pixel, (10, 10) is on it and (11, 11) inside it. The second colour is
    // kept, because the 3 pixel border that returns later covers that point and must change it.
    RGB corner = w.pixel(10, 10), inside = w.pixel(11, 11);
    EXPECT_FALSE(corner == inside);
    frame->outlined(0);
    w.pump();
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return !(w.pixel(11, 11) == inside);
    }));

    // A switch that is neither 0 nor 1 fails the read and adds nothing.
    std::string bad = readAll(first);
    // The 18 characters are the quoted name and its three switches; the middle one becomes 2.
    bad.replace(bad.find("\"inside.tav\" 0 1 1"), 18, "\"inside.tav\" 0 2 1");
    writeAll(second, bad);
    unsigned before = w.stage->cardinal();
    EXPECT_FALSE(w.stage->read(second.c_str(), -1));
    EXPECT_EQ(w.stage->cardinal(), before);
}

TEST(StageGrid, DotsMarkTheCrossingsItShows)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(120, 100);
    TavMakeUp* dots = w.director->makeUp(nullptr, w.director->color("red", 0));
    // The test's own reference keeps the make-up alive when a grid is deleted, and gives the
    // counts a known base: 2 while a grid exists, 1 after the last.
    dots->ref();
    // Taken before a grid is installed, at a point that lies on no crossing, as the colour that
    // unmarked places must keep.
    RGB back = w.pixel(5, 5);
    struct Case
    {
        // With a spacing of 10, every = 2 marks multiples of 20: (40, 60) gets a dot, while (10,
        // 10) and (30, 20) stay clear. With visible = 0 no dots are drawn.
        int every, visible;
        std::vector<std::pair<int, int>> marked, clear;
    };
    const Case cases[] = {
        {1, 1, {{0, 0}, {10, 10}, {50, 70}, {110, 90}}, {{5, 5}, {15, 10}, {51, 70}}},
        {2, 1, {{20, 20}, {40, 60}}, {{10, 10}, {30, 20}, {5, 5}}},
        {1, 0, {}, {{10, 10}, {20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every * 10 + c.visible);
        auto* grid = new TavStageGrid(dots, Tav2dPoint(0, 0), 10, 10, c.every, c.every, 1,
                                      c.visible);
        w.stage->install(grid);
        EXPECT_EQ(dots->refCount(), 2);
        w.pump();
        for (auto [x, y] : c.marked)
            EXPECT_EQ(w.pixel(x, y), frame_test::red) << x << "," << y;
        for (auto [x, y] : c.clear)
            EXPECT_EQ(w.pixel(x, y), back) << x << "," << y;
        // The grid is taken off before it is deleted, so the stage doesn't keep a pointer to it
        // for its next drawing.
        w.stage->remove(grid);
        delete grid;
    }
    EXPECT_EQ(dots->refCount(), 1);
    dots->unref();
}

TEST(LineStyle, DashedMakeUpsLeaveGapsAndUnknownNamesGiveNone)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(120, 130);
    EXPECT_EQ(w.director->lineStyle("nonsense"), nullptr);
    TavLineStyle* dashdot = w.director->lineStyle("dashdot");
    ASSERT_NE(dashdot, nullptr);
    // Asking twice gives the same object, which lets the check below compare line styles by
    // pointer.
    EXPECT_EQ(w.director->lineStyle("dashdot"), dashdot);
    EXPECT_STREQ(dashdot->getName(), "dashdot");

    TavMakeUp* solid = w.director->makeUp(nullptr, w.director->color("red", 0));
    TavMakeUp* dashed = w.director->makeUp(solid, dashdot);
    EXPECT_EQ(dashed->foreground, solid->foreground);
    // A make-up made from a dashed one stays dashed.
    EXPECT_EQ(w.director->makeUp(dashed, w.director->color("blue", 0))->lineStyle, dashdot);

    RGB back = w.pixel(5, 5);
    // The solid line goes first as a control: all 100 pixels lit shows that gaps in the second
    // round come from the dashes. The limits there are loose, so they don't fix the exact pattern.
    for (TavMakeUp* m : {solid, dashed}) {
        frame_test::Ruler ruler(m);
        w.stage->install(&ruler);
        w.pump();
        EXPECT_EQ(ruler.height, 130);
        int lit = 0, gaps = 0;
        // Rows 10 to 109 make 100; the end row, 110, is left out. A pixel that is neither red nor
        // background counts for neither sum.
        for (int y = 10; y < 110; y++) {
            RGB p = w.pixel(30, y);
            lit += p == frame_test::red;
            gaps += p == back;
        }
        if (m == solid) {
            EXPECT_EQ(lit, 100);
        } else {
            EXPECT_GT(lit, 40);
            EXPECT_GT(gaps, 20);
        }
        // The hook goes out of scope at the end of this round, so the stage must let go of it
        // first.
        w.stage->remove(&ruler);
    }
}

TEST(Polyline, MovingTheActorMovesThePointsAndASelectedLineGrowsWhereItIsPressed)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(240, 200);
    ASSERT_TRUE(w.exclusive());
    const Tav2dPoint ends[] = {{100, 40}, {100, 160}};
    auto* line = new Tav2dPolyline(w.director, 2, ends);
    w.stage->append(line, 0);
    // Shifts both points by the same amount: x from 100 to 70, y from 40 to 45 and from 160 to
    // 165. The bounds then begin at 67, three pixels left of the line.
    line->apply2d(-30, 5);
    EXPECT_EQ(line->point(0).x, 70);
    EXPECT_EQ(line->point(0).y, 45);
    EXPECT_EQ(line->point(1).y, 165);
    EXPECT_EQ(line->bbox2d().x, 67);

    // Unselected, a press on the segment does nothing; selected, it adds
    // a point there that follows the drag.
    w.drag(70, 100, 40, 100);
    EXPECT_EQ(line->count(), 2u);
    line->setFlag(TavSelected, 1);
    // The press at (70, 100) is well away from the ends at y 45 and 165, so it adds a point
    // instead of taking hold of one. The new point goes between them, and the old end becomes
    // point 2.
    w.drag(70, 100, 40, 100);
    ASSERT_EQ(line->count(), 3u);
    EXPECT_EQ(line->point(1).x, 40);
    EXPECT_EQ(line->point(1).y, 100);
    EXPECT_EQ(line->point(2).y, 165);
}

TEST(Polyline, UnderASelectProducerASelectedLineIsReshapedNotMoved)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(240, 200);
    ASSERT_TRUE(w.exclusive());
    const Tav2dPoint ends[] = {{100, 40}, {100, 160}};
    auto* line = new Tav2dPolyline(w.director, 2, ends);
    line->setFlag(TavMoveable, 1);
    w.stage->append(line, 0);
    TavSelectProducer producer(w.stage, nullptr);
    producer.getMoveProducer()->opaque = 1;
    w.stage->setProducer(&producer);
    // The first press selects; a drag away from the points moves it all.
    w.click(100, 100);
    EXPECT_TRUE(line->hasFlag(TavSelected));
    // Cleared so that the next drag starts on an unselected line, which it must both select and
    // move.
    line->setFlag(TavSelected, 0);
    w.drag(101, 80, 121, 80);
    EXPECT_TRUE(line->hasFlag(TavSelected));
    // The drag goes 20 to the right, taking x from 100 to 120, although the press was one pixel
    // beside the line. The count stays at 2 because the line wasn't yet selected when pressed.
    EXPECT_EQ(line->point(0).x, 120);
    EXPECT_EQ(line->count(), 2u);
    // Selected, its end follows the pointer and the other stays.
    w.drag(120, 160, 60, 150);
    EXPECT_EQ(line->point(1).x, 60);
    EXPECT_EQ(line->point(1).y, 150);
    EXPECT_EQ(line->point(0).x, 120);
    // The producer is a local declared after the panel and so is destroyed before it; the stage
    // must not still point to it then.
    w.stage->setProducer(nullptr);
}

TEST(Polyline, PointsInAFileAreTakenToTheNearestPixelAndSavedWhole)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    const std::string panel = dir.file("line.tav"), saved = dir.file("saved.tav");
    // Written by hand, since saving gives whole numbers and could not produce these fractions or
    // the huge value.
    writeAll(panel, "TAV 1\nstage 0 0 0 0\nmakeups 0\nactors 1\nactor \"Tav2dPolyline\"\n"
                    "TavActor \"line\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                    "Tav2dActor 0 0 11 1 21 \"\" \"\"\n"
                    "Tav2dPolyline 3 10.4 20.6 -3.5 7 1e30 2.5\nend\n");
    Panel w;
    ASSERT_TRUE(w.stage->read(panel.c_str(), -1));
    auto* line = dynamic_cast<Tav2dPolyline*>(w.stage->object("line"));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 3u);
    EXPECT_EQ(line->point(0), Tav2dPoint(10, 21));
    // Halves go away from zero: -3.5 becomes -4 here and 2.5 becomes 3 below.
    EXPECT_EQ(line->point(1), Tav2dPoint(-4, 7));
    // 1e30 is far beyond an int, so it is held at 100000000 and the point is kept, not refused.
    EXPECT_EQ(line->point(2), Tav2dPoint(100000000, 3));
    ASSERT_TRUE(w.stage->save(saved.c_str()));
    const std::string text = readAll(saved);
    // The values written are the rounded ones, the large one in plain digits without an exponent.
    EXPECT_NE(text.find("Tav2dPolyline 3 10 21 -4 7 100000000 3\n"), std::string::npos) << text;
}
