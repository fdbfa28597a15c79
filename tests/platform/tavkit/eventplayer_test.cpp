// Recording the input of a stage, saving it, loading it back and replaying
// it: the replay must fire the same callbacks, in the same order, as the
// real input did.
#include "stagetest.h"

#include <tav/eventplayer.h>

#include <zamkit/render/event.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <sstream>
#include <vector>

namespace eventplayer_test {

using stagetest::Panel;
using stagetest::readAll;
using stagetest::TempDir;
using stagetest::Trace;
using stagetest::writeAll;
using tavtest::CapturedStderr;

namespace {

// A button and a toggle whose callbacks write the trace.
void fillPanel(Panel& w)
{
    auto* button = new TavButton(w.director, Tav2dRect(5, 40, 70, 26), "Press");
    button->setName("button");
    auto* toggle = new TavToggle(w.director, Tav2dRect(80, 40, 90, 24), "Toggle", 1);
    toggle->setName("toggle");
    w.stage->append(button, 0);
    w.stage->append(toggle, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
}

bool toggleOn(Panel& w)
{
    return dynamic_cast<TavToggle*>(w.stage->object("toggle"))->isInverted() != 0;
}

// Notes the player current while the callback runs.
struct Witness : TavCallback
{
    void activate(TavActor*) override { seen = TavCurrentEventPlayer(); }
    TavEventPlayer* seen = nullptr;
};

// Notes when each activation came.
struct Stamps : TavCallback
{
    using Clock = std::chrono::steady_clock;
    void activate(TavActor*) override { at.push_back(Clock::now()); }
    std::vector<Clock::time_point> at;
};

// The milliseconds a replay at the recorded pace waits between the first
// click of an event file and its last (from release to release): the
// recorded pauses, each cut to the second at most that the player keeps.
long pausesBetweenClicks(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < 3; i++) // its mark, date and count
        std::getline(in, line);
    long waited = 0, atLastRelease = 0, previous = 0;
    bool released = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        char open;
        int type;
        long time;
        if (!(fields >> open >> type >> time))
            break;
        if (released)
            waited += std::min(time - previous, 1000L);
        previous = time;
        if (type == ZamEvButtonUp) {
            released = true;
            atLastRelease = waited;
        }
    }
    return atLastRelease;
}

} // namespace

TEST(EventPlayer, SavedLoadedAndPlayedRecordingRepeatsTheTrace)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    TempDir dir;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    fillPanel(w);
    bool wasOn = toggleOn(w);
    trace.clear();

    TavEventPlayer recorder;
    EXPECT_EQ(TavCurrentEventPlayer(), nullptr);
    recorder.start();
    EXPECT_EQ(TavCurrentEventPlayer(), &recorder);
    w.click(40, 53);
    w.click(95, 52);
    w.click(40, 53);
    w.click(95, 52);
    w.click(95, 52);
    recorder.stop();
    EXPECT_EQ(TavCurrentEventPlayer(), nullptr);
    w.click(40, 53); // not recorded
    std::string recorded = trace.text();
    ASSERT_EQ(trace.count("callback \"button\""), 3) << recorded;
    ASSERT_EQ(trace.count("callback \"toggle\""), 3) << recorded;
    EXPECT_NE(toggleOn(w), wasOn);
    ASSERT_GT(recorder.count(), 0u);

    std::string file = dir.file("session.ev");
    ASSERT_EQ(recorder.save(file.c_str()), 1);
    EXPECT_EQ(readAll(file).rfind("//ZamEvents\n", 0), 0u);

    // Put back as before the recording, then replay it from the file.
    w.click(95, 52);
    ASSERT_EQ(toggleOn(w), wasOn);
    trace.clear();
    TavEventPlayer player;
    ASSERT_EQ(player.load(w.director, file.c_str()), 1);
    EXPECT_EQ(player.count(), recorder.count());
    Witness witness;
    w.stage->object("toggle")->setCallback(&witness);
    player.play(w.director, 0);
    w.pump();
    EXPECT_FALSE(player.isPlaying());
    std::string replayed = trace.text();
    // The last line of the recording is the click made after stop.
    EXPECT_EQ(replayed, recorded.substr(0, recorded.rfind("callback \"button\"")));
    EXPECT_NE(toggleOn(w), wasOn);
    EXPECT_EQ(witness.seen, &player) << "the player is current while it replays";
    EXPECT_EQ(TavCurrentEventPlayer(), nullptr);
}

TEST(EventPlayer, ReplayKeepsTheRecordedPaceAndStaysOutOfTheRecording)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    fillPanel(w);
    Stamps clicked;
    w.stage->object("button")->setCallback(&clicked);
    w.stage->object("toggle")->setCallback(&clicked);
    TavEventPlayer player;
    player.start();
    // The button and the toggle in turn, so that no click makes a double
    // click of the one before.
    for (int i = 0; i < 4; i++) {
        if (i > 0)
            usleep(700000);
        if (i % 2)
            w.click(95, 52);
        else
            w.click(40, 53);
    }
    ASSERT_EQ(clicked.at.size(), 4u);
    const unsigned long events = player.count();
    const std::string file = dir.file("clicks.ev");
    ASSERT_EQ(player.save(file.c_str()), 1);
    const long recorded = pausesBetweenClicks(readAll(file));
    ASSERT_GE(recorded, 2000);

    // Replayed while it records: the replay adds nothing to the recording.
    // Timed from its own clicks, the replay at the recorded pace takes at
    // least the recorded pauses, whatever the machine's load.
    auto replay = [&](int delay) -> long {
        clicked.at.clear();
        player.play(w.director, delay);
        EXPECT_EQ(clicked.at.size(), 4u) << "delay " << delay;
        if (clicked.at.size() < 2)
            return std::numeric_limits<long>::max();
        const auto took = clicked.at.back() - clicked.at.front();
        return std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    };
    EXPECT_GE(replay(1000), recorded);
    EXPECT_EQ(player.count(), events);
    EXPECT_EQ(TavCurrentEventPlayer(), &player) << "recording goes on after the replay";

    // A negative delay replays without waiting: the same clicks in a
    // fraction of the recorded pauses.
    EXPECT_LT(replay(-5), recorded / 2);
    player.stop();
    EXPECT_EQ(TavCurrentEventPlayer(), nullptr);
}

TEST(EventPlayer, FailuresSayWhyAndKeepFileAndRecording)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    fillPanel(w);
    TavEventPlayer player;

    std::string file = dir.file("old.ev");
    writeAll(file, "precious");
    {
        CapturedStderr err;
        EXPECT_EQ(player.save(file.c_str()), 0) << "nothing recorded";
        EXPECT_NE(err.text().find("nothing recorded"), std::string::npos) << err.text();
    }
    EXPECT_EQ(readAll(file), "precious");

    player.start();
    w.click(40, 53);
    player.stop();
    unsigned long events = player.count();
    ASSERT_GT(events, 0u);
    {
        CapturedStderr err;
        EXPECT_EQ(player.save(dir.file("no/such/folder.ev").c_str()), 0);
        EXPECT_NE(err.text().find("cannot write"), std::string::npos) << err.text();
    }

    // Saved over the old file, keeping its mode; no temporary file left.
    chmod(file.c_str(), 0640);
    ASSERT_EQ(player.save(file.c_str()), 1);
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::system(("test $(ls '" + dir.path() + "' | wc -l) -eq 1").c_str()), 0);

    std::string bad = dir.file("bad.ev");
    struct Case
    {
        const char* what;
        std::string name;
        std::string contents; // none: the file is not written
        const char* message;
    } cases[] = {
        {"missing file", dir.file("missing.ev"), "", "cannot find"},
        {"a folder", dir.path(), "", "cannot find"},
        {"no name", "", "", "no file name"},
        {"not an event file", bad, "hello\nworld\n", "not an event file"},
        {"no count", bad, "//ZamEvents\n//today\nmany\n", "not an event file"},
        {"empty file", bad, "\n", "not an event file"},
    };
    for (const Case& c : cases) {
        if (!c.contents.empty())
            writeAll(c.name, c.contents);
        CapturedStderr err;
        EXPECT_EQ(player.load(w.director, c.name.c_str()), 0) << c.what;
        EXPECT_NE(err.text().find(c.message), std::string::npos) << c.what << ": " << err.text();
        EXPECT_EQ(player.count(), events) << c.what << ": the recording is kept";
    }

    // A truncated file loads the events it holds; a relative name is
    // found through the path.
    std::string whole = readAll(file);
    writeAll(bad, whole.substr(0, whole.find('\n', whole.find('<')) + 1));
    setenv("TAVPATH", dir.path().c_str(), 1);
    {
        CapturedStderr err;
        EXPECT_EQ(player.load(w.director, "bad.ev"), 1);
    }
    unsetenv("TAVPATH");
    EXPECT_EQ(player.count(), 1u);
}

TEST(EventPlayer, SceneInputIsRecordedUnderItsPortAndReplayedToTheScene)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(240, 200);
    ASSERT_TRUE(w.exclusive());
    auto* port = new TavSceneActor(w.director, Tav2dRect(20, 20, 160, 120));
    port->setName("view");
    w.stage->append(port, 0);
    auto* scene = dynamic_cast<TavTopScene*>(port->scene());
    ASSERT_NE(scene, nullptr);
    TavTheater theater(w.director);
    theater.connect(scene);
    // The theater's accelerator notes every press it is given.
    struct Presses : TavAccelerator
    {
        Presses() : TavAccelerator(TavEvButtonDown, 0, 0) {}
        void input3d(TavTheater*, TavScene*, const TavEvent& event) override
        {
            at.push_back(event.point());
        }
        std::vector<Tav2dPoint> at;
    } presses;
    theater.add(&presses);
    theater.installAccelerators(0);
    w.pump();

    TavEventPlayer recorder;
    recorder.start();
    w.click(20 + 30, 20 + 40);
    w.click(20 + 100, 20 + 90);
    recorder.stop();
    ASSERT_EQ(presses.at.size(), 2u);
    EXPECT_GE(recorder.count(), 4u);

    presses.at.clear();
    recorder.play(w.director, 0);
    w.pump();
    ASSERT_EQ(presses.at.size(), 2u);
    EXPECT_FLOAT_EQ(presses.at[0].x, 30);
    EXPECT_FLOAT_EQ(presses.at[0].y, 40);
    EXPECT_FLOAT_EQ(presses.at[1].x, 100);
    EXPECT_FLOAT_EQ(presses.at[1].y, 90);
    theater.remove(&presses);
    theater.disconnect(scene);
}

}  // namespace eventplayer_test
