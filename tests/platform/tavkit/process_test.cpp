// The process calls and the director: timers driven by the joint loop,
// dispatch of the toolkit's windows only, the search path, resources and
// the lifetime of the connection the director shares.
#include "tavtest.h"

#include <X11/Xatom.h>

#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace process_test {

using tavtest::Stage;
using tavtest::TempDir;

namespace {

// Arms itself again from inside its own activation until it has run `again` times. With the
// default of 1 it runs once: `fired` becomes 1, and 1 < 1 fails. With 2, the first run arms it
// once more and the second leaves it stopped.
struct CountingTimer : TavTimer
{
    void activate() override
    {
        fired++;
        if (fired < again)
            run(0, 10);
    }
    int fired = 0;
    int again = 1;
};

// Creates the file, or cuts an existing one down to this single line. The stream is a temporary,
// closed at the end of the statement, so the file is complete when the call returns. A missing
// folder passes silently, so it must be made beforehand.
void touch(const std::string& path)
{
    std::ofstream(path) << "x\n";
}

// A file that cannot be opened gives an empty vector, so a trace that was never written shows up
// as a failed comparison and not as an error here.
std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> all;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

} // namespace

TEST(Process, TimerRunsOnlyWhenAnEventReachesTheLoop)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    // The joint loop waits for X events.  Nothing else may send any while
    // the test holds the server, and what the window's creation caused is
    // handled first.
    ASSERT_TRUE(stage.exclusive());
    // Waits for one event at most the given time and handles it through the stage's pump. False
    // means that the time ran out and the pump was not called, so nothing in the toolkit had a
    // chance to run.
    auto loopOnce = [&](int milliseconds) {
        // poll() does not send what Xlib still buffers, so requests whose answers are awaited must
        // go out first.
        XFlush(stage.x());
        pollfd connection{ConnectionNumber(stage.x()), POLLIN, 0};
        // XPending comes first because events that Xlib has already read into its queue no longer
        // make the socket readable; poll alone would wait for them in vain.
        if (!XPending(stage.x()) && poll(&connection, 1, milliseconds) <= 0)
            return false;
        stage.pump();
        return true;
    };
    // Goes on until 50 ms pass without an event, so that no leftover can run the timer in the
    // steps below.
    while (loopOnce(50)) {
    }
    TempDir folder;
    std::string trace = folder.file("trace");
    // The variable is set only while the timer is armed, so the trace should hold that one line
    // and nothing of the later runs.
    setenv("TAV_TRACE", trace.c_str(), 1);
    CountingTimer timer;
    // Two runs: one brought on by the motion event, one by calling the dispatcher directly.
    timer.again = 2;
    timer.run(0, 10);
    unsetenv("TAV_TRACE");
    EXPECT_EQ(lines(trace), std::vector<std::string>{"timer armed 10"});
    EXPECT_TRUE(timer.isRunning());

    // With no event, no timer runs however long the loop waits.
    loopOnce(40);
    // The 40 ms waited exceed the 10 ms delay, so the timer was due and still did not run.
    EXPECT_EQ(timer.fired, 0);

    // One event: the loop dispatches it, then runs the due timer, which
    // arms itself again.
    int rx, ry;
    Window child;
    // The fake motion takes coordinates of the root window, so the point (10, 10) of the scene is
    // translated first; given as it is, it could miss the window and send it no event.
    XTranslateCoordinates(stage.x(), stage.scene->window(), DefaultRootWindow(stage.x()), 10, 10,
                          &rx, &ry, &child);
    XTestFakeMotionEvent(stage.x(), -1, rx, ry, CurrentTime);
    loopOnce(1000);
    EXPECT_EQ(timer.fired, 1);
    EXPECT_TRUE(timer.isRunning());
    // The first run armed the timer for another 10 ms. After 20 ms it is due, and the dispatcher
    // runs it without any event. That second run reaches `again`, so the timer is not armed any
    // more.
    usleep(20000);
    EXPECT_EQ(TavDispatchToTimers(), 1);
    EXPECT_EQ(timer.fired, 2);
    EXPECT_FALSE(timer.isRunning());

    // A stopped timer never runs.
    CountingTimer stopped;
    // A delay of 0 is over long before the dispatch 2 ms later, so the result of 0 there is owed
    // to stop() and not to a timer that was not yet due.
    stopped.run(0, 0);
    stopped.stop();
    usleep(2000);
    EXPECT_EQ(TavDispatchToTimers(), 0);
    EXPECT_EQ(stopped.fired, 0);
}

TEST(Process, DispatchTakesOnlyTheToolkitsWindowsAndKeepsTheGuiDisplayFirst)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    EXPECT_EQ(ZamGetDisplay(stage.x()), stage.gui.get());
    std::vector<TavDirector*>* all = TavGetAllDirectors();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->back(), stage.director);

    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.display = stage.x();
    event.xexpose.window = stage.view->getSystemView();
    // The event goes straight to the dispatcher, not through the server. For a window of the GUI
    // toolkit the answer is 0, not taken; the same event for the scene's window gives 1.
    EXPECT_EQ(TavDispatchEvent(&event), 0);
    unsigned long draws = stage.scene->drawCount();
    event.xexpose.window = stage.scene->window();
    EXPECT_EQ(TavDispatchEvent(&event), 1);
    EXPECT_EQ(stage.scene->drawCount(), draws + 1) << "an exposure draws at once";

    // The scene follows its parent's size through the parent's events.
    stage.view->resize(260, 190);
    waiting::Until([&] {
        stage.pump();
        return stage.scene->width() == 260;
    });
    EXPECT_EQ(stage.scene->width(), 260);
    EXPECT_EQ(stage.scene->height(), 190);
}

TEST(Process, ConnectionOutlivesTheDirector)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    // The connection and the window's id are copied now, since they are needed after the director
    // is gone.
    Display* connection = stage.x();
    Window scene = stage.scene->window();
    delete stage.director;
    // Cleared so that the stage does not keep a pointer to the deleted director.
    stage.director = nullptr;
    // With its last director gone the list itself is null, not an empty vector, so callers must
    // test the pointer before they use it.
    EXPECT_EQ(TavGetAllDirectors(), nullptr);
    // The GUI toolkit's connection still works and its display is still
    // the one registered for it; the scene's window is gone.
    XWindowAttributes attributes;
    XSync(connection, False);
    EXPECT_EQ(ZamGetDisplay(connection), stage.gui.get());
    EXPECT_NE(XGetWindowAttributes(connection, stage.view->getSystemView(), &attributes), 0);
    zamtest::Messages quiet;
    // Asking for a destroyed window raises an X error, and Xlib's default handler ends the process
    // on one. This handler swallows it, so that the call can return 0.
    int (*old)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    EXPECT_EQ(XGetWindowAttributes(connection, scene, &attributes), 0);
    // Brings in errors still on their way while the quiet handler is in place; after the next line
    // they would reach the old one.
    XSync(connection, False);
    XSetErrorHandler(old);
}

TEST(Process, FindInPathSearchesTavpathThenTavhomeOrElseTheDataFolder)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    const TempDir first, second, installation;
    const std::string &a = first.path(), &b = second.path(), &home = installation.path();
    std::string installed = home + "/data/tav";
    // mkdir makes one level at a time, so the parent comes first.
    mkdir((home + "/data").c_str(), 0700);
    mkdir(installed.c_str(), 0700);
    const std::string data = ZAM_SOURCE_DIR "/data/tav";
    // data.20 lies in three folders, so the path returned tells which one won. The other names lie
    // in one of these folders each, and show whether that folder is searched at all.
    std::vector<std::string> files = {b + "/data.20",         home + "/data.20",
                                      installed + "/data.20", home + "/only.home",
                                      installed + "/atcmap.tav", a + "/benzene.alc"};
    for (const std::string& f : files)
        touch(f);
    // The first folder lacks data.20, so finding it in the second shows that the search goes on
    // past the colon.
    const std::string tavpath = a + ":" + b;
    // A null variable is unset for the case, and an empty `expected` means not found. For example,
    // only.home is found in the home folder when TAVPATH is set too, while data.20 without TAVPATH
    // comes from the home's data/tav and not from the home itself.
    struct Case
    {
        const char* tavpath;
        const char* tavhome;
        std::string name;
        std::string expected;
    } cases[] = {{tavpath.c_str(), home.c_str(), "data.20", b + "/data.20"},
                 {tavpath.c_str(), home.c_str(), "atcmap.tav", installed + "/atcmap.tav"},
                 {tavpath.c_str(), home.c_str(), "only.home", home + "/only.home"},
                 // A home that lacks a file does not fall back on the tree's.
                 {tavpath.c_str(), home.c_str(), "atcdata.tav", ""},
                 {tavpath.c_str(), home.c_str(), "missing", ""},
                 {tavpath.c_str(), home.c_str(), "", ""},
                 {nullptr, home.c_str(), "data.20", installed + "/data.20"},
                 {nullptr, home.c_str(), "atcmap.tav", installed + "/atcmap.tav"},
                 {nullptr, home.c_str(), "atcdata.tav", ""},
                 {nullptr, home.c_str(), "missing", ""},
                 {nullptr, home.c_str(), b + "/data.20", b + "/data.20"},
                 {tavpath.c_str(), nullptr, "data.20", b + "/data.20"},
                 // The path's copy comes before the tree's.
                 {tavpath.c_str(), nullptr, "benzene.alc", a + "/benzene.alc"},
                 {tavpath.c_str(), nullptr, "atcdata.tav", data + "/atcdata.tav"},
                 {nullptr, nullptr, "atcmap.tav", data + "/atcmap.tav"},
                 // An empty home is none.
                 {nullptr, "", "atcmap.tav", data + "/atcmap.tav"},
                 {nullptr, nullptr, "only.home", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.tavpath ? " with TAVPATH" : "") +
                     (c.tavhome ? " with TAVHOME" : ""));
        // Both variables are set or removed for each case, so no case inherits a value from the
        // one before it.
        for (auto [variable, value] : {std::pair{"TAVPATH", c.tavpath}, {"TAVHOME", c.tavhome}}) {
            if (value)
                setenv(variable, value, 1);
            else
                unsetenv(variable);
        }
        // One director serves all the cases, so they can pass only if the environment is read at
        // each search and not once at the start.
        const char* found = stage.director->findInPath(c.name.c_str());
        // A null result becomes the empty string, to compare with the table and to keep null out
        // of the comparison.
        EXPECT_EQ(found ? found : "", c.expected);
    }
    // The environment belongs to the whole process, so it is cleared for the tests that follow.
    unsetenv("TAVPATH");
    unsetenv("TAVHOME");
}

TEST(Process, ResourcesComeFromTheServer)
{
    ZAM_REQUIRE_DISPLAY();
    // A connection of its own, because Xlib reads the resource property when a display is opened:
    // the text must be on the server before the stage connects.
    Display* setter = XOpenDisplay(nullptr);
    ASSERT_NE(setter, nullptr);
    // The first entry has a loose binding and fits a program of any name; the second is meant for
    // the name tavtest alone.
    const char text[] = "*maxfeedback: 10\ntavtest.lampColor: orange\n";
    // The length leaves out the string's closing zero, which is no part of the property.
    XChangeProperty(setter, DefaultRootWindow(setter), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text), sizeof text - 1);
    // The server keeps no order between two connections. Waiting here makes sure that the property
    // is set before the stage's connection asks for it.
    XSync(setter, False);
    {
        Stage stage;
        EXPECT_STREQ(stage.director->resource("maxfeedback", "16000"), "10");
        EXPECT_STREQ(stage.director->resource("lampColor", "white"), "orange");
        EXPECT_STREQ(stage.director->resource("nothing", "16000"), "16000");
    }
    // A property of the root window outlives the client that set it, so without this the later
    // tests would read these resources too.
    XDeleteProperty(setter, DefaultRootWindow(setter), XA_RESOURCE_MANAGER);
    XCloseDisplay(setter);
}

TEST(Process, ColoursMaterialsAndMakeUps)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavColor* yellow = stage.director->color("yellow", 0);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->rgb().red, 1);
    EXPECT_EQ(yellow->rgb().blue, 0);
    // Asking twice for a name gives the same object, so colours can be compared by their pointers,
    // as is done below with the make-up's foreground.
    EXPECT_EQ(stage.director->color("yellow", 0), yellow);
    EXPECT_EQ(stage.director->color("no such colour", 0), nullptr);
    EXPECT_EQ(stage.director->color(2, -1, 0.5f)->rgb().red, 1) << "components are clamped";

    TavMakeUp* general = stage.director->makeUp(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, 1, 1, 4, 4, 1, 2, 0);
    // Deriving a make-up changes one member and carries over the rest, leaving the base as it was:
    // `lettered` has its colour through `coloured`, while `general` still has none.
    TavMakeUp* coloured = stage.director->makeUp(general, yellow);
    TavFont* font = stage.director->font("HelvRegu.bez");
    ASSERT_NE(font, nullptr);
    TavMakeUp* lettered = stage.director->makeUp(coloured, font);
    EXPECT_EQ(lettered->foreground, yellow);
    EXPECT_EQ(lettered->font, font);
    EXPECT_EQ(general->foreground, nullptr);
    // An actor holds a reference; the make-up goes with the last one.
    lettered->ref();
    // The label's reference joins the test's own, which makes 2. Without the test's own, deleting
    // the label would free the make-up, and the next refCount() would read freed memory.
    auto* label = new Tav3dLabel(stage.director, Tav3dPoint(), "A", lettered);
    EXPECT_EQ(lettered->refCount(), 2);
    delete label;
    EXPECT_EQ(lettered->refCount(), 1);
    lettered->unref();

    EXPECT_EQ(stage.director->image("/nonexistent.tex", 0), nullptr);
    EXPECT_EQ(stage.director->font("missing.bez"), nullptr);
}

namespace {

// Ends the process from inside the toolkit's own loop.
struct ExitTimer : TavTimer
{
    // The code 7 differs from the 1 that the test below uses for a director that could not be set
    // up.
    void activate() override { TavExit(7); }
};

} // namespace

TEST(ProcessDeathTest, PlayRunsTimersUntilExit)
{
    ZAM_REQUIRE_DISPLAY();
    // In this style the child runs the test program anew instead of going on from a fork, so it
    // does not share the parent's X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Should TavPlay() ever return, the child would reach the end of the block alive, and the test
    // would fail.
    EXPECT_EXIT(
        {
            auto* director = new TavDirector("tavplay", nullptr, 0, nullptr);
            if (!director->isValid())
                std::exit(1);
            auto* timer = new ExitTimer;
            timer->run(0, 20);
            TavPlay();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(Process, BellWindowsAndWorkProceduresAreTraced)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    std::string trace = folder.file("trace");
    setenv("TAV_TRACE", trace.c_str(), 1);
    stage.director->bell(0);
    stage.scene->show();
    TavWorkProcedure idle;
    // Adding and removing are each done twice, but the trace holds one line for each: a repeated
    // call changes nothing and is not traced.
    stage.director->add(&idle);
    stage.director->add(&idle);
    stage.director->remove(&idle);
    stage.director->remove(&idle);
    unsetenv("TAV_TRACE");
    EXPECT_EQ(lines(trace), (std::vector<std::string>{"bell 0", "window shown scene",
                                                      "work procedure added 1",
                                                      "work procedure removed 0"}));
}

namespace {

// Asks to be called again as long as work is left: from 3 the calls give 1, 1 and 0. It goes on
// counting below zero, so a further call shows as -1.
struct Countdown : TavWorkProcedure
{
    int doWork(TavDirector* director) override
    {
        seen = director;
        return --left > 0;
    }
    int left = 3;
    TavDirector* seen = nullptr;
};

} // namespace

TEST(Process, WorkProceduresRunWhileActiveAndAddedAndDeletedTimersNeverRun)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    // Made with new and given a reference, because the last unref() deletes it; an object on the
    // stack would not do here.
    auto* countdown = new Countdown;
    countdown->ref();
    EXPECT_EQ(TavDispatchToDirector(), 0) << "a procedure not added does not run";
    EXPECT_EQ(countdown->left, 3);
    stage.director->add(countdown);
    // The second add must not enter it twice: the cardinal stays 1, and each dispatch below counts
    // down by one and not by two.
    stage.director->add(countdown);
    EXPECT_EQ(stage.director->workProceduresCardinal(), 1u);
    EXPECT_EQ(TavDispatchToDirector(), 1);
    EXPECT_EQ(countdown->seen, stage.director);
    EXPECT_EQ(TavDispatchToDirector(), 1);
    EXPECT_EQ(TavDispatchToDirector(), 0) << "nothing more to do at once";
    EXPECT_EQ(countdown->left, 0);
    EXPECT_EQ(stage.director->workProceduresCardinal(), 1u) << "it stays for the next idle time";

    countdown->setActive(0);
    TavDispatchToDirector();
    EXPECT_EQ(countdown->left, 0) << "an inactive procedure never runs";
    countdown->setActive(1);
    // Being inactive did not take it off the director, so it runs again without a new add, and
    // `left` goes from 0 to -1.
    TavDispatchToDirector();
    EXPECT_EQ(countdown->left, -1);
    stage.director->remove(countdown);
    EXPECT_EQ(stage.director->workProceduresCardinal(), 0u);
    TavDispatchToDirector();
    EXPECT_EQ(countdown->left, -1);

    // The last reference deletes it, and a deleted procedure leaves its
    // director.
    stage.director->add(countdown);
    // The director holds no reference of its own, so this one is the last even though the
    // procedure is still added.
    countdown->unref();
    EXPECT_EQ(stage.director->workProceduresCardinal(), 0u);

    auto* timer = new CountingTimer;
    timer->run(0, 0);
    // Deleted while armed and already due. Were it still on the list, the dispatch below would
    // call into freed memory.
    delete timer;
    usleep(1000);
    EXPECT_EQ(TavDispatchToTimers(), 0);
}

}  // namespace process_test
