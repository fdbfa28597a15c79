// Recording and replay with views: what the event loop hands the recorder,
// where replayed events go, how the recorded pauses are kept, and a whole
// round trip from real input through an event file back to the views.
//
// Replays hold the server, so that no input of other test programs
// reaches the views meanwhile; the views' logs are read for the recorded
// types only, since windows that appear or vanish cause crossing events.
#include "viewtest.h"

#include "../base/datafiles.h"

#include <zamkit/base/list.h>
#include <zamkit/render/eventplayer.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace eventplayer_test {

namespace {

using Clock = std::chrono::steady_clock;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// What views were handed, in the order they were handed it, by name.
struct Delivery
{
    // Copied at delivery, because a callback may delete the view while the log lives on.
    std::string view;
    ZamEvent event;
    Clock::time_point at;
    // The player that was current at the moment of delivery; null here is how a test sees that
    // recording was suspended during a replay.
    ZamEventPlayer* recorder;
    // Handed by a player rather than decoded from the server.
    bool replayed;
};

// One log can serve several views: each delivery carries the view's name, and the vector keeps the
// order across them.
struct DeliveryLog
{
    std::vector<Delivery> deliveries;
    // Called at each replayed delivery when set: events the server sends
    // meanwhile (an exposure, a crossing) must not steer a replay test.
    std::function<void(const Delivery&)> onDelivery;

    static void record(ZamView* view, ZamEvent& event, void* arg)
    {
        // The argument is the pointer given to setInputCallback, so it must be a DeliveryLog that
        // outlives the calls.
        auto* log = static_cast<DeliveryLog*>(arg);
        ZamEvent copy = event;
        // The log keeps events longer than the dispatch lasts, so the pointer to the X event is
        // dropped from the copy. Whether the event was replayed must therefore be read from the
        // original, since the copy has a null pointer in either case.
        copy.xEvent = nullptr;
        const bool replayed = event.xEvent == nullptr;
        log->deliveries.push_back(
            {view->getName(), copy, Clock::now(), ZamCurrentEventPlayer(), replayed});
        // Runs after the entry is stored, so the callback finds its own delivery in the log. The
        // reference points into the vector: a callback that starts another replay makes it grow,
        // and must not use the reference afterwards.
        if (replayed && log->onDelivery)
            log->onDelivery(log->deliveries.back());
    }
    // Selects by type and not by origin, so it holds server input as well as replayed events and
    // leaves out types such as exposures.
    std::vector<Delivery> recordedTypes() const
    {
        return matching([](const Delivery& d) { return ZamEventPlayer::isRecorded(d.event.type); });
    }
    std::vector<Delivery> replayedEvents() const
    {
        return matching([](const Delivery& d) { return d.replayed; });
    }

private:
    // Returns copies in delivery order, which stay valid when the log is cleared or grows.
    template <typename Test>
    std::vector<Delivery> matching(Test test) const
    {
        std::vector<Delivery> found;
        for (const Delivery& d : deliveries)
            if (test(d))
                found.push_back(d);
        return found;
    }
};

struct Recorded
{
    std::string view;
    ZamEvent event;
};

// Copies names and events out of the list, so the result can still be compared after the player
// records, loads or empties its events.
std::vector<Recorded> eventsOf(const ZamEventPlayer& player)
{
    std::vector<Recorded> found;
    for (ZamLink* cell = player.getEvents()->first(); cell; cell = cell->next) {
        auto* recorded = static_cast<ZamEventStruct*>(cell->value);
        found.push_back({recorded->name, recorded->event});
    }
    return found;
}

// The fields an event file keeps; times from the first event.
void ExpectSameEvent(const ZamEvent& e, uint32_t eBase, const ZamEvent& f, uint32_t fBase)
{
    EXPECT_EQ(e.type, f.type);
    // Each time is taken relative to its own base in unsigned arithmetic, so a server clock that
    // wraps between two events does no harm. Two events stamped by the same clock are compared
    // with both bases 0.
    EXPECT_EQ(e.time - eBase, f.time - fBase);
    EXPECT_EQ(e.data.code, f.data.code);
    // The lines for these two types have no place for modifiers, so after a load they are 0
    // whatever was recorded.
    if (e.type != ZamEvDoubleClick && e.type != ZamEvMultiClick) {
        EXPECT_EQ(e.modifiers, f.modifiers);
    }
    EXPECT_EQ(e.gx, f.gx);
    EXPECT_EQ(e.gy, f.gy);
    EXPECT_EQ(e.x, f.x);
    EXPECT_EQ(e.y, f.y);
    EXPECT_EQ(e.count, f.count);
}

// Ends each header line itself but not the event lines: the caller supplies their newlines and a
// count that fits them.
std::string fileOf(const std::string& lines, int count)
{
    return "//ZamEvents\n//Mon Jan  1 00:00:00 2024\n" + std::to_string(count) + "\n" + lines;
}

int readText(ZamEventPlayer& player, const std::string& text)
{
    std::istringstream in(text);
    return player.read(in);
}

// Points standard input at a file for its lifetime.
class StandardInput
{
public:
    // The old descriptor is duplicated before 0 is replaced. After dup2, descriptor 0 refers to
    // the file by itself, so the one that open returned can be closed.
    explicit StandardInput(const char* path) : saved_(dup(0))
    {
        int fd = open(path, O_RDONLY);
        EXPECT_GE(fd, 0) << path;
        if (fd >= 0) {
            dup2(fd, 0);
            close(fd);
        }
    }
    ~StandardInput()
    {
        // saved_ is negative if descriptor 0 could not be duplicated, for instance because it was
        // closed; there is nothing to restore then.
        if (saved_ >= 0) {
            dup2(saved_, 0);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

private:
    int saved_;
};

long long millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    // The cast cuts off fractions, so 999.9 ms counts as 999. A lower bound checked with this
    // value is never met by rounding up.
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

class EventPlayerViews : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        // The top view is named in its constructor, the canvas by setName. Recorded lines refer to
        // views by these names, so the texts in the tests must match them.
        top_ = new ZamView(display_.get(), "player-top", nullptr, ZamRect(30, 30, 300, 200), 1);
        canvas_ = new ZamView(top_, ZamRect(20, 30, 200, 120), 1);
        canvas_->setName("canvas");
        // Both views write to the same log, which gives one order of delivery over the two.
        for (ZamView* view : {top_, canvas_})
            view->setInputCallback(DeliveryLog::record, &log_);
        // Windows appear asynchronously. Waiting until the canvas is viewable, which needs its
        // parent mapped as well, keeps a test from sending input to a window that is not there
        // yet.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] {
            return top_->isMapped() && zamtest::WindowIsViewable(x_, canvas_->getDrawable());
        }));
    }
    void TearDown() override
    {
        // The recorders are locals of the test bodies and are gone by now, so the current player
        // is cleared before anything else. The views go before the display they were created on.
        // If SetUp stopped early, top_ is still null and deleting it does nothing.
        ZamCurrentEventPlayer(nullptr);
        delete top_;
        display_.reset();
    }

    // Replays holding the server, from a clean log.
    void replay(ZamEventPlayer& player, unsigned long speed, int warp)
    {
        // The order matters: with the server held, what is already waiting is dispatched, then the
        // log is cleared, and only then does the replay start. Clearing first would leave those
        // older events in the log.
        zamtest::ExclusiveServer lock(x_);
        DispatchPending(display_.get());
        log_.deliveries.clear();
        player.play(display_.get(), speed, warp);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* top_ = nullptr;
    ZamView* canvas_ = nullptr;
    // The views hold a pointer to this log as their callback argument, so they must be deleted
    // while it exists, as TearDown does.
    DeliveryLog log_;
};

TEST_F(EventPlayerViews, ViewsAreFoundByName)
{
    EXPECT_EQ(display_->getView("canvas"), canvas_);
    EXPECT_EQ(display_->getView("player-top"), top_);
    EXPECT_EQ(display_->getView("nothing"), nullptr);
    // The cast gives the null pointer the type of a name. A lookup without a name answers null
    // instead of failing.
    EXPECT_EQ(display_->getView(static_cast<const char*>(nullptr)), nullptr);
    canvas_->setName("renamed");
    // The lookup goes by the present name, so the old one stops working as soon as the view is
    // renamed.
    EXPECT_EQ(display_->getView("canvas"), nullptr);
    EXPECT_EQ(display_->getView("renamed"), canvas_);
}

// A key press, a pointer move and an exposure: the two input events are
// kept, with one shared copy of the view's name.
TEST_F(EventPlayerViews, TheLoopHandsTheRecorderInputEvents)
{
    ZamEventPlayer player;
    player.start();
    // Setting the current player is what turns recording on; the call answers the player now in
    // place.
    EXPECT_EQ(ZamCurrentEventPlayer(&player), &player);
    EXPECT_EQ(ZamRecordingEvents(), 1);
    EXPECT_EQ(ZamEventPlayer::getRecorder(), &player);

    XEvent key = zamtest::MakeKey(display_.get(), canvas_->getDrawable(), KeyPress,
                                  XKeysymToKeycode(x_, XK_a), 0);
    // The times are set by hand so that the pause is known: 5250 - 5000 = 250, which the second
    // event line of the saved file must show.
    key.xkey.time = 5000;
    XEvent motion = zamtest::MakeEvent(display_.get(), MotionNotify, canvas_->getDrawable());
    motion.xmotion.x = 12;
    motion.xmotion.y = 13;
    motion.xmotion.x_root = 112;
    motion.xmotion.y_root = 113;
    motion.xmotion.time = 5250;
    XEvent expose = zamtest::MakeEvent(display_.get(), Expose, canvas_->getDrawable());
    expose.xexpose.width = expose.xexpose.height = 4;
    // The events are handed straight to the dispatcher and do not pass through the server, so no
    // other input comes between them.
    for (XEvent* event : {&key, &motion, &expose})
        ZamDisplayDispatchEvent(display_.get(), event);
    ZamCurrentEventPlayer(nullptr);
    EXPECT_EQ(ZamRecordingEvents(), 0);
    // Dispatched once more with no recorder set. Had it been kept, the list would hold three
    // events instead of two.
    ZamDisplayDispatchEvent(display_.get(), &key);

    std::vector<Recorded> events = eventsOf(player);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.type, ZamEvKeyDown);
    EXPECT_EQ(events[0].event.data.code, 'a');
    EXPECT_EQ(events[1].event.type, ZamEvPointerMoved);
    EXPECT_EQ(events[1].event.x, 12);
    auto* first = static_cast<ZamEventStruct*>((*player.getEvents())[0]);
    auto* second = static_cast<ZamEventStruct*>((*player.getEvents())[1]);
    EXPECT_STREQ(first->name, "canvas");
    // A comparison of addresses: both events point to one copy of the name.
    EXPECT_EQ(first->name, second->name);
    EXPECT_NE(first->name, canvas_->getName()) << "a copy, which outlives the view";
    EXPECT_EQ(first->event.xEvent, nullptr);
    EXPECT_EQ(first->getObjectName(), nullptr);

    datafiles::TempTree tree;
    std::string file = tree.path("two.events");
    ASSERT_EQ(player.save(file.c_str()), 1);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "2");
    // Type 2, time 0 and the first digit of 97, the code of 'a'. The comparison stops there, so
    // the key's coordinates and modifiers may vary.
    EXPECT_EQ(lines[3].substr(0, 7), "< 2 0 9") << lines[3];
    EXPECT_EQ(lines[4], "< 7 250 112 113 12 13 > \"canvas\"");
}

// The file's reader refuses names above the longest it takes, so the
// writer does not write them.
TEST_F(EventPlayerViews, NamesTooLongForTheFileAreNotSaved)
{
    ZamEventPlayer player;
    ZamEvent press;
    press.type = ZamEvButtonDown;
    canvas_->setName(std::string(ZamMaxEventViewName + 1, 'c').c_str());
    // Records directly, without the loop. The long name is accepted here, and the refusal comes
    // from save().
    player.recordEvent(canvas_, press);
    datafiles::TempTree tree;
    std::string file = tree.path("long.events");
    zamtest::Messages messages;
    EXPECT_EQ(player.save(file.c_str()), 0);
    EXPECT_EQ(messages.fatals,
              std::vector<std::string>{"ZamEventPlayer::save. View name too long for '" + file +
                                       "'"});
    // The refusal must leave nothing behind, not even a file with just a header.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EventPlayerViews, FilesAreFoundThroughTheSearchPath)
{
    datafiles::TempTree tree;
    tree.write("data/replay.events", fileOf("< 3 0 1 0 10 10 5 5 > \"canvas\"\n", 1));
    // The file is then named without its directory, so the load succeeds only through the
    // display's search path.
    display_->appendToPath(tree.path("data").c_str());
    ZamEventPlayer player;
    EXPECT_EQ(player.load(display_.get(), "replay.events"), 1);
    EXPECT_EQ(player.getEvents()->length(), 1u);

    zamtest::Messages messages;
    // Runs on the player that has just loaded one event, which shows that a failed load does not
    // leave the former recording in place.
    EXPECT_EQ(player.load(display_.get(), "missing.events"), 0);
    EXPECT_EQ(player.getEvents()->length(), 0u) << "the events are emptied";
    EXPECT_EQ(messages.fatals,
              std::vector<std::string>{"ZamEventPlayer::load. Couldn't find 'missing.events'"});
}

// Each recorded pause is waited before the event it preceded, at most one
// second of it at real speed; speed 0 does not wait.  The recorder is
// suspended while the events are replayed.
TEST_F(EventPlayerViews, ReplayWaitsThePauseBeforeEachEvent)
{
    ZamEventPlayer player;
    // The pauses are 5000 ms, above the limit of 1000, and 5250 - 5000 = 250 ms, below it; one is
    // cut and the other kept whole.
    ASSERT_EQ(readText(player, fileOf("< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                                      "< 4 5000 1 0 10 10 5 5 > \"canvas\"\n"
                                      "< 3 5250 1 0 10 10 5 5 > \"player-top\"\n",
                                      3)),
              1);
    ZamEventPlayer recorder;
    ZamCurrentEventPlayer(&recorder);

    // 1000 is real speed: a recorded millisecond takes one millisecond.
    replay(player, 1000, 0);
    std::vector<Delivery> d = log_.replayedEvents();
    ASSERT_EQ(d.size(), 3u);
    // Lower bounds only, because a loaded machine may deliver later but must not deliver earlier.
    EXPECT_GE(millisecondsBetween(d[0].at, d[1].at), 1000) << "a pause of 5 s is cut to 1 s";
    EXPECT_GE(millisecondsBetween(d[1].at, d[2].at), 250);
    EXPECT_EQ(d[2].view, "player-top");
    for (const Delivery& delivery : d)
        EXPECT_EQ(delivery.recorder, nullptr);
    // The suspended recorder is current again after the replay, and no player counts as working
    // any more. Its empty list shows that replayed events were not recorded anew.
    EXPECT_EQ(ZamCurrentEventPlayer(), &recorder);
    EXPECT_EQ(ZamGetWorkingEventPlayer(), nullptr);
    EXPECT_TRUE(recorder.getEvents()->isEmpty());

}

// Speed 0 replays without waiting: ten seconds of recorded pauses, which
// a replay that waited would take at least nine of.
TEST_F(EventPlayerViews, SpeedZeroDoesNotWait)
{
    // Ten events at 0, 1000 and so on up to 9000 make nine pauses of one second. None exceeds the
    // limit, so waiting would take at least 9000 ms, the bound checked below.
    std::string lines;
    for (int i = 0; i < 10; i++)
        lines += "< 3 " + std::to_string(i * 1000) + " 1 0 10 10 5 5 > \"canvas\"\n";
    ZamEventPlayer player;
    ASSERT_EQ(readText(player, fileOf(lines, 10)), 1);
    replay(player, 0, 0);
    std::vector<Delivery> d = log_.replayedEvents();
    ASSERT_EQ(d.size(), 10u);
    EXPECT_LT(millisecondsBetween(d.front().at, d.back().at), 9000);
}

// A replay started while another runs ends that one, which hands back the
// recorder it suspended; a replay restarted by its own events keeps it.
TEST_F(EventPlayerViews, ANewReplayEndsTheRunningOne)
{
    std::string lines = "< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                        "< 4 10 1 0 10 10 5 5 > \"player-top\"\n";
    ZamEventPlayer first, second;
    ASSERT_EQ(readText(first, fileOf(lines, 2)), 1);
    ASSERT_EQ(readText(second, fileOf(lines, 2)), 1);
    ZamEventPlayer recorder;
    ZamCurrentEventPlayer(&recorder);

    // Counts deliveries so that the first one alone starts the other replay. Without it each event
    // of the second replay would start it again without end.
    int nested = 0;
    log_.onDelivery = [&](const Delivery&) {
        if (nested++ == 0)
            second.play(display_.get(), 0, 0);
    };
    replay(first, 0, 0);
    // The first player delivers one event, and inside that delivery the second plays its two: 1 +
    // 2 = 3. A fourth would mean that the outer replay went on after the inner one had ended it.
    EXPECT_EQ(log_.replayedEvents().size(), 3u) << "one of the first, then the second's two";
    EXPECT_EQ(ZamCurrentEventPlayer(), &recorder);
    EXPECT_EQ(ZamGetWorkingEventPlayer(), nullptr);

    // The same count with one player restarting itself: one event before the restart, then both
    // from the beginning. The outer call must notice this and not continue the list, although its
    // own player was the one started.
    nested = 0;
    log_.onDelivery = [&](const Delivery&) {
        if (nested++ == 0)
            first.play(display_.get(), 0, 0);
    };
    replay(first, 0, 0);
    EXPECT_EQ(log_.replayedEvents().size(), 3u);
    EXPECT_EQ(ZamCurrentEventPlayer(), &recorder);
    EXPECT_EQ(ZamGetWorkingEventPlayer(), nullptr);
}

TEST_F(EventPlayerViews, ReplayGoesToTheGrabbingView)
{
    // A local view, so it is destroyed before TearDown closes the display.
    ZamView modal(display_.get(), "modal", nullptr, ZamRect(400, 30, 100, 80), 1);
    DeliveryLog modalLog;
    modal.setInputCallback(DeliveryLog::record, &modalLog);
    modal.addGrab();
    ZamEventPlayer player;
    // The first two events name existing views outside the grab and are handed to the modal view
    // instead. The third names a view that does not exist and is dropped, grab or not, so the
    // modal log shows two types.
    ASSERT_EQ(readText(player, fileOf("< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                                      "< 2 10 97 0 10 10 5 5 > \"player-top\"\n"
                                      "< 4 20 1 0 10 10 5 5 > \"absent\"\n",
                                      3)),
              1);
    replay(player, 0, 0);
    modal.removeGrab();
    EXPECT_TRUE(log_.replayedEvents().empty());
    std::vector<int> types;
    for (const Delivery& delivery : modalLog.replayedEvents())
        types.push_back(delivery.event.type);
    EXPECT_EQ(types, (std::vector<int>{ZamEvButtonDown, ZamEvKeyDown}))
        << "an event of a view that does not exist is skipped";
}

// Views and callbacks may stop the replay, restart the player or delete
// a view named in the recording while it runs.
TEST_F(EventPlayerViews, CallbacksMayStopTheReplayOrDeleteViews)
{
    std::string lines = "< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                        "< 4 10 1 0 10 10 5 5 > \"player-top\"\n"
                        "< 3 20 1 0 10 10 5 5 > \"canvas\"\n"
                        "< 4 30 1 0 10 10 5 5 > \"player-top\"\n";
    ZamEventPlayer player;
    ASSERT_EQ(readText(player, fileOf(lines, 4)), 1);

    // The second event goes to the top view and stops the player, so two of the four arrive.
    log_.onDelivery = [&player](const Delivery& d) {
        if (d.view == "player-top")
            player.stop();
    };
    replay(player, 0, 0);
    EXPECT_EQ(log_.replayedEvents().size(), 2u);
    EXPECT_EQ(ZamGetWorkingEventPlayer(), nullptr);

    // start() empties the very list being replayed. The replay must end after the current delivery
    // without touching the cells that are gone.
    log_.onDelivery = [&player](const Delivery&) { player.start(); };
    replay(player, 0, 0);
    EXPECT_EQ(log_.replayedEvents().size(), 1u);
    EXPECT_EQ(player.getEvents()->length(), 0u);

    // The events have to be loaded again, since the start() above removed them.
    ASSERT_EQ(readText(player, fileOf(lines, 4)), 1);
    ZamView* canvas = canvas_;
    // The canvas goes during its own first event. The third event names it again, finds no such
    // view and is skipped, so the delete runs once and the order is canvas, top view, top view.
    log_.onDelivery = [canvas](const Delivery& d) {
        if (d.view == "canvas")
            delete canvas;
    };
    replay(player, 0, 0);
    // The view is already deleted; clearing the member keeps a later use from reaching it.
    canvas_ = nullptr;
    std::vector<std::string> views;
    for (const Delivery& d : log_.replayedEvents())
        views.push_back(d.view);
    EXPECT_EQ(views, (std::vector<std::string>{"canvas", "player-top", "player-top"}));
}

TEST_F(EventPlayerViews, WarpMovesThePointerToTheEvent)
{
    ZamEventPlayer player;
    // The second event's x and y, 37 and 41, differ from its gx and gy, 10 and 10, so the final
    // pointer position shows which pair the warp uses.
    ASSERT_EQ(readText(player, fileOf("< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                                      "< 4 10 1 0 10 10 37 41 > \"canvas\"\n",
                                      2)),
              1);
    // Held until the end of the test and not just for the replay, so that no other client moves
    // the pointer before it is queried.
    zamtest::ExclusiveServer lock(x_);
    player.play(display_.get(), 0, 1);
    ZamRect box;
    canvas_->globalBBox(box);
    long px, py;
    unsigned short modifiers;
    display_->queryPointer(px, py, modifiers);
    // The position is the canvas's present place on the screen plus the event's offset in the
    // view, so it also holds if the window has moved since the recording.
    EXPECT_EQ(px, box.x + 37);
    EXPECT_EQ(py, box.y + 41);
}

// Real input through XTEST, recorded, saved, loaded into another player
// and replayed: the views named in the file receive the same events in
// the same order, with the recorded pauses.
TEST_F(EventPlayerViews, RealInputRoundTripsThroughAnEventFile)
{
    if (!zamtest::HasXTest(x_))
        GTEST_SKIP() << "no XTEST extension";
    KeyCode a = XKeysymToKeycode(x_, XK_a);
    ASSERT_NE(a, 0);
    ZamEventPlayer recorder;
    // Starts with an empty list but is not made current yet, so focus and pointer preparations
    // below are not recorded.
    recorder.start();
    {
        auto lock = zamtest::ExclusiveInput(x_, top_->getDrawable());
        ASSERT_NE(lock, nullptr) << "another client kept the pointer or keyboard grabbed";
        XRaiseWindow(x_, top_->getDrawable());
        XSetInputFocus(x_, top_->getDrawable(), RevertToParent, CurrentTime);
        // Puts the pointer inside the canvas at 30, 40, away from the later target at 60, 70, so
        // that the faked motion really moves it.
        zamtest::FakeInput(x_).moveTo(canvas_->getDrawable(), 30, 40);
        DispatchPending(display_.get());
        log_.deliveries.clear();
        ZamCurrentEventPlayer(&recorder);

        int rx, ry;
        Window child;
        // The motion request takes positions on the root window, so the canvas point 60, 70 is
        // translated first.
        XTranslateCoordinates(x_, canvas_->getDrawable(), DefaultRootWindow(x_), 60, 70, &rx, &ry,
                              &child);
        // The last argument is the delay in milliseconds before the server acts. The pauses thus
        // arise in the server and reach the recording through its time stamps: 60, 250, 300, 40
        // and 200.
        XTestFakeButtonEvent(x_, 1, True, 0);
        XTestFakeButtonEvent(x_, 1, False, 60);
        XTestFakeMotionEvent(x_, -1, rx, ry, 250);
        XTestFakeKeyEvent(x_, a, True, 300);
        XTestFakeKeyEvent(x_, a, False, 40);
        XTestFakeButtonEvent(x_, 1, True, 200);
        XTestFakeButtonEvent(x_, 1, False, 0);
        XFlush(x_);
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] {
            // Seven faked inputs make at least seven events. The type is checked too, because
            // additional motion events could bring the number to seven before the last release
            // arrives; the type alone would already match the first release.
            std::vector<Delivery> input = log_.recordedTypes();
            return input.size() >= 7 && input.back().event.type == ZamEvButtonUp;
        }));
        ZamCurrentEventPlayer(nullptr);
    }
    std::vector<Recorded> recorded = eventsOf(recorder);
    std::vector<Delivery> delivered = log_.recordedTypes();
    // The recorder must have kept just what the views were handed among the recorded types. The
    // loop relies on equal lengths.
    ASSERT_EQ(recorded.size(), delivered.size());
    for (std::size_t i = 0; i < recorded.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorded[i].view, delivered[i].view);
        // Both sides carry the server's own time stamps here, so the bases are 0.
        ExpectSameEvent(recorded[i].event, 0, delivered[i].event, 0);
    }

    datafiles::TempTree tree;
    std::string file = tree.path("real.events");
    ASSERT_EQ(recorder.save(file.c_str()), 1);
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    // Shows the whole file with any later failure in this test, as the temporary tree does not
    // outlive it.
    SCOPED_TRACE("the event file:\n" + text.str());
    ZamEventPlayer player;
    ASSERT_EQ(player.load(display_.get(), file.c_str()), 1);
    std::vector<Recorded> loaded = eventsOf(player);
    ASSERT_EQ(loaded.size(), recorded.size());
    // File times count from the first event, so the recorded side is reduced by the first recorded
    // time and the loaded side by nothing.
    uint32_t base = recorded[0].event.time;
    for (std::size_t i = 0; i < loaded.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].view, recorded[i].view);
        ExpectSameEvent(loaded[i].event, 0, recorded[i].event, base);
    }

    {
        // As under a test runner or a batch job: the pauses must not hang
        // on standard input.
        StandardInput nothing("/dev/null");
        replay(player, 1000, 0);
    }
    std::vector<Delivery> replayed = log_.replayedEvents();
    ASSERT_EQ(replayed.size(), recorded.size());
    long long longest = 0, total = 0;
    for (std::size_t i = 0; i < replayed.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed[i].view, recorded[i].view);
        ExpectSameEvent(replayed[i].event, 0, recorded[i].event, base);
        if (i == 0)
            continue;
        // Repeats the player's limit: a recorded gap of 300 ms is expected in full, one of 4000 ms
        // as 1000. The cast keeps the difference in 32 unsigned bits should the server time wrap.
        long long pause = std::min<long long>(
            static_cast<uint32_t>(recorded[i].event.time - recorded[i - 1].event.time), 1000);
        EXPECT_GE(millisecondsBetween(replayed[i - 1].at, replayed[i].at), pause);
        longest = std::max(longest, pause);
        total += pause;
    }
    // Guards the pause checks themselves: had the recording lost its times, each pause would be 0
    // and the comparisons above would hold without showing anything. The longest requested delay
    // of 300 ms leaves some room.
    EXPECT_GE(longest, 200) << "the recording kept the pauses the server put between events";
    EXPECT_GE(millisecondsBetween(replayed.front().at, replayed.back().at), total);
}

// What a user sees of a file written in another notation: the default
// handler's warning, and the events before it kept.
TEST_F(EventPlayerViews, BracketedLinesAreReportedAsUnreadable)
{
    datafiles::TempTree tree;
    std::string file = tree.write("bracketed.events", fileOf("< 3 0 1 0 10 10 5 5 > \"canvas\"\n"
                                                             "[ 4 10 1 0 10 10 5 5 ] \"canvas\"\n",
                                                             2));
    ZamEventPlayer player;
    // No Messages object is made in this test, so the report takes the default way to standard
    // error. The capture covers the load alone.
    testing::internal::CaptureStderr();
    int answer = player.load(display_.get(), file.c_str());
    std::string said = testing::internal::GetCapturedStderr();
    // The header and the count were readable, so the load still answers 1 although it kept one of
    // two events; the warning is what tells the user.
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(player.getEvents()->length(), 1u);
    EXPECT_NE(said.find("-- Cannot read this event file.\n"), std::string::npos) << said;
}

} // namespace

}  // namespace eventplayer_test
