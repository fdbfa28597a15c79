// The buffer's menu in the main menu bar, worked with real clicks: its
// labels and marks, its check marks (the buffer's settings of the moment,
// also when shown again), and what its items switch; and the labels of
// every menu of the bar shown whole.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/wallshook.h"

#include <tav/actor2d.h>
#include <tav/decor.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/environment.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/shape.h>
#include <tav/spline.h>
#include <tav/theater.h>

#include <zamkit/render/event.h>

#include <X11/keysym.h>

#include <map>

namespace menu_test {

using editortest::InProcess;

namespace {

TavMenuBar* menuBar(InProcess& e)
{
    return dynamic_cast<TavMenuBar*>(e.editor->stage->object("menubar"));
}

std::vector<std::pair<std::string, bool>> items(const TavPopupMenu* menu)
{
    std::vector<std::pair<std::string, bool>> all;
    for (unsigned i = 0; i < menu->count(); i++)
        all.emplace_back(menu->getItem(i)->getText(), menu->getItem(i)->isChecked());
    return all;
}

// Chooses the item at the end of the path in the buffer's menu.
void choose(InProcess& e, std::initializer_list<unsigned> path)
{
    e.choose(2, path);
}

// The check marks of the buffer menu's cascade, read while the user has
// it open again, and the menu closed after.
std::vector<bool> marksShown(InProcess& e, unsigned cascade)
{
    std::vector<bool> marks;
    TavPopupMenu* menu = e.follow(2, {cascade});
    EXPECT_TRUE(menu && e.waitFor([&] { return menu->isShown() != 0; }));
    for (unsigned i = 0; menu && i < menu->count(); i++)
        marks.push_back(menu->getItem(i)->isChecked() != 0);
    EXPECT_TRUE(e.waitFor([&] {
        e.screen().key(XK_Escape);
        return !menuBar(e)->getMenu(2)->isShown();
    }));
    return marks;
}

// The ink of the items (see editortest::itemInk) of the title's menu, or
// of the cascade of its item when one is given, opened as the user opens
// it, and the menu closed after.  Without the ink expected, the menu is
// shown with one more item, wider than any other, at its end: what it
// shows of the other items where each has room enough.  With it, the
// items are read until they show it or the deadline passes.
std::map<std::string, std::string> inkShown(InProcess& e, unsigned title, long cascade,
                                            const std::map<std::string, std::string>* expected)
{
    TavPopupMenu* titled = menuBar(e)->getMenu(title);
    TavPopupMenu* shown = cascade < 0 ? titled : titled->getItem(unsigned(cascade))->getSubMenu();
    const std::string wide(40, 'M');
    if (!expected)
        shown->addItem(new TavMenuItem(wide.c_str()), -1);
    if (cascade < 0)
        e.open(title);
    else
        e.follow(title, {unsigned(cascade)});
    std::map<std::string, std::string> inks;
    // The items are drawn top to bottom in one go, the wide one last.
    const bool drawn = e.waitFor([&] {
        inks = editortest::itemInk(e.screen(), shown);
        return shown->isShown() && (expected ? inks == *expected : !inks[wide].empty());
    });
    EXPECT_TRUE(drawn || expected) << "the wide item shows no ink";
    EXPECT_TRUE(e.waitFor([&] {
        e.screen().key(XK_Escape);
        return !titled->isShown();
    }));
    if (!expected) {
        shown->removeItem(shown->count() - 1);
        inks.erase(wide);
    }
    return inks;
}

} // namespace

TEST(BufferMenus, EachKindPutsItsMenuThirdWithItsSettingsChecked)
{
    InProcess e;
    TavMenuBar* bar = menuBar(e);
    unsigned titles = bar->count();
    e.editor->create2dBuffer("panel");
    ASSERT_EQ(bar->count(), titles + 1);
    EXPECT_STREQ(bar->getLabel(2), "\x17Stage");
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(items(bar->getMenu(2)), (Items{{"\x17Grid", false},
                                             {"\x17Scrollbars", false},
                                             {"\x17" "Double buffer", false},
                                             {"\x17Opaque mode", true},
                                             {"A\x17ttachments", false},
                                             {"A\x17" "ccelerators", false}}));

    e.editor->create3dBuffer("scene", 0);
    EdtBuffer* deep = e.editor->current;
    ASSERT_EQ(bar->count(), titles + 1);
    EXPECT_STREQ(bar->getLabel(2), "\x17Scene");
    TavPopupMenu* scene = bar->getMenu(2);
    EXPECT_EQ(items(scene), (Items{{"\x17Walls", true},
                                   {"\x17" "Double buffer", true},
                                   {"\x17ZBuffer", true},
                                   {"\x17Opaque mode", true},
                                   {"S\x17pinning", false},
                                   {"S\x17hadows", false},
                                   {"\x17Light two side", false},
                                   {"A\x17" "ccelerators", true},
                                   {"Projection", false},
                                   {"Transparency", false},
                                   {"\x17" "Create sub-scene", false},
                                   {"\x17" "Fly on spline", false}}));
    EXPECT_EQ(items(scene->getItem(8)->getSubMenu()),
              (Items{{"\x17Perspective", false}, {"\x17Orthographic", false}}));
    EXPECT_EQ(items(deep->transparencyMenu), (Items{{"O\x17" "ff", true},
                                                    {"\x17" "Blended", false},
                                                    {"D\x17" "elayed Blended", false},
                                                    {"S\x17orted Blended", false}}));
    EXPECT_EQ(items(deep->flyMenu), (Items{{"O\x17" "ff", true},
                                           {"\x17Mobile", false},
                                           {"O\x17" "bserver", false}}));

    // A second show replaces the menu; a switch away and back shows what
    // was switched meanwhile.
    deep->show();
    EXPECT_EQ(bar->count(), titles + 1);
    deep->opaqueProducer(0);
    deep->setTransparency(2);
    e.editor->currentBuffer(1);
    e.editor->currentBuffer(2);
    EXPECT_FALSE(bar->getMenu(2)->getItem(3)->isChecked());
    EXPECT_EQ(items(deep->transparencyMenu), (Items{{"O\x17" "ff", false},
                                                    {"\x17" "Blended", false},
                                                    {"D\x17" "elayed Blended", true},
                                                    {"S\x17orted Blended", false}}));
    e.editor->currentBuffer(0);
    EXPECT_EQ(bar->count(), titles);
}

TEST(BufferMenus, SceneItemsSwitchTheBuffersSettings)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    TavSubProducer* move = b->selectProducer->getMoveProducer();
    TavSubProducer* rectangle = b->selectProducer->getRectangleProducer();
    EXPECT_EQ(move->opaque, 1);

    choose(e, {3});
    EXPECT_EQ(b->opaque, 0u);
    EXPECT_EQ(move->opaque, 0);
    EXPECT_EQ(rectangle->opaque, 0) << "never switched";
    EXPECT_FALSE(menuBar(e)->getMenu(2)->getItem(3)->isChecked());

    choose(e, {2});
    EXPECT_FALSE(b->scene->hasZBuffer());
    choose(e, {1});
    EXPECT_FALSE(b->scene->hasDoubleBuffer());

    choose(e, {6});
    ASSERT_TRUE(b->scene->environment());
    EXPECT_TRUE(b->scene->environment()->isTwoSided());
    choose(e, {6});
    EXPECT_FALSE(b->scene->environment()->isTwoSided());

    // The present type changes nothing; another is set and marked alone.
    choose(e, {9, 1});
    EXPECT_EQ(b->scene->getTransparencyType(), TavTransparencyBlended);
    unsigned long draws = b->scene->drawCount();
    b->setTransparency(1);
    e.pump();
    EXPECT_EQ(b->scene->drawCount(), draws);
    for (unsigned i = 0; i < 4; i++)
        EXPECT_EQ(b->transparencyMenu->getItem(i)->isChecked(), i == 1) << i;

    // Walls off keeps their hook, whose shadows still switch.
    ASSERT_NE(b->wallsHook, nullptr);
    choose(e, {0});
    EXPECT_EQ(b->wallsShown, 0u);
    choose(e, {5});
    EXPECT_TRUE(b->wallsHook->isShadowShown());
    EXPECT_TRUE(menuBar(e)->getMenu(2)->getItem(5)->isChecked());

    // A sub view, and a fly along a selected path and off again.
    choose(e, {10});
    EXPECT_EQ(b->subViews.size(), 1u);
    const Tav3dPoint points[] = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    auto* path = new Tav3dSplinePath(e.director, 2, points, 0, nullptr);
    b->theater->append(path, 0);
    path->setSelected(1);
    choose(e, {11, 1});
    EXPECT_EQ(b->flyMode(), 1u);
    choose(e, {11, 0});
    EXPECT_EQ(b->flyMode(), 0u);
}

TEST(BufferMenus, AttachmentsTieThePressedSidesOfTheStagesActorsWhileChecked)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* flat = e.editor->current;
    TavStage* stage = flat->stage();
    ASSERT_NE(stage, nullptr);
    auto* a = new TavReliefRectangle(e.director, Tav2dRect(20, 20, 60, 40), 2);
    stage->append(a, 0);
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown() != 0; }));
    TavAttachmentProducer* tying = flat->selectProducer->getAttachmentProducer();

    // Unchecked, a press on the right side only selects.
    e.screen().click(stage->xWindow(), 78, 40);
    ASSERT_TRUE(e.waitFor([&] { return a->hasFlag(TavSelected) != 0; }));
    EXPECT_EQ(a->getAttachment(2), 0);

    choose(e, {4});
    EXPECT_TRUE(tying->isOn());
    EXPECT_TRUE(menuBar(e)->getMenu(2)->getItem(4)->isChecked());
    e.screen().click(stage->xWindow(), 78, 40);
    ASSERT_TRUE(e.waitFor([&] { return a->getAttachment(2) != 0; }));
    EXPECT_EQ(a->getAttachment(2), 1);
    EXPECT_EQ(a->getAttachmentDistance(2), stage->bbox().width - 80);
    EXPECT_EQ(a->bbox2d().x, 20);

    // Shown again after a switch, the item tells it is still on; picked
    // again, it is off and a side press ties nothing more.
    e.editor->create2dBuffer("other");
    e.editor->currentBuffer(1);
    EXPECT_TRUE(menuBar(e)->getMenu(2)->getItem(4)->isChecked());
    choose(e, {4});
    EXPECT_FALSE(tying->isOn());
    EXPECT_FALSE(menuBar(e)->getMenu(2)->getItem(4)->isChecked());
    a->setFlag(TavSelected, 0);
    e.screen().click(stage->xWindow(), 21, 40);
    ASSERT_TRUE(e.waitFor([&] { return a->hasFlag(TavSelected) != 0; }));
    EXPECT_EQ(a->getAttachment(1), 0);
}

TEST(BufferMenus, ScrollbarsScrollTheStageThatTheWindowShows)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* buffer = e.editor->current;
    TavStage* stage = buffer->stage();
    ASSERT_TRUE(stage);
    // A red line beyond the window's right edge.
    const int far = stage->bboxVisible().width + 150;
    const Tav2dPoint ends[] = {{far, 20}, {far, 60}};
    stage->append(new Tav2dPolyline(e.director, 2, ends, 1, 0,
                                    e.director->makeUp(nullptr, e.director->color("red", 0))),
                  0);
    choose(e, {1});
    ASSERT_TRUE(buffer->decor->hasScrollBar(0));
    ASSERT_TRUE(buffer->decor->hasScrollBar(1));
    Tav2dRect inside = buffer->decor->interior();
    EXPECT_EQ(buffer->frame->bbox2d().width, inside.width);

    // Clicks right of the horizontal knob page along until the line shows.
    ::Window area = buffer->workArea()->xWindow();
    for (int i = 0; i < 4 && stage->bboxVisible().x + stage->bboxVisible().width <= far; i++) {
        int before = stage->bboxVisible().x;
        e.screen().click(area, inside.x + inside.width - 4, inside.y + inside.height + 8);
        ASSERT_TRUE(e.waitFor([&] { return stage->bboxVisible().x > before; }));
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    }
    const Tav2dRect seen = stage->bboxVisible();
    EXPECT_TRUE(e.waitFor([&] {
        return e.screen().pixel(stage->xWindow(), far - seen.x, 40 - seen.y) ==
               editortest::RGB{255, 0, 0};
    }));
}

// A choice of the Fly or Transparency cascade that changes nothing leaves
// its marks as they were, seen when the user opens the cascade again: a
// fly asked for with a cube selected warns, and Off stays checked alone;
// the transparency in force chosen again stays checked.
TEST(BufferMenus, AChoiceThatChangesNothingLeavesTheCascadesMarks)
{
    stagetest::Trace trace;
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    auto* geometry = new TavCube(Tav3dPoint(-0.1f, -0.1f, -0.1f), Tav3dVector(0.2f, 0.2f, 0.2f));
    geometry->make();
    auto* cube = new Tav3dShape(e.director, nullptr, geometry);
    b->theater->append(cube, 0);
    cube->setSelected(1);
    // The trace's line of the warning, whose text ends with a new line.
    const std::string warned = "dialog shown \"Please select a 3D spline before.";
    enum { Transparency = 9, Fly = 11 };
    using Marks = std::vector<bool>;

    for (unsigned mode : {1u, 2u, 1u}) {
        SCOPED_TRACE(mode == 1 ? "Mobile" : "Observer");
        const int before = trace.count(warned);
        {
            auto ok = e.reply("Warning", true);
            choose(e, {Fly, mode});
        }
        EXPECT_EQ(trace.count(warned), before + 1);
        EXPECT_EQ(b->flyMode(), 0u);
        EXPECT_EQ(marksShown(e, Fly), (Marks{true, false, false}));
    }

    choose(e, {Transparency, 0});
    EXPECT_EQ(marksShown(e, Transparency), (Marks{true, false, false, false}));
    choose(e, {Transparency, 2});
    choose(e, {Transparency, 2});
    EXPECT_EQ(b->scene->getTransparencyType(), TavTransparencyType(2));
    EXPECT_EQ(marksShown(e, Transparency), (Marks{false, false, true, false}));
}

// Each item of every menu of the bar and of their cascades, with a buffer
// of either kind, shows its label as whole as where the menu is wider:
// neither cut at the item's edge nor covered by its marks.
TEST(BufferMenus, EveryMenuOfTheBarAndItsCascadesShowsItsLabelsWhole)
{
    InProcess e;
    for (bool deep : {false, true}) {
        if (deep)
            e.editor->create3dBuffer("scene", 0);
        else
            e.editor->create2dBuffer("panel");
        TavMenuBar* bar = menuBar(e);
        for (unsigned title = 0; title < bar->count(); title++) {
            TavPopupMenu* menu = bar->getMenu(title);
            for (long cascade = -1; cascade < long(menu->count()); cascade++) {
                if (cascade >= 0 && !menu->getItem(unsigned(cascade))->getSubMenu())
                    continue;
                SCOPED_TRACE(std::string(bar->getLabel(title)) + " " +
                             (cascade < 0 ? "" : menu->getItem(unsigned(cascade))->getText()));
                const std::map<std::string, std::string> whole =
                    inkShown(e, title, cascade, nullptr);
                const std::map<std::string, std::string> shown =
                    inkShown(e, title, cascade, &whole);
                EXPECT_FALSE(whole.empty());
                for (const auto& [text, ink] : whole)
                    EXPECT_EQ(shown.count(text) ? shown.at(text) : "", ink)
                        << text << " shows otherwise than in a wider menu";
            }
        }
    }
}

}  // namespace menu_test
