// Helpers of the air-traffic tests: the program's windows on a director of
// the test's own, kept off the screen by the composite extension so that
// their pixels read back whatever lies over them, with the timer driven
// by hand.
#ifndef TESTS_DEMOS_ATC_ATCTEST_H
#define TESTS_DEMOS_ATC_ATCTEST_H

#include "demos/atc/atc3dplane.h"
#include "demos/atc/atcinfopanel.h"
#include "demos/atc/atcmaphook.h"
#include "demos/atc/atcprogram.h"
#include "demos/atc/atcsimulator.h"
#include "demos/atc/atctimer.h"
#include "demos/atc/atctrack.h"
#include "demos/atc/atctrackcommondata.h"

#include "platform/tavkit/stagetest.h"

#include <tav/indexedset.h>
#include <tav/inspector.h>

#include <X11/Xatom.h>

#include "screen.h"

namespace atctest {

using tavtest::RGB;

class Atc
{
public:
    // home: the folder of the program's files, the repository's when null.
    explicit Atc(const char* home = nullptr)
    {
        tavtest::useDataFolder();
        if (home)
            setenv("TAVHOME", home, 1);
        director = new TavDirector("Atc", nullptr, 0, nullptr);
        program = std::make_unique<AtcProgram>(director);
        for (TavView* v : views())
            offScreen(v->xWindow());
    }
    ~Atc()
    {
        program.reset();
        delete director;
    }

    Display* x() const { return director->xDisplay(); }
    std::vector<TavView*> views() const
    {
        std::vector<TavView*> all{program->map(), program->view()};
        if (program->info())
            all.push_back(program->info());
        return all;
    }
    AtcSimulator& simulator() const { return *program->simulator(); }
    TavStage& map() const { return *program->map(); }

    // Marked as the test's, so that a test looking for the program's
    // windows passes over it.
    void offScreen(::Window w)
    {
        unsigned char one = 1;
        XChangeProperty(x(), w, XInternAtom(x(), "_ATC_TEST", False), XA_INTEGER, 8,
                        PropModeReplace, &one, 1);
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), w, CompositeRedirectManual);
    }

    // Shows the windows and makes the traffic; the timer stays still.
    void start()
    {
        program->start();
        simulator().timer()->stop();
        screen::WaitForViewable(x(), map().xWindow(), [this] { pump(); });
        pump();
    }
    bool viewable(::Window w) { return screen::Viewable(x(), w); }
    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            TavDispatchEvent(&e);
        }
    }
    // One expiry of the timer, which stays disarmed.
    void step()
    {
        simulator().timer()->activate();
        simulator().timer()->stop();
        pump();
    }

    std::vector<RGB> pixels(TavView* view)
    {
        std::vector<RGB> all;
        pump();
        Tav2dRect r = view->bbox();
        XImage* image = XGetImage(x(), view->xWindow(), 0, 0, unsigned(r.width),
                                  unsigned(r.height), AllPlanes, ZPixmap);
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
    std::vector<RGB> mapPixels() { return pixels(program->map()); }

    TavDirector* director;
    std::unique_ptr<AtcProgram> program;
};

inline bool midnightBlue(const RGB& c)
{
    return c.r == 25 && c.g == 25 && c.b == 112;
}

// The map's inks, none of them a track's: the coast's peru, the beacons'
// orange and the runways' orchid.
const RGB mapInks[] = {{205, 133, 63}, {255, 165, 0}, {218, 112, 214}};

inline bool mapInk(const RGB& c)
{
    for (const RGB& ink : mapInks)
        if (c == ink)
            return true;
    return false;
}

// A folder of the program's files in which a test can leave one out or
// change it.
class Home
{
public:
    Home()
    {
        for (const char* name : {"atcmap.tav", "atcdata.tav", "appicon.xpm", "appicon.xbm",
                                 "HelvRegu.bez"})
            put(name, stagetest::readAll(std::string(ZAM_SOURCE_DIR "/data/tav/") + name));
    }
    void put(const char* name, const std::string& text) const
    {
        stagetest::writeAll(dir_.file(name), text);
    }
    void drop(const char* name) const { unlink(dir_.file(name).c_str()); }
    // The info panel without the actor of that name.
    void dropToggle(const char* name) const
    {
        std::string text = stagetest::readAll(dir_.file("atcdata.tav"));
        std::string key = "TavActor \"" + std::string(name) + "\"";
        std::size_t at = text.find(key);
        std::size_t start = text.rfind("actor \"", at);
        std::size_t end = text.find("end\n", at) + 4;
        text.erase(start, end - start);
        std::size_t count = text.find("actors ");
        std::size_t eol = text.find('\n', count);
        int n = std::stoi(text.substr(count + 7, eol - count - 7));
        text.replace(count, eol - count, "actors " + std::to_string(n - 1));
        put("atcdata.tav", text);
    }
    const char* path() const { return dir_.path().c_str(); }

private:
    stagetest::TempDir dir_;
};

// Writes the pixels as a PPM, for a look at a failure.
inline void dump(const std::vector<RGB>& pixels, int width, const char* path)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return;
    std::fprintf(f, "P6 %d %d 255\n", width, int(pixels.size()) / width);
    for (const RGB& c : pixels) {
        unsigned char rgb[3] = {(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

} // namespace atctest

#endif
