// The camera-volume inspector on a buffer's scene: its window, the camera
// it keeps or replaces when connected, its "more" window, the values it
// refuses, the volume actor's handles and record, and a real drag of a
// handle that moves the buffer's camera.
#include "platform/tavkit/stagetest.h"

#include <editor/inspectors/pyramidactor.h>
#include <editor/inspectors/pyramidinspector.h>
#include <editor/inspectors/pyramidrole.h>

#include <tav/inspector.h>

#include <X11/Xutil.h>

#include <cmath>
#include <functional>

using stagetest::Panel;
using stagetest::TempDir;
using stagetest::Trace;
using tavtest::RGB;

namespace {

// Runs its step every 20 ms, in any loop of the toolkit, until it answers
// true.
class Stepper : public TavTimer
{
public:
    explicit Stepper(std::function<bool()> step) : step_(std::move(step)) { run(0, 20); }
    void activate() override
    {
        if (!step_())
            run(0, 20);
    }

private:
    std::function<bool()> step_;
};

// Asks the window manager's close of the viewable window of that title.
bool closeWindowTitled(Display* x, const char* title)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return false;
    bool closed = false;
    for (unsigned i = 0; i < count && !closed; i++) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(x, children[i], &name) && name && std::string(name) == title) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = children[i];
            e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
            XSendEvent(x, children[i], False, NoEventMask, &e);
            XFlush(x);
            closed = true;
        }
        if (name)
            XFree(name);
    }
    XFree(children);
    return closed;
}

Tav3dRect rect(float x, float y, float w, float h)
{
    Tav3dRect r;
    r.x = x, r.y = y, r.width = w, r.height = h;
    return r;
}

void expectWindow(const Tav3dRect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 1e-4);
    EXPECT_NEAR(r.y, y, 1e-4);
    EXPECT_NEAR(r.width, w, 1e-4);
    EXPECT_NEAR(r.height, h, 1e-4);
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

TEST(PyramidInspector, ConnectingKeepsACameraOfItsModeAndResetGivesTheDefaults)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Buffer buffer(w.director);
    Inspector perspective(w.director, 1);
    perspective.window->connect(buffer.scene(), 1);
    const EdtCameraVolume& v = perspective.window->volume();
    EXPECT_TRUE(v.isPerspective());
    EXPECT_FLOAT_EQ(v.eye().z, 2.5f);
    expectWindow(v.window(), -0.41421f, -0.41421f, 0.82843f, 0.82843f);
    EXPECT_FLOAT_EQ(buffer.camera()->eye().z, 2.5f);
    ASSERT_NE(perspective.window->moreStage(), nullptr);
    EXPECT_STREQ(perspective.window->moreStage()->getTitle(), "Perspective projection");

    // A second connection, whatever the mode, changes nothing.
    perspective.window->connect(buffer.scene(), 0);
    EXPECT_TRUE(v.isPerspective());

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

    // The buffer's camera is perspective: an orthographic inspector puts
    // its defaults on it.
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
    for (int i = 0; i < 2000 && !closeWindowTitled(w.x(), "Orthographic projection"); i++)
        w.pump();
    for (int i = 0; i < 2000 && more->isShown(); i++)
        w.pump();
    EXPECT_FALSE(more->isShown());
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
        {"angle 0", [&] { inspector.window->perspective(0.0, 1.0f, 1.0f, 10.0f); }, true},
        {"angle 180", [&] { inspector.window->perspective(180.0, 1.0f, 1.0f, 10.0f); }, true},
        {"angle 180.0001", [&] { inspector.window->perspective(180.0001, 1.0f, 1.0f, 10.0f); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Tav3dPoint eye = buffer.camera()->eye();
        Tav3dRect window = buffer.camera()->nearWindow();
        float far = buffer.camera()->farPlane();
        Stepper closer([&] { return closeWindowTitled(w.x(), "Question"); });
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
        float x, y;
        long index;
    } cases[] = {{98, 48, 0}, {101, 51, 0}, {101.9f, 51.9f, 0}, {102, 48, -1}, {97.9f, 48, -1},
                 {98, 52, -1}};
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
        return Tav2dPoint(q.x, q.y);
    };
    Tav2dPoint from = at(Tav3dPoint(0, 0, -8)), to = at(Tav3dPoint(0, 0, -5));
    auto send = [&](int type, const Tav2dPoint& p) {
        TavEvent event;
        event.type = type;
        event.button = 1;
        event.x = p.x, event.y = p.y;
        return inspector.window->theater()->input(own, event);
    };
    EXPECT_TRUE(send(TavEvButtonDown, from));
    for (int i = 1; i <= 8; i++)
        send(TavEvButtonDragged, Tav2dPoint(from.x + (to.x - from.x) * float(i) / 8,
                                            from.y + (to.y - from.y) * float(i) / 8));
    // Until the release, the volume stays.
    EXPECT_FLOAT_EQ(inspector.window->volume().farDistance(), 10);
    send(TavEvButtonUp, to);
    EXPECT_NEAR(inspector.window->volume().farDistance(), 7, 0.1);
    EXPECT_NEAR(buffer.camera()->farPlane(), 7, 0.1);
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
