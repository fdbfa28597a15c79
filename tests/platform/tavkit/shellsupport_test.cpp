// What the scene editor asks of the toolkit besides its panels: a view's
// user word and iconic state, the screen's size, class names, the 2D
// transform and its use on actors, layers set on actors, the flags that
// are one with the selection and the visibility, timers that keep their
// delay, and the class names of producers.
#include "stagetest.h"

#include <tav/actor2d.h>
#include <tav/frame.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/Xatom.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace shellsupport_test {

using stagetest::Panel;

TEST(ShellSupport, ViewsKeepAWordAndTellWhenTheyAreIcons)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    int word = 0;
    // A new view has no word; afterwards the very pointer that was set comes back.
    EXPECT_EQ(w.stage->getUserData(), nullptr);
    w.stage->setUserData(&word);
    EXPECT_EQ(w.stage->getUserData(), &word);

    EXPECT_FALSE(w.stage->isIconified());
    // What a window manager writes when it turns the window into its icon.
    Atom state = XInternAtom(w.x(), "WM_STATE", False);
    // Xlib takes property data of format 32 as an array of long, whatever the size of a long, so
    // an array of 32-bit integers would not do here. The second entry is the icon window, of which
    // there is none.
    long iconic[2] = {IconicState, None};
    XChangeProperty(w.x(), w.stage->xWindow(), state, state, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(iconic), 2);
    // XSync returns once the server has handled the change, so the question on the next line meets
    // the new property.
    XSync(w.x(), False);
    EXPECT_TRUE(w.stage->isIconified());
    long normal[2] = {NormalState, None};
    XChangeProperty(w.x(), w.stage->xWindow(), state, state, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(normal), 2);
    XSync(w.x(), False);
    EXPECT_FALSE(w.stage->isIconified());

    EXPECT_EQ(w.director->screenWidth(), DisplayWidth(w.x(), DefaultScreen(w.x())));
    EXPECT_EQ(w.director->screenHeight(), DisplayHeight(w.x(), DefaultScreen(w.x())));
}

TEST(ShellSupport, ActorsKnowTheirClassAndItsBases)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavToggle toggle(w.director, Tav2dRect(0, 0, 40, 20), "t", 0);
    EXPECT_STREQ(toggle.className(), "TavToggle");
    EXPECT_TRUE(toggle.isSubtypeOf("TavReliefLabel"));
    EXPECT_TRUE(toggle.isSubtypeOf("Tav2dActor"));
    EXPECT_FALSE(toggle.isSubtypeOf("Tav3dActor"));
    Tav3dActor solid(w.director, nullptr);
    EXPECT_STREQ(solid.className(), "Tav3dActor");
    EXPECT_TRUE(solid.isSubtypeOf("TavActor"));

    TavSelectProducer producer(w.stage, nullptr);
    // The producer is looked at through two of its bases. Each has to answer the name of the whole
    // object's class, not its own.
    TavProducer* asScene = &producer;
    TavStageProducer* asStage = &producer;
    EXPECT_STREQ(asScene->className(), "TavSelectProducer");
    EXPECT_STREQ(asStage->className(), "TavSelectProducer");
    TavTrackBallProducer turner(nullptr, nullptr);
    EXPECT_STREQ(static_cast<TavProducer&>(turner).className(), "TavTrackBallProducer");
}

TEST(ShellSupport, The2dTransformMovesScalesAndUndoesToWholePixels)
{
    // Points hold whole 32-bit pixels while matrices hold floats, so apply has to round and to
    // limit what it stores. The cases below pin down both.
    static_assert(std::is_same_v<decltype(Tav2dPoint::x), std::int32_t> &&
                  std::is_same_v<decltype(Tav2dPoint::y), std::int32_t>);
    EXPECT_EQ(Tav2dPoint(7, -2) + Tav2dPoint(3, 5), Tav2dPoint(10, 3));
    EXPECT_EQ(Tav2dPoint(7, -2) - Tav2dPoint(3, 5), Tav2dPoint(4, -7));

    // With entries a, b, c, d, tx, ty a point goes to (a*x + c*y + tx, b*x + d*y + ty). For m, (1,
    // 1) gives 2 + 10 = 12 and 3 - 5 = -2; for the turn, (3, 4) gives -4 and 3.
    Tav2dMatrix m(2, 0, 0, 3, 10, -5);
    Tav2dMatrix turn(0, 1, -1, 0, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A point between pixels goes to the nearest, a half away from 0; one
    // beyond any window stops far out instead of wrapping.
    struct Case
    {
        Tav2dMatrix matrix;
        Tav2dPoint from, to;
    } cases[] = {{m, {1, 1}, {12, -2}},
                 {m.inverse(), {12, -2}, {1, 1}},
                 {turn, {3, 4}, {-4, 3}},
                 {turn.inverse(), {-4, 3}, {3, 4}},
                 {Tav2dMatrix(0.5f, 0, 0, 0.5f, 0, 0), {3, -3}, {2, -2}},
                 {Tav2dMatrix(1, 0, 0, 1, 0.4f, -0.6f), {10, 10}, {10, 9}},
                 {Tav2dMatrix(1, 0, 0, 1, 1e30f, -1e30f), {0, 0}, {100000000, -100000000}},
                 {Tav2dMatrix(1, 0, 0, 1, nan, 0), {5, 5}, {0, 5}}};
    // In the half-size case 1.5 and -1.5 become 2 and -2. In the shifted one 10.4 becomes 10 and
    // 9.4 becomes 9. A coordinate that is not a number becomes 0 and leaves the other one alone.
    for (const Case& c : cases) {
        Tav2dPoint to = c.matrix.apply(c.from);
        EXPECT_EQ(to, c.to) << "(" << c.from.x << ", " << c.from.y << ") went to (" << to.x
                            << ", " << to.y << ")";
    }
    // A flat transform has no inverse: the identity stands for it.
    Tav2dMatrix flat = Tav2dMatrix(1, 2, 2, 4, 5, 5).inverse();
    // The determinant is 1*4 - 2*2 = 0. The shift of 5 is dropped together with the rest, so tx is
    // 0 as well.
    EXPECT_FLOAT_EQ(flat.a, 1);
    EXPECT_FLOAT_EQ(flat.b, 0);
    EXPECT_FLOAT_EQ(flat.tx, 0);
}

TEST(ShellSupport, ActorsTakeTransformsAndLayersAndTheHooksHear)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    struct Changes : TavStageHook
    {
        void contents() override { count++; }
        // The hook is a local variable, so the stage must not delete it.
        int deletedByStage() const override { return 0; }
        int count = 0;
    } changes;
    w.stage->install(&changes);
    auto* button = new TavButton(w.director, Tav2dRect(20, 30, 80, 26), "b");
    w.stage->append(button, 0);
    // Appending may already have told the hook, so the count starts again here and the 1 expected
    // below belongs to apply2d alone.
    changes.count = 0;
    // Scaling across about the left edge keeps it.
    button->apply2d(Tav2dMatrix(1.5f, 0, 0, 1, (1 - 1.5f) * 20, 0));
    // The left edge goes to 1.5 * 20 - 10 = 20 and the width to 1.5 * 80 = 120.
    Tav2dRect r = button->bbox2d();
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.width, 120);
    EXPECT_EQ(r.height, 26);
    EXPECT_EQ(changes.count, 1);
    // Beyond any window the place is held, not wrapped.
    button->apply2d(Tav2dMatrix(1, 0, 0, 1, 1e30f, 0));
    EXPECT_GT(button->bbox2d().x, 1000000);

    const Tav2dPoint points[] = {{10, 10}, {30, 50}};
    auto* line = new Tav2dPolyline(w.director, 2, points);
    w.stage->append(line, 0);
    line->apply2d(Tav2dMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(line->point(1), Tav2dPoint(60, 100));

    auto* other = new TavButton(w.director, Tav2dRect(120, 150, 80, 26), "o");
    w.stage->append(other, 0);
    // The layer is hidden before the button is put on it. The button has to take on the layer's
    // state, so a point inside its box finds nothing.
    w.stage->hideLayer(4);
    other->setLayer(4);
    EXPECT_EQ(other->layer(), 4);
    EXPECT_EQ(w.stage->contains(Tav2dPoint(130, 160), nullptr), nullptr);
    TavStageLayer* four = w.stage->layer(4, 0);
    ASSERT_NE(four, nullptr);
    EXPECT_FALSE(four->isVisible());
    four->setVisible(1);
    EXPECT_TRUE(w.stage->isLayerVisible(4));
    EXPECT_EQ(w.stage->contains(Tav2dPoint(130, 160), nullptr), other);
    // The second argument tells whether a missing layer is made: with 0 the answer is null, with 1
    // there is a layer.
    EXPECT_EQ(w.stage->layer(9, 0), nullptr);
    EXPECT_NE(w.stage->layer(9, 1), nullptr);
    // A number past the largest layer is held at that layer.
    other->setLayer(20000);
    EXPECT_EQ(other->layer(), TavLargestLayer);

    // Visibility and its flag are one.
    other->setVisible(0);
    EXPECT_FALSE(other->hasFlag(TavVisible));
    other->setFlag(TavVisible, 1);
    EXPECT_TRUE(other->isVisible());
    // The hook is declared after the panel and so goes first; it has to be taken off while it
    // still exists.
    w.stage->remove(&changes);
}

TEST(ShellSupport, FramesAndScenePortsShowWithTheirActor)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 240);
    auto* frame = new TavFrame(w.director, Tav2dRect(10, 10, 120, 100), 2);
    auto* port = new TavSceneActor(w.director, Tav2dRect(150, 10, 120, 100));
    w.stage->append(frame, 0);
    w.stage->append(port, 2);
    // XSync lets the server work through pending map requests before it is asked. IsViewable also
    // needs the window's ancestors to be mapped, so it says more than that the window itself is.
    auto mapped = [&](::Window window) {
        XWindowAttributes a;
        XSync(w.x(), False);
        XGetWindowAttributes(w.x(), window, &a);
        return a.map_state == IsViewable;
    };
    auto* scene = dynamic_cast<TavTopScene*>(port->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(mapped(frame->getView()->xWindow()));
    EXPECT_TRUE(mapped(scene->window()));
    // Two ways of hiding are covered: the frame by its own flag, the scene port by its layer. Each
    // actor's X window has to follow.
    frame->setVisible(0);
    w.stage->hideLayer(2);
    EXPECT_FALSE(mapped(frame->getView()->xWindow()));
    EXPECT_FALSE(mapped(scene->window()));
    frame->setVisible(1);
    w.stage->showLayer(2);
    EXPECT_TRUE(mapped(frame->getView()->xWindow()));
    EXPECT_TRUE(mapped(scene->window()));
}

TEST(ShellSupport, TimersKeepTheirDelay)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    struct Ticker : TavTimer
    {
        // One second and 250 milliseconds, which delay() answers as 1250.
        explicit Ticker(TavDirector* d) : TavTimer(d, 1, 250) {}
        void activate() override { ticks++; }
        int ticks = 0;
    } ticker(w.director);
    EXPECT_EQ(ticker.director(), w.director);
    EXPECT_EQ(ticker.delay(), 1250);
    EXPECT_FALSE(ticker.isRunning());
    ticker.run(0, 30);
    EXPECT_EQ(ticker.delay(), 30);
    EXPECT_TRUE(ticker.isRunning());
    ticker.suspend();
    EXPECT_FALSE(ticker.isRunning());
    // 60 milliseconds, twice the delay, so a timer that was still running would have been due at
    // the dispatch below.
    usleep(60000);
    TavDispatchToTimers();
    EXPECT_EQ(ticker.ticks, 0);
    // Suspending left the delay at 30, so it can be handed back to start the timer again.
    ticker.run(0, ticker.delay());
    EXPECT_TRUE(waiting::Until([&] {
        TavDispatchToTimers();
        return ticker.ticks > 0;
    }, std::chrono::milliseconds(10)));
    // The wait stops at the first dispatch that brings a tick, so more than 1 would mean that a
    // single dispatch worked the timer several times.
    EXPECT_EQ(ticker.ticks, 1);
}

}  // namespace shellsupport_test
