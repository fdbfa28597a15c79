// A fly seen on the screen: in Mobile mode the mobile's red up line
// travels across the scene's window, in Observer mode the whole picture
// changes as the camera rides along the path, read back from the window.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actors3d.h>
#include <tav/scene.h>
#include <tav/spline.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <cmath>
#include <vector>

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
