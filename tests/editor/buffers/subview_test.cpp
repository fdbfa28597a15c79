// The further views of a 3D buffer, on a real server: what they share with
// the buffer (its actors, its shortcuts) and what is their own (camera,
// producer, mode), how they close, and a panel without its view port.
#include "tests/editor/editortest.h"
#include "tests/window_manager.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/subview.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace subview_test {

using editortest::InProcess;
using editortest::RGB;

namespace {

const char* const title = "3d sub view";

int windowsTitled(InProcess& e, const std::string& name)
{
    int count = 0;
    editortest::Screen screen = e.screen();
    for (::Window w : screen.mapped())
        count += screen.title(w) == name;
    return count;
}

::Window windowOf(TavScene* scene)
{
    return dynamic_cast<TavTopScene*>(scene)->window();
}

Tav2dPoint onScreen(TavScene* scene, const Tav3dPoint& p)
{
    Tav3dPoint q = scene->currentMatrix()->apply(p);
    return Tav2dPoint(int(q.x), int(q.y));
}

// Whether the scene's window shows something else than its background
// at the place of the point.
bool showsAt(InProcess& e, TavScene* scene, const Tav3dPoint& p, RGB background)
{
    Tav2dPoint at = onScreen(scene, p);
    RGB seen = e.screen().pixel(windowOf(scene), at.x, at.y);
    return std::abs(seen.r - background.r) + std::abs(seen.g - background.g) +
               std::abs(seen.b - background.b) > 60;
}

void button(InProcess& e, bool down)
{
    XTestFakeButtonEvent(e.x(), 1, down ? True : False, CurrentTime);
    e.pump();
}

void pressControl(InProcess& e, ::Window w, KeySym key)
{
    e.screen().pointerTo(w, 20, 20);
    KeyCode ctrl = XKeysymToKeycode(e.x(), XK_Control_L);
    KeyCode code = XKeysymToKeycode(e.x(), key);
    XTestFakeKeyEvent(e.x(), ctrl, True, CurrentTime);
    XTestFakeKeyEvent(e.x(), code, True, CurrentTime);
    XTestFakeKeyEvent(e.x(), code, False, CurrentTime);
    XTestFakeKeyEvent(e.x(), ctrl, False, CurrentTime);
    for (int i = 0; i < 3; i++)
        e.pump();
}

TavBitmap* bitmapOf(TavActor* object)
{
    return dynamic_cast<TavReliefLabel*>(object)->getBitmap();
}

} // namespace

TEST(BufferSubViews, ShowTheBuffersActorsEachWithItsCameraAndMode)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    auto* disc = new Tav3dCylinder(e.director, Tav3dPoint(0, 0, -0.05f), Tav3dPoint(0, 0, 0.05f),
                                   1, 0.25f, 16, nullptr);
    disc->lightOn(0);
    b->theater->append(disc, 0);
    // The walls would stand behind it in every view.
    b->showWalls(0);
    unsigned shortcuts = b->theater->acceleratorsCardinal();

    b->create3dSubView();
    b->create3dSubView();
    ASSERT_EQ(b->subViews.size(), 2u);
    EdtBuffer::EdtSubView* one = b->subViews[0].get();
    EdtBuffer::EdtSubView* two = b->subViews[1].get();
    // Both read the panel's place: apart, and clear of the main view,
    // each is seen whole.
    one->stage->move(700, 20);
    two->stage->move(700, 420);
    ASSERT_TRUE(e.waitFor([&] {
        return windowsTitled(e, title) == 2 && e.screen().box(e.screen().find(title)).x == 700 &&
               one->scene()->drawCount() > 0 &&
               two->scene()->drawCount() > 0;
    }));
    EXPECT_EQ(b->theater->acceleratorsCardinal(), shortcuts) << "one set for the theater";
    EXPECT_EQ(b->theater->scenes().size(), 3u);
    EXPECT_EQ(b->theater->getProducer(b->scene), b->producer);
    for (EdtBuffer::EdtSubView* view : {one, two})
        EXPECT_EQ(view->hasSelectProducer(), view->selectProducer);
    const RGB darkGrey{26, 26, 26}, black{0, 0, 0};
    RGB corner = e.screen().pixel(windowOf(one->scene()), 2, 2);
    EXPECT_NEAR(corner.r, darkGrey.r, 2);
    EXPECT_NEAR(corner.b, darkGrey.b, 2);

    // A drag in the first sub view moves the actor in every view.
    Tav2dPoint from = onScreen(one->scene(), Tav3dPoint(0, 0, 0.05f));
    ::Window w = windowOf(one->scene());
    e.screen().pointerTo(w, from.x, from.y);
    button(e, true);
    e.screen().pointerTo(w, from.x + 20, from.y);
    e.screen().pointerTo(w, from.x + 40, from.y);
    e.pump();
    button(e, false);
    ASSERT_TRUE(e.waitFor([&] { return disc->to3dWorld()->m[0][3] > 0.2f; }));
    Tav3dPoint moved(disc->to3dWorld()->m[0][3], 0, 0.05f);
    EXPECT_TRUE(e.waitFor([&] {
        return showsAt(e, b->scene, moved, black) && showsAt(e, two->scene(), moved, darkGrey) &&
               !showsAt(e, two->scene(), Tav3dPoint(-0.2f, 0, 0.05f), darkGrey);
    })) << "seen at its new place in the main view and the other sub view";

    // The shortcuts act once, on the camera of the view they came from.
    double angle = b->scene->currentCamera()->perspectiveAngle();
    pressControl(e, windowOf(two->scene()), XK_z);
    const double halfTurn = 3.14159265358979 / 360;
    EXPECT_NEAR(two->scene()->currentCamera()->perspectiveAngle(),
                std::atan(0.9 * std::tan(angle * halfTurn)) / halfTurn, 1e-6);
    EXPECT_DOUBLE_EQ(one->scene()->currentCamera()->perspectiveAngle(), angle);
    EXPECT_DOUBLE_EQ(b->scene->currentCamera()->perspectiveAngle(), angle);

    // Test mode takes the sub view's producer alone away; a second press
    // of the present mode changes nothing.
    TavBitmap* panelImage = bitmapOf(one->select());
    struct Step
    {
        const char* object;
        bool selecting;
        TavBitmap* select;
        TavBitmap* test;
    } const steps[] = {{"select", true, panelImage, bitmapOf(one->test())},
                       {"test", false, one->psel2Bitmap, one->test2Bitmap},
                       {"test", false, one->psel2Bitmap, one->test2Bitmap},
                       {"select", true, one->pselBitmap, one->test1Bitmap},
                       {"select", true, one->pselBitmap, one->test1Bitmap}};
    // What the window shows: the buttons' pictures, as their files have them.
    auto shows = [&](TavActor* object, TavBitmap* picture) {
        Tav2dRect r = dynamic_cast<Tav2dActor*>(object)->bbox2d();
        return tavtest::ShowsPicture(e.x(), one->stage->xWindow(), r.x, r.y, r.width, r.height,
                                     ZAM_SOURCE_DIR "/data/tav/" +
                                         std::string(picture->getName()));
    };
    for (const Step& step : steps) {
        e.click(one->stage, step.object);
        EXPECT_EQ(one->hasSelectProducer() != nullptr, step.selecting) << step.object;
        EXPECT_EQ(bitmapOf(one->select()), step.select) << step.object;
        EXPECT_EQ(bitmapOf(one->test()), step.test) << step.object;
        EXPECT_TRUE(e.waitFor([&] {
            return shows(one->select(), step.select) && shows(one->test(), step.test);
        })) << step.object << ": " << step.select->getName() << " and " << step.test->getName();
        EXPECT_EQ(b->theater->getProducer(b->scene), b->producer);
        EXPECT_EQ(two->hasSelectProducer(), two->selectProducer);
    }
    ASSERT_NE(panelImage, nullptr);

    // Its "close" object and its window's close both close a sub view.
    e.click(one->stage, "close");
    EXPECT_EQ(b->subViews.size(), 1u);
    EXPECT_EQ(b->theater->scenes().size(), 2u);
    ASSERT_TRUE(e.waitFor([&] { return windowsTitled(e, title) == 1; }));
    e.screen().close(e.screen().find(title));
    ASSERT_TRUE(e.waitFor([&] { return b->subViews.empty() && windowsTitled(e, title) == 0; }));
    EXPECT_EQ(b->theater->scenes().size(), 1u);
    EXPECT_EQ(b->theater->getProducer(b->scene), b->producer);

    // One left open goes with its buffer.
    b->create3dSubView();
    ASSERT_TRUE(e.waitFor([&] { return windowsTitled(e, title) == 1; }));
}

// A sub view whose window another program destroys, as "xdotool
// windowclose" does, on a bare server and under a window manager (which
// has given it the keyboard), the pointer resting in it: it closes as if
// the user had closed it, without an X error, and a new one opens and
// draws in its place.
TEST(BufferSubViews, OneWhoseWindowIsDestroyedFromOutsideCloses)
{
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under a window manager" : "on a bare server");
        InProcess e;
        EdtBuffer* b = e.drawn3dBuffer();
        ASSERT_TRUE(b);
        Display* other = XOpenDisplay(DisplayString(e.x()));
        ASSERT_NE(other, nullptr);
        std::unique_ptr<WindowManager> manager;
        if (managed) {
            manager = std::make_unique<WindowManager>(other, DisplayString(e.x()));
            ZAM_REQUIRE_WINDOW_MANAGER(*manager);
        }
        editortest::XErrorCount errors;
        b->create3dSubView();
        ASSERT_EQ(b->subViews.size(), 1u);
        EdtBuffer::EdtSubView* view = b->subViews[0].get();
        auto shown = [&] {
            return screen::Viewable(e.x(), view->stage->xWindow()) &&
                   view->scene()->drawCount() > 0;
        };
        ASSERT_TRUE(e.waitFor(shown));
        if (manager) {
            ASSERT_NE(manager->waitForFocused(title, [&] { e.pump(); }), 0u);
        }
        Tav2dPoint middle = onScreen(view->scene(), Tav3dPoint(0, 0, 0));
        e.screen().pointerTo(windowOf(view->scene()), middle.x, middle.y);
        e.pump();
        XDestroyWindow(other, view->stage->xWindow());
        XSync(other, False);
        // A spinning view draws again before its events are read.
        XSync(e.x(), False);
        EXPECT_EQ(view->scene()->render(), 0);
        ASSERT_TRUE(e.waitFor([&] { return b->subViews.empty(); }));
        EXPECT_EQ(b->theater->scenes().size(), 1u);
        EXPECT_EQ(b->theater->getProducer(b->scene), b->producer);

        b->create3dSubView();
        ASSERT_EQ(b->subViews.size(), 1u);
        view = b->subViews[0].get();
        ASSERT_TRUE(e.waitFor(shown));
        e.click(view->stage, "close");
        EXPECT_TRUE(e.waitFor([&] { return b->subViews.empty(); }));
        XSync(e.x(), False);
        e.pump();
        EXPECT_EQ(errors.errors(), 0);
        manager.reset();
        XCloseDisplay(other);
    }
}

TEST(BufferSubViews, WithoutTheirViewPortOrTheaterShowNothing)
{
    stagetest::Trace trace;
    InProcess e({"-nologo"}, [](const std::string& folder) {
        editortest::writeAll(folder + "/edt3dv.tav", "TAV 1\nstage 100 100 300 300\nmakeups 0\n"
                                                     "actors 0\n");
    });
    e.editor->create2dBuffer("panel");
    EdtBuffer* flat = e.editor->current;
    EdtBuffer* deep = e.drawn3dBuffer();
    ASSERT_TRUE(deep);
    trace.clear();

    flat->create3dSubView();
    ASSERT_EQ(flat->subViews.size(), 1u);
    EXPECT_EQ(flat->subViews[0]->stage, nullptr);
    EXPECT_EQ(trace.count("bell 0"), 0);

    deep->create3dSubView();
    ASSERT_EQ(deep->subViews.size(), 1u);
    EdtBuffer::EdtSubView* view = deep->subViews[0].get();
    EXPECT_EQ(trace.count("bell 0"), 1);
    auto* message = dynamic_cast<TavTextField*>(e.editor->stage->object("message"));
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->getText(), "??? Can't find file edt3dv.tav");
    EXPECT_EQ(view->selectProducer, nullptr);
    EXPECT_EQ(view->hasSelectProducer(), nullptr);
    ASSERT_NE(view->stage, nullptr);
    EXPECT_FALSE(view->stage->isShown());
    EXPECT_EQ(deep->theater->scenes().size(), 1u);
    EXPECT_EQ(deep->theater->getProducer(deep->scene), deep->producer);
}

}  // namespace subview_test
