// Frame rate of a lit relief drawn through the 3D toolkit against a bare
// GLX program drawing the same mesh and light, in same-size windows on the
// same renderer, in one run.  Three reliefs are timed in turn, each in a
// 670 by 507 scene turned one degree a frame:
//   - a generated 512 by 512-sample grid with a colour and a normal per
//     vertex;
//   - the terrain viewer's relief read from the 512 by 512 terrain set, lit
//     and coloured by altitude as the viewer shows it, then the same relief
//     selected, marked by the handles at its box's corners, which the bare
//     program does not draw: the mark of an actor costs the same whatever
//     its size;
//   - the same relief after its bad samples were cut out, a list of
//     triangles.
// The bare program draws each from the arrays of the toolkit's series.
// Both sides finish every frame (glFinish after the swap), so the rates
// count whole frames.  Frames alternate between the two sides, each timed
// alone and each side first in every other pair, so that the load of a
// shared machine and the order fall on both alike; the rates are those of
// the median frames.
//
//   tav_grid_bench [frames [terrain set]]      (needs $DISPLAY)
#include <tav/all3d.h>

#include <terrain/colormap.h>
#include <terrain/varnokterrain.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int samples = 512;
constexpr int width = 670, height = 507;

// What the bare program draws: the series' arrays, as rows of triangle
// strips for a grid or as indexed triangles.
struct Mesh
{
    std::vector<Tav3dPoint> points;
    std::vector<TavRGB> colors;
    std::vector<Tav3dVector> normals;
    unsigned stripLength = 0;
    std::vector<unsigned> strips;
    std::vector<unsigned> triangles;
};

// A rolling relief over x and z from -1 to 1, laid out as the terrain
// viewer lays its grids, coloured by height: the toolkit's series.
TavSeries* makeGrid()
{
    unsigned n = samples * samples;
    auto* points = new Tav3dPoint[n];
    auto* colors = new TavRGB[n];
    auto* normals = new Tav3dVector[n];
    auto height = [](double x, double z) { return 0.15 * std::sin(5 * x) * std::cos(4 * z) + 0.2; };
    for (int r = 0; r < samples; r++)
        for (int c = 0; c < samples; c++) {
            double x = 1.0 - 2.0 * c / (samples - 1), z = -1.0 + 2.0 * r / (samples - 1);
            double y = height(x, z);
            int i = r * samples + c;
            points[i] = Tav3dPoint(float(x), float(y), float(z));
            float t = float((y - 0.05) / 0.3);
            colors[i] = TavRGB(t, 0.6f, 1 - t);
            double e = 1e-3;
            double dx = (height(x + e, z) - height(x - e, z)) / (2 * e);
            double dz = (height(x, z + e) - height(x, z - e)) / (2 * e);
            double l = std::sqrt(dx * dx + 1 + dz * dz);
            normals[i] = Tav3dVector(float(-dx / l), float(1 / l), float(-dz / l));
        }
    auto* series = new TavSeries(0, samples - 1, samples - 1, 0);
    series->setNonIndexed(new TavShare(n, points, 1, 1), new TavShare(n, colors, 1, 1),
                          new TavShare(n, normals, 1, 1), nullptr, nullptr);
    series->complete();
    return series;
}

// The bare program's copy of a series.
Mesh meshOf(const TavSeries& series)
{
    Mesh m;
    unsigned n = series.pointsCardinal();
    if (!series.points() || !series.colors() || !series.normals()) {
        std::fprintf(stderr, "tav_grid_bench: a series without colours or normals\n");
        std::exit(1);
    }
    m.points.assign(series.points(), series.points() + n);
    m.colors.assign(series.colors(), series.colors() + n);
    m.normals.assign(series.normals(), series.normals() + n);
    if (series.type() == 0) {
        unsigned width = series.columns() + 1;
        m.stripLength = 2 * width;
        // Row r's strip runs (r + 1, c), (r, c), as the toolkit draws it.
        for (unsigned r = 0; r < series.rows(); r++)
            for (unsigned c = 0; c < width; c++) {
                m.strips.push_back((r + 1) * width + c);
                m.strips.push_back(r * width + c);
            }
    } else {
        const unsigned* index = series.pointsIndex();
        m.triangles.assign(index, index + std::size_t(series.faceCardinal()) * 3);
    }
    return m;
}

using Clock = std::chrono::steady_clock;

// The bare program: its own window, context, lookAt and frustum.
class BareGlx
{
public:
    BareGlx(Display* x, Mesh mesh) : x_(x), mesh_(std::move(mesh))
    {
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1,
                            GLX_BLUE_SIZE, 1, GLX_DEPTH_SIZE, 16, None};
        XVisualInfo* visual = glXChooseVisual(x, DefaultScreen(x), attributes);
        XSetWindowAttributes set{};
        set.colormap = XCreateColormap(x, DefaultRootWindow(x), visual->visual, AllocNone);
        window_ = XCreateWindow(x, DefaultRootWindow(x), 0, 0, width, height, 0, visual->depth,
                                InputOutput, visual->visual, CWColormap, &set);
        XMapWindow(x, window_);
        context_ = glXCreateContext(x, visual, nullptr, True);
        XFree(visual);
        XSync(x, False);
    }

    ~BareGlx()
    {
        glXMakeCurrent(x_, None, nullptr);
        glXDestroyContext(x_, context_);
        XDestroyWindow(x_, window_);
        XSync(x_, False);
    }
    BareGlx(const BareGlx&) = delete;
    BareGlx& operator=(const BareGlx&) = delete;

    Window window() const { return window_; }

    void frame(double degrees)
    {
        glXMakeCurrent(x_, window_, context_);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The window 2.56 wide at the distance of the point looked at,
        // enlarged 1.3 times and widened to the scene's shape.
        double d = std::sqrt(16 + 4.3 * 4.3 + 25), n = 0.01, hh = 1.28 * 1.3;
        double hw = hh * width / height;
        glFrustum(-hw * n / d, hw * n / d, -hh * n / d, hh * n / d, n, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        lookAt(degrees);
        GLfloat position[4] = {-0.5f, 1.5f, -1.0f, 1}, white[4] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, white);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glShadeModel(GL_SMOOTH);
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, mesh_.points.data());
        glColorPointer(3, GL_FLOAT, 0, mesh_.colors.data());
        glNormalPointer(GL_FLOAT, 0, mesh_.normals.data());
        for (std::size_t at = 0; at < mesh_.strips.size(); at += mesh_.stripLength)
            glDrawElements(GL_TRIANGLE_STRIP, GLsizei(mesh_.stripLength), GL_UNSIGNED_INT,
                           mesh_.strips.data() + at);
        if (!mesh_.triangles.empty())
            glDrawElements(GL_TRIANGLES, GLsizei(mesh_.triangles.size()), GL_UNSIGNED_INT,
                           mesh_.triangles.data());
        glXSwapBuffers(x_, window_);
        glFinish();
    }

private:
    // The eye (-4, 4.5, -5) turned about the vertical through (0, 0.2, 0).
    void lookAt(double degrees)
    {
        double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        double ex = -4 * c + -5 * s, ez = 4 * s + -5 * c, ey = 4.5;
        double fx = -ex, fy = 0.2 - ey, fz = -ez;
        double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
        fx /= fl, fy /= fl, fz /= fl;
        double sx = -fz, sy = 0, sz = fx;
        double sl = std::sqrt(sx * sx + sz * sz);
        sx /= sl, sz /= sl;
        double ux = sy * fz - sz * fy, uy = sz * fx - sx * fz, uz = sx * fy - sy * fx;
        GLfloat m[16] = {float(sx), float(ux), float(-fx), 0, float(sy), float(uy), float(-fy), 0,
                         float(sz), float(uz), float(-fz), 0, 0, 0, 0, 1};
        glLoadMatrixf(m);
        glTranslated(-ex, -ey, -ez);
    }

    Display* x_;
    Mesh mesh_;
    Window window_;
    GLXContext context_;
};

// The same picture through the toolkit: a scene on a director of its own,
// lit by the terrain viewer's point light, showing the shape that make
// builds.
class Toolkit
{
public:
    explicit Toolkit(const std::function<Tav3dShape*(TavDirector*)>& make)
    {
        director_ = new TavDirector("tavbench", nullptr, 0, nullptr);
        Display* x = director_->xDisplay();
        // Below the bare program's window, so that neither covers the other.
        parent_ = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, height + 4, width, height, 0, 0, 0);
        XMapWindow(x, parent_);
        scene_ = new TavTopScene(director_, parent_);
        theater_ = new TavTheater(director_);
        theater_->connect(scene_);
        scene_->setBackground(director_->color("black", 0));
        scene_->add(new TavPointLight(TavRGB(1, 1, 1), 1, Tav3dPoint(-0.5f, 1.5f, -1)));
        scene_->allowLighting(1);
        TavCamera* camera = scene_->getCamera(0);
        camera->setView(Tav3dPoint(-4, 4.5f, -5), Tav3dPoint(0, 0.2f, 0), Tav3dVector(0, 1, 0));
        camera->setWindow(-1.28f, -1.28f, 2.56f, 2.56f, 0, 10);
        camera->setScale(1.3f);
        shape_ = make(director_);
        shape_->setCull(0);
        shape_->setSmooth(1);
        shape_->immediate(0);
        theater_->beginDrawing();
        theater_->append(shape_, 0);
        theater_->abortDrawing();
        XSync(x, False);
    }
    ~Toolkit() { delete director_; }
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    Display* x() const { return director_->xDisplay(); }
    Window window() const { return scene_->window(); }
    Tav3dShape* shape() const { return shape_; }

    void frame()
    {
        scene_->currentCamera()->orbit(Tav3dVector(0, 1, 0), 1);
        theater_->drawAll(scene_, nullptr, 1);
        glFinish();
    }

private:
    TavDirector* director_;
    Window parent_;
    TavTopScene* scene_;
    TavTheater* theater_;
    Tav3dShape* shape_;
};

// Pixels that are not background: both sides must draw the same picture.
long covered(Display* x, Window window)
{
    XSync(x, False);
    XImage* image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    long n = 0;
    for (int y = 0; y < height; y++)
        for (int i = 0; i < width; i++)
            n += (XGetPixel(image, i, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return n;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class F> double seconds(F frame)
{
    auto start = Clock::now();
    frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the toolkit's picture against the bare program drawing the same
// arrays, and prints both rates and their ratio.
void compare(const char* title, Display* x, Toolkit& toolkit, int frames)
{
    const TavSeries* series = toolkit.shape()->series();
    BareGlx bare(x, meshOf(*series));
    double angle = 0;
    // Warm up both: first uploads and code paths.
    for (int i = 0; i < 3; i++) {
        bare.frame(angle);
        toolkit.frame();
    }
    long bareCover = covered(x, bare.window()), toolkitCover = covered(toolkit.x(), toolkit.window());
    std::vector<double> bareTimes, toolkitTimes;
    // The side that goes second in a pair runs faster (the server is still
    // taking the first one's picture), so the order swaps every pair.
    for (int i = 0; i < frames; i++) {
        auto bareFrame = [&] { bareTimes.push_back(seconds([&] { bare.frame(angle += 1); })); };
        auto toolkitFrame = [&] { toolkitTimes.push_back(seconds([&] { toolkit.frame(); })); };
        if (i % 2) {
            toolkitFrame();
            bareFrame();
        } else {
            bareFrame();
            toolkitFrame();
        }
    }
    // Medians: a shared machine's load spikes land on single frames.
    double bareRate = 1 / median(bareTimes), toolkitRate = 1 / median(toolkitTimes);
    std::printf("%s: %u faces, %dx%d window, %d frames each\n", title, series->faceCardinal(),
                width, height, frames);
    std::printf("  pixels drawn: bare %ld, toolkit %ld\n", bareCover, toolkitCover);
    std::printf("  bare GLX: %.2f frames/s\n", bareRate);
    std::printf("  toolkit:  %.2f frames/s\n", toolkitRate);
    std::printf("  ratio (toolkit / bare): %.3f\n", toolkitRate / bareRate);
    std::fflush(stdout);
}

// The terrain viewer's relief material.
TavMaterial* reliefMaterial(TavDirector* director)
{
    return director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(1, 1, 1), TavRGB(0.2f, 0.2f, 0.2f),
                              TavRGB(0.03f, 0.03f, 0.03f), 0.03f, 1);
}

} // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    std::string set = argc > 2 ? argv[2] : ZAM_TERRAIN512;
    Display* x = XOpenDisplay(nullptr);
    if (!x || frames <= 0) {
        std::fprintf(stderr, "tav_grid_bench: needs $DISPLAY and a positive frame count\n");
        return 1;
    }
    // The colour maps are the viewer's, in the repository's data.
    if (!std::getenv("TAVPATH"))
        setenv("TAVPATH", ZAM_SOURCE_DIR "/data/tav", 1);
    {
        Toolkit grid([](TavDirector* director) {
            auto* shape = new Tav3dShape(director, nullptr, makeGrid());
            shape->setForeground(director->material(TavRGB(0, 0, 0), TavRGB(1, 1, 1), TavRGB(),
                                                    TavRGB(), 0, 1));
            return shape;
        });
        compare("generated grid", x, grid, frames);
    }
    Toolkit relief([&set](TavDirector* director) {
        auto* terrain = new VarnokTerrain(director, ColorMap::find(director, "default.map"),
                                          set.c_str(), nullptr);
        terrain->setForeground(reliefMaterial(director));
        return terrain;
    });
    auto* terrain = static_cast<VarnokTerrain*>(relief.shape());
    if (!terrain->isValid()) {
        std::fprintf(stderr, "tav_grid_bench: no terrain set %s\n", set.c_str());
        return 1;
    }
    terrain->altitudeMode();
    compare("terrain relief, altitude mode", x, relief, frames);
    terrain->setSelected(1);
    compare("terrain relief, altitude mode, selected", x, relief, frames);
    terrain->setSelected(0);
    terrain->removeBadData();
    compare("terrain relief without bad data", x, relief, frames);
    XCloseDisplay(x);
    return 0;
}
