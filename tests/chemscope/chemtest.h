// Helpers of the molecule viewer's tests: the viewer's 3D part in a
// GUI-toolkit window of the main panel's drawing-area size, on a private
// connection, with the pixels of its scene read back and real pointer
// input through XTEST.
#ifndef TESTS_CHEMSCOPE_CHEMTEST_H
#define TESTS_CHEMSCOPE_CHEMTEST_H

#include <platform/tavkit/tavtest.h>

#include "molecule.h"
#include "moleculeview.h"

#include <set>

namespace chemtest {

using tavtest::RGB;

class Viewer
{
public:
    explicit Viewer(const char* first = "benzene", int width = 464, int height = 494)
    {
        setenv("TAVHOME", ZAM_SOURCE_DIR "/data/tav", 1);
        setenv("TAVPATH", ZAM_FIXTURES, 1);
        gui = std::make_unique<ZamDisplay>("chemtest", nullptr, 0, nullptr);
        view = std::make_unique<ZamView>(gui.get(), "top", "top", ZamRect(0, 0, width, height), 1);
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), view->getSystemView(), CompositeRedirectManual);
        started = molecules.init(x(), view->getSystemView(), first);
        if (started)
            waitForMap();
    }
    ~Viewer()
    {
        if (exclusive_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
    }

    Display* x() const { return gui->getXDisplay(); }
    TavTopScene* scene() const { return molecules.scene(); }

    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            ZamDispatchEvent(&e);
            TavDispatchEvent(&e);
        }
    }

    void waitForMap() { screen::WaitForViewable(x(), scene()->window(), [this] { pump(); }); }

    // Every pixel of the scene's window, row after row, drawn afresh.
    std::vector<RGB> snapshot()
    {
        scene()->render();
        return tavtest::Pixels(x(), scene()->window(), 0, 0, scene()->width(), scene()->height());
    }

    int count(const std::vector<RGB>& pixels, const RGB& colour) const
    {
        int n = 0;
        for (const RGB& p : pixels)
            n += p == colour;
        return n;
    }

    // Pixel position of a point of the theater.
    Tav2dPoint project(const Tav3dPoint& p) const
    {
        Tav3dPoint q = scene()->currentMatrix()->apply(p);
        return Tav2dPoint(int(q.x), int(q.y));
    }

    // The centre, as drawn, of the actor carrying the atom.
    Tav2dPoint atomOnScreen(const AtoM* atom) const
    {
        TavKey key = TavGetKey("Atom", 1);
        unsigned n = 0;
        TavActor** actors = molecules.theater()->objects(n);
        Tav2dPoint found(-1, -1);
        for (unsigned i = 0; i < n; i++)
            if (actors[i]->getUserProperty(key) == atom) {
                Tav3dBox b = actors[i]->bbox3d(1);
                found = project(
                    Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2));
            }
        delete[] actors;
        return found;
    }

    // Raises the window and holds the server once no other client holds
    // the pointer, so that nothing else moves it meanwhile.
    bool exclusive()
    {
        exclusive_ = screen::GrabWhenFree(x(), view->getSystemView());
        pump();
        return exclusive_;
    }

    void pointerTo(float px, float py)
    {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x(), scene()->window(), DefaultRootWindow(x()), int(px), int(py),
                              &rx, &ry, &child);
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

    // Declared first, gone last: the molecules' director shares the
    // connection.
    std::unique_ptr<ZamDisplay> gui;
    std::unique_ptr<ZamView> view;
    MoleculeView molecules;
    int started = 0;

private:
    bool exclusive_ = false;
};

} // namespace chemtest

#endif
