// A fly seen on the screen: in Mobile mode the mobile's red up line
// travels across the scene's window, in Observer mode the whole picture
// changes as the camera rides along the path, read back from the window;
// a path drawn with the mouse in a new buffer, saved and flown; and a
// scene saved in flight, which opens again in the view before it.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/fly.h"

#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/combobox.h>
#include <tav/scene.h>
#include <tav/spline.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <X11/keysym.h>

using editortest::InProcess;

namespace flyview_test {

// The scene's window, read back once.
struct Picture
{
    Picture(Display* x, ::Window w, int width, int height) : width(width), height(height)
    {
        XSync(x, False);
        XImage* image = XGetImage(x, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return;
        pixels.reserve(std::size_t(width) * std::size_t(height));
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++)
                pixels.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
        XDestroyImage(image);
    }
    unsigned long at(int i, int j) const { return pixels[std::size_t(j) * std::size_t(width) + std::size_t(i)]; }

    // The middle of the pure red pixels (the mobile's up line); false
    // without any, or when the window could not be read.
    bool redMiddle(double& mx, double& my) const
    {
        if (pixels.size() != std::size_t(width) * std::size_t(height))
            return false;
        double sx = 0, sy = 0;
        int n = 0;
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++) {
                unsigned long p = at(i, j);
                if (((p >> 16) & 255) > 200 && ((p >> 8) & 255) < 60 && (p & 255) < 60)
                    sx += i, sy += j, n++;
            }
        if (n < 3)
            return false;
        mx = sx / n, my = sy / n;
        return true;
    }

    // How many of the pixels differ from the other picture's.
    int differences(const Picture& other) const
    {
        int n = 0;
        for (std::size_t k = 0; k < pixels.size() && k < other.pixels.size(); k++)
            n += pixels[k] != other.pixels[k];
        return n;
    }

    int width, height;
    std::vector<unsigned long> pixels;
};

// Picks the producer in the main window's combo box, as a user does.
void chooseProducer(InProcess& e, const std::string& name)
{
    auto* combo = dynamic_cast<TavComboBox*>(e.editor->stage->object("producer"));
    ASSERT_NE(combo, nullptr);
    Tav2dRect arrow = combo->buttonBox();
    e.screen().click(e.editor->stage->xWindow(), arrow.x + arrow.width / 2,
                     arrow.y + arrow.height / 2);
    TavPopupMenu* list = nullptr;
    ASSERT_TRUE(e.waitFor([&] { return (list = combo->list()) && list->isShown(); }));
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    for (unsigned i = 0; i < combo->count(); i++)
        if (combo->getLabel(i) == name) {
            Tav2dRect r = list->itemBox(i);
            e.screen().click(list->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
        }
    ASSERT_TRUE(e.waitFor([&] { return !list->isShown(); }));
}

// How far the point lies from the path's curve.
float offPath(const Tav3dSplinePath* path, const Tav3dPoint& p)
{
    float nearest = 1e9f;
    for (int k = 0; k <= 1000; k++) {
        Tav3dPoint q = path->pointAt(float(k) / 1000);
        nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y, q.z - p.z));
    }
    return nearest;
}

} // namespace flyview_test

TEST(BufferFlyView, TheMobileTravelsAndTheObserverSeesTheSceneChange)
{
    using flyview_test::Picture;
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    TavScene* scene = b->scene;
    b->showWalls(0);
    // Something to see from the path: a green path round a blue disc.
    const Tav3dPoint points[] = {{-0.6f, 0, 0}, {0, 0.6f, 0}, {0.6f, 0, 0}, {0, -0.6f, 0}};
    auto* path = new Tav3dSplinePath(e.director, 4, points, 1, nullptr);
    path->setForeground(e.director->color("green", 0));
    path->lightOn(0);
    auto* disc = new Tav3dCylinder(e.director, Tav3dPoint(0, 0, -0.3f), Tav3dPoint(0, 0, -0.2f), 1,
                                   0.3f, 16, nullptr);
    disc->setForeground(e.director->color("blue", 0));
    disc->lightOn(0);
    b->theater->append(disc, 0);
    b->theater->append(path, 0);
    path->setSelected(1);
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    auto look = [&] { return Picture(e.x(), w, scene->width(), scene->height()); };

    // Mobile: the red up line shows and moves from one look to a later one.
    b->setFlyMobile();
    double x0 = 0, y0 = 0;
    ASSERT_TRUE(e.waitFor([&] { return look().redMiddle(x0, y0); }));
    EXPECT_TRUE(e.waitFor([&] {
        double x1 = 0, y1 = 0;
        return look().redMiddle(x1, y1) && std::hypot(x1 - x0, y1 - y0) > 5;
    }));

    // Observer: the picture is another one than the scene's camera showed,
    // and it goes on changing while the camera rides.
    b->setFlyOff();
    ASSERT_TRUE(e.waitFor([&] {
        double x = 0, y = 0;
        return !look().redMiddle(x, y);
    }));
    Picture still = look();
    b->setFlyObserver();
    ASSERT_TRUE(e.waitFor([&] { return look().differences(still) > still.width * still.height / 20; }));
    Picture riding = look();
    EXPECT_TRUE(e.waitFor([&] { return look().differences(riding) > riding.width * riding.height / 50; }));
    b->setFlyOff();
}

// A path drawn as a user draws one in a new 3D buffer: clicks of the spline
// producer ended by a double click, as the scene's track ball takes button
// 3; saved, selected again with the select producer, and flown: the mobile
// travels, and the observer's camera rides along the drawn path.
TEST(BufferFlyView, APathDrawnWithClicksIsSavedSelectedAndFlown)
{
    using flyview_test::Picture;
    InProcess e;
    {
        auto named = e.answer("Buffer name", "path");
        e.click(e.editor->stage, "new3d");
    }
    EdtBuffer* b = e.editor->current;
    ASSERT_TRUE(b && b->is3d);
    TavScene* scene = b->scene;
    ASSERT_TRUE(e.waitFor([&] { return scene->drawCount() > 0; }));
    flyview_test::chooseProducer(e, "Make3dSplinePath");
    ASSERT_STREQ(b->producerName(), "TavMakeSplinePathProducer");

    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    auto pixelOf = [&](const Tav3dPoint& p) {
        Tav3dPoint q = scene->currentMatrix()->apply(p);
        return std::pair{int(q.x), int(q.y)};
    };
    const Tav3dPoint drawn[] = {
        {-0.6f, -0.3f, 0}, {-0.2f, 0.4f, 0}, {0.3f, 0.3f, 0}, {0.6f, -0.4f, 0}};
    for (const Tav3dPoint& p : drawn) {
        auto [px, py] = pixelOf(p);
        e.screen().click(w, px, py);
    }
    auto [lastX, lastY] = pixelOf(drawn[3]);
    e.screen().click(w, lastX, lastY);
    Tav3dSplinePath* path = nullptr;
    ASSERT_TRUE(e.waitFor(
        [&] { return (path = dynamic_cast<Tav3dSplinePath*>(b->theater->selection(0))); }));
    ASSERT_EQ(path->controlPointsCardinal(), 4u) << "the double click's place once";
    for (unsigned i = 0; i < 4; i++) {
        EXPECT_NEAR(path->controlPoint(i).x, drawn[i].x, 0.02f) << i;
        EXPECT_NEAR(path->controlPoint(i).y, drawn[i].y, 0.02f) << i;
    }

    const std::string file = e.paths.dir.file("path.tav");
    {
        auto typist = e.answer("File", file.c_str(), InProcess::fileField);
        e.choose(0, 2);
    }
    const std::string saved = editortest::readAll(file);
    EXPECT_NE(saved.find("actor \"Tav3dSplinePath\"\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nTav3dPolyline 4 "), std::string::npos) << saved;

    // Selected again, with the select producer, by a click on the path.
    e.click(e.editor->stage, "select");
    ASSERT_TRUE(e.waitFor([&] { return std::string(b->producerName()) == "TavSelectProducer"; }));
    e.screen().click(w, 3, 3);
    ASSERT_TRUE(e.waitFor([&] { return b->theater->selection(0) == nullptr; }));
    // A click of its own, apart from the one that deselected.
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    auto [onX, onY] = pixelOf(drawn[1]);
    e.screen().click(w, onX, onY);
    ASSERT_TRUE(e.waitFor([&] { return b->theater->selection(0) == path; }));

    // Mobile: the scene keeps its camera and the mobile's red line travels.
    auto look = [&] { return Picture(e.x(), w, scene->width(), scene->height()); };
    e.choose(2, {11, 1});
    EXPECT_EQ(b->flyMode(), 1u);
    double x0 = 0, y0 = 0;
    ASSERT_TRUE(e.waitFor([&] { return look().redMiddle(x0, y0); }));
    EXPECT_TRUE(e.waitFor([&] {
        double x1 = 0, y1 = 0;
        return look().redMiddle(x1, y1) && std::hypot(x1 - x0, y1 - y0) > 5;
    }));
    EXPECT_EQ(scene->currentCameraIndex(), 0u);

    // Observer: the scene looks through the riding camera, whose eye moves
    // from one point of the drawn path to another, and the picture with it.
    Picture before = look();
    e.choose(2, {11, 2});
    EXPECT_EQ(b->flyMode(), 2u);
    ASSERT_EQ(scene->currentCameraIndex(), 1u);
    Tav3dPoint first;
    ASSERT_TRUE(e.waitFor([&] {
        first = scene->currentCamera()->eye();
        return flyview_test::offPath(path, first) < 0.001f;
    }));
    float farthest = 0;
    EXPECT_TRUE(e.waitFor([&] {
        const Tav3dPoint eye = scene->currentCamera()->eye();
        farthest = std::max(farthest, flyview_test::offPath(path, eye));
        return std::hypot(eye.x - first.x, eye.y - first.y, eye.z - first.z) > 0.3f;
    }));
    EXPECT_LT(farthest, 0.001f) << "the eye leaves the path";
    EXPECT_TRUE(e.waitFor([&] { return look().differences(before) > before.width * before.height / 20; }));
    e.choose(2, {11, 0});
    EXPECT_EQ(scene->currentCameraIndex(), 0u);
}

// The steps of a user: a new 3D buffer, a path drawn with clicks and a
// double click, Ctrl+A, Scene > Fly on spline > Observer, File > Save.
// The file holds the scene's one camera, current, and none of the flight;
// opened again (Open 3d), it shows what the first buffer shows once the fly
// is off, not the riding camera's view.
TEST(BufferFlyView, ASceneSavedInFlightOpensInTheViewBeforeIt)
{
    using flyview_test::Picture;
    InProcess e;
    {
        auto named = e.answer("Buffer name", "flight");
        e.click(e.editor->stage, "new3d");
    }
    EdtBuffer* b = e.editor->current;
    ASSERT_TRUE(b && b->is3d);
    TavScene* scene = b->scene;
    ASSERT_TRUE(e.waitFor([&] { return scene->drawCount() > 0; }));
    flyview_test::chooseProducer(e, "Make3dSplinePath");
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    const Tav3dPoint drawn[] = {
        {-0.6f, -0.3f, 0}, {-0.2f, 0.4f, 0}, {0.3f, 0.3f, 0}, {0.6f, -0.4f, 0}};
    for (const Tav3dPoint& p : drawn) {
        Tav3dPoint at = scene->currentMatrix()->apply(p);
        e.screen().click(w, int(at.x), int(at.y));
    }
    Tav3dPoint last = scene->currentMatrix()->apply(drawn[3]);
    e.screen().click(w, int(last.x), int(last.y));
    ASSERT_TRUE(e.waitFor([&] { return dynamic_cast<Tav3dSplinePath*>(b->theater->selection(0)); }));
    const float ownEye = scene->currentCamera()->eye().z;
    const double ownAngle = scene->currentCamera()->perspectiveAngle();

    e.press(w, XK_a, true);
    e.choose(2, {11, 2});
    ASSERT_EQ(b->flyMode(), 2u);
    ASSERT_TRUE(e.waitFor([&] { return b->mobile && b->mobile->parameter() > 0.05f; }));
    const std::string file = e.paths.dir.file("flight.tav");
    {
        auto typist = e.answer("File", file.c_str(), InProcess::fileField);
        e.choose(0, 1);
    }
    const std::string saved = editortest::readAll(file);
    EXPECT_NE(saved.find("\ncameras 1 current 0\n"), std::string::npos) << saved;
    EXPECT_EQ(b->flyMode(), 2u) << "the save stopped the fly";

    e.choose(2, {11, 0});
    e.press(w, XK_b, true);
    ASSERT_TRUE(e.waitFor([&] {
        double x = 0, y = 0;
        return b->theater->selection(0) == nullptr &&
               !Picture(e.x(), w, scene->width(), scene->height()).redMiddle(x, y);
    }));
    const Picture off(e.x(), w, scene->width(), scene->height());

    {
        auto opener = e.answer("File", file.c_str(), InProcess::fileField);
        e.click(e.editor->stage, "open3d");
    }
    EdtBuffer* opened = e.editor->current;
    ASSERT_TRUE(opened && opened != b && opened->is3d);
    ASSERT_TRUE(e.waitFor([&] { return opened->scene->drawCount() > 0; }));
    EXPECT_EQ(opened->flyMode(), 0u);
    ASSERT_EQ(opened->scene->camerasCardinal(), 1u);
    const TavCamera* reopened = opened->scene->currentCamera();
    EXPECT_FLOAT_EQ(reopened->eye().z, ownEye);
    EXPECT_DOUBLE_EQ(reopened->perspectiveAngle(), ownAngle);
    ::Window again = dynamic_cast<TavTopScene*>(opened->scene)->window();
    ASSERT_EQ(opened->scene->width(), off.width);
    ASSERT_EQ(opened->scene->height(), off.height);
    EXPECT_TRUE(e.waitFor([&] {
        return Picture(e.x(), again, off.width, off.height).differences(off) <
               off.width * off.height / 100;
    })) << "the scene opened again shows another view";
}
