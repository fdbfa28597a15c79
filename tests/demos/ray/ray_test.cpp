// tavray: what a click of the left button reports on each kind of actor
// and face style, the marker and the ray, the menus' callbacks and a panel
// that lacks a field, checked in the process with real X input; then the
// program itself under Xvfb: its window, a pick read from the trace, the
// About box, a panel missing or without its scene, and the ways it ends.
#include "demos/ray/raywindow.h"

#include "platform/tavkit/dialogtest.h"
#include "platform/tavkit/stagetest.h"
// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "spawned_program.h"

#include <tav/actor2d.h>
#include <tav/menu.h>
#include <tav/menubar.h>

#include <cmath>

namespace ray_test {

namespace {

const char* const fixtures = ZAM_SOURCE_DIR "/tests/demos/ray/fixtures";

// A director of its own with the program's window, shown off the screen
// and holding the pointer while a test injects input.
class Ray
{
public:
    explicit Ray(const char* panelFolder = nullptr)
    {
        tavtest::useDataFolder();
        if (panelFolder)
            setenv("TAVPATH", panelFolder, 1);
        director = new TavDirector("Picking", nullptr, 0, nullptr);
        window = std::make_unique<RayWindow>(director);
        unsetenv("TAVPATH");
        if (!window->isValid())
            return;
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), stage()->xWindow(), CompositeRedirectManual);
        window->show();
        screen::WaitForViewable(x(), stage()->xWindow(), [this] { pump(); });
        pump();
    }
    ~Ray()
    {
        if (grabbed_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
        window.reset();
        delete director;
    }

    Display* x() const { return director->xDisplay(); }
    TavStage* stage() const { return window->stage(); }
    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            TavDispatchEvent(&e);
        }
        TavDispatchToTimers();
    }
    // The window on top, and no other client moving the pointer.
    bool exclusive()
    {
        grabbed_ = screen::GrabWhenFree(x(), stage()->xWindow());
        pump();
        return grabbed_;
    }

    // Where the world point shows in the stage's window.
    Tav2dPoint project(const Tav3dPoint& p)
    {
        window->scene()->refresh();
        Tav3dPoint s = window->scene()->currentMatrix()->apply(p);
        Tav2dRect port = static_cast<Tav2dActor*>(stage()->object("scene"))->bbox2d();
        return Tav2dPoint(port.x + int(std::lround(s.x)), port.y + int(std::lround(s.y)));
    }
    void click(const Tav2dPoint& at, unsigned button = 1)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x(), stage()->xWindow(), DefaultRootWindow(x()), at.x, at.y, &rx,
                              &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        pump();
        XTestFakeButtonEvent(x(), button, True, CurrentTime);
        pump();
        XTestFakeButtonEvent(x(), button, False, CurrentTime);
        pump();
    }
    void click(const Tav3dPoint& at) { click(project(at)); }

    std::string text(const char* name)
    {
        if (auto* field = dynamic_cast<TavTextField*>(stage()->object(name)))
            return field->getText();
        if (auto* label = dynamic_cast<TavReliefLabel*>(stage()->object(name)))
            return label->getText();
        return "(none)";
    }
    // Chooses the item of the menu bar's menu as a click on it would.
    TavPopupMenu* choose(unsigned menu, long item)
    {
        auto* bar = dynamic_cast<TavMenuBar*>(stage()->object("menubar"));
        TavPopupMenu* popup = bar ? bar->getMenu(menu) : nullptr;
        if (popup) {
            // As the bar does when it opens the menu.
            popup->setStage(stage());
            popup->chosen(item);
        }
        pump();
        return popup;
    }
    std::vector<int> marks(TavPopupMenu* menu)
    {
        std::vector<int> all;
        for (unsigned i = 0; menu && i < menu->count(); i++)
            all.push_back(menu->getItem(i)->isChecked());
        return all;
    }
    Tav3dPoint marker() const
    {
        const Tav3dMatrix* m = window->marker()->to3dWorld();
        return m->apply(Tav3dPoint(0, 0, 0));
    }

    TavDirector* director;
    std::unique_ptr<RayWindow> window;

private:
    bool grabbed_ = false;
};

enum Menu { FileMenu, CameraMenu, StyleMenu, HelpMenu };

float distance(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// How far the point lies from the line through a and b.
float offLine(const Tav3dPoint& p, const Tav3dPoint& a, const Tav3dPoint& b)
{
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    double vx = p.x - a.x, vy = p.y - a.y, vz = p.z - a.z;
    double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return float(std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(ux * ux + uy * uy + uz * uz));
}

} // namespace

TEST(Ray, EachKindOfActorReportsItsPickAndTheMarkerAndRayFollow)
{
    ZAM_REQUIRE_DISPLAY();
    Ray ray;
    ASSERT_TRUE(ray.window->isValid());
    ASSERT_TRUE(ray.exclusive());

    ray.click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <Face> ");
    EXPECT_EQ(ray.text("actor"), "Tav3dShape");
    EXPECT_EQ(ray.text("geometry"), "TavCube");
    EXPECT_EQ(ray.text("faceidx"), "5") << "the cube's +z side is its sixth";
    EXPECT_EQ(ray.text("pointidx"), "-1");
    EXPECT_EQ(ray.text("hitz"), "0.500");
    EXPECT_NEAR(std::atof(ray.text("hitx").c_str()), 0, 0.01);
    EXPECT_NEAR(std::atof(ray.text("hity").c_str()), 0, 0.01);
    Tav3dPoint hit = ray.marker();
    EXPECT_NEAR(hit.z, 0.5f, 0.001f);
    const Tav3dLine* line = ray.window->ray();
    EXPECT_NEAR(distance(line->point(0), line->point(1)), PickingAccelerator::rayLength, 0.001f);
    EXPECT_LT(offLine(hit, line->point(0), line->point(1)), 0.001f) << "the ray meets the marker";
    // The marker now lies in front of the face, but is not picked.
    ray.click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(ray.text("actor"), "Tav3dShape");
    EXPECT_EQ(ray.text("hitz"), "0.500");

    struct Case
    {
        Tav3dPoint at;
        const char *kind, *actor, *point;
    } cases[] = {
        {Tav3dPoint(1.2f, 0.3f, 0), "Object picked: <Line> ", "Tav3dLine", "-1"},
        {Tav3dPoint(-1.2f, -0.6f, 0), "Object picked: <Point> ", "Tav3dPointSet", "2"},
        {Tav3dPoint(0, 0.76f, 0), "Object picked: <BBox> ", "Tav3dLabel", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actor);
        ray.click(c.at);
        EXPECT_EQ(ray.text("cluster"), c.kind);
        EXPECT_EQ(ray.text("actor"), c.actor);
        EXPECT_EQ(ray.text("geometry"), "");
        EXPECT_EQ(ray.text("pointidx"), c.point);
        EXPECT_LT(distance(ray.marker(), c.at), 0.05f);
    }

    // A miss empties the report and leaves marker and ray.
    Tav3dPoint before = ray.marker(), from = line->point(0);
    ray.click(Tav3dPoint(0, -0.9f, 0));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <None> ");
    for (const char* name : {"actor", "geometry", "hitx", "hity", "hitz"})
        EXPECT_EQ(ray.text(name), "") << name;
    EXPECT_EQ(ray.text("faceidx"), "-1");
    EXPECT_EQ(ray.text("pointidx"), "-1");
    EXPECT_EQ(distance(ray.marker(), before), 0);
    EXPECT_EQ(distance(line->point(0), from), 0);
}

TEST(Ray, StyleMenuChangesWhatPicksMeetAndItsMarks)
{
    ZAM_REQUIRE_DISPLAY();
    Ray ray;
    ASSERT_TRUE(ray.window->isValid());
    ASSERT_TRUE(ray.exclusive());

    TavPopupMenu* style = ray.choose(StyleMenu, 1);
    EXPECT_EQ(ray.marks(style), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(ray.window->marker()->frontStyle(), TavStyleFilled) << "the marker is not selectable";
    ray.click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <None> ") << "a wireframe face is empty";
    ray.click(Tav3dPoint(0.5f, 0, 0.5f));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <Line> ");
    EXPECT_EQ(ray.text("geometry"), "TavCube");

    ray.choose(StyleMenu, 2);
    EXPECT_EQ(ray.marks(style), (std::vector<int>{0, 0, 1}));
    ray.click(Tav3dPoint(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <Point> ");
    EXPECT_EQ(ray.text("actor"), "Tav3dShape");
    EXPECT_NE(ray.text("pointidx"), "-1");
    EXPECT_NEAR(std::atof(ray.text("hitx").c_str()), 0.5, 0.01);

    ray.choose(StyleMenu, 0);
    EXPECT_EQ(ray.marks(style), (std::vector<int>{1, 0, 0}));
    ray.click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(ray.text("cluster"), "Object picked: <Face> ");
}

TEST(Ray, CameraMenuShowsTheRayThroughTheMarkerFromAside)
{
    ZAM_REQUIRE_DISPLAY();
    Ray ray;
    ASSERT_TRUE(ray.window->isValid());
    ASSERT_TRUE(ray.exclusive());
    TavScene* scene = ray.window->scene();
    ASSERT_EQ(scene->camerasCardinal(), 2u);

    auto whitePixels = [&] {
        scene->refresh();
        Tav2dRect port = static_cast<Tav2dActor*>(ray.stage()->object("scene"))->bbox2d();
        int white = 0;
        XImage* image = XGetImage(ray.x(), ray.stage()->xWindow(), port.x, port.y,
                                  unsigned(port.width), unsigned(port.height), AllPlanes, ZPixmap);
        for (int j = 0; image && j < port.height; j++)
            for (int i = 0; i < port.width; i++)
                white += XGetPixel(image, i, j) == 0xffffff;
        if (image)
            XDestroyImage(image);
        return white;
    };
    ray.click(Tav3dPoint(0, 0, 0.5f));
    int front = whitePixels();
    TavPopupMenu* camera = ray.choose(CameraMenu, 1);
    EXPECT_EQ(scene->currentCamera(), scene->getCamera(1));
    EXPECT_EQ(ray.marks(camera), (std::vector<int>{0, 1}));
    EXPECT_GT(whitePixels(), front + 50) << "seen from aside, the ray is a long white line";

    ray.choose(CameraMenu, 0);
    EXPECT_EQ(scene->currentCamera(), scene->getCamera(0));
    EXPECT_EQ(ray.marks(camera), (std::vector<int>{1, 0}));
}

// The fit key frames the model whole: the points at its left, drawn as
// markers a few pixels wide, and the line at its right stood cut in halves
// on the view's edges.  Nothing lit may touch the edges after it.
TEST(Ray, TheFitKeyShowsEveryActorWholeInsideTheView)
{
    ZAM_REQUIRE_DISPLAY();
    Ray ray;
    ASSERT_TRUE(ray.window->isValid());
    ASSERT_TRUE(ray.exclusive());
    TavScene* scene = ray.window->scene();
    const Tav2dRect port = static_cast<Tav2dActor*>(ray.stage()->object("scene"))->bbox2d();
    const unsigned long draws = scene->drawCount();
    screen::PointerTo(ray.x(), ray.stage()->xWindow(), port.x + port.width / 2,
                      port.y + port.height / 2);
    screen::Key(ray.x(), XKeysymToKeycode(ray.x(), XK_f));
    ASSERT_TRUE(waiting::Until([&] {
        ray.pump();
        return scene->drawCount() > draws;
    }));
    scene->refresh();
    const std::vector<tavtest::RGB> shown =
        tavtest::Pixels(ray.x(), ray.stage()->xWindow(), port.x, port.y, port.width, port.height);
    ASSERT_EQ(shown.size(), std::size_t(port.width * port.height));
    int onEdges = 0, inside = 0;
    for (int y = 0; y < port.height; y++)
        for (int x = 0; x < port.width; x++) {
            const bool lit = shown[std::size_t(y * port.width + x)].sum() > 0;
            const bool edge = x == 0 || y == 0 || x == port.width - 1 || y == port.height - 1;
            (edge ? onEdges : inside) += lit;
        }
    EXPECT_EQ(onEdges, 0);
    EXPECT_GT(inside, 1000);
}

TEST(Ray, MissingFieldIsReportedAndTheOthersStillWork)
{
    ZAM_REQUIRE_DISPLAY();
    std::string errors;
    std::unique_ptr<Ray> ray;
    {
        tavtest::CapturedStderr captured;
        ray = std::make_unique<Ray>(ZAM_SOURCE_DIR "/tests/demos/ray/fixtures/nohitz");
        errors = captured.text();
    }
    ASSERT_TRUE(ray->window->isValid());
    EXPECT_NE(errors.find("\"hitz\""), std::string::npos) << errors;
    ASSERT_TRUE(ray->exclusive());
    ray->click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(ray->text("cluster"), "Object picked: <Face> ");
    EXPECT_EQ(ray->text("hitz"), "(none)");
    EXPECT_NEAR(std::atof(ray->text("hitx").c_str()), 0, 0.01);
}

namespace {

// The program on a server of its own (Xvfb's screen geometry: width x
// height x depth), with its own trace file and panel folder, and the data
// for its home unless another is given.
class Program
{
public:
    explicit Program(const char* panelFolder = nullptr,
                     const std::string& home = ZAM_SOURCE_DIR "/data/tav",
                     const char* screen = "1024x768x24")
        : server_(screen)
    {
        trace_ = dir_.file("trace");
        errors_ = dir_.file("errors");
        x_ = server_.x();
        if (!x_)
            return;
        Spawn how({ZAM_BINARY_DIR "/bin/tavray"});
        if (panelFolder)
            how.set("TAVPATH", panelFolder);
        else
            how.without("TAVPATH=");
        program_ = SpawnedProgram(how.set("DISPLAY", server_.name())
                                      .set("TAVHOME", home)
                                      .set("TAV_TRACE", trace_)
                                      .errors(errors_));
    }

    bool started() const { return program_.started(); }
    Display* x() const { return x_; }
    const std::string& displayName() const { return server_.name(); }
    std::string trace() const { return stagetest::readAll(trace_); }
    // How many lines of the trace are the line.
    int traced(const std::string& line) const
    {
        std::istringstream in(trace());
        int n = 0;
        for (std::string l; std::getline(in, l);)
            n += l == line;
        return n;
    }
    std::string errors() const { return stagetest::readAll(errors_); }

    // The program's shown top-level window of that title; 0 when it never
    // shows.
    ::Window window(const char* title) { return screen::WaitForTitled(x_, title); }
    // Until the trace holds the line.
    bool waitFor(const std::string& line)
    {
        return waiting::Until([&] { return trace().find(line) != std::string::npos; },
                              std::chrono::milliseconds(10));
    }
    // Each step reaches the program before the next, as a user's hand
    // would: the pointer is where the press falls when the press comes.
    void click(::Window w, int px, int py)
    {
        screen::PointerTo(x_, w, px, py);
        XSync(x_, False);
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XSync(x_, False);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XSync(x_, False);
    }
    void close(::Window w) { screen::Close(x_, w); }
    // The exit status (1000 and the signal's number when killed), -1 when
    // the program has not ended by the deadline.
    int status() { return program_.exitStatus(); }

private:
    stagetest::TempDir dir_;
    std::string trace_, errors_;
    PrivateServer server_;
    Display* x_ = nullptr;
    SpawnedProgram program_;
};

} // namespace

TEST(RayProgram, ReportsAPickShowsItsAboutBoxAndEndsWhenClosed)
{
    ZAM_REQUIRE_DISPLAY();
    // The places of the cube's front face and of the Help title, as the
    // program lays them out.
    Tav2dPoint face;
    Tav2dRect help;
    {
        Ray layout;
        ASSERT_TRUE(layout.window->isValid());
        face = layout.project(Tav3dPoint(0, 0, 0.5f));
        help = static_cast<TavMenuBar*>(layout.stage()->object("menubar"))->titleBox(HelpMenu);
    }
    Program program;
    ASSERT_TRUE(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Picking");
    ASSERT_NE(w, 0u) << program.errors();
    XWindowAttributes a;
    XGetWindowAttributes(program.x(), w, &a);
    EXPECT_EQ(a.width, 370);
    EXPECT_EQ(a.height, 505);
    EXPECT_EQ(a.x, 200);
    EXPECT_EQ(a.y, 200);
    ASSERT_TRUE(program.waitFor("window shown \"Picking\""));

    program.click(w, face.x, face.y);
    EXPECT_TRUE(program.waitFor("text \"cluster\" \"Object picked: <Face> \"")) << program.trace();
    EXPECT_TRUE(program.waitFor("text \"geometry\" \"TavCube\""));
    EXPECT_TRUE(program.waitFor("text \"hitz\" \"0.500\""));

    program.click(w, help.x + help.width / 2, help.y + help.height / 2);
    ASSERT_TRUE(program.waitFor("menu shown")) << program.trace();
    // The menu opens below its title, its one item at its top.
    program.click(w, help.x + 20, help.y + help.height + 10);
    EXPECT_TRUE(program.waitFor(std::string("dialog shown \"") + PickingAboutCallback::text + "\""))
        << program.trace();
    ::Window about = program.window("About ...");
    ASSERT_NE(about, 0u);
    // Without a picture, the text begins at the margin the buttons keep,
    // not where a picture would have left it room.
    int left = -1;
    EXPECT_TRUE(waiting::Until([&] { return (left = dialogtest::textLeft(program.x(), about)) >= 0; }));
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 20);
    program.close(about);
    EXPECT_TRUE(program.waitFor("dialog answered 0"));

    program.close(w);
    EXPECT_EQ(program.status(), 0) << program.errors();
}

// An 8-bit server offers no visual that GL draws in: the scene stays empty
// and the program says so once, in words its user reads, however often
// the scene is drawn again.  A pick, which is computed without drawing,
// still tells what lies under the pointer.  The toolkit said it, in its
// own words, at every redraw, and the scene took no input at all, so a
// click left the panel's "<None>" as if it had met nothing.
TEST(RayProgram, WithoutAGLVisualItSaysSoOnceAndStillPicks)
{
    ZAM_REQUIRE_DISPLAY();
    Tav2dPoint face;
    {
        Ray layout;
        ASSERT_TRUE(layout.window->isValid());
        face = layout.project(Tav3dPoint(0, 0, 0.5f));
    }
    Program program(nullptr, ZAM_SOURCE_DIR "/data/tav", "1024x768x8");
    ZAM_REQUIRE_SERVER(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Picking");
    ASSERT_NE(w, 0u) << program.errors();
    ASSERT_TRUE(program.waitFor("window shown \"Picking\""));
    // Each pick moves the marker: the scene is drawn again.
    for (int pick = 1; pick <= 3; pick++) {
        program.click(w, face.x, face.y);
        EXPECT_TRUE(waiting::Until([&] {
            return program.traced("text \"cluster\" \"Object picked: <Face> \"") >= pick;
        })) << program.trace();
    }
    EXPECT_TRUE(program.waitFor("text \"geometry\" \"TavCube\""));
    EXPECT_TRUE(program.waitFor("text \"hitz\" \"0.500\""));
    EXPECT_EQ(VisualLines(program.errors()),
              std::vector<std::string>{NoGLVisualLine(program.displayName())})
        << program.errors();
    program.close(w);
    EXPECT_EQ(program.status(), 0) << program.errors();
}

TEST(RayProgram, PanelMissingOrWithoutSceneEndsWithTheMessagesAndStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir empty;
    struct Case
    {
        std::string panelFolder, home;
    } cases[] = {
        {ZAM_SOURCE_DIR "/tests/demos/ray/fixtures/noscene", ZAM_SOURCE_DIR "/data/tav"},
        {empty.path(), empty.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelFolder);
        Program program(c.panelFolder.c_str(), c.home);
        ASSERT_TRUE(program.started());
        EXPECT_EQ(program.status(), 0);
        std::string errors = program.errors();
        EXPECT_NE(errors.find("## Can't find file tav2dray.tav.\n"
                              "## Check your TAVPATH or TAVHOME variables.\n"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(program.trace().find("window shown"), std::string::npos);
    }
}

TEST(RayProgram, QuitItemEndsWithStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    Tav2dRect file;
    {
        Ray layout;
        ASSERT_TRUE(layout.window->isValid());
        file = static_cast<TavMenuBar*>(layout.stage()->object("menubar"))->titleBox(FileMenu);
    }
    Program program;
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Picking");
    ASSERT_NE(w, 0u) << program.errors();
    ASSERT_TRUE(program.waitFor("window shown \"Picking\""));
    program.click(w, file.x + file.width / 2, file.y + file.height / 2);
    ASSERT_TRUE(program.waitFor("menu shown")) << program.trace();
    program.click(w, file.x + 20, file.y + file.height + 10);
    EXPECT_TRUE(program.waitFor("\"cbquit\""));
    EXPECT_EQ(program.status(), 0) << program.errors();
}

}  // namespace ray_test
