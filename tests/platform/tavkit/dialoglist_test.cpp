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
using dialogtest::Exposer;
using dialogtest::viewable;
using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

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
    // The left half of the list, with a margin.
    const Tav2dRect left(list.x - 4, list.y - 4, list.width / 2, list.height + 8);
    Exposer exposer(w.x(), window);
    std::vector<RGB> drawn, afterPart;
    Answerer exposing(dialogtest::whenDrawn(w.x(), selector, [&] {
        if (drawn.empty()) {
            drawn = outline(w, window, list);
            exposer.expose(left);
            return false;
        }
        if (!exposer.redrawn(left))
            return false;
        afterPart = outline(w, window, list);
        selector.answer(0);
        return true;
    }));
    EXPECT_EQ(selector.get(0, 1), nullptr);
    EXPECT_FALSE(guard.fired());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(dialogtest::Differing(afterPart, drawn), 0u)
        << "of the frame's " << drawn.size() << " pixels";
}

} // namespace dialoglist_test
