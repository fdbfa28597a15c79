// The air-traffic program with files missing or changed: no map or one it
// cannot read, an info panel without one of its toggles, and a panel
// holding a track.
#include "atctest.h"

namespace fixtures_test {

using atctest::Atc;
using atctest::Home;
using tavtest::RGB;

// Runs the whole program once for each state of the map file and checks the same results both
// times: a message on the error stream, an empty map set, all thirty tracks, and a picture with no
// map ink.
TEST(AtcFiles, WithoutAMapItCanReadTracksFlyOnTheBareBackground)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        // What is left in place of the map file; none when null.
        const char* map;
        // What the error stream holds; a newline first stands for the start
        // of a line.
        const char* message;
    } cases[] = {
        {"no map", nullptr, "\n## Can't find file atcmap.tav\n"},
        {"unreadable map", "TAV 1\nstage 0 0 0 0\nmakeups 0\nactors 1\nactor \"NoSuchClass\"\n",
         "atcmap.tav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the file dropped or replaced in one does not carry over
        // to the next.
        Home home;
        if (c.map)
            home.put("atcmap.tav", c.map);
        else
            home.drop("atcmap.tav");
        // Capture starts before the program is constructed, so messages from both its construction
        // and start() are held.
        tavtest::CapturedStderr err;
        Atc atc(home.path());
        atc.start();
        // The added newline lets a message that begins with "\n" match on the very first line too,
        // while still refusing one in the middle of a line.
        EXPECT_NE(("\n" + err.text()).find(c.message), std::string::npos) << err.text();
        EXPECT_EQ(atc.program->hook()->mapSet()->cardinal(), 0u);
        EXPECT_EQ(atc.simulator().trackCount(), 30u);
        int ink = 0, blue = 0;
        for (const tavtest::RGB& rgb : atc.mapPixels()) {
            ink += atctest::mapInk(rgb);
            blue += atctest::midnightBlue(rgb);
        }
        EXPECT_EQ(ink, 0);
        // The window has 160000 pixels. More than 80000 must be bare background, yet not all of
        // them, since the tracks have to cover some.
        EXPECT_GT(blue, 400 * 400 / 2);
        EXPECT_LT(blue, 400 * 400);
    }
}

TEST(AtcFiles, WithoutTheLabelToggleThereIsNoInfoWindow)
{
    ZAM_REQUIRE_DISPLAY();
    Home home;
    home.dropToggle("label");
    Atc atc(home.path());
    atc.start();
    EXPECT_EQ(atc.program->info(), nullptr);
    EXPECT_EQ(atc.views().size(), 2u);
    EXPECT_EQ(atc.simulator().trackCount(), 30u);
}

TEST(AtcFiles, AMissingToggleIsReportedAndTheOthersWork)
{
    ZAM_REQUIRE_DISPLAY();
    Home home;
    home.dropToggle("zbuffer");
    tavtest::CapturedStderr err;
    Atc atc(home.path());
    atc.start();
    ASSERT_NE(atc.program->info(), nullptr);
    std::string said = err.text();
    const std::string message = "## atcdata.tav has no toggle \"zbuffer\".\n";
    // If the message is absent, at is npos and at + 1 wraps to 0, so the next search covers the
    // whole text. If it is found, that search starts one character into it and sees only later
    // reports.
    std::size_t at = said.find(message);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("## atcdata.tav", at + 1), std::string::npos) << said;
    TavStage* info = atc.program->info();
    EXPECT_EQ(info->object("zbuffer"), nullptr);
    int bound = 0;
    // The dropped toggle gives null here and adds nothing, so the nine counted are toggles that
    // are both present and bound to a callback.
    for (const char* name : atcToggleNames)
        if (TavActor* toggle = info->object(name))
            bound += toggle->getCallback() != nullptr;
    EXPECT_EQ(bound, 9);
    auto* speed = dynamic_cast<TavToggle*>(info->object("speed"));
    ASSERT_TRUE(speed);
    // The state is set first and worked() called after it, the order flip() uses in program_test.
    // The 0 must then reach both the shared settings and the track itself.
    speed->setInverted(0);
    speed->worked();
    EXPECT_EQ(atc.simulator().settings().showSpeed, 0);
    EXPECT_FALSE(atc.simulator().track(0)->speedShown());
}

// Here the track comes from a stage file and not from the simulator, and must still survive
// drawing, its bounding box, an update and removal.
TEST(AtcFiles, APanelHoldingATrackReadsDrawsAndDeletes)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    stagetest::writeAll(dir.file("track.tav"), "TAV 1\nstage 0 0 120 100\nmakeups 0\nactors 1\n"
                                               "actor \"AtcTrack\"\n"
                                               "TavActor \"ACF2034\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                                               "Tav2dActor 20 20 30 30 21 \"\" \"\"\n"
                                               "end\n");
    stagetest::Panel panel;
    ASSERT_TRUE(panel.stage->read(dir.file("track.tav").c_str(), -1));
    // The cast fails if the reader made some other class of actor under that name.
    auto* track = dynamic_cast<AtcTrack*>(panel.stage->object("ACF2034"));
    ASSERT_TRUE(track);
    panel.stage->drawAll(nullptr, 1);
    panel.pump();
    track->drawBoundingBox(1);
    track->updateTrack(1);
    panel.pump();
    // The track pointer is not used after this; the last pump handles what the removal left to
    // redraw.
    panel.stage->remove(track, 1);
    panel.pump();
    EXPECT_EQ(panel.stage->cardinal(), 0u);
}

TEST(AtcFiles, TheMapFileKeepsItsColoursAndSavesBackToItsOwnBytes)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    stagetest::TempDir dir;
    // The copy goes to the temporary folder, so the source file it is compared with stays
    // untouched.
    std::string saved = dir.file("atcmap.tav");
    TavDirector director("Atc", nullptr, 0, nullptr);
    TavStage stage(&director, Tav2dRect(0, 0, 400, 400), "Map", 0, 0);
    ASSERT_TRUE(stage.read("atcmap.tav", -1));
    ASSERT_TRUE(stage.save(saved.c_str()));
    // The same bytes after the window's line: the map's file has no window.
    auto table = [](const std::string& text) { return text.substr(text.find("makeups")); };
    EXPECT_EQ(table(stagetest::readAll(saved)),
              table(stagetest::readAll(std::string(ZAM_SOURCE_DIR "/data/tav/atcmap.tav"))));
    // Every line has its make-up, in one of the map's inks.
    unsigned count = 0;
    TavActor** all = stage.objects(count);
    EXPECT_EQ(count, 13u);
    for (unsigned i = 0; i < count; i++) {
        const TavMakeUp* look = all[i]->makeUp();
        ASSERT_TRUE(look && look->foreground) << all[i]->getName();
        const TavRGB& c = look->foreground->rgb();
        // Adding 0.5 before the cut to int rounds to the nearest step: a channel that comes out as
        // 24.9999 gives 25, not 24.
        EXPECT_TRUE(atctest::mapInk(RGB{int(c.red * 255 + 0.5f), int(c.green * 255 + 0.5f),
                                        int(c.blue * 255 + 0.5f)}))
            << all[i]->getName();
    }
    // Frees only the array that objects() handed over; the actors in it still belong to the stage.
    delete[] all;
}

}  // namespace fixtures_test
