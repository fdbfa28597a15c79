// tavrevo: the window built from its panel and driven with real input in
// the process, read back as pixels, and the program itself started from
// its panel, without one or with the fixture without a frame, and ended by
// "quit" and by the window's close.
#include "demos/revo/revo.h"

#include "platform/tavkit/dialogtest.h"
// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "tests/spawned_program.h"

#include <tav/combobox.h>
#include <tav/revolution.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <functional>
#include <sys/stat.h>

namespace revo_test {

using stagetest::TempDir;
using stagetest::Trace;
using tavtest::RGB;

namespace {

const RGB slateBlue{72, 61, 139};
const RGB red{255, 0, 0};
const RGB yellow{255, 255, 0};
// Where the scene lies in the window, as the panel places it.
const Tav2dRect sceneBox(414, 2, 404, 397);

using dialogtest::Answerer;

bool marked(Display* x, ::Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, w, XInternAtom(x, "_REVO_TEST", False), 0, 1, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return type != None;
}

// The shown top-level window of that title that the in-process tests did
// not make, or 0.
::Window windowTitled(Display* x, const char* title, bool unmarkedOnly = true)
{
    screen::ForeignWindows guard(x);
    for (::Window w : screen::Shown(x))
        if (screen::Name(x, w) == title && !(unmarkedOnly && marked(x, w)))
            return w;
    return 0;
}

// The program's window in this process, shown off the screen with the
// server held, so that no other client moves the pointer.
class Revo
{
public:
    // The panel from the folder when one is given.
    explicit Revo(const char* folder = nullptr)
    {
        tavtest::useDataFolder();
        if (folder)
            setenv("TAVPATH", folder, 1);
        director = new TavDirector("Revolution ", nullptr, 0, nullptr);
        handler = revoMake(director);
    }
    ~Revo()
    {
        if (grabbed_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
        revoDelete(handler);
        delete director;
    }
    Display* x() const { return director->xDisplay(); }
    ::Window top() const { return handler->stage->xWindow(); }
    ::Window inner() const { return handler->profileStage->xWindow(); }

    bool show()
    {
        unsigned char one = 1;
        XChangeProperty(x(), top(), XInternAtom(x(), "_REVO_TEST", False), XA_INTEGER, 8,
                        PropModeReplace, &one, 1);
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), top(), CompositeRedirectManual);
        handler->stage->show();
        screen::WaitForViewable(x(), top(), [this] { pump(); });
        grabbed_ = screen::GrabWhenFree(x(), top());
        if (grabbed_)
            settle();
        return grabbed_;
    }

    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            TavDispatchEvent(&e);
        }
        TavDispatchToTimers();
        TavDispatchToDirector();
    }
    // Lets the drawing that input asked for happen.
    void settle()
    {
        for (int i = 0; i < 5; i++) {
            pump();
            usleep(10000);
        }
    }

    void pointerTo(int px, int py, ::Window in)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x(), in, DefaultRootWindow(x()), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        pump();
    }
    void click(int px, int py, ::Window in = 0, bool pumps = true)
    {
        pointerTo(px, py, in ? in : top());
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        if (pumps)
            pump();
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        XFlush(x());
        if (pumps)
            settle();
    }
    void clickActor(const char* name)
    {
        Tav2dRect r = actor(name)->bbox2d();
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    void drag(int button, int fx, int fy, int tx, int ty, ::Window in)
    {
        pointerTo(fx, fy, in);
        XTestFakeButtonEvent(x(), unsigned(button), True, CurrentTime);
        pump();
        for (int i = 1; i <= 8; i++)
            pointerTo(fx + (tx - fx) * i / 8, fy + (ty - fy) * i / 8, in);
        XTestFakeButtonEvent(x(), unsigned(button), False, CurrentTime);
        settle();
    }
    void key(KeySym sym, bool pumps = true)
    {
        KeyCode code = XKeysymToKeycode(x(), sym);
        XTestFakeKeyEvent(x(), code, True, CurrentTime);
        XTestFakeKeyEvent(x(), code, False, CurrentTime);
        XFlush(x());
        if (pumps)
            settle();
    }
    // Letters, digits and the punctuation of paths.
    void type(const char* text, bool pumps)
    {
        KeyCode shift = XKeysymToKeycode(x(), XK_Shift_L);
        for (const char* c = text; *c; c++) {
            bool upper = std::isupper(static_cast<unsigned char>(*c));
            KeySym sym = *c == '/' ? XK_slash : *c == '.' ? XK_period : *c == '-' ? XK_minus
                         : *c == '_'                                  ? XK_underscore
                                       : KeySym(std::tolower(static_cast<unsigned char>(*c)));
            if (upper || *c == '_')
                XTestFakeKeyEvent(x(), shift, True, CurrentTime);
            KeyCode code = XKeysymToKeycode(x(), sym);
            XTestFakeKeyEvent(x(), code, True, CurrentTime);
            XTestFakeKeyEvent(x(), code, False, CurrentTime);
            if (upper || *c == '_')
                XTestFakeKeyEvent(x(), shift, False, CurrentTime);
            XFlush(x());
            if (pumps)
                settle();
        }
    }

    Tav2dActor* actor(const char* name) const
    {
        return dynamic_cast<Tav2dActor*>(handler->stage->object(name));
    }
    TavToggle* toggle(const char* name) const { return dynamic_cast<TavToggle*>(actor(name)); }

    std::vector<RGB> pixels(::Window in, const Tav2dRect& r)
    {
        std::vector<RGB> all;
        XSync(x(), False);
        XImage* image = XGetImage(x(), in, r.x, r.y, unsigned(r.width), unsigned(r.height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return all;
        for (int j = 0; j < r.height; j++)
            for (int i = 0; i < r.width; i++) {
                unsigned long p = XGetPixel(image, i, j);
                all.push_back({int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)});
            }
        XDestroyImage(image);
        return all;
    }
    RGB pixel(::Window in, int px, int py) { return pixels(in, Tav2dRect(px, py, 1, 1)).at(0); }
    // The scene's pixels that are not its black background.
    std::vector<RGB> scene() { return pixels(top(), actor("scene")->bbox2d()); }
    static int lit(const std::vector<RGB>& all)
    {
        int n = 0;
        for (const RGB& p : all)
            n += p.sum() > 0;
        return n;
    }
    // Orange-brown: the inside's material, lit.
    static int inside(const std::vector<RGB>& all)
    {
        int n = 0;
        for (const RGB& p : all)
            n += p.r > p.g + 30 && p.g > p.b + 30;
        return n;
    }
    unsigned faces() const { return handler->shape->series()->faceCardinal(); }

    TavDirector* director;
    RevoHandler* handler;

private:
    bool grabbed_ = false;
};

} // namespace

TEST(Revo, WindowShowsTheFrameTheProfileTheAxisAndTheSurface)
{
    ZAM_REQUIRE_DISPLAY();
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    XWindowAttributes a;
    XGetWindowAttributes(revo.x(), revo.top(), &a);
    EXPECT_EQ(a.width, 820);
    EXPECT_EQ(a.height, 444);
    EXPECT_STREQ(revo.handler->stage->getTitle(), "3d Revolution");

    const Tav2dRect r = revo.handler->profileStage->bbox();
    const int w = r.width, h = r.height;
    ASSERT_GT(h, 100);
    // Off the grid's dots, the frame's background.
    EXPECT_EQ(revo.pixel(revo.inner(), 5, 5), slateBlue);
    EXPECT_EQ(revo.pixel(revo.inner(), w - 5, h - 5), slateBlue);
    // The profile from h/3 to 2h/3 at x = w/2.
    for (int y : {h / 3 + 4, h / 2, 2 * h / 3 - 4})
        EXPECT_EQ(revo.pixel(revo.inner(), w / 2, y), yellow) << y;
    EXPECT_EQ(revo.pixel(revo.inner(), w / 2, h / 3 - 5), slateBlue);
    EXPECT_EQ(revo.pixel(revo.inner(), w / 2, 2 * h / 3 + 5), slateBlue);
    // The axis, dashed, on x = 20 and 21 from 20 to h - 40; column 21 has
    // no grid dots.
    int axis = 0;
    for (int y = 20; y <= h - 40; y++)
        axis += revo.pixel(revo.inner(), 21, y) == red;
    EXPECT_GT(axis, (h - 60) / 3);
    for (int y : {10, h - 35, h - 10})
        EXPECT_EQ(revo.pixel(revo.inner(), 21, y), slateBlue) << y;
    // The surface is lit in the scene.
    EXPECT_GT(Revo::lit(revo.scene()), 1000);
    EXPECT_EQ(revo.faces(), 20u);

    // A frame lower than 40 shows no axis.
    revo.handler->frame->moveResize2d(Tav2dRect(10, 10, 395, 38 + 4));
    revo.settle();
    ASSERT_EQ(revo.handler->profileStage->bbox().height, 38);
    for (int y = 0; y < 38; y++)
        EXPECT_FALSE(revo.pixel(revo.inner(), 21, y) == red) << y;
}

TEST(Revo, FrameAndSceneGrowWithTheWindowAndTheGadgetsKeepToItsBottom)
{
    ZAM_REQUIRE_DISPLAY();
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    const Tav2dRect quit0 = revo.actor("quit")->bbox2d();
    const Tav2dRect style0 = revo.actor("style")->bbox2d();
    const int before = Revo::lit(revo.scene());

    XResizeWindow(revo.x(), revo.top(), 1230, 644);
    EXPECT_TRUE(waiting::Until([&] {
        revo.pump();
        return revo.handler->stage->bbox().width == 1230;
    }));
    revo.settle();
    // Each view keeps its 2-pixel margins and the 45-pixel band below it;
    // the window's width is shared between them as before.
    const Tav2dRect frame = revo.handler->frame->bbox2d();
    const Tav2dRect scene = revo.actor("scene")->bbox2d();
    EXPECT_EQ(frame.x, 2);
    EXPECT_EQ(frame.y, 2);
    EXPECT_EQ(frame.y + frame.height, 644 - 45);
    EXPECT_NEAR(frame.x + frame.width, 609, 1);
    EXPECT_NEAR(scene.x, 621, 1);
    EXPECT_EQ(scene.x + scene.width, 1230 - 2);
    EXPECT_EQ(scene.y + scene.height, 644 - 45);
    // The gadgets keep their distances from the bottom (and quit from the
    // right side).
    const Tav2dRect quit = revo.actor("quit")->bbox2d();
    EXPECT_EQ(quit.x, quit0.x + 410);
    EXPECT_EQ(quit.y, quit0.y + 200);
    EXPECT_EQ(quit.width, quit0.width);
    const Tav2dRect style = revo.actor("style")->bbox2d();
    EXPECT_EQ(style.x, style0.x);
    EXPECT_EQ(style.y, style0.y + 200);

    // The frame's window grew with it and the surface fills the larger scene.
    const Tav2dRect inner = revo.handler->profileStage->bbox();
    EXPECT_EQ(inner.height, frame.height - 4);
    EXPECT_EQ(revo.pixel(revo.inner(), inner.width - 5, inner.height - 5), slateBlue);
    EXPECT_GT(Revo::lit(revo.scene()), before * 3 / 2);
}

TEST(Revo, SidesAndAngleRebuildTheSurfaceAndABadCountRingsTheBell)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    auto* sides = dynamic_cast<TavTextField*>(revo.actor("sides"));
    ASSERT_NE(sides, nullptr);
    struct Case
    {
        const char* text;
        unsigned faces;
        bool rebuilt, bell;
    };
    const Case cases[] = {
        {"20", 20, false, false}, {"6", 6, true, false},   {"0", 6, false, false},
        {"-3", 6, false, true},   {"1001", 6, false, true}, {"20", 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        trace.clear();
        const TavSeries* before = revo.handler->shape->series();
        std::vector<RGB> pictureBefore = revo.scene();
        sides->setText(c.text);
        revo.clickActor("sides");
        revo.key(XK_Return);
        EXPECT_EQ(revo.faces(), c.faces);
        EXPECT_EQ(revo.handler->shape->series() != before, c.rebuilt);
        EXPECT_EQ(trace.count("bell 0"), c.bell ? 1 : 0);
        if (c.rebuilt) {
            EXPECT_FALSE(revo.scene() == pictureBefore);
        }
    }

    // The wheel at 180 leaves half a turn, whose inside shows.
    std::vector<RGB> whole = revo.scene();
    auto* wheel = dynamic_cast<TavThumbWheel*>(revo.actor("angle"));
    ASSERT_NE(wheel, nullptr);
    wheel->setValue(180);
    wheel->worked();
    revo.settle();
    auto* revolution = dynamic_cast<const TavRevolution*>(revo.handler->shape->series());
    ASSERT_NE(revolution, nullptr);
    EXPECT_EQ(revolution->angle(), 180);
    std::vector<RGB> half = revo.scene();
    EXPECT_LT(Revo::lit(half), Revo::lit(whole) * 3 / 4);
    EXPECT_GT(Revo::inside(half), 200);
    // The same angle again builds nothing.
    const TavSeries* kept = revo.handler->shape->series();
    wheel->worked();
    EXPECT_EQ(revo.handler->shape->series(), kept);
}

TEST(Revo, WireframeTrianglesShowDiagonalsAndThePairKeepsOneSet)
{
    ZAM_REQUIRE_DISPLAY();
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    auto* style = dynamic_cast<TavComboBox*>(revo.actor("style"));
    ASSERT_NE(style, nullptr);
    style->setSelectedItem(1, 1);
    revo.settle();
    EXPECT_EQ(revo.handler->shape->frontStyle(), TavStyleLines);
    EXPECT_EQ(revo.handler->shape->backStyle(), TavStyleLines);
    const int quads = Revo::lit(revo.scene());

    TavToggle* triangles = revo.toggle("triangles");
    TavToggle* quadsToggle = revo.toggle("quads");
    ASSERT_TRUE(triangles && quadsToggle);
    EXPECT_TRUE(quadsToggle->isInverted());
    revo.clickActor("triangles");
    EXPECT_TRUE(triangles->isInverted());
    EXPECT_FALSE(quadsToggle->isInverted());
    EXPECT_EQ(revo.handler->triangles, 1);
    EXPECT_EQ(revo.faces(), 40u);
    EXPECT_GT(Revo::lit(revo.scene()), quads + 50);

    // The set one stays set and nothing is built.
    const TavSeries* kept = revo.handler->shape->series();
    revo.clickActor("triangles");
    EXPECT_TRUE(triangles->isInverted());
    EXPECT_FALSE(quadsToggle->isInverted());
    EXPECT_EQ(revo.handler->shape->series(), kept);

    revo.clickActor("quads");
    EXPECT_TRUE(quadsToggle->isInverted());
    EXPECT_FALSE(triangles->isInverted());
    EXPECT_EQ(revo.handler->triangles, 0);
    EXPECT_EQ(revo.faces(), 20u);

    style->setSelectedItem(2, 1);
    EXPECT_EQ(revo.handler->shape->frontStyle(), TavStylePoints);
    style->setSelectedItem(0, 1);
    EXPECT_EQ(revo.handler->shape->frontStyle(), TavStyleFilled);
}

TEST(Revo, NormalsComeAndGoAndSpinningKeepsTheViewTurning)
{
    ZAM_REQUIRE_DISPLAY();
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    std::vector<RGB> plain = revo.scene();
    revo.clickActor("normals");
    std::vector<RGB> shown = revo.scene();
    EXPECT_FALSE(shown == plain);
    revo.clickActor("normals");
    EXPECT_TRUE(revo.scene() == plain);

    // A turn of the view with button 3, then spinning: the picture keeps
    // changing without input, until spinning is clicked again.
    revo.drag(3, sceneBox.x + 150, sceneBox.y + 180, sceneBox.x + 190, sceneBox.y + 180,
              revo.top());
    revo.clickActor("spinning");
    TavTrackBallProducer* ball = revo.handler->sceneProducer->trackBall();
    EXPECT_TRUE(ball->isSpinning());
    std::vector<RGB> before = revo.scene();
    int changes = 0;
    for (int i = 0; i < 5; i++) {
        revo.settle();
        std::vector<RGB> now = revo.scene();
        changes += !(now == before);
        before = std::move(now);
    }
    EXPECT_GE(changes, 3);
    revo.clickActor("spinning");
    EXPECT_FALSE(ball->isSpinning());
    revo.settle();
    before = revo.scene();
    revo.settle();
    EXPECT_TRUE(revo.scene() == before);
}

TEST(Revo, ProfileDraggedLeftOfTheAxisSnapsToItAndGrowsPoints)
{
    ZAM_REQUIRE_DISPLAY();
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    Tav2dPolyline* profile = revo.handler->profile;
    const Tav2dPoint top = profile->point(0), bottom = profile->point(1);
    const float radius = revo.handler->shape->bbox3d(0).width;

    // The bottom end dragged to x = 5: the profile moves right by 15.
    revo.drag(1, int(bottom.x), int(bottom.y), 5, int(bottom.y), revo.inner());
    ASSERT_EQ(profile->count(), 2u);
    EXPECT_EQ(profile->point(1).x, 20);
    EXPECT_EQ(profile->point(1).y, bottom.y);
    EXPECT_EQ(profile->point(0).x, top.x + 15);
    EXPECT_EQ(revo.pixel(revo.inner(), 21, int(bottom.y) + 1), yellow);
    // The surface now reaches the axis at its bottom.
    EXPECT_GT(revo.handler->shape->bbox3d(0).width, radius);

    // A press on the line adds a point there, which the drag moves out.
    const int midY = int((top.y + bottom.y) / 2);
    const float midX = (profile->point(0).x + profile->point(1).x) / 2;
    revo.drag(1, int(midX), midY, int(midX) + 80, midY, revo.inner());
    ASSERT_EQ(profile->count(), 3u);
    EXPECT_NEAR(profile->point(1).x, midX + 80, 1);
    EXPECT_EQ(revo.faces(), 40u);
}

TEST(Revo, SaveWritesTheSceneThatReadsBackAFailureSaysWhyAndACancelRingsTheBell)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    TempDir dir;
    std::string path = dir.file("vase.tav"), again = dir.file("again.tav");
    Revo revo;
    ASSERT_NE(revo.handler, nullptr);
    ASSERT_TRUE(revo.show());
    // Through the file selector: the path typed in its field, then Return,
    // once the selector has been shown a little while.
    bool typed = false;
    int ticks = 0;
    auto answerWith = [&](const std::string& chosen) {
        return [&, chosen] {
            ::Window dialog = windowTitled(revo.x(), "File", false);
            if (!dialog || ++ticks < 5)
                return false;
            revo.click(190, 211, dialog, false);
            revo.type(chosen.c_str(), false);
            revo.key(XK_Return, false);
            typed = true;
            return true;
        };
    };
    Answerer answer(answerWith(path));
    revo.clickActor("save");
    ASSERT_TRUE(typed);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(trace.count("bell 0"), 0);

    TavTheater copy(revo.director);
    ASSERT_EQ(copy.read(path.c_str()), 1);
    ASSERT_EQ(copy.count(), 1u);
    auto* shape = dynamic_cast<Tav3dShape*>(copy.object(""));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->series()->faceCardinal(), revo.faces());
    ASSERT_NE(shape->makeUp()->backMaterial, nullptr);
    ASSERT_EQ(copy.save(again.c_str()), 1);
    EXPECT_EQ(stagetest::readAll(path), stagetest::readAll(again));

    // A file that cannot be written: the bell and a message box that says
    // why, in the window, until the user closes it.
    typed = false;
    ticks = 0;
    const std::string nowhere = dir.file("missing/vase.tav");
    Answerer failing(answerWith(nowhere));
    bool told = false;
    int left = -1;
    Answerer reader([&] {
        ::Window box = windowTitled(revo.x(), "Save ...", false);
        if (!box || !typed || (left = dialogtest::textLeft(revo.x(), box)) < 0)
            return false;
        screen::Close(revo.x(), box);
        told = true;
        return true;
    });
    revo.clickActor("save");
    ASSERT_TRUE(typed);
    EXPECT_TRUE(told);
    // Without a picture, its text begins at the margin the buttons keep.
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 20);
    EXPECT_EQ(trace.count("bell 0"), 1);
    const std::string shown =
        "dialog shown \"Can't write " + nowhere + ".\nNo such file or directory.\"";
    EXPECT_NE(trace.text().find(shown), std::string::npos) << trace.text();
    EXPECT_EQ(trace.count("dialog answered 0"), 1) << trace.text();

    // Cancelled: the bell, and the file as it was.
    std::string saved = stagetest::readAll(path);
    ticks = 0;
    Answerer cancel([&] {
        ::Window dialog = windowTitled(revo.x(), "File", false);
        if (!dialog || ++ticks < 5)
            return false;
        // "cancel" lies in the bottom right corner.
        XWindowAttributes a;
        XGetWindowAttributes(revo.x(), dialog, &a);
        revo.click(a.width - 57, a.height - 24, dialog, false);
        return true;
    });
    revo.clickActor("save");
    EXPECT_EQ(trace.count("bell 0"), 2);
    EXPECT_EQ(stagetest::readAll(path), saved);
}

TEST(Revo, AGadgetMissingFromThePanelIsReportedAndTheOthersWork)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    // The messages go to the error stream: catch them in a file.
    std::string errors = dir.file("errors");
    fflush(stderr);
    int saved = dup(2);
    int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    close(file);
    {
        Revo revo(ZAM_SOURCE_DIR "/tests/demos/revo/fixtures/nosides");
        fflush(stderr);
        dup2(saved, 2);
        close(saved);
        tavtest::useDataFolder();
        ASSERT_NE(revo.handler, nullptr);
        EXPECT_EQ(revo.actor("sides"), nullptr);
        EXPECT_EQ(revo.handler->callbacks.size(), 8u);
        ASSERT_TRUE(revo.show());
        revo.clickActor("triangles");
        EXPECT_EQ(revo.faces(), 40u);
    }
    EXPECT_NE(stagetest::readAll(errors).find(
                  "## Can't find object 'sides' in file 'tavrevo.tav' !.\n"),
              std::string::npos);
}

namespace {

// Starts the program with TAVPATH on the folder first, then the home,
// the data unless another is given.
SpawnedProgram start(const std::string& tavpath, const std::string& errors, const std::string& trace,
                     const std::string& display = "",
                     const std::string& home = ZAM_SOURCE_DIR "/data/tav")
{
    Spawn how({ZAM_BINARY_DIR "/bin/tavrevo"});
    if (!display.empty())
        how.set("DISPLAY", display);
    if (tavpath.empty())
        how.without("TAVPATH=");
    else
        how.set("TAVPATH", tavpath);
    return SpawnedProgram(how.set("TAVHOME", home).set("TAV_TRACE", trace).errors(errors));
}

// The exit status, or -1 when it did not end by the deadline (then
// killed) or a signal ended it.
int waitFor(SpawnedProgram& program)
{
    const int status = program.exitStatus();
    return status >= 1000 ? -1 : status;
}

::Window waitForWindow(Display* x, const char* title)
{
    ::Window found = 0;
    waiting::Until([&] { return (found = windowTitled(x, title)) != 0; });
    return found;
}

} // namespace

TEST(RevoProgram, QuitAndTheWindowsCloseEndWithStatusZero)
{
    // On a server of its own, so that no other test's window or pointer
    // takes the click.
    PrivateServer server;
    ZAM_REQUIRE_SERVER(server.x());
    Display* x = server.x();
    TempDir dir;
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "quit" : "close");
        std::string trace = dir.file(byButton ? "trace1" : "trace2");
        SpawnedProgram child = start("", dir.file("errors"), trace, server.name());
        ASSERT_TRUE(child.started());
        ::Window w = waitForWindow(x, "3d Revolution");
        ASSERT_NE(w, 0u);
        XWindowAttributes a;
        XGetWindowAttributes(x, w, &a);
        EXPECT_EQ(a.width, 820);
        EXPECT_EQ(a.height, 444);
        // The panel takes input once it is shown and on the screen.
        EXPECT_TRUE(waiting::Until([&] {
            return stagetest::readAll(trace).find("window shown \"3d Revolution\"") !=
                       std::string::npos &&
                   screen::Viewable(x, w);
        }));
        if (byButton)
            screen::Click(x, w, 755, 407);
        else
            screen::Close(x, w);
        EXPECT_EQ(waitFor(child), 0);
        std::string log = stagetest::readAll(trace);
        EXPECT_NE(log.find(byButton ? "callback \"quit\"" : "window closed \"3d Revolution\""),
                  std::string::npos);
    }
}

TEST(RevoProgram, PanelMissingOrWithoutFrameIsReportedAndEndsWithStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir empty;
    struct Case
    {
        std::string tavpath, home;
    } cases[] = {
        {ZAM_SOURCE_DIR "/tests/demos/revo/fixtures/noframe", ZAM_SOURCE_DIR "/data/tav"},
        {empty.path(), empty.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tavpath);
        TempDir dir;
        SpawnedProgram child = start(c.tavpath, dir.file("errors"), dir.file("trace"), "", c.home);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(waitFor(child), 0);
        std::string errors = stagetest::readAll(dir.file("errors"));
        EXPECT_NE(errors.find("## Can't find file 'tavrevo.tav' !.\n"
                              "## Check your TAVHOME (or TavPATH) variable.\n"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(stagetest::readAll(dir.file("trace")).find("window shown \"3d Revolution\""),
                  std::string::npos);
    }
}

}  // namespace revo_test
