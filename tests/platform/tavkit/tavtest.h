// Helpers of the 3D toolkit's tests: a GUI-toolkit window holding a 3D
// scene on a director that shares the window's connection, the event pump
// of the joint loop, pixels read back from the scene's window, and small
// geometry builders.
#ifndef TESTS_PLATFORM_TAVKIT_TAVTEST_H
#define TESTS_PLATFORM_TAVKIT_TAVTEST_H

#include <zamkit/zamtest.h>

#include <tav/all3d.h>

#include <zamkit/base/display.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/view.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>

#include "screen.h"
#include "temporary_folder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace tavtest {

struct RGB
{
    int r, g, b;
    int sum() const { return r + g + b; }
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const RGB& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The pixels of a rectangle of the window, row after row; empty when the
// window cannot be read.
inline std::vector<RGB> Pixels(Display* x, ::Window w, int px, int py, int width, int height)
{
    std::vector<RGB> all;
    XSync(x, False);
    XImage* image = XGetImage(x, w, px, py, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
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

// Whether the rectangle of the window shows the picture of the XPM file
// (colours given as "#rrggbb" or None) somewhere inside it: every pixel
// that the picture does not leave transparent, in the picture's colour
// or the nearest that the toolkit allocates (a few steps off, far less
// than grey is from black).  A button shows its picture centred, or a
// pixel off while pressed, so the picture is looked for at every place
// in the rectangle.
inline bool ShowsPicture(Display* x, ::Window w, int px, int py, int width, int height,
                         const std::string& xpm)
{
    std::ifstream in(xpm);
    std::vector<std::string> strings;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t open = line.find('"'), close = line.rfind('"');
        if (open != std::string::npos && close > open)
            strings.push_back(line.substr(open + 1, close - open - 1));
    }
    int columns = 0, rows = 0, colours = 0, perPixel = 0;
    if (strings.empty() ||
        std::sscanf(strings[0].c_str(), "%d %d %d %d", &columns, &rows, &colours, &perPixel) != 4 ||
        perPixel < 1 || int(strings.size()) < 1 + colours + rows || columns > width ||
        rows > height)
        return false;
    struct Dot
    {
        int x, y;
        RGB colour;
    };
    std::vector<std::pair<std::string, RGB>> key;
    for (int c = 1; c <= colours; c++) {
        const std::string& entry = strings[std::size_t(c)];
        unsigned value = 0;
        std::size_t hash = entry.find("c #");
        RGB colour{-1, -1, -1};
        if (hash != std::string::npos && std::sscanf(entry.c_str() + hash + 3, "%x", &value) == 1)
            colour = {int(value >> 16), int((value >> 8) & 255), int(value & 255)};
        key.emplace_back(entry.substr(0, std::size_t(perPixel)), colour);
    }
    std::vector<Dot> dots;
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < columns; i++) {
            std::string code = strings[std::size_t(1 + colours + j)].substr(
                std::size_t(i * perPixel), std::size_t(perPixel));
            for (const auto& k : key)
                if (k.first == code && k.second.r >= 0)
                    dots.push_back({i, j, k.second});
        }
    auto near = [](const RGB& a, const RGB& b) {
        return std::abs(a.r - b.r) <= 16 && std::abs(a.g - b.g) <= 16 && std::abs(a.b - b.b) <= 16;
    };
    std::vector<RGB> seen = Pixels(x, w, px, py, width, height);
    if (seen.empty() || dots.empty())
        return false;
    for (int oy = 0; oy + rows <= height; oy++)
        for (int ox = 0; ox + columns <= width; ox++) {
            bool all = true;
            for (const Dot& d : dots)
                if (!near(seen[std::size_t((oy + d.y) * width + ox + d.x)], d.colour)) {
                    all = false;
                    break;
                }
            if (all)
                return true;
        }
    return false;
}

// A folder of its own (temporary_folder.h).
class TempDir : public TemporaryFolder
{
public:
    TempDir() : TemporaryFolder("tavtest-") {}
};

// The whole text of a file; empty when it cannot be read.
inline std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects what is written on the standard error while it lives.
class CapturedStderr
{
public:
    CapturedStderr()
    {
        std::fflush(stderr);
        std::string name = TemporaryName("tavstderr-");
        fd_ = mkstemp(name.data());
        unlink(name.c_str());
        saved_ = dup(2);
        dup2(fd_, 2);
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        close(fd_);
    }
    std::string text() const
    {
        std::fflush(stderr);
        std::string all;
        char buffer[512];
        ssize_t n;
        lseek(fd_, 0, SEEK_SET);
        while ((n = read(fd_, buffer, sizeof buffer)) > 0)
            all.append(buffer, std::size_t(n));
        return all;
    }

private:
    int fd_, saved_;
};

// The data folder, where the stroke font lives.
inline void useDataFolder()
{
    setenv("TAVHOME", ZAM_SOURCE_DIR "/data/tav", 1);
    unsetenv("TAVPATH");
}

// Handles what the server sent to the 3D toolkit's windows, and its due
// timers after each event, as the toolkit's own loop does.
inline void PumpTavkit(Display* x)
{
    XSync(x, False);
    while (XPending(x)) {
        XEvent e;
        XNextEvent(x, &e);
        TavDispatchEvent(&e);
        TavDispatchToTimers();
    }
}

// A GUI-toolkit top-level window with a scene, a theater and a director on
// the same connection.
class Stage
{
public:
    explicit Stage(int width = 200, int height = 160)
    {
        useDataFolder();
        gui = std::make_unique<ZamDisplay>("tavtest", nullptr, 0, nullptr);
        view = std::make_unique<ZamView>(gui.get(), "top", "top", ZamRect(0, 0, width, height), 1);
        offScreen(view->getSystemView());
        director = new TavDirector(gui->getXDisplay(), "tavtest");
        scene = new TavTopScene(director, view->getSystemView());
        theater = new TavTheater(director);
        theater->connect(scene);
        scene->setBackground(director->color("black", 0));
        waitForMap();
    }
    ~Stage()
    {
        if (exclusive_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
        delete director;
        view.reset();
        gui.reset();
    }

    Display* x() const { return gui->getXDisplay(); }

    // Other test programs share the server: the window's contents are kept
    // off the screen, where nothing covers them and they cover nothing.
    void offScreen(Window window)
    {
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), window, CompositeRedirectManual);
    }

    // Handles what the server sent, as the joint loop does.
    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            ZamDispatchEvent(&e);
            TavDispatchEvent(&e);
            TavDispatchToTimers();
        }
    }

    void waitForMap() { screen::WaitForViewable(x(), scene->window(), [this] { pump(); }); }

    RGB pixel(int px, int py)
    {
        XSync(x(), False);
        XImage* image = XGetImage(x(), scene->window(), px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    // Every pixel of the scene's window, row after row.
    std::vector<RGB> snapshot()
    {
        return Pixels(x(), scene->window(), 0, 0, scene->width(), scene->height());
    }

    // Where a world point shows in the scene's window: x and y in pixels
    // with their fractions, z the depth from 0 to 1.
    Tav3dPoint inWindow(const Tav3dPoint& p) const { return scene->currentMatrix()->apply(p); }
    // The pixel a world point shows on.
    Tav2dPoint project(const Tav3dPoint& p) const
    {
        Tav3dPoint q = inWindow(p);
        return Tav2dPoint(int(q.x), int(q.y));
    }

    // A test that injects input or reads pixels raises its window and holds
    // a server grab, once no other client holds the pointer, so that nothing
    // else moves the pointer meanwhile.
    bool exclusive()
    {
        exclusive_ = screen::GrabWhenFree(x(), view->getSystemView());
        pump();
        return exclusive_;
    }

    // Real input through XTEST, at a pixel of the scene.
    void pointerTo(float px, float py)
    {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x(), scene->window(), DefaultRootWindow(x()), int(px), int(py), &rx,
                              &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        pump();
    }
    void button(unsigned b, bool down)
    {
        XTestFakeButtonEvent(x(), b, down ? True : False, CurrentTime);
        pump();
    }
    void drag(unsigned b, Tav2dPoint from, Tav2dPoint to, int steps = 8)
    {
        pointerTo(from.x, from.y);
        button(b, true);
        for (int i = 1; i <= steps; i++)
            pointerTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        button(b, false);
    }

    std::unique_ptr<ZamDisplay> gui;
    std::unique_ptr<ZamView> view;
    TavDirector* director;
    TavTopScene* scene;
    TavTheater* theater;

private:
    bool exclusive_ = false;
};

// A flat grid of rows by columns cells over x and z from -1 to 1 at y = 0,
// vertices laid out as the relief lays them (x falling across the columns).
inline TavSeries* flatGrid(unsigned rows, unsigned columns, TavRGB (*color)(unsigned r, unsigned c),
                           bool withNormals)
{
    unsigned n = (rows + 1) * (columns + 1);
    auto* points = new Tav3dPoint[n];
    auto* colors = new TavRGB[n];
    for (unsigned r = 0; r <= rows; r++)
        for (unsigned c = 0; c <= columns; c++) {
            points[r * (columns + 1) + c] =
                Tav3dPoint(1.0f - 2.0f * c / columns, 0, -1.0f + 2.0f * r / rows);
            colors[r * (columns + 1) + c] = color(r, c);
        }
    auto* series = new TavSeries(0, rows, columns, 0);
    TavShare* normals = nullptr;
    if (withNormals) {
        auto* up = new Tav3dVector[n];
        for (unsigned i = 0; i < n; i++)
            up[i] = Tav3dVector(0, 1, 0);
        normals = new TavShare(n, up, 1, 1);
    }
    series->setNonIndexed(new TavShare(n, points, 1, 1), new TavShare(n, colors, 1, 1), normals,
                          nullptr, nullptr);
    series->complete();
    series->completeNormals();
    return series;
}

// The points of a ribbon of n cells in the plane z = 0, laid out as the
// roller lays out its track: two stray points that no cell names, then the
// bottom (k, 0, 0) and the top (k, 1, 0) of each column k = 0 .. n.
inline std::vector<Tav3dPoint> ribbonPoints(unsigned n, const Tav3dPoint& stray1,
                                            const Tav3dPoint& stray2)
{
    std::vector<Tav3dPoint> points{stray1, stray2};
    for (unsigned k = 0; k <= n; k++) {
        points.emplace_back(float(k), 0.0f, 0.0f);
        points.emplace_back(float(k), 1.0f, 0.0f);
    }
    return points;
}

// The ribbon's index list: the tops are the grid's first row, the bottoms
// its second.
inline std::vector<unsigned> ribbonIndex(unsigned n)
{
    std::vector<unsigned> index(2 * (n + 1));
    for (unsigned k = 0; k <= n; k++) {
        index[k] = 2 * k + 3;
        index[n + 1 + k] = 2 * k + 2;
    }
    return index;
}

// A grid of rows by columns cells over copies of the points (and of the
// normals, when given), through the index list unless it is empty; not
// yet completed.
inline TavSeries* gridOver(unsigned rows, unsigned columns, std::vector<Tav3dPoint> points,
                           std::vector<unsigned> index, std::vector<Tav3dVector> normals = {})
{
    auto* series = new TavSeries(0, rows, columns, 0);
    auto* pointShare = new TavShare(unsigned(points.size()), points.data(), 0, 1);
    auto* normalShare =
        normals.empty() ? nullptr : new TavShare(unsigned(normals.size()), normals.data(), 0, 1);
    if (index.empty()) {
        series->setNonIndexed(pointShare, nullptr, normalShare, nullptr, nullptr);
        return series;
    }
    series->setIndexed(pointShare, nullptr, normalShare, nullptr, nullptr);
    series->setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
    return series;
}

// The ribbon of three cells among two stray points that it shares the
// array with, one just above it and one far off; completed.
inline TavSeries* ribbonAmongStrays()
{
    TavSeries* series = gridOver(
        1, 3, ribbonPoints(3, Tav3dPoint(1.5f, 2, 0), Tav3dPoint(40, -40, 9)), ribbonIndex(3));
    series->complete();
    return series;
}

// A box's corner and sizes, x, y, z, width, height, depth, to compare
// whole.
inline std::array<float, 6> sides(const Tav3dBox& box)
{
    return {box.x, box.y, box.z, box.width, box.height, box.depth};
}

// Looking straight down at the grid from above.
inline void lookDown(TavScene* scene)
{
    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(0, 5, 0), Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, -1));
    camera->setOrthographic(-1, -1, 2, 2, 0.1f, 20);
}

} // namespace tavtest

#endif
