// The camera-volume inspector on a buffer's scene: its window, the camera
// defaults it gives when connected, its "more" window, the values it
// refuses, the volume actor's handles and record, and drags of handles
// (through the theater, and with the pointer) that move the buffer's
// camera.
#include "platform/tavkit/dialogtest.h"

#include <editor/inspectors/pyramidactor.h>
#include <editor/inspectors/pyramidinspector.h>
#include <editor/inspectors/pyramidrole.h>

#include <tav/inspector.h>

#include <X11/Xutil.h>

#include <cmath>
#include <functional>

namespace pyramidinspector_test {

using stagetest::Panel;
using stagetest::TempDir;
using stagetest::Trace;
using tavtest::RGB;

namespace {

using dialogtest::Answerer;

// Asks the window manager's close of the viewable window of that title;
// false while there is none.
bool closeWindowTitled(Display* x, const char* title)
{
    ::Window window = screen::Titled(x, title);
    if (window)
        screen::Close(x, window);
    return window != 0;
}

Tav3dRect rect(float x, float y, float w, float h)
{
    Tav3dRect r;
    r.x = x, r.y = y, r.width = w, r.height = h;
    return r;
}

void expectWindow(const Tav3dRect& r, float x, float y, float w, float h,
                  float tolerance = 1e-4f)
{
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

// A buffer's view: a theater with a cube, shown in a scene whose camera a
// new 3D buffer has.
struct Buffer
{
    explicit Buffer(TavDirector* d) : view(d, Tav2dRect(400, 10, 200, 200), "buffer", 0, 0)
    {
        view.init(1, 0);
        auto* geometry = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
        geometry->make();
        view.theater()->append(new Tav3dShape(d, nullptr, geometry));
        TavCamera* camera = scene()->currentCamera();
        camera->setView(Tav3dPoint(0, 0, 2.5f), Tav3dPoint(), Tav3dVector(0, 1, 0));
        camera->perspective(45.0, 1.0, 1.0, 10.0);
    }
    TavScene* scene() { return view.scene(); }
    TavCamera* camera() { return scene()->currentCamera(); }
    Tav3dInspector view;
};

struct Inspector
{
    Inspector(TavDirector* d, int perspective)
        : window(new EdtPyramidInspector(d, Tav2dRect(10, 10, 300, perspective ? 345 : 300),
                                         "Pyramid Inspector", 0, 0))
    {
        window->init();
    }
    ~Inspector() { delete window; }
    std::string field(const char* name)
    {
        auto* f = dynamic_cast<TavTextField*>(window->moreStage()->object(name));
        return f ? f->getText() : "(none)";
    }
    EdtPyramidInspector* window;
};

} // namespace

TEST(PyramidInspector, WindowViewPortAndMoreLabel)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    struct Case
    {
        int perspective, height, portHeight;
    } cases[] = {{1, 345, 280}, {0, 300, 235}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perspective);
        Inspector inspector(w.director, c.perspective);
        EdtPyramidInspector* window = inspector.window;
        EXPECT_STREQ(window->getTitle(), "Pyramid Inspector");
        EXPECT_EQ(window->bbox().height, c.height);
        auto* port = dynamic_cast<TavSceneActor*>(window->object("scene"));
        ASSERT_NE(port, nullptr);
        Tav2dRect box = port->bbox2d();
        EXPECT_EQ(box.x, 10);
        EXPECT_EQ(box.y, 10);
        EXPECT_EQ(box.width, 280);
        EXPECT_EQ(box.height, c.portHeight);
        auto* more = dynamic_cast<TavButton*>(window->object("more"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->bbox2d().x, 300 - 110);
        EXPECT_EQ(more->bbox2d().y, c.height - 50);
        EXPECT_STREQ(more->getText(), "\x17More ...");
        TavColor* blue = window->scene()->getBackground();
        ASSERT_NE(blue, nullptr);
        EXPECT_STREQ(blue->getName(), "MidnightBlue");
    }
}

TEST(PyramidInspector, ConnectingAndResetGiveTheCameraTheModesDefaults)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Buffer buffer(w.director);
    Inspector perspective(w.director, 1);
    // The buffer's camera stands at z 2.5, its volume other than the defaults.
    buffer.camera()->perspective(rect(-1, -1, 2, 2), 2, 20);
    perspective.window->connect(buffer.scene(), 1);
    const EdtCameraVolume& v = perspective.window->volume();
    EXPECT_TRUE(v.isPerspective());
    EXPECT_FLOAT_EQ(v.eye().z, 2);
    expectWindow(v.window(), -0.41421f, -0.41421f, 0.82843f, 0.82843f);
    EXPECT_FLOAT_EQ(buffer.camera()->eye().z, 2);
    EXPECT_FLOAT_EQ(buffer.camera()->at().z, 0);
    EXPECT_FLOAT_EQ(buffer.camera()->up().y, 1);
    expectWindow(buffer.camera()->nearWindow(), -0.41421f, -0.41421f, 0.82843f, 0.82843f);
    EXPECT_FLOAT_EQ(buffer.camera()->nearPlane(), 1);
    EXPECT_FLOAT_EQ(buffer.camera()->farPlane(), 10);
    ASSERT_NE(perspective.window->moreStage(), nullptr);
    EXPECT_STREQ(perspective.window->moreStage()->getTitle(), "Perspective projection");

    // A second connection, whatever the mode, changes nothing.
    perspective.window->lookAt(Tav3dPoint(0, 0, 3), Tav3dPoint(), Tav3dVector(0, 1, 0));
    perspective.window->connect(buffer.scene(), 0);
    EXPECT_TRUE(v.isPerspective());
    EXPECT_FLOAT_EQ(buffer.camera()->eye().z, 3);

    perspective.window->moreReset();
    EXPECT_FLOAT_EQ(buffer.camera()->eye().z, 2);
    expectWindow(buffer.camera()->nearWindow(), -0.41421f, -0.41421f, 0.82843f, 0.82843f);
    EXPECT_FLOAT_EQ(buffer.camera()->farPlane(), 10);
    perspective.window->updateMoreStage(1, 1, 1);
    EXPECT_EQ(perspective.field("eyez"), "2.000");
    EXPECT_EQ(perspective.field("upy"), "1.000");
    EXPECT_EQ(perspective.field("fovy"), "45.000");
    EXPECT_EQ(perspective.field("aspect"), "1.000");
    perspective.window->perspective(rect(-1, -1, 2, 2), 1, 10);
    perspective.window->updateMoreStage(0, 1, 1);
    EXPECT_EQ(perspective.field("fovy"), "90.000");

    // An orthographic inspector puts its defaults on the same camera.
    Inspector orthographic(w.director, 0);
    orthographic.window->connect(buffer.scene(), 0);
    EXPECT_TRUE(buffer.camera()->isOrthographic());
    EXPECT_FLOAT_EQ(buffer.camera()->x(), -1);
    EXPECT_FLOAT_EQ(buffer.camera()->width(), 2);
    EXPECT_FLOAT_EQ(buffer.camera()->nearPlane(), 1);
    EXPECT_FLOAT_EQ(buffer.camera()->farPlane(), 3);
    EXPECT_STREQ(orthographic.window->moreStage()->getTitle(), "Orthographic projection");

    // "ok" and the window's close hide the "more" window; it stays made.
    TavStage* more = orthographic.window->moreStage();
    more->show();
    dynamic_cast<Tav2dActor*>(more->object("ok"))->worked();
    EXPECT_FALSE(more->isShown());
    more->show();
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return closeWindowTitled(w.x(), "Orthographic projection");
    }));
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return !more->isShown();
    }));
    EXPECT_EQ(orthographic.window->moreStage(), more);
    orthographic.window->updateMoreStage(1, 1, 1);
    EXPECT_EQ(orthographic.field("clipw"), "2.000");
    EXPECT_EQ(orthographic.field("far"), "3.000");
    EXPECT_EQ(orthographic.field("fovy"), "(none)");
}

TEST(PyramidInspector, TypedValuesApplyAndRefusalsChangeNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    Buffer buffer(w.director);
    Inspector inspector(w.director, 1);
    inspector.window->connect(buffer.scene(), 1);
    inspector.window->moreReset();
    TavStage* more = inspector.window->moreStage();
    auto type = [&](const char* name, const char* text) {
        dynamic_cast<TavTextField*>(more->object(name))->setText(text);
    };
    inspector.window->updateMoreStage(1, 1, 1);
    type("eyex", "1");
    type("near", "2");
    inspector.window->moreChanged();
    EXPECT_FLOAT_EQ(buffer.camera()->eye().x, 1);
    // The typed angle is kept and the window computed for the new near.
    expectWindow(buffer.camera()->nearWindow(), -0.82843f, -0.82843f, 1.65685f, 1.65685f);

    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool dialog;
    } cases[] = {
        {"eye on the centre",
         [&] { inspector.window->lookAt(Tav3dPoint(), Tav3dPoint(), Tav3dVector(0, 1, 0)); },
         false},
        {"near 0", [&] { inspector.window->perspective(rect(-1, -1, 2, 2), 0, 10); }, false},
        {"far at near", [&] { inspector.window->perspective(rect(-1, -1, 2, 2), 2, 2); }, false},
        {"empty window", [&] { inspector.window->perspective(rect(-1, -1, 0, 2), 1, 10); }, false},
        {"aspect 0", [&] { inspector.window->perspective(45.0, 0.0f, 1.0f, 10.0f); }, false},
        {"empty orthographic", [&] { inspector.window->orthographic(rect(0, 0, 2, 0), 1, 3); },
         false},
        {"angle -0.0001", [&] { inspector.window->perspective(-0.0001, 1.0f, 1.0f, 10.0f); }, true},
        // Within the range, but a flat window that no camera shows.
        {"angle 0", [&] { inspector.window->perspective(0.0, 1.0f, 1.0f, 10.0f); }, false},
        {"angle 180.0001", [&] { inspector.window->perspective(180.0001, 1.0f, 1.0f, 10.0f); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Tav3dPoint eye = buffer.camera()->eye();
        Tav3dRect window = buffer.camera()->nearWindow();
        float far = buffer.camera()->farPlane();
        Answerer closer([&] { return closeWindowTitled(w.x(), "Question"); });
        c.change();
        closer.stop();
        EXPECT_FLOAT_EQ(buffer.camera()->eye().x, eye.x);
        expectWindow(buffer.camera()->nearWindow(), window.x, window.y, window.width,
                     window.height);
        EXPECT_FLOAT_EQ(buffer.camera()->farPlane(), far);
        EXPECT_FALSE(buffer.camera()->isOrthographic());
        if (c.dialog)
            EXPECT_EQ(trace.count("dialog shown \"Fovy value outbounds [0.0, 180.0]\""), 1);
        else
            EXPECT_EQ(trace.count("bell 0"), 1);
    }

    // The widest angle is taken: its window grows without end.
    trace.clear();
    inspector.window->perspective(180.0, 1.0f, 1.0f, 10.0f);
    EXPECT_EQ(trace.count("dialog shown \"Fovy value outbounds [0.0, 180.0]\""), 0);
    EXPECT_EQ(trace.count("bell 0"), 0);
    EXPECT_GT(buffer.camera()->nearWindow().height, 1e6f);
    inspector.window->updateMoreStage(0, 1, 1);
    EXPECT_EQ(inspector.field("fovy"), "180.000");
}

TEST(PyramidInspector, MarkersAnswerInTheirHitBoxesTheLowerIndexFirst)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Inspector inspector(w.director, 0);
    inspector.window->orthographic(rect(-1, -1, 2, 2), 1, 3);
    inspector.window->lookAt(Tav3dPoint(0, 0, 2), Tav3dPoint(), Tav3dVector(0, 1, 0));
    EdtPyramidActor* actor = inspector.window->pyramid();
    // The eye (0, 0, 2) lands on (100.7, 50.2); the centre, straight
    // behind it, on the same pixel.
    Tav3dMatrix toWindow =
        Tav3dMatrix::translation(100.7f, 50.2f, 0) * Tav3dMatrix::scaling(20, 20, 1);
    struct
    {
        int x, y;
        long index;
    } cases[] = {{98, 48, 0}, {101, 51, 0}, {102, 48, -1}, {97, 48, -1}, {98, 52, -1}};
    for (const auto& c : cases) {
        Tav3dDragger* d = actor->userDragger3d(Tav2dPoint(c.x, c.y), &toWindow, nullptr);
        EXPECT_EQ(d ? d->index() : -1, c.index) << c.x << "," << c.y;
        if (d) {
            EXPECT_EQ(d->kind(), Tav3dDragger::PointKind);
        }
    }
    // A corner handle drags along the near rectangle's diagonal.  Twenty
    // pixels a unit: the near top-left corner (-1, 1, 1) lies on (80, 120).
    Tav3dMatrix spread = Tav3dMatrix::translation(100, 100, 0) * Tav3dMatrix::scaling(20, 20, 1);
    Tav3dDragger* d = actor->userDragger3d(Tav2dPoint(80, 120), &spread, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->index(), EdtCameraVolume::NearTopLeftHandle);
    EXPECT_EQ(d->kind(), Tav3dDragger::LineKind);
    EXPECT_FLOAT_EQ(d->lineTo().x, 1);
    EXPECT_FLOAT_EQ(d->lineTo().y, -1);
}

TEST(PyramidInspector, RecordCopiesAndActorsReadBackWithoutInspector)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    Inspector inspector(w.director, 1);
    inspector.window->lookAt(Tav3dPoint(0, 0, 2), Tav3dPoint(), Tav3dVector(0, 1, 0));
    inspector.window->perspective(rect(-1, -1, 2, 2), 1, 10);
    EdtPyramidActor* actor = inspector.window->pyramid();
    EXPECT_STREQ(actor->defaultRole(), "Pyramid");
    ASSERT_NE(TavFindRole("Pyramid"), nullptr);

    std::string path = dir.file("pyramid.tav");
    ASSERT_TRUE(inspector.window->theater()->save(path.c_str()));
    std::string text = stagetest::readAll(path);
    std::size_t record = text.find("actor \"EdtPyramidActor\"");
    ASSERT_NE(record, std::string::npos);
    std::size_t end = text.find("\nend\n", record);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.rfind("# EdtPyramidActor class", end), end - 23) << text;

    TavActor* copy = actor->copy();
    inspector.window->theater()->remove(actor, 1);
    EXPECT_FALSE(copy->bbox3d(1).empty);
    TavTheater theater(w.director);
    theater.append(copy);
    theater.empty(1);

    TavTheater read(w.director);
    ASSERT_TRUE(read.read(path.c_str()));
    auto* back = dynamic_cast<EdtPyramidActor*>(read.object(""));
    if (!back) {
        unsigned count = 0;
        TavActor** all = read.objects(count);
        back = count ? dynamic_cast<EdtPyramidActor*>(all[0]) : nullptr;
        delete[] all;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->inspector(), nullptr);
    EXPECT_TRUE(back->bbox3d(1).empty);
    unsigned count = 7;
    EXPECT_EQ(back->userDraggerVertex3d(count, 1), nullptr);
    EXPECT_EQ(count, 0u);

    // The fuzz target's seed is such a file.
    TavTheater seed(w.director);
    ASSERT_TRUE(seed.read(ZAM_SOURCE_DIR "/tests/editor/inspectors/fuzz/pyramidfile_corpus/pyramid.tav"));
    EXPECT_EQ(seed.count(), 2u);
}

TEST(PyramidInspector, DraggingTheFarCentreMovesTheBuffersFarPlane)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Buffer buffer(w.director);
    Inspector inspector(w.director, 1);
    inspector.window->connect(buffer.scene(), 1);
    inspector.window->moreReset();
    inspector.window->show();
    w.pump();
    // Seen from the side, the line of sight runs across the view.
    TavScene* own = inspector.window->scene();
    own->currentCamera()->polar(15, 90, 0, 0);
    inspector.window->theater()->drawAll(nullptr, nullptr, 1);
    w.pump();
    // The events the view's window gives its theater: press, drag, release.
    auto at = [&](const Tav3dPoint& p) {
        Tav3dPoint q = own->currentMatrix()->apply(p);
        return Tav2dPoint::nearest(q.x, q.y);
    };
    Tav2dPoint from = at(Tav3dPoint(0, 0, -8)), to = at(Tav3dPoint(0, 0, -5));
    auto send = [&](int type, const Tav2dPoint& p) {
        TavEvent event;
        event.type = type;
        event.button = 1;
        event.x = float(p.x), event.y = float(p.y);
        return inspector.window->theater()->input(own, event);
    };
    EXPECT_TRUE(send(TavEvButtonDown, from));
    for (int i = 1; i <= 8; i++)
        send(TavEvButtonDragged, Tav2dPoint(from.x + (to.x - from.x) * i / 8,
                                            from.y + (to.y - from.y) * i / 8));
    // Until the release, the volume stays.
    EXPECT_FLOAT_EQ(inspector.window->volume().farDistance(), 10);
    send(TavEvButtonUp, to);
    EXPECT_NEAR(inspector.window->volume().farDistance(), 7, 0.1);
    EXPECT_NEAR(buffer.camera()->farPlane(), 7, 0.1);
}

TEST(PyramidInspector, PointerDragOfACornerWidensTheBuffersViewAndRedrawsBoth)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Buffer buffer(w.director);
    Inspector inspector(w.director, 1);
    EdtPyramidInspector* window = inspector.window;
    window->connect(buffer.scene(), 1);
    window->moreReset();
    window->show();
    buffer.view.show();
    ASSERT_TRUE(screen::WaitForViewable(w.x(), window->xWindow(), [&] { w.pump(); }));
    ASSERT_TRUE(screen::WaitForViewable(w.x(), buffer.view.xWindow(), [&] { w.pump(); }));
    // Nothing else may cover either window or move the pointer meanwhile.
    ASSERT_TRUE(screen::GrabWhenFree(w.x(), window->xWindow()));
    XRaiseWindow(w.x(), buffer.view.xWindow());
    window->theater()->drawAll(nullptr, nullptr, 1);
    buffer.view.theater()->drawAll(nullptr, nullptr, 1);
    w.pump();

    // Where a point of the volume lies in the inspector's window: the
    // scene's matrix gives the view port's pixels, the port sits at
    // (10, 10).
    const ::Window inspectorWindow = window->xWindow();
    TavScene* own = window->scene();
    auto at = [&](const Tav3dPoint& p) {
        Tav3dPoint q = own->currentMatrix()->apply(p);
        return std::make_pair(10 + int(std::lround(q.x)), 10 + int(std::lround(q.y)));
    };
    auto pixel = [&](::Window in, std::pair<int, int> p) { return w.pixel(p.first, p.second, in); };
    // Whether a line of that colour passes within a pixel of the point.
    auto drawnNear = [&](std::pair<int, int> p, const RGB& colour) {
        for (const RGB& c : w.pixels(p.first - 1, p.second - 1, 3, 3, inspectorWindow))
            if (c == colour)
                return true;
        return false;
    };
    // The near window's top edge, in its own colour, before and after.
    const Tav3dPoint oldTop(0, 0.41421f, 1), newTop(-0.7f, 1, 1);
    RGB edge{-1, -1, -1};
    for (const RGB& c : w.pixels(at(oldTop).first, at(oldTop).second - 1, 1, 3, inspectorWindow))
        if (!(c == pixel(inspectorWindow, {15, 15})))
            edge = c;
    ASSERT_NE(edge.r, -1);
    EXPECT_FALSE(drawnNear(at(newTop), edge));

    // The cube fills most of the buffer's view: its face is a third of the
    // eye's distance across, the near window 0.41421 each way.
    const ::Window view = buffer.view.xWindow();
    const RGB background = pixel(view, {3, 3});
    const std::pair<int, int> cubeEdge{40, 100}, cubeMiddle{100, 100};
    EXPECT_FALSE(pixel(view, cubeEdge) == background);

    // The near top-left corner, dragged out along the diagonal to (-1, 1):
    // a window of (-1, -1, 2, 2), seen through at 90 degrees.
    const std::pair<int, int> from = at(Tav3dPoint(-0.41421f, 0.41421f, 1));
    const std::pair<int, int> to = at(Tav3dPoint(-1, 1, 1));
    w.pointerTo(from.first, from.second, inspectorWindow);
    XTestFakeButtonEvent(w.x(), 1, True, CurrentTime);
    w.pump();
    for (int i = 1; i <= 8; i++)
        w.pointerTo(from.first + (to.first - from.first) * i / 8,
                    from.second + (to.second - from.second) * i / 8, inspectorWindow);
    XTestFakeButtonEvent(w.x(), 1, False, CurrentTime);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return buffer.camera()->nearWindow().width > 1.5f;
    }));
    XUngrabServer(w.x());
    w.pump();

    // A pixel of the pointer is some hundredths of a unit there.
    expectWindow(buffer.camera()->nearWindow(), -1, -1, 2, 2, 0.1f);
    expectWindow(window->volume().window(), -1, -1, 2, 2, 0.1f);
    // Both pictures follow: the cube shrinks in the buffer's view, and the
    // inspector draws the near window's edge where the pointer left it.
    // Both read once the view is drawn again, not while it is cleared.
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return pixel(view, cubeEdge) == background && !(pixel(view, cubeMiddle) == background);
    }));
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return drawnNear(at(newTop), edge);
    }));
}

TEST(PyramidInspector, BufferViewsShowOneInspectorAtATime)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Buffer buffer(w.director);
    EdtPyramidInspector* perspective =
        EdtPyramidInspector::showFor(buffer.scene(), nullptr, nullptr, nullptr, 1, nullptr);
    ASSERT_NE(perspective, nullptr);
    EXPECT_EQ(perspective->bbox().height, 345);
    EXPECT_TRUE(perspective->isShown());
    EXPECT_EQ(perspective->connectedScene(), buffer.scene());
    // Shown again while on screen: the same one, nothing else.
    EXPECT_EQ(EdtPyramidInspector::showFor(buffer.scene(), nullptr, perspective, nullptr, 1,
                                           nullptr),
              perspective);

    perspective->moreStage()->show();
    Tav3dBox walls;
    walls.add(Tav3dPoint(-5, -5, -5));
    walls.add(Tav3dPoint(5, 5, 5));
    EdtPyramidInspector* orthographic =
        EdtPyramidInspector::showFor(buffer.scene(), nullptr, nullptr, perspective, 0, &walls);
    EXPECT_EQ(orthographic->bbox().height, 300);
    EXPECT_FALSE(perspective->isShown());
    EXPECT_FALSE(perspective->moreStage()->isShown());
    EXPECT_TRUE(buffer.camera()->isOrthographic());
    EXPECT_FLOAT_EQ(orthographic->contents().x, -5);

    // Back to perspective: the same inspector, its camera and contents
    // brought up to date, not connected again.
    orthographic->lookAt(Tav3dPoint(1, 0, 2), Tav3dPoint(), Tav3dVector(0, 1, 0));
    EXPECT_EQ(EdtPyramidInspector::showFor(buffer.scene(), nullptr, perspective, orthographic, 1,
                                           nullptr),
              perspective);
    EXPECT_FALSE(orthographic->isShown());
    EXPECT_TRUE(perspective->volume().isPerspective());
    EXPECT_FALSE(perspective->contents().x == -5);
    delete orthographic;
    delete perspective;
}

}  // namespace pyramidinspector_test
