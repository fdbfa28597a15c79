// tavspots: the floor's geometry, the swing of the spots and the turn of
// the view checked in the process, and the window read back under Xvfb.
#include "demos/spots/spotswindow.h"

#include "platform/tavkit/stagetest.h"
// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "spawned_program.h"

#include <X11/Xutil.h>

#include <cmath>

namespace spots_test {

namespace {

bool near(const Tav3dPoint& a, const Tav3dPoint& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// A director of its own with the program's window, not yet shown.
class Spots
{
public:
    Spots()
    {
        tavtest::useDataFolder();
        director = new TavDirector("TavSpots", nullptr, 0, nullptr);
        window = std::make_unique<SpotsWindow>(director);
    }
    ~Spots()
    {
        window.reset();
        delete director;
    }
    Display* x() const { return director->xDisplay(); }

    void showOffScreen()
    {
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), window->scene()->view()->xWindow(), CompositeRedirectManual);
        window->show();
        screen::WaitForViewable(x(), window->scene()->view()->xWindow(), [this] { pump(); });
        pump();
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
    }
    // The window's pixels, row after row, of its first size unless told.
    std::vector<tavtest::RGB> pixels(int width = 320, int height = 320)
    {
        std::vector<tavtest::RGB> all;
        XSync(x(), False);
        XImage* image = XGetImage(x(), window->scene()->view()->xWindow(), 0, 0, unsigned(width),
                                  unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return all;
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++) {
                unsigned long p = XGetPixel(image, i, j);
                all.push_back({int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)});
            }
        XDestroyImage(image);
        return all;
    }

    TavDirector* director;
    std::unique_ptr<SpotsWindow> window;
};

} // namespace

TEST(Spots, FloorIsSixteenStripsOfThirtyFourPoints)
{
    std::unique_ptr<TavSeries> floor(makeFloorGrid(16, 16));
    EXPECT_EQ(floor->type(), 2u);
    EXPECT_EQ(floor->countA(), 16u);
    ASSERT_EQ(floor->pointsCardinal(), 16u * 34u);
    EXPECT_TRUE(floor->isComplete());
    EXPECT_FALSE(floor->isIndexed());
    const Tav3dPoint* p = floor->points();
    // Each strip runs along x as pairs from its upper edge to its lower one.
    EXPECT_TRUE(near(p[0], Tav3dPoint(0, 1 / 16.0f, 0), 1e-6f));
    EXPECT_TRUE(near(p[1], Tav3dPoint(0, 0, 0), 1e-6f));
    EXPECT_TRUE(near(p[33], Tav3dPoint(1, 0, 0), 1e-6f));
    EXPECT_TRUE(near(p[34], Tav3dPoint(0, 2 / 16.0f, 0), 1e-6f));
    EXPECT_TRUE(near(p[16 * 34 - 2], Tav3dPoint(1, 1, 0), 1e-6f));
    EXPECT_TRUE(near(p[16 * 34 - 1], Tav3dPoint(1, 15 / 16.0f, 0), 1e-6f));
    EXPECT_EQ(floor->faceCardinal(), 16u * 32u);
    const Tav3dBox& box = floor->bbox();
    EXPECT_FLOAT_EQ(box.width, 1);
    EXPECT_FLOAT_EQ(box.height, 1);
    EXPECT_FLOAT_EQ(box.depth, 0);
}

TEST(Spots, LightsHangStillSwingWithinTheirAmplitudesAndComeBack)
{
    ZAM_REQUIRE_DISPLAY();
    Spots program;
    TavScene* scene = program.window->scene();
    ASSERT_EQ(scene->lightCount(), 4u);
    TavSpots& spots = program.window->spots();
    for (unsigned i = 0; i < 3; i++) {
        TavSpot& s = spots.spot(i);
        ASSERT_TRUE(s.cone && s.light);
        EXPECT_EQ(scene->light(i), s.light);
        EXPECT_TRUE(near(s.light->position(), Tav3dPoint(0, 1.25f, 0), 1e-5f));
        EXPECT_TRUE(near(s.light->direction(), Tav3dPoint(0, -1, 0), 1e-5f));
    }
    EXPECT_GT(scene->light(0)->color().red, 0.5f);
    EXPECT_GT(scene->light(1)->color().green, 0.5f);
    EXPECT_GT(scene->light(2)->color().blue, 0.5f);
    // Each cone wears its own material, none of them the default one.
    TavMaterial* fallback = program.director->defaultMaterial();
    for (unsigned i = 0; i < 3; i++)
        EXPECT_NE(spots.spot(i).cone->makeUp()->material, fallback);

    const unsigned period[3] = {140, 120, 100};
    float first[3][3];
    Tav3dVector firstDirection[3];
    float largest[3][3] = {};
    spots.anime();
    for (unsigned i = 0; i < 3; i++) {
        for (int k = 0; k < 3; k++)
            first[i][k] = spots.spot(i).angle[k];
        firstDirection[i] = spots.spot(i).light->direction();
    }
    // After call steps the swing is where it was after the first.
    for (unsigned call = 1; call <= 141; call++) {
        for (unsigned i = 0; i < 3; i++) {
            TavSpot& s = spots.spot(i);
            for (int k = 0; k < 3; k++)
                largest[i][k] = std::max(largest[i][k], std::fabs(s.angle[k]));
            EXPECT_TRUE(near(s.light->position(), Tav3dPoint(0, 1.25f, 0), 1e-5f));
            if (call == period[i] + 1) {
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(s.angle[k], first[i][k], 0.001) << "spot " << i << " axis " << k;
                EXPECT_TRUE(near(s.light->direction(), firstDirection[i], 1e-5f)) << i;
            }
        }
        spots.anime();
    }
    for (unsigned i = 0; i < 3; i++) {
        EXPECT_LE(largest[i][0], 20.0f);
        EXPECT_GT(largest[i][0], 19.0f);
        EXPECT_EQ(largest[i][1], 0.0f);
        EXPECT_LE(largest[i][2], 40.0f);
        EXPECT_GT(largest[i][2], 38.0f);
    }
}

TEST(Spots, ViewTurnsOneDegreeACallAndIsBackAfter360)
{
    ZAM_REQUIRE_DISPLAY();
    Spots program;
    TavCamera* camera = program.window->scene()->currentCamera();
    Tav3dMatrix start = camera->transformation();
    Tav3dPoint eye = camera->eye();
    for (int call = 1; call <= 360; call++) {
        EXPECT_EQ(program.window->procedure().doWork(program.director), 1);
        if (call == 90) {
            // A quarter turn about the vertical axis: the eye's height stays.
            EXPECT_NEAR(camera->eye().y, eye.y, 1e-3);
            EXPECT_NEAR(std::hypot(camera->eye().x, camera->eye().z),
                        std::hypot(eye.x, eye.z), 1e-3);
            EXPECT_GT(std::fabs(camera->eye().x - eye.x), 1.0f);
        }
    }
    Tav3dMatrix end = camera->transformation();
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(end.m[r][c], start.m[r][c], 1e-3) << r << "," << c;
}

TEST(Spots, WindowShowsColouredLightMovingOnTheFloor)
{
    ZAM_REQUIRE_DISPLAY();
    Spots program;
    program.showOffScreen();
    ::Window w = program.window->scene()->view()->xWindow();
    XWindowAttributes a;
    XGetWindowAttributes(program.x(), w, &a);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 320);

    bool red = false, green = false, blue = false;
    std::vector<tavtest::RGB> before;
    int changed = 0;
    for (int frame = 0; frame < 40; frame++) {
        program.window->procedure().doWork(program.director);
        program.pump();
        std::vector<tavtest::RGB> now = program.pixels();
        ASSERT_EQ(now.size(), 320u * 320u);
        // The corner is background, 0.1 of full.
        for (int c : {now[0].r, now[0].g, now[0].b})
            EXPECT_NEAR(c, 25.5, 1.5);
        for (const tavtest::RGB& p : now) {
            red |= p.r > p.g + 30 && p.r > p.b + 30;
            green |= p.g > p.r + 30 && p.g > p.b + 30;
            blue |= p.b > p.r + 30 && p.b > p.g + 30;
        }
        changed += !before.empty() && now != before;
        before = std::move(now);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
    EXPECT_TRUE(blue);
    EXPECT_GE(changed, 30);
}

// Enlarged by the user, the window is filled by the scene at its new
// size: the floor grows with it, and the scene's dark background reaches
// every corner, where the window showed its own grey around the scene's
// first 320 by 320 pixels.
TEST(Spots, SceneFillsItsWindowWhenTheWindowIsEnlarged)
{
    ZAM_REQUIRE_DISPLAY();
    Spots program;
    program.showOffScreen();
    TavTopScene* scene = program.window->scene();
    const int width = 640, height = 480;
    scene->view()->moveResize(Tav2dRect(0, 0, width, height));
    ASSERT_TRUE(waiting::Until([&] {
        program.pump();
        return scene->width() == width && scene->height() == height;
    }));
    auto background = [](const tavtest::RGB& p) {
        return std::abs(p.r - 25) <= 2 && std::abs(p.g - 25) <= 2 && std::abs(p.b - 25) <= 2;
    };
    std::vector<tavtest::RGB> all;
    auto at = [&](int i, int j) { return all[std::size_t(j * width + i)]; };
    // The floor's box: the pixels that are not the background.
    int left = width, right = -1, top = height, bottom = -1;
    auto drawn = [&] {
        program.pump();
        all = program.pixels(width, height);
        if (all.size() != std::size_t(width * height))
            return false;
        left = width, right = -1, top = height, bottom = -1;
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++)
                if (!background(at(i, j)))
                    left = std::min(left, i), right = std::max(right, i),
                    top = std::min(top, j), bottom = std::max(bottom, j);
        return background(at(width - 1, 0)) && background(at(0, height - 1)) &&
               background(at(width - 1, height - 1)) && right > 400;
    };
    EXPECT_TRUE(waiting::Until(drawn)) << "corners " << at(width - 1, 0) << " "
                                       << at(0, height - 1) << " " << at(width - 1, height - 1)
                                       << ", floor from " << left << "," << top << " to " << right
                                       << "," << bottom;
}

// On an 8-bit server, which offers no visual that GL draws in, the
// window shows all the same, empty, so that it can be closed, and the
// program says once why it stays empty.  It showed no window at all there,
// and ran on unseen.
TEST(Spots, ProgramShowsItsWindowAndEndsWithStatusZeroWhenClosed)
{
    ZAM_REQUIRE_DISPLAY();
    for (const char* screen : {"1024x768x24", "1024x768x8"}) {
        SCOPED_TRACE(screen);
        PrivateServer server(screen);
        Display* x = server.x();
        ASSERT_TRUE(x);
        stagetest::TempDir dir;
        const std::string errors = dir.file("errors");
        SpawnedProgram program(Spawn({ZAM_BINARY_DIR "/bin/tavspots"})
                                   .set("DISPLAY", server.name())
                                   .set("TAVHOME", ZAM_SOURCE_DIR "/data/tav")
                                   .without("TAVPATH=")
                                   .errors(errors));
        ASSERT_TRUE(program.started());
        ::Window w = screen::WaitForTitled(x, "3d Tavkit spots");
        EXPECT_NE(w, 0u);
        if (w) {
            XWindowAttributes a;
            XGetWindowAttributes(x, w, &a);
            EXPECT_EQ(a.width, 320);
            EXPECT_EQ(a.height, 320);
            screen::Close(x, w);
        }
        const int status = w ? program.exitStatus() : -1;
        EXPECT_EQ(status, 0);
        const std::vector<std::string> said = VisualLines(stagetest::readAll(errors));
        if (DefaultDepth(x, DefaultScreen(x)) == 8)
            EXPECT_EQ(said, std::vector<std::string>{NoGLVisualLine(server.name())});
        else
            EXPECT_TRUE(said.empty()) << said.front();
    }
}

TEST(Spots, GreyAmbientLightBrightensTheFloorAndText)
{
    ZAM_REQUIRE_DISPLAY();
    Spots program;
    const TavEnvironment* grey = program.window->scene()->environment();
    ASSERT_NE(grey, nullptr);
    EXPECT_FLOAT_EQ(grey->ambient().red, 0.3f);
    EXPECT_FLOAT_EQ(grey->ambient().blue, 0.3f);
    EXPECT_EQ(grey->fog(), TavEnvironment::NoFog);
    program.showOffScreen();

    auto brightness = [&] {
        program.window->scene()->refresh();
        program.pump();
        long sum = 0;
        for (const tavtest::RGB& p : program.pixels())
            sum += p.sum();
        return sum;
    };
    long lit = brightness();
    program.window->scene()->setEnvironment(nullptr);
    long dim = brightness();
    // The text's material takes 0.8 of the ambient light: a tenth more
    // light on it alone shows over thousands of pixels.
    EXPECT_GT(lit, dim + 20000) << "with " << lit << ", without " << dim;
    program.window->scene()->setEnvironment(grey);
    EXPECT_EQ(brightness(), lit);
}

}  // namespace spots_test
