// The air-traffic program's windows in the process: the map under its
// tracks, the steps of the timer, clicks on tracks and the toggles.
#include "atctest.h"

#include <map>

namespace program_test {

using atctest::Atc;
using tavtest::RGB;

namespace {

int countIf(const std::vector<RGB>& pixels, bool (*test)(const RGB&))
{
    int n = 0;
    for (const RGB& c : pixels)
        n += test(c);
    return n;
}

// Flips the toggle as a click does.
void flip(Atc& atc, const char* name)
{
    auto* toggle = dynamic_cast<TavToggle*>(atc.program->info()->object(name));
    ASSERT_TRUE(toggle) << name;
    toggle->setInverted(!toggle->isInverted());
    toggle->worked();
    atc.pump();
}

TavEvent press(const Tav2dPoint& at)
{
    TavEvent e;
    e.type = TavEvButtonDown;
    e.button = 1;
    e.x = at.x;
    e.y = at.y;
    return e;
}

// Where the track stands in the map window.
Tav2dPoint onScreen(Atc& atc, const AtcTrack* track)
{
    return trackPixel(track->position(), atc.map().window()->getTransformer());
}

// Labels of one colour: without it every redraw colours the label's
// chunks anew, and no two pictures are alike.
void steadyLabels(Atc& atc)
{
    atc.simulator().settings().labelMonoColor = 1;
    atc.simulator().update();
    atc.pump();
}

} // namespace

TEST(AtcProgram, StartAppendsThirtyTracksAndAircraftOverTheMapAndRearmsItsTimer)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Trace trace;
    Atc atc;
    atc.start();
    int onMap = 0, inTheater = 0;
    for (unsigned j = 0; j < 30; j++) {
        std::string sign = AtcCallSigns[j];
        onMap += trace.count("actor appended \"" + sign + "\"");
        inTheater += trace.count("actor appended \"" + sign + "\" layer 1");
    }
    EXPECT_EQ(onMap, 30);
    EXPECT_EQ(inTheater, 30);
    EXPECT_EQ(atc.simulator().trackCount(), 30u);
    EXPECT_EQ(atc.map().cardinal(), 30u);
    EXPECT_EQ(trace.count("timer armed 100"), 1);
    trace.clear();
    atc.step();
    atc.step();
    EXPECT_EQ(trace.count("timer armed 100"), 2);

    // Midnight blue exactly where nothing draws, the map's ink, tracks.
    std::vector<RGB> pixels = atc.mapPixels();
    ASSERT_EQ(pixels.size(), 400u * 400u);
    std::map<std::tuple<int, int, int>, int> colours;
    for (const RGB& c : pixels)
        colours[{c.r, c.g, c.b}]++;
    auto most = std::max_element(colours.begin(), colours.end(),
                                 [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, std::make_tuple(25, 25, 112));
    EXPECT_GT(countIf(pixels, &atctest::mapInk), 100);
    // Coast, beacons and runways each in their own colour.
    for (const RGB& ink : atctest::mapInks)
        EXPECT_GT(colours[std::make_tuple(ink.r, ink.g, ink.b)], 10)
            << ink.r << " " << ink.g << " " << ink.b;
    EXPECT_GT(colours.size(), 5u);

    // The 3D view shows only its background while no track is chosen.
    std::vector<RGB> view = atc.pixels(atc.program->view());
    ASSERT_EQ(view.size(), 420u * 420u);
    RGB centre = view[210 * 420 + 210];
    for (int y = 20; y < 400; y++)
        for (int x = 20; x < 400; x++)
            ASSERT_EQ(view[std::size_t(y) * 420 + std::size_t(x)], centre) << x << "," << y;
}

TEST(AtcProgram, WithoutLabelsTwoHundredStepsDrawTheSameMap)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    flip(atc, "label");
    EXPECT_EQ(atc.simulator().settings().showLabel, 0);
    std::vector<RGB> before = atc.mapPixels();
    atc.step();
    EXPECT_NE(atc.mapPixels(), before);
    for (int i = 1; i < 200; i++)
        atc.step();
    EXPECT_EQ(atc.mapPixels(), before);
}

TEST(AtcProgram, ClickOnATrackShowsItsBoxAndAircraftAndAgainHidesThem)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    AtcSimulator& s = atc.simulator();
    // The last track lies above the others where they cross.
    AtcTrack* track = s.track(29);
    steadyLabels(atc);
    std::vector<RGB> before = atc.mapPixels();
    std::vector<RGB> viewBefore = atc.pixels(atc.program->view());
    atc.map().input(press(onScreen(atc, track)));
    atc.pump();
    EXPECT_TRUE(track->boundingBoxDrawn());
    for (unsigned j = 0; j < s.trackCount(); j++)
        EXPECT_EQ(s.plane(j)->isVisible(), s.track(j)->boundingBoxDrawn()) << j;
    EXPECT_NE(atc.mapPixels(), before);
    std::vector<RGB> viewAfter = atc.pixels(atc.program->view());
    EXPECT_NE(viewAfter, viewBefore);
    // The aircraft wears one of the six colour sets.
    const TavRGB* colors = s.plane(29)->colors();
    bool known = false;
    for (const auto& set : Atc3dPlane::colorSet)
        known |= colors == set;
    EXPECT_TRUE(known);

    atc.map().input(press(onScreen(atc, track)));
    atc.pump();
    EXPECT_FALSE(track->boundingBoxDrawn());
    EXPECT_FALSE(s.plane(29)->isVisible());
    EXPECT_EQ(atc.mapPixels(), before);
    EXPECT_EQ(atc.pixels(atc.program->view()), viewBefore);

    // A click on the bare map changes nothing.
    atc.map().input(press(Tav2dPoint(-50, -50)));
    atc.pump();
    EXPECT_EQ(atc.mapPixels(), before);
    for (unsigned j = 0; j < s.trackCount(); j++)
        EXPECT_FALSE(s.plane(j)->isVisible()) << j;
}

TEST(AtcProgram, ATrackDrawnTwiceInXorLeavesTheMapAsItWas)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    steadyLabels(atc);
    AtcTrack* track = atc.simulator().track(29);
    track->setMode(TavModeXor);
    for (unsigned i = 0; i < AtcTrack::makeUpCount; i++)
        EXPECT_EQ(track->getTrackMakeUp(i)->mode(), TavModeXor) << i;
    track->setOverwrite(1);
    EXPECT_EQ(track->getTrackMakeUp(13)->overwrite(), 1ul);
    track->setOverwrite(0);

    ZamContainer* window = atc.map().window();
    auto drawOver = [&] {
        TavCanvas canvas(atc.director, window);
        canvas.prepare(nullptr);
        track->draw2d(&canvas, window->getTransformer());
        canvas.end();
        return atc.mapPixels();
    };
    std::vector<RGB> before = atc.mapPixels();
    std::vector<RGB> once = drawOver();
    EXPECT_NE(once, before);
    EXPECT_EQ(drawOver(), before);

    // In copy mode the track only covers itself where the map shows it.
    track->setMode(TavModeCopy);
    EXPECT_EQ(drawOver(), before);
}

TEST(AtcProgram, ATrackOfAnotherSimulationChangesNoAircraft)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    AtcTrackCommonData common;
    auto* stranger = new AtcTrack(atc.director, "ZZZ0001", 10, 3, 5, &common, nullptr);
    atc.map().append(stranger, 1);
    atc.map().input(press(onScreen(atc, stranger)));
    EXPECT_TRUE(stranger->boundingBoxDrawn());
    for (unsigned j = 0; j < atc.simulator().trackCount(); j++)
        EXPECT_FALSE(atc.simulator().plane(j)->isVisible()) << j;
    atc.map().remove(stranger, 1);
}

TEST(AtcProgram, TogglesRemoveAndRestoreTheirParts)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Trace trace;
    Atc atc;
    atc.start();
    ASSERT_TRUE(atc.program->info());
    steadyLabels(atc);
    std::vector<RGB> shown = atc.mapPixels();
    for (const char* name : {"speed", "position", "label"}) {
        trace.clear();
        flip(atc, name);
        EXPECT_EQ(trace.count(std::string("callback \"") + name + "\""), 1) << name;
        EXPECT_NE(atc.mapPixels(), shown) << name;
        flip(atc, name);
        EXPECT_EQ(atc.mapPixels(), shown) << name;
    }
    // The map goes and comes back unchanged, also across a resize.
    flip(atc, "map");
    EXPECT_FALSE(atc.simulator().hookInstalled());
    std::vector<RGB> bare = atc.mapPixels();
    EXPECT_EQ(countIf(bare, &atctest::mapInk), 0);
    flip(atc, "map");
    EXPECT_EQ(atc.mapPixels(), shown);
    flip(atc, "map");
    atc.map().moveResize(Tav2dRect(10, 10, 500, 460));
    atc.pump();
    flip(atc, "map");
    EXPECT_EQ(atc.program->hook()->bitmap()->width(), 500);
    EXPECT_EQ(atc.program->hook()->bitmap()->height(), 460);
    std::vector<RGB> grown = atc.mapPixels();
    ASSERT_EQ(grown.size(), 500u * 460u);
    // The map's ink is where it was (lines that left the old window by its
    // last row or column may now go on elsewhere).
    int ink = 0;
    for (int y = 0; y < 398; y++)
        for (int x = 0; x < 398; x++)
            if (atctest::mapInk(shown[std::size_t(y) * 400 + std::size_t(x)])) {
                ink++;
                EXPECT_EQ(grown[std::size_t(y) * 500 + std::size_t(x)],
                          shown[std::size_t(y) * 400 + std::size_t(x)])
                    << x << "," << y;
            }
    EXPECT_GT(ink, 100);
    // A resize to the same size renders nothing again.
    unsigned renders = atc.program->hook()->renders();
    atc.program->hook()->stageResized(&atc.map());
    EXPECT_EQ(atc.program->hook()->renders(), renders);

    // 3D labels come and go with their aircraft shown.
    atc.simulator().plane(0)->setVisible(1);
    atc.pump();
    std::vector<RGB> labelled = atc.pixels(atc.program->view());
    flip(atc, "3dlabel");
    EXPECT_FALSE(atc.simulator().plane(0)->labelShown());
    EXPECT_NE(atc.pixels(atc.program->view()), labelled);
    flip(atc, "3dlabel");
    EXPECT_EQ(atc.pixels(atc.program->view()), labelled);

    // The folder shows the second page and hides the first, and back.
    TavStage* info = atc.program->info();
    flip(atc, "folder");
    EXPECT_FALSE(info->isLayerVisible(1));
    EXPECT_TRUE(info->isLayerVisible(2));
    flip(atc, "folder");
    EXPECT_TRUE(info->isLayerVisible(1));
    EXPECT_FALSE(info->isLayerVisible(2));

    for (const char* name : {"rotate", "2dbuffer", "3dbuffer", "zbuffer"}) {
        trace.clear();
        flip(atc, name);
        EXPECT_EQ(trace.count(std::string("callback \"") + name + "\""), 1) << name;
    }
    EXPECT_EQ(atc.simulator().settings().rotateLabels, 0);
    EXPECT_FALSE(atc.map().hasDoubleBuffer());
    EXPECT_FALSE(atc.simulator().scene()->hasDoubleBuffer());
    EXPECT_FALSE(atc.simulator().scene()->hasZBuffer());
}

TEST(AtcProgram, NoTracksStopTheTimerAfterOneExpiry)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Trace trace;
    Atc atc;
    atc.simulator().settings().trackCount = 0;
    atc.start();
    EXPECT_EQ(atc.simulator().trackCount(), 0u);
    trace.clear();
    atc.simulator().timer()->run(0, 1);
    EXPECT_TRUE(waiting::Until([&] {
        TavDispatchToTimers();
        return !atc.simulator().timer()->isRunning();
    }));
    EXPECT_EQ(trace.count("timer armed 1"), 1);
}

TEST(AtcProgram, ComputeAgainStartsTheCallSignsAgainAndCopiesArePlainActors)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    AtcSimulator& s = atc.simulator();
    atc.step();
    s.compute();
    ASSERT_EQ(s.trackCount(), 30u);
    EXPECT_STREQ(s.track(0)->name(), "ACF2034");
    EXPECT_STREQ(s.track(25)->name(), "HBTAVD  ");
    EXPECT_EQ(atc.map().cardinal(), 30u);
    unsigned count = 0;
    std::unique_ptr<TavActor*[]> actors(s.theater()->objects(count));
    EXPECT_EQ(count, 30u);

    std::unique_ptr<TavActor> copy(s.plane(3)->copy());
    EXPECT_STREQ(copy->classInfo()->getName(), "Tav3dActor");
    EXPECT_FALSE(dynamic_cast<Atc3dPlane*>(copy.get()));
}

}  // namespace program_test
