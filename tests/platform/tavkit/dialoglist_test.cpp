// The lists of the modal dialogs: drawn whole whatever part of them the
// window asks for, with a scroll bar whenever their items do not fit, and
// moved through by the pointer and the keys while the dialog waits.
#include "dialogtest.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace dialoglist_test {

using dialogtest::Answerer;
using dialogtest::DeadlineGuard;
using dialogtest::viewable;
using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

// Paints a colour that no dialog shows over a rectangle of the window, then
// tells the window, as the server does when something that lay over it
// goes, that the rectangle needs drawing again.
class Exposer
{
public:
    Exposer(Display* x, ::Window window) : x_(x), window_(window)
    {
        XColor exact;
        XAllocNamedColor(x_, DefaultColormap(x_, DefaultScreen(x_)), "magenta", &paint_, &exact);
    }
    void expose(const Tav2dRect& r)
    {
        GC gc = XCreateGC(x_, window_, 0, nullptr);
        XSetForeground(x_, gc, paint_.pixel);
        XFillRectangle(x_, window_, gc, r.x, r.y, unsigned(r.width), unsigned(r.height));
        XFreeGC(x_, gc);
        XEvent e{};
        e.xexpose.type = Expose;
        e.xexpose.window = window_;
        e.xexpose.x = r.x;
        e.xexpose.y = r.y;
        e.xexpose.width = r.width;
        e.xexpose.height = r.height;
        XSendEvent(x_, window_, False, ExposureMask, &e);
        XFlush(x_);
    }
    // Whether the rectangle was drawn again since: none of the paint is left.
    bool redrawn(const Tav2dRect& r) const
    {
        std::vector<RGB> pixels = tavtest::Pixels(x_, window_, r.x, r.y, r.width, r.height);
        const RGB paint{paint_.red >> 8, paint_.green >> 8, paint_.blue >> 8};
        return !pixels.empty() && std::find(pixels.begin(), pixels.end(), paint) == pixels.end();
    }

private:
    Display* x_;
    ::Window window_;
    XColor paint_{};
};

// The pixels of the rectangle's outline: its top and bottom rows, then its
// left and right columns.
std::vector<RGB> outline(Panel& w, ::Window window, const Tav2dRect& r)
{
    std::vector<RGB> all = w.pixels(r.x, r.y, r.width, 1, window);
    for (const auto& part : {w.pixels(r.x, r.y + r.height - 1, r.width, 1, window),
                             w.pixels(r.x, r.y, 1, r.height, window),
                             w.pixels(r.x + r.width - 1, r.y, 1, r.height, window)})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// tavvrml's Load shows its file dialog over the view's window, which hides
// part of where the dialog goes: the dialog's window is exposed in two
// rectangles, and the list draws in each only what lies in it.
TEST(DialogList, AListExposedInPartsDrawsItsWholeFrame)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("room.wrl"), "#VRML V1.0 ascii\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavFileSelector selector(w.director, dir.path().c_str(), "*.wrl");
    DeadlineGuard guard(selector);
    const ::Window window = selector.stage()->xWindow();
    const Tav2dRect list = selector.list()->bbox2d();
    // The whole dialog, then the left half of the list with a margin.
    const Tav2dRect whole(0, 0, selector.stage()->bbox().width, selector.stage()->bbox().height);
    const Tav2dRect left(list.x - 4, list.y - 4, list.width / 2, list.height + 8);
    Exposer exposer(w.x(), window);
    std::vector<RGB> drawn, afterPart;
    int step = 0;
    Answerer exposing([&] {
        if (!viewable(w.x(), window))
            return false;
        switch (step) {
        case 0:
            exposer.expose(whole);
            step = 1;
            return false;
        case 1:
            if (!exposer.redrawn(whole))
                return false;
            drawn = outline(w, window, list);
            exposer.expose(left);
            step = 2;
            return false;
        default:
            if (!exposer.redrawn(left))
                return false;
            afterPart = outline(w, window, list);
            selector.answer(0);
            return true;
        }
    });
    EXPECT_EQ(selector.get(0, 1), nullptr);
    EXPECT_FALSE(guard.fired());
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(afterPart.size(), drawn.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < drawn.size(); i++)
        changed += !(afterPart[i] == drawn[i]);
    EXPECT_EQ(changed, 0u) << "of the frame's " << drawn.size() << " pixels";
}

} // namespace dialoglist_test
