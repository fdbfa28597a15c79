// The actor inspector's class pages in an editor built in the test's
// process: every page read into its own layer and shown for an actor of
// its class, and the pages of a scene's view port, of 3D labels and text
// fields, of 3D link images and of triangle strip sets, each filled from
// the actor shown, and its gadgets, driven through XTEST, changing that
// actor.
#include "editor/inspectors/inspecting.h"
#include "editor/inspectors/pagetables.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/all3d.h>
#include <tav/combobox.h>
#include <tav/decor.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <functional>

namespace classpages_test {

using inspectortest::Inspecting;

namespace classpages_test {

// Shared by the pages whose actors take a list; the count 3 in their rows must match it.
const char* const items[] = {"a", "b", "c"};

// A page of the inspector: the window layer it is read into, its anchor
// gadget, and an actor whose own class it shows (none for the two pages
// that every 2D or 3D chain starts with).
struct Page
{
    // Both the number passed to the window's layer() and the layer the anchor gadget must report.
    unsigned layer;
    const char* anchor;
    // Compared with the last entry of the inspector's classNames(), so it names the class the
    // inspector reports, which may differ from the C++ type made: the TavScene row makes a
    // TavSceneActor.
    const char* className;
    bool is3d;
    // Makes a new actor for each run. Where it is null, showEveryPage() still checks the page's
    // anchor but selects nothing.
    std::function<TavActor*(TavDirector*)> make;
};

Tav2dRect place()
{
    return Tav2dRect(10, 60, 120, 60);
}

// Two strips of three point pairs each.
TavSeries* twoStrips()
{
    // Points 0 to 5 form the first strip and 6 to 11 the second. Within a strip x goes 0, 0, 1, 1,
    // 2, 2 while z alternates between the strip's two sides: point 0 is (0, 0, 1), point 1 (0, 0,
    // 0), point 6 (0, 0, 2). Six points make four triangles, so the series has eight.
    auto* points = new Tav3dPoint[12];
    for (unsigned i = 0; i < 12; i++)
        points[i] = Tav3dPoint(float(i % 6 / 2), 0, float(i / 6 + (i % 2 ? 0 : 1)));
    auto* series = new TavSeries(2, 2, 0, 0);
    // Only points are given, no indices or other data. The strip set test depends on that: it
    // expects the texture toggle off until the page's gadget computes the coordinates.
    series->setNonIndexed(new TavShare(12, points, 1, 1), nullptr, nullptr, nullptr, nullptr);
    series->complete();
    return series;
}

TavSeries* cube()
{
    auto* geometry = new TavCube(Tav3dPoint(), Tav3dVector(1, 1, 1));
    geometry->make();
    return geometry;
}

// Rows stand in layer order, with 2D and 3D classes mixed. The is3d flag says which kind of buffer
// the actor goes into and whether its chain has the Tav3dActor page second. Tav3dLinkImage
// therefore counts as 2D: its chain is TavActor, TavLinkImage, Tav3dLinkImage.
const Page pages[] = {
    {1, "selected", "TavActor", false, nullptr},
    {2, "try", "Tav3dActor", true, nullptr},
    {3, "thickness", "TavReliefRectangle", false,
     [](TavDirector* d) { return new TavReliefRectangle(d, place(), 2); }},
    {4, "label", "TavReliefLabel", false,
     [](TavDirector* d) { return new TavReliefLabel(d, place(), "x", 0); }},
    {5, "clustername", "TavCluster", false,
     [](TavDirector* d) { return new TavCluster(d, place(), "c"); }},
    {6, "text", "TavTextField", false,
     [](TavDirector* d) { return new TavTextField(d, place(), "t"); }},
    {7, "list", "TavStringList", false,
     [](TavDirector* d) { return new TavStringList(d, place(), 3, items); }},
    {8, "cbxlist", "TavComboBox", false,
     [](TavDirector* d) { return new TavComboBox(d, place(), 3, items); }},
    {9, "sldvalue", "TavSlider", false,
     [](TavDirector* d) { return new TavSlider(d, place(), 0, 10, 5); }},
    {10, "scbvalue", "TavScrollBar", false,
     [](TavDirector* d) { return new TavScrollBar(d, place(), 0, 10, 2, 5); }},
    {11, "wheelc", "TavThumbWheel", false,
     [](TavDirector* d) { return new TavThumbWheel(d, place(), 0); }},
    {12, "decotitle", "TavDecor", false,
     [](TavDirector* d) { return new TavDecor(d, place()); }},
    {13, "framfile", "TavFrame", false,
     [](TavDirector* d) { return new TavFrame(d, place(), 2); }},
    {14, "scenzbuffer", "TavScene", false,
     [](TavDirector* d) { return new TavSceneActor(d, place()); }},
    {15, "fldlist", "TavFolder", false,
     [](TavDirector* d) { return new TavFolder(d, place(), 3, items, 1); }},
    {16, "mbarlist", "TavMenuBar", false,
     [](TavDirector* d) { return new TavMenuBar(d, place(), 3, items, nullptr); }},
    {17, "polyname", "Tav2dPolyline", false,
     [](TavDirector* d) {
         const Tav2dPoint points[] = {{10, 60}, {100, 90}};
         return new Tav2dPolyline(d, 2, points);
     }},
    {18, "menulabel", "TavPopupMenu", false,
     [](TavDirector* d) { return new TavPopupMenu(d, 3, items, 2, nullptr); }},
    {19, "sname", "Tav3dShape", true,
     [](TavDirector* d) { return new Tav3dShape(d, nullptr, cube()); }},
    {20, "cylname", "Tav3dCylinder", true,
     [](TavDirector* d) {
         return new Tav3dCylinder(d, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 0, 0.5f, 8,
                                  nullptr);
     }},
    {21, "conebase", "Tav3dCone", true,
     [](TavDirector* d) {
         return new Tav3dCone(d, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 1, 0.5f, 8, nullptr);
     }},
    {22, "oriented", "TavLinkImage", false,
     [](TavDirector* d) { return new TavLinkImage(d, "a", "b", 0); }},
    {23, "invlink", "Tav3dLinkImage", false,
     [](TavDirector* d) { return new Tav3dLinkImage(d, "a", "b", 0); }},
    {24, "areaf", "Tav3dActorFaceSet", true,
     [](TavDirector* d) { return new Tav3dActorFaceSet(d, nullptr, new TavFaceSet); }},
    {25, "l3height", "Tav3dLabel", true,
     [](TavDirector* d) { return new Tav3dLabel(d, Tav3dPoint(), "l", nullptr); }},
    {26, "tf3dread", "Tav3dTextField", true,
     [](TavDirector* d) { return new Tav3dTextField(d, Tav3dPoint(), "t", nullptr); }},
    {27, "tgdiamond", "TavToggle", false,
     [](TavDirector* d) { return new TavToggle(d, place(), "t", 0); }},
    {28, "tsnbfaces", "Tav3dTriangleStripSet", true,
     [](TavDirector* d) { return new Tav3dTriangleStripSet(d, nullptr, twoStrips()); }},
};

// Shows an actor of each page's class in the editor's buffer: the page of
// the class is the one on screen, behind the pages of its base classes.
void showEveryPage(bool is3d)
{
    // A new editor for each run, as the buffer must suit the actors selected in it.
    Inspecting in(is3d);
    TavStage* window = in.inspector->window;
    // The anchors are checked before anything is selected, so the pages must have been read in by
    // then, including those of the other kind of buffer.
    for (const Page& page : pages) {
        SCOPED_TRACE(page.className);
        TavActor* anchor = window->object(page.anchor);
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(unsigned(anchor->layer()), page.layer);
    }
    // The link rows name their two ends "a" and "b", so actors with these names must be on the
    // stage before a link is selected. Links are 2D rows, hence the test.
    if (!is3d)
        for (const char* name : {"a", "b"}) {
            auto* end = new TavReliefRectangle(in.e.director, Tav2dRect(10, 10, 30, 30), 2);
            end->setName(name);
            in.e.editor->current->stage()->append(end, 0);
        }
    for (const Page& page : pages) {
        if (page.is3d != is3d || !page.make)
            continue;
        SCOPED_TRACE(page.className);
        TavActor* actor = page.make(in.e.director);
        in.select(actor);
        // Selection reaches the inspector through events, so the test waits for it. The check for
        // an empty list comes before back(), which is undefined on an empty vector.
        ASSERT_TRUE(in.e.waitFor([&] {
            return in.inspector->actor == actor && !in.inspector->classNames().empty() &&
                   in.inspector->classNames().back() == page.className;
        }));
        const std::vector<TavStageLayer*>& shown = in.inspector->shownPages();
        // One page per class in the chain, from the base class on: layer 1 comes first, layer 2
        // second for a 3D actor, and the actor's own class is the current page.
        ASSERT_EQ(shown.size(), in.inspector->classNames().size());
        EXPECT_EQ(in.inspector->currentPage(), window->layer(page.layer, 0));
        EXPECT_TRUE(in.inspector->currentPage()->isVisible());
        EXPECT_EQ(shown.front(), window->layer(1, 0));
        if (is3d) {
            EXPECT_EQ(shown[1], window->layer(2, 0));
        }
    }
}

} // namespace classpages_test

TEST(ClassPages, EachOfTheTwentyEightPagesLoadsIntoItsLayerAndShowsForItsClass)
{
    // Capturing starts before the editors are made, so that messages printed while the pages are
    // read in count too.
    tavtest::CapturedStderr err;
    for (bool is3d : {false, true})
        classpages_test::showEveryPage(is3d);
    EXPECT_EQ(err.text().find("File not found"), std::string::npos) << err.text();
    EXPECT_EQ(err.text().find("Actor not found"), std::string::npos) << err.text();
}

TEST(ClassPages, SceneSwitchesFollowTheirTogglesAndDrawAsksForAPicture)
{
    Inspecting in;
    auto* port = new TavSceneActor(in.e.director, Tav2dRect(10, 10, 120, 90));
    in.select(port);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavScene"}));
    // The switches act on the scene held by the port, not on the port that was selected, so the
    // states are read from here.
    TavScene* scene = port->scene();
    ASSERT_NE(scene, nullptr);

    struct Case
    {
        const char* toggle;
        // Reads the scene afresh at each call, which lets waitFor() see the change once the click
        // has been handled.
        std::function<int()> state;
    };
    const Case cases[] = {
        {"scenratio", [&] { return scene->currentCamera()->keepsRatio(); }},
        {"scenzbuffer", [&] { return scene->hasZBuffer(); }},
        {"scenlight", [&] { return scene->isLightAllowed(); }},
        {"scendither", [&] { return scene->isDithered(); }},
        {"scentexture", [&] { return scene->isTextureAllowed(); }},
    };
    for (const Case& c : cases) {
        auto* toggle = in.gadget<TavToggle>(c.toggle);
        ASSERT_NE(toggle, nullptr) << c.toggle;
        // The value before the click is kept instead of assuming a default. The states must be
        // exactly 0 or 1, since the first click is expected to give !was.
        int was = c.state();
        EXPECT_EQ(toggle->isInverted(), was) << c.toggle << ": the page shows the scene";
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.state() == !was; })) << c.toggle;
        // The second click puts the switch back, so the following cases and the drawing below
        // start from the scene as it was.
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.state() == was; })) << c.toggle;
    }

    // Drawing needs the scene's theater.
    TavTheater theater(in.e.director);
    // Declared after the editor, the theater is destroyed before it, while the director it was
    // made with is still there.
    theater.connect(scene);
    // Other redraws may add to the count, so the test asks for more than before and not for
    // exactly one.
    unsigned long draws = scene->drawCount();
    in.e.click(in.inspector->window, "scendraw");
    EXPECT_TRUE(in.e.waitFor([&] { return scene->drawCount() > draws; }));
}

TEST(ClassPages, TheThreeDLabelPagesShowAndChangeTheLayout)
{
    Inspecting in(true);
    auto* text = new Tav3dTextField(in.e.director, Tav3dPoint(), "inspected", nullptr);
    // Set before the selection, because the page is filled from the actor when it is shown: 5 must
    // appear in l3visible and path 2 must light one of the four path toggles.
    text->visibleChar(5);
    text->setLabelPath(2);
    in.select(text);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dLabel", "Tav3dTextField"}));
    // Apart from the text and the 5, these are values the actor has without being told. Numbers
    // with a fraction are shown with three decimals, so a height of 0.1 reads "0.100".
    const std::pair<const char*, const char*> shown[] = {
        {"l3label", "inspected"}, {"l3height", "0.100"}, {"l3exp", "1.000"},
        {"l3basex", "1.000"},     {"l3basey", "0.000"},  {"l3upy", "1.000"},
        {"l3space", "0.000"},     {"l3visible", "5"},    {"l3valign", "default"},
        {"l3halign", "default"},
    };
    for (const auto& [name, value] : shown)
        EXPECT_EQ(in.text(name), value) << name;
    // The label path is an index into labelPaths, and just one of the four toggles may be on.
    for (int path = 0; path < 4; path++)
        EXPECT_EQ(in.gadget<TavToggle>(edtpages::labelPaths[path])->isInverted(), path == 2);
    EXPECT_EQ(in.gadget<TavToggle>("tf3dread")->isInverted(), 0);

    // The read-only toggle on the text field's own page, shown first.
    in.e.click(in.inspector->window, "tf3dread");
    EXPECT_TRUE(in.e.waitFor([&] { return text->isReadOnly() == 1; }));

    // Tabs count from zero along the class chain, so 2 is the Tav3dLabel page. It has to be in
    // front before its fields can be typed into.
    ASSERT_TRUE(in.showTab(2));
    struct Typed
    {
        const char* field;
        const char* typed;
        std::function<bool()> holds;
    };
    // The rows run in order on one actor, and some build on the row before. With base y at 0,
    // typing 0 for base x would make a zero vector, so the actor keeps x = 1; typing 1 for base y
    // then gives (0, 1). "middle" is no horizontal alignment and leaves the 3 that "right" set.
    // The numbers are exact in binary, so == is enough.
    const Typed typed[] = {
        {"l3label", "a\\nb", [&] { return std::string(text->getText()) == "a\\nb"; }},
        {"l3height", "0.25", [&] { return text->getHeight() == 0.25f; }},
        {"l3exp", "2", [&] { return text->getExpansionFactor() == 2; }},
        {"l3space", "0.5", [&] { return text->getSpacingFactor() == 0.5f; }},
        {"l3basex", "0", [&] { return text->getBaseVector().x == 1; }},
        {"l3basey", "1",
         [&] { return text->getBaseVector().x == 0 && text->getBaseVector().y == 1; }},
        {"l3visible", "-1", [&] { return text->getVisibleChar() == -1; }},
        {"l3valign", "half", [&] { return text->getVerticalAlignment() == 3; }},
        {"l3halign", "right", [&] { return text->getHorizontalAlignment() == 3; }},
        {"l3halign", "middle", [&] { return text->getHorizontalAlignment() == 3; }},
    };
    for (const Typed& t : typed) {
        // The label's backslash and n are two characters, and the actor must hold them as typed,
        // not as a line break.
        in.type(t.field, t.typed);
        EXPECT_TRUE(in.e.waitFor(t.holds)) << t.field << " " << t.typed;
    }

    // The path's radio group: the toggle already on stays on, another one
    // takes its place.
    in.e.click(in.inspector->window, "l3btot");
    // l3btot is the toggle of path 2, already on. Clicking it must neither leave the group without
    // a choice nor change the path.
    EXPECT_TRUE(in.e.waitFor([&] { return in.gadget<TavToggle>("l3btot")->isInverted() != 0; }));
    EXPECT_EQ(text->getLabelPath(), 2);
    in.e.click(in.inspector->window, "l3rtol");
    EXPECT_TRUE(in.e.waitFor([&] { return text->getLabelPath() == 1; }));
    // The click on l3rtol sets path 1 and must also turn off the toggle that was on.
    EXPECT_EQ(in.gadget<TavToggle>("l3btot")->isInverted(), 0);
}

TEST(ClassPages, AThreeDLinkShowsTheLinkPageBeforeItsOwn)
{
    Inspecting in;
    auto* a = new TavReliefRectangle(in.e.director, Tav2dRect(10, 10, 30, 30), 2);
    // The link finds its ends by name, so both actors are named and put on the stage before the
    // link is made and selected.
    a->setName("a");
    auto* b = new TavReliefRectangle(in.e.director, Tav2dRect(150, 10, 30, 30), 2);
    b->setName("b");
    in.e.editor->current->stage()->append(a, 0);
    in.e.editor->current->stage()->append(b, 0);
    auto* link = new Tav3dLinkImage(in.e.director, "a", "b", 0);
    in.select(link);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavLinkImage", "Tav3dLinkImage"}));
    // The link's own page is in front first, although it comes last in the chain.
    EXPECT_TRUE(in.inspector->window->object("invlink")->isVisible());
    // Read while another page is in front: the base class's page is filled along with the link's
    // own. A click needs it in front, which is why tab 1 is shown next.
    EXPECT_EQ(in.gadget<TavToggle>("oriented")->isInverted(), 0);
    ASSERT_TRUE(in.showTab(1));
    in.e.click(in.inspector->window, "oriented");
    EXPECT_TRUE(in.e.waitFor([&] { return link->isOriented() == 1; }));
}

TEST(ClassPages, TheStripSetPageCountsItsStripsAndComputesTextureCoordinatesOnce)
{
    Inspecting in(true);
    // Kept in a variable because the test later looks for the texture coordinates in the series
    // itself, not in the actor.
    TavSeries* series = classpages_test::twoStrips();
    auto* set = new Tav3dTriangleStripSet(in.e.director, nullptr, series);
    // Starts after the editor is up, so only messages from selecting the strip set and showing its
    // pages are looked at.
    tavtest::CapturedStderr err;
    in.select(set);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dTriangleStripSet"}));
    EXPECT_EQ(err.text().find("Actor not found"), std::string::npos) << err.text();
    // Two strips of 6 points make 6 - 2 = 4 triangles each, so 8 faces come from 12 points.
    const std::pair<const char*, const char*> shown[] = {
        {"tsnbfaces", "8"}, {"tsvpf", "3"}, {"tsvcount", "12"}, {"tsnbstrip", "2"}};
    for (const auto& [name, value] : shown)
        EXPECT_EQ(in.text(name), value) << name;
    // The series was given points only, yet tsfnormal is expected on, while the other three are
    // off.
    const std::pair<const char*, bool> toggles[] = {
        {"tsfnormal", true}, {"tsvcolor", false}, {"tsvtexture", false}, {"tsindexed", false}};
    for (const auto& [name, on] : toggles)
        EXPECT_EQ(in.gadget<TavToggle>(name)->isInverted() != 0, on) << name;
    // An ASSERT, since the click that follows needs the gadget on screen. It shows while the
    // series has no texture coordinates.
    ASSERT_TRUE(in.inspector->window->object("tstex")->isVisible());

    in.e.click(in.inspector->window, "tstex");
    // The coordinates and the page are waited for separately: first the series gets its textures,
    // then the gadget disappears, so the computation can't be asked for again from this page.
    EXPECT_TRUE(in.e.waitFor([&] { return series->textures() != nullptr; }));
    EXPECT_TRUE(in.e.waitFor([&] { return !in.inspector->window->object("tstex")->isVisible(); }));
    // The page must also be refilled after the click, not just lose its gadget: the toggle that
    // was off above now shows the new coordinates.
    EXPECT_NE(in.gadget<TavToggle>("tsvtexture")->isInverted(), 0);
}

}  // namespace classpages_test
