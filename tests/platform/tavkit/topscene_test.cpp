// Scenes in top-level windows of their own: the window has its title and
// rectangle, the scene fills it and follows its size, and draws.
#include "tavtest.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace topscene_test {

using tavtest::RGB;

namespace {

// XSync waits until the server has handled the requests sent so far, so the events they caused are
// in the queue. XNextEvent is called only while some are pending and so does not block.
void pump(Display* x)
{
    XSync(x, False);
    while (XPending(x)) {
        XEvent e;
        XNextEvent(x, &e);
        TavDispatchEvent(&e);
    }
}

// Pumps before each check, since the conditions change through events. The tests check the state
// again afterwards.
template <typename Done>
void waitFor(Display* x, Done done)
{
    waiting::Until([&] {
        pump(x);
        return done();
    });
}

} // namespace

TEST(TopScene, OwnWindowHasItsTitleAndTheSceneFollowsItsSize)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("toptest", nullptr, 0, nullptr);
    Display* x = director.xDisplay();
    auto* scene = new TavTopScene(&director, Tav2dRect(0, 0, 160, 120), "3d spots", 0);
    ASSERT_TRUE(scene->view());
    int event, error;
    // Redirected before it is shown, the window keeps its contents off screen, so XGetImage can
    // read them even where another window covers it. Without the extension the test goes on
    // unredirected.
    if (XCompositeQueryExtension(x, &event, &error))
        XCompositeRedirectWindow(x, scene->view()->xWindow(), CompositeRedirectManual);
    TavTheater theater(&director);
    theater.connect(scene);
    scene->setBackground(director.color("blue", 0));
    scene->show();
    auto mapped = [&] {
        XWindowAttributes a;
        return XGetWindowAttributes(x, scene->window(), &a) && a.map_state == IsViewable;
    };
    waitFor(x, mapped);
    ASSERT_TRUE(mapped());
    EXPECT_EQ(scene->width(), 160);
    EXPECT_EQ(scene->height(), 120);

    char* name = nullptr;
    ASSERT_TRUE(XFetchName(x, scene->view()->xWindow(), &name));
    EXPECT_STREQ(name, "3d spots");
    // Xlib allocated the name, so XFree releases it.
    XFree(name);

    ASSERT_TRUE(scene->render());
    // The middle of the 160 by 120 window. The theater has no actors, so the blue background shows
    // there.
    XImage* image = XGetImage(x, scene->window(), 80, 60, 1, 1, AllPlanes, ZPixmap);
    ASSERT_TRUE(image);
    EXPECT_EQ(XGetPixel(image, 0, 0) & 0xffffff, 0x0000ffu);
    XDestroyImage(image);

    scene->view()->moveResize(Tav2dRect(0, 0, 200, 90));
    // The new width arrives with events, not with the call.
    waitFor(x, [&] { return scene->width() == 200; });
    EXPECT_EQ(scene->width(), 200);
    EXPECT_EQ(scene->height(), 90);

    scene->hide();
    waitFor(x, [&] { return !scene->view()->isShown(); });
    EXPECT_FALSE(scene->view()->isShown());
}

}  // namespace topscene_test
