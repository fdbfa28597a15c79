// Decors and link images as drawn: a decor's border in its colour with its
// title inside, its window menu, its icon and its scroll bars worked with
// real input, and a link's line and arrow head between its two ends,
// following them when they move.
#include "stagetest.h"

#include <tav/bitmap.h>
#include <tav/decor.h>
#include <tav/decorrole.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/menu.h>

#include <zamkit/render/event.h>

namespace decor_test {

using stagetest::Panel;
using tavtest::RGB;

namespace {

int differing(const std::vector<RGB>& pixels)
{
    int n = 0;
    for (const RGB& p : pixels)
        n += !(p == pixels.front());
    return n;
}

} // namespace

TEST(Decor, DrawsItsBorderInItsColourAndItsTitle)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* decor = new TavDecor(w.director, Tav2dRect(10, 10, 160, 120));
    decor->showDecoration(7);
    decor->setDecorationColor(w.director->color("red", 0));
    decor->showTitleBar("Title", 22);
    w.stage->append(decor, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    // Inside the border's relief edge.
    RGB border = w.pixel(14, 60);
    EXPECT_EQ(border.r, 255);
    EXPECT_EQ(border.g, 0);
    EXPECT_GT(differing(w.pixels(19, 19, 140, 20)), 10);
    // Without its title the bar is plain.
    decor->hideTitleBar();
    w.stage->drawAll(nullptr, 1);
    w.pump();
    EXPECT_EQ(differing(w.pixels(30, 22, 100, 14)), 0);
    EXPECT_EQ(decor->interior().y, 17);
}

namespace {

const RGB slateBlue{72, 61, 139};
const RGB red{255, 0, 0};

struct ItemCounter : TavMenuItemCallback
{
    void activate(TavPopupMenu*, TavMenuItem* item) override { chosen.push_back(item); }
    std::vector<TavMenuItem*> chosen;
};

// A decor of a window around a frame whose inner stage is slate blue.
struct Decorated
{
    explicit Decorated(Panel& w, const Tav2dRect& rect = Tav2dRect(20, 20, 240, 180))
    {
        decor = new TavDecor(w.director, rect);
        decor->showDecoration(7);
        decor->showTitleBar("Window", 22);
        w.stage->append(decor, 0);
        frame = new TavFrame(w.director, decor->interior(), 1);
        frame->setBackground(w.director->color("DarkSlateBlue", 0));
        w.stage->append(frame, 0);
        decor->setInner(frame);
    }
    TavDecor* decor;
    TavFrame* frame;
};

void waitPosted(Panel& w, TavPopupMenu* menu, bool shown)
{
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return bool(menu->isShown()) == shown;
    }));
}

} // namespace

TEST(Decor, AClickOnItsDecorationPostsTheRolesMenu)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(320, 260);
    ASSERT_TRUE(w.exclusive());
    Decorated window(w);
    TavDecor* decor = window.decor;
    decor->showScrollBars(1, 1, 1, 1, 16);
    const char* labels[] = {"\x17Main menu", "\x17" "Close"};
    TavPopupMenu menu(w.director, 2, labels, 2, nullptr);
    ItemCounter counter;
    menu.getItem(1)->setCallback(&counter);
    TavDecorRole role(&menu);
    decor->setRole(&role);
    w.stage->drawAll(nullptr, 1);
    w.pump();

    Tav2dRect inside = decor->interior();
    struct
    {
        const char* where;
        int x, y;
        bool posts;
    } const cases[] = {
        {"title bar", 120, 35, true},
        {"left border", 23, 120, true},
        {"bottom border", 120, 196, true},
        {"horizontal scroll bar", 100, inside.y + inside.height + 8, false},
        {"vertical scroll bar", inside.x + inside.width + 8, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(decor->isOnDecoration(Tav2dPoint(c.x, c.y)), int(c.posts));
        w.click(c.x, c.y);
        if (c.posts) {
            waitPosted(w, &menu, true);
            // The menu goes down without a choice.
            menu.hide();
            waitPosted(w, &menu, false);
        } else {
            w.pump();
            EXPECT_FALSE(menu.isShown());
        }
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    }

    // A click posts the menu and a click on an item chooses it.
    w.click(120, 35);
    waitPosted(w, &menu, true);
    // Apart from the click that posted it by more than a double click.
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    Tav2dRect item = menu.itemBox(1);
    w.click(item.x + item.width / 2, item.y + item.height / 2, menu.xWindow());
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return !counter.chosen.empty();
    }));
    EXPECT_EQ(counter.chosen.front(), menu.getItem(1));
    decor->setRole(static_cast<TavRole*>(nullptr));
}

TEST(Decor, IconifiedItShowsItsIconAloneAndAClickOpensItAgain)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(320, 260);
    ASSERT_TRUE(w.exclusive());
    Decorated window(w);
    TavDecor* decor = window.decor;
    // The label holds the picture, the picture its mask: deleting the
    // decor frees all three once (the sanitizer build checks it).
    TavBitmap* picture = w.director->bitmap("edticon.xpm", w.stage);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->setMask(w.director->bitmap("edticon.xbm", w.stage)));
    auto* label = new TavReliefLabel(w.director, Tav2dRect(0, 0, 0, 0), "buffer", 1);
    label->setBitmap(picture);
    label->fitToContents();
    decor->icon(label);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    const Tav2dRect open = decor->bbox2d();
    const RGB background = w.pixel(300, 250);
    ASSERT_EQ(w.pixel(150, 120), slateBlue);

    decor->iconify(1);
    w.pump();
    EXPECT_TRUE(decor->isIconified());
    Tav2dRect shrunk = decor->bbox2d();
    EXPECT_EQ(shrunk.x, open.x);
    EXPECT_EQ(shrunk.y, open.y);
    EXPECT_EQ(shrunk.width, label->bbox2d().width);
    EXPECT_EQ(shrunk.height, label->bbox2d().height);
    // The inner frame is gone from the screen, the icon shows at the corner.
    EXPECT_EQ(w.pixel(150, 150), background);
    EXPECT_EQ(w.pixel(250, 190), background);
    int drawn = 0;
    for (int y = shrunk.y; y < shrunk.y + shrunk.height; y += 2)
        for (int x = shrunk.x; x < shrunk.x + shrunk.width; x += 2)
            drawn += !(w.pixel(x, y) == background);
    EXPECT_GT(drawn, 10);
    // Its menu is not posted from the icon.
    EXPECT_FALSE(decor->isOnDecoration(Tav2dPoint(shrunk.x + 2, shrunk.y + 2)));

    w.click(shrunk.x + shrunk.width / 2, shrunk.y + shrunk.height / 2);
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return !decor->isIconified();
    }));
    EXPECT_EQ(decor->bbox2d().width, open.width);
    EXPECT_EQ(decor->bbox2d().height, open.height);
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return w.pixel(150, 120) == slateBlue;
    }));
}

TEST(Decor, WithoutAnIconItShowsALabelOfItsTitle)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(320, 260);
    Decorated window(w);
    window.decor->iconify(1);
    w.pump();
    auto* label = dynamic_cast<TavReliefLabel*>(window.decor->getIcon());
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->getText(), "Window");
    EXPECT_EQ(window.decor->bbox2d().width, label->bbox2d().width);
    // A copy comes open, at the window's size, without icon or inner actor.
    std::unique_ptr<TavActor> copy(window.decor->copy());
    auto* twin = static_cast<TavDecor*>(copy.get());
    EXPECT_FALSE(twin->isIconified());
    EXPECT_EQ(twin->bbox2d().width, 240);
    EXPECT_EQ(twin->getIcon(), nullptr);
    EXPECT_EQ(twin->getInner(), nullptr);
}

TEST(Decor, ItsScrollBarsScrollTheInnerStage)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(320, 260);
    ASSERT_TRUE(w.exclusive());
    Decorated window(w);
    TavDecor* decor = window.decor;
    decor->showScrollBars(1, 1, 1, 1, 16);
    window.frame->moveResize2d(decor->interior());
    TavStage* inner = window.frame->getView();
    ASSERT_TRUE(inner);
    // A red line far right and far down of the frame's window.
    const Tav2dPoint ends[] = {{620, 440}, {620, 540}};
    inner->append(new Tav2dPolyline(w.director, 2, ends, 1, 0,
                                    w.director->makeUp(nullptr, w.director->color("red", 0))),
                  0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    ASSERT_EQ(inner->bboxVisible().x, 0);

    // Dragging the horizontal knob to the bar's end shows the right edge.
    Tav2dRect inside = decor->interior();
    int barY = inside.y + inside.height + 8;
    w.drag(inside.x + 10, barY, inside.x + inside.width + 40, barY);
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return inner->bboxVisible().x + inner->bboxVisible().width > 620;
    }));
    EXPECT_EQ(inner->bboxVisible().y, 0);

    // Clicks below the vertical knob page down until the line's end shows.
    int barX = inside.x + inside.width + 8;
    for (int i = 0; i < 6 && inner->bboxVisible().y + inner->bboxVisible().height < 530; i++) {
        int before = inner->bboxVisible().y;
        w.click(barX, inside.y + inside.height - 3);
        ASSERT_TRUE(waiting::Until([&] {
            w.pump();
            return inner->bboxVisible().y > before;
        }));
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    }
    Tav2dRect seen = inner->bboxVisible();
    int sx = 620 - seen.x, sy = 520 - seen.y;
    ASSERT_TRUE(inside.contains(inside.x + sx, inside.y + sy));
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return w.pixel(sx, sy, inner->xWindow()) == red;
    }));
    // A click above the knob pages back up.
    int before = seen.y;
    w.click(barX, inside.y + 3);
    ASSERT_TRUE(waiting::Until([&] {
        w.pump();
        return inner->bboxVisible().y < before;
    }));
}

namespace {

// Boxes named a and b on one row, 140 apart, and a link from a to b by
// their names.
TavLinkImage* joinedPair(Panel& w, int oriented)
{
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(10, 80, 30, 30), 2);
    a->setName("a");
    auto* b = new TavReliefRectangle(w.director, Tav2dRect(180, 80, 30, 30), 2);
    b->setName("b");
    auto* link = new TavLinkImage(w.director, "a", "b", oriented);
    for (Tav2dActor* actor : std::initializer_list<Tav2dActor*>{a, b, link})
        w.stage->append(actor, 0);
    w.pump();
    return link;
}

} // namespace

TEST(LinkImage, JoinsItsEndsAndFollowsThem)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavLinkImage* link = joinedPair(w, 1);
    auto* b = dynamic_cast<Tav2dActor*>(w.stage->object("b"));
    Tav2dPoint from, to;
    ASSERT_TRUE(link->ends(from, to));
    EXPECT_EQ(int(from.x), 40);
    EXPECT_EQ(int(to.x), 180);
    EXPECT_EQ(int(from.y), 95);
    RGB background = w.pixel(100, 40);
    // The line, and the arrow head wider than the line near the second end.
    EXPECT_FALSE(w.pixel(100, 95) == background);
    EXPECT_FALSE(w.pixel(174, 93) == background);
    EXPECT_TRUE(w.pixel(60, 93) == background);

    // Moved, an end takes the line along: nothing of it stays where it
    // ran, and its box holds it where it runs.
    b->moveResize2d(Tav2dRect(180, 150, 30, 30));
    w.pump();
    ASSERT_TRUE(link->ends(from, to));
    EXPECT_GT(int(to.y), 150);
    EXPECT_TRUE(w.pixel(100, 95) == background);
    EXPECT_FALSE(w.pixel(110, 130) == background) << "half way from (40, 101) to (180, 159)";
    const Tav2dRect box = link->bbox2d();
    EXPECT_LE(box.y, 101);
    EXPECT_GE(box.y + box.height, 159);

    // A missing end draws nothing and says so.
    link->setEnds("a", "nobody");
    EXPECT_FALSE(link->ends(from, to));
}

// A link is drawn through the view's transformation, as its ends are:
// zoomed twice, its line runs where the zoomed ends show, and turned a
// quarter it turns with them.  Its make-up gives its colour and width.
TEST(LinkImage, FollowsTheViewsZoomAndTurnAndDrawsInItsMakeUp)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavLinkImage* link = joinedPair(w, 0);
    const RGB background = w.pixel(150, 40);
    // From (40, 95) to (180, 95).
    ASSERT_FALSE(w.pixel(110, 95) == background);

    const Tav2dMatrix zoom(2, 0, 0, 2, 0, 0);
    w.stage->setTransformer(&zoom);
    w.pump();
    EXPECT_FALSE(w.pixel(150, 190) == background) << "zoomed";
    // (x, y) goes to (200 - y, x): the line stands at x 105.
    const Tav2dMatrix turn(0, 1, -1, 0, 200, 0);
    w.stage->setTransformer(&turn);
    w.pump();
    EXPECT_FALSE(w.pixel(105, 110) == background) << "turned";
    EXPECT_TRUE(w.pixel(110, 95) == background) << "turned";

    w.stage->setTransformer(nullptr);
    link->setLineWidth(10);
    link->setForeground(w.director->color("red", 0));
    w.pump();
    const RGB red{255, 0, 0};
    for (int y : {92, 95, 98})
        EXPECT_EQ(w.pixel(110, y), red) << y;
    EXPECT_EQ(w.pixel(110, 103), background);

    // Zoomed out, the wide head reaches farther past the link's box than
    // the box's own margin: taken away, it leaves none of itself.
    link->setOriented(1);
    const Tav2dMatrix quarter(0.25f, 0, 0, 0.25f, 0, 0);
    w.stage->setTransformer(&quarter);
    w.pump();
    // The head's tip at (45, 24), its base 25 to the left and 19 wide,
    // beyond the 5 pixels the marks take around the box.
    for (int y : {15, 33})
        ASSERT_EQ(w.pixel(21, y), red) << y;
    link->setOriented(0);
    w.pump();
    for (int y : {15, 33})
        EXPECT_EQ(w.pixel(21, y), background) << "a piece of the head stays at " << y;
}

TEST(LinkImage, AThreeDLinkStandsInReliefAndComesBackFromTheFile)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    std::string file = dir.file("links.tav");
    {
        Panel w;
        auto* a = new TavReliefRectangle(w.director, Tav2dRect(10, 80, 30, 30), 2);
        a->setName("a");
        auto* b = new TavReliefRectangle(w.director, Tav2dRect(180, 80, 30, 30), 2);
        b->setName("b");
        w.stage->append(a, 0);
        w.stage->append(b, 0);
        RGB background = w.pixel(100, 40);
        // A flat link and a raised one on the same row: the raised one has
        // an edge of another colour on each side of its line.
        struct Case
        {
            TavLinkImage* link;
            bool raised;
        };
        const Case cases[] = {{new TavLinkImage(w.director, "a", "b", 0), false},
                              {new Tav3dLinkImage(w.director, "a", "b", 0), true}};
        for (const Case& c : cases) {
            c.link->setName(c.raised ? "raised" : "flat");
            w.stage->append(c.link, 0);
            w.stage->drawAll(nullptr, 1);
            w.pump();
            RGB line = w.pixel(100, 95), above = w.pixel(100, 94), below = w.pixel(100, 96);
            EXPECT_FALSE(line == background) << c.raised;
            EXPECT_EQ(above == background, !c.raised);
            EXPECT_EQ(below == background, !c.raised);
            if (c.raised) {
                EXPECT_FALSE(above == below) << "a light edge and a dark one";
                EXPECT_FALSE(above == line);
            }
            w.stage->remove(c.link, 1);
            w.stage->drawAll(nullptr, 1);
        }
        auto* kept = new Tav3dLinkImage(w.director, "a", "b", 1);
        kept->setName("kept");
        w.stage->append(kept, 0);
        ASSERT_TRUE(w.stage->save(file.c_str()));
    }
    TavDirector director("stagetest", nullptr, 0, nullptr);
    TavStage stage(&director, Tav2dRect(100, 100, 300, 300), "Read", 0, 0);
    ASSERT_TRUE(stage.read(file.c_str(), -1));
    auto* read = dynamic_cast<Tav3dLinkImage*>(stage.object("kept"));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->className(), "Tav3dLinkImage");
    EXPECT_TRUE(read->isSubtypeOf("TavLinkImage"));
    EXPECT_STREQ(read->getTo(), "b");
    EXPECT_EQ(read->isOriented(), 1);
}

}  // namespace decor_test
