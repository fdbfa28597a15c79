// The actor inspector in an editor built in the test's process: its window
// and folder of class pages, the pages filled from the actor shown, and
// the gadgets of the pages changing that actor, driven through XTEST.
#include "editor/inspectors/inspecting.h"

#include <editor/buffers/buffer.h>
#include <editor/inspectors/actorinspector.h>
#include <editor/inspectors/edtfolder.h>
#include <editor/inspectors/menuhandler.h>

#include <tav/all3d.h>
#include <tav/combobox.h>
#include <tav/frame.h>
#include <tav/menu.h>
#include <tav/menubar.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace actorinspector_test {

using inspectortest::Inspecting;
using stagetest::Trace;

namespace {

// Labels shared by the lists, folder, combo box and menus below. Callers pass the count
// themselves, 3 or in one test 2, so the array must keep at least three entries. Several tests
// expect "b" at index 1 and add "d" as the next label, so a change of text here reaches their
// checks too.
const char* const numbers[] = {"a", "b", "c"};

// An actor of a class the inspector has never heard of.
class Stranger : public TavActor
{
public:
    using TavActor::TavActor;
    TavActor* copy() const override { return new Stranger(*this); }
    TavClassInfo* classInfo() const override
    {
        // Static, so that the pointer handed out stays good after the call returns. The name given
        // here is the one the test of unknown classes looks for in the report on stderr.
        static TavClassInfo info("Stranger", "", nullptr);
        return &info;
    }
};

// A unit cube put in the inspected 3D buffer and selected there, once its
// pages show; null when they do not.
Tav3dShape* selectedCube(Inspecting& in)
{
    auto* geometry = new TavCube(Tav3dPoint(), Tav3dVector(1, 1, 1));
    geometry->make();
    auto* cube = new Tav3dShape(in.e.director, nullptr, geometry);
    in.select(cube);
    // The null result lets a caller stop with ASSERT_NE, so that a failed selection ends that test
    // before the cube is used.
    return in.showsChain({"TavActor", "Tav3dActor", "Tav3dShape"}) ? cube : nullptr;
}

// The scale and the turns about X, Y and Z (degrees) of an actor's matrix.
struct Geometry
{
    explicit Geometry(Tav3dActor* actor)
    {
        // decompose() fills every part of the matrix through its arguments. Shear, move and
        // perspective have to be given a place but are dropped when the constructor ends; the
        // scale and the turns go straight into the members.
        Tav3dVector shear;
        Tav3dPoint move;
        Tav4dPoint perspective;
        actor->to3dWorld()->decompose(scale, shear, turn[0], turn[1], turn[2], move, perspective);
    }
    Tav3dVector scale;
    double turn[3] = {0, 0, 0};
};

} // namespace

// The state without an actor is checked first, since selecting the cone replaces it: title "None",
// a single tab "0" and the "dino" gadget visible. The cone's chain of four classes then gives four
// pages, where the index of a tab is the place of its class in the chain, base first: 0 for
// TavActor, 3 for Tav3dCone.
TEST(ActorInspector, ShowsOnePagePerClassOfTheChainAndTheLastOne)
{
    Inspecting in(true);
    EdtFolder* folder = in.folder();
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(in.inspector->window->getTitle(), "Actor inspector (None)");
    EXPECT_EQ(folder->getLabels(), std::vector<std::string>{"0"});
    ASSERT_NE(in.inspector->window->object("dino"), nullptr);
    EXPECT_TRUE(in.inspector->window->object("dino")->isVisible());

    auto* cone = new Tav3dCone(in.e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 1, 0.5f,
                               8, nullptr);
    in.select(cone);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dShape", "Tav3dCone"}));
    EXPECT_STREQ(in.inspector->window->getTitle(), "Actor inspector (Tav3dCone)");
    EXPECT_EQ(folder->getLabels(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_FALSE(in.inspector->window->object("dino")->isVisible());
    // The actor's own page shows, and only it.
    EXPECT_EQ(folder->getCurrent(), 3);
    // The size is asserted before the pages are indexed: with fewer than four, reading
    // shownPages()[3] would run past the end.
    ASSERT_EQ(in.inspector->shownPages().size(), 4u);
    EXPECT_EQ(in.inspector->currentPage(), in.inspector->shownPages()[3]);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(in.inspector->shownPages()[i]->isVisible()) << i;
    EXPECT_TRUE(in.inspector->shownPages()[3]->isVisible());

    // Pointing at another tab tells its class; the chosen tab tells none.
    Tav2dRect tab = folder->tabBox(0);
    // The hook that prepares a balloon is called directly with the centre of a tab, so the test
    // needs neither a resting pointer nor a mapped balloon; the label can be read as soon as the
    // call returns.
    folder->beforeMappingBalloon(Tav2dPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
    EXPECT_STREQ(folder->getBalloonLabel(), "TavActor");
    tab = folder->tabBox(2);
    folder->beforeMappingBalloon(Tav2dPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
    EXPECT_STREQ(folder->getBalloonLabel(), "Tav3dShape");
    tab = folder->tabBox(3);
    folder->beforeMappingBalloon(Tav2dPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
    EXPECT_EQ(folder->getBalloonLabel(), nullptr);

    // A click on tab "0" shows the first page in place of the last.
    tab = folder->tabBox(0);
    // This is a real click on the X window, so its effect arrives through the event loop. The test
    // waits for page 0 to show, and then expects page 3 to be hidden already, the two changing
    // together.
    in.e.screen().click(in.inspector->window->xWindow(), tab.x + tab.width / 2,
                        tab.y + tab.height / 2);
    EXPECT_TRUE(in.e.waitFor([&] { return in.inspector->shownPages()[0]->isVisible() != 0; }));
    EXPECT_FALSE(in.inspector->shownPages()[3]->isVisible());
}

// The pages lie above the tabs; a click on a tab makes that part of the
// window show the chosen page as a whole redraw of the window shows it,
// without waiting for the window to be exposed.
TEST(ActorInspector, AClickedTabDrawsItsPageAtOnce)
{
    Inspecting in(true);
    auto* cone = new Tav3dCone(in.e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 1, 0.5f,
                               8, nullptr);
    in.select(cone);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dShape", "Tav3dCone"}));
    TavStage* window = in.inspector->window;
    ::Window w = window->xWindow();
    // The inspector goes above its sibling windows, so that none of them lies over the tab and
    // takes the click made further down.
    XRaiseWindow(in.e.x(), w);
    EdtFolder* folder = in.folder();
    Tav2dRect tab = folder->tabBox(0);
    const int width = window->bbox().width;
    // Reads the full width of the window from its top edge down to the top of the tabs, that is
    // the area of the pages. The tabs stay out of the comparison.
    auto pages = [&] { return in.e.screen().pixels(w, 0, 0, width, tab.y); };
    // Makes the reference picture of a page: chooses the tab from code, has the inspector follow
    // that choice, redraws the whole window and lets the events run before reading the pixels. The
    // click tested later goes through none of these calls.
    auto drawnWhole = [&](long index) {
        folder->setCurrent(index);
        in.inspector->selectFolderIndex();
        window->drawAll(nullptr, 1);
        in.e.pump();
        return pages();
    };
    // Page 0 is recorded first and page 3 second, so that page 3 is the one on screen when tab 0
    // is clicked. In the other order the click would find its page already drawn, and the final
    // comparison would pass without anything having been redrawn.
    const std::vector<editortest::RGB> first = drawnWhole(0);
    ASSERT_FALSE(first.empty());
    // Were the two pictures equal, the comparison after the click could not tell a redrawn page
    // from a stale one, so the test stops here.
    ASSERT_FALSE(drawnWhole(3) == first) << "the two pages look alike";

    in.e.screen().click(w, tab.x + tab.width / 2, tab.y + tab.height / 2);
    EXPECT_TRUE(in.e.waitFor([&] { return pages() == first; }));
    EXPECT_EQ(folder->getCurrent(), 0);
}

// Selects one actor after another in the same buffer and compares the whole list of class names,
// so that a missing, extra or misplaced class fails. Since each selection replaces the pages of
// the one before, pages left over from an earlier actor would fail as well.
TEST(ActorInspector, ClassChainsComeBaseFirst)
{
    Inspecting in;
    TavDirector* d = in.e.director;
    const std::vector<std::string> label = {"TavActor", "TavReliefRectangle", "TavReliefLabel"};
    // Takes the chain by value, so that the shared "label" prefix stays as it is and can be used
    // again. For the combo box it gives five names: the three of the label, then TavTextField and
    // TavComboBox.
    auto with = [](std::vector<std::string> chain, std::initializer_list<const char*> more) {
        chain.insert(chain.end(), more.begin(), more.end());
        return chain;
    };
    struct Case
    {
        Tav2dActor* actor;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {new TavComboBox(d, Tav2dRect(10, 10, 100, 24), 3, numbers),
         with(label, {"TavTextField", "TavComboBox"})},
        {new TavToggle(d, Tav2dRect(10, 40, 100, 24), "t", 0), with(label, {"TavToggle"})},
        {new TavSlider(d, Tav2dRect(10, 70, 100, 24), 0, 10, 5),
         {"TavActor", "TavReliefRectangle", "TavSlider"}},
        {new TavStringList(d, Tav2dRect(10, 100, 100, 60), 3, numbers),
         {"TavActor", "TavReliefRectangle", "TavStringList"}},
        // A folder's subclass is shown as its nearest ancestor with a page
        // among the few the inspector falls back on.
        {new EdtFolder(TavFolder(d, Tav2dRect(10, 170, 100, 60), 3, numbers, 1)),
         {"TavActor", "TavReliefRectangle"}},
    };
    for (const Case& c : cases) {
        in.select(c.actor);
        // An expectation and not an assertion, so that one wrong chain does not hide the results
        // of the actors after it. The class name printed tells which one failed.
        EXPECT_TRUE(in.showsChain(c.chain)) << c.actor->className();
    }
}

TEST(ActorInspector, AnUnknownClassRingsAndSaysSo)
{
    Trace trace;
    Inspecting in;
    // The actor lives on the stack and is handed straight to callUpdate() without being put in a
    // buffer. It is declared after the editor, so it is destroyed while the director it was built
    // with still exists.
    Stranger stranger(in.e.director, nullptr);
    tavtest::CapturedStderr err;
    in.inspector->callUpdate(&stranger);
    EXPECT_NE(err.text().find("EdtActorInspector::callUpdate : ## Unknown class Stranger.\n"),
              std::string::npos)
        << err.text();
    // The trace was started before the editor was built, and the count is exact: a bell rung while
    // setting up would fail this as much as a second ring from callUpdate().
    EXPECT_EQ(trace.count("bell 0"), 1);
    EXPECT_TRUE(in.inspector->classNames().empty());
}

TEST(ActorInspector, PanelsWithoutTheirGadgetsAreReported)
{
    Trace trace;
    Inspecting in;
    // A window panel without its folder, and a page without its anchor,
    // found before the data's own on the panels' path.
    std::string panel = editortest::readAll(ZAM_SOURCE_DIR "/data/tav/edtempty.tav");
    std::size_t place = panel.find("\"folder\"");
    // Without this stop, a panel that no longer holds the name would give npos to replace(), which
    // throws.
    ASSERT_NE(place, std::string::npos);
    // The misspelt name has the same eight characters as the original, quotes included, so the
    // panel stays readable as a file and differs just in the name the inspector looks up.
    panel.replace(place, 8, "\"fodler\"");
    editortest::writeAll(in.e.paths.extra + "/edtempty.tav", panel);
    {
        tavtest::CapturedStderr err;
        // A second inspector is built once the altered panel is in place, since the one of the
        // fixture was made before the file was written. The block ends its life and the capture of
        // stderr before the bells are counted.
        EdtActorInspector other(in.e.editor);
        other.init();
        EXPECT_NE(err.text().find("EdtActorInspector::EdtActorInspector : File not found.\n"),
                  std::string::npos)
            << err.text();
    }
    EXPECT_GE(trace.count("bell 0"), 1);
}

TEST(ActorInspector, GeometryShowsAsTurnsScaleAndMove)
{
    Inspecting in(true);
    Tav3dShape* cube = selectedCube(in);
    ASSERT_NE(cube, nullptr);
    // The cube has had no matrix set, so it shows the identity: scales of one, turns and moves of
    // zero. The fields filled from the geometry carry six decimals, unlike those written by a
    // wheel or a slider.
    for (const char* name : {"tsx", "tsy", "tsz"})
        EXPECT_EQ(in.text(name), "1.000000") << name;
    for (const char* name : {"trx", "try", "trz", "ttx", "tty", "ttz"})
        EXPECT_EQ(in.text(name), "0.000000") << name;
    // A slider stands at 25 times the scale, so 25 is the natural size.
    for (const char* name : {"ssx", "ssy", "ssz"})
        EXPECT_EQ(in.gadget<TavSlider>(name)->getValue(), 25) << name;
    for (const char* name : {"wrx", "wry", "wrz"})
        EXPECT_EQ(in.gadget<TavThumbWheel>(name)->getValue(), 0) << name;

    struct Case
    {
        double turn, scale;
        int wheel, slider;
    };
    // The expected positions are cut to whole numbers, not rounded, and turns are brought into 0
    // to 360 first. So -90 gives 270, -0.5 becomes 359.5 and gives 359, a scale of 0.999 times 25
    // is 24.975 and gives 24, and a scale of 2 gives 50.
    for (const Case& c : {Case{-90, 1, 270, 25}, Case{-0.5, 1, 359, 25}, Case{30, 0.999, 30, 24},
                          Case{0, 2, 0, 50}}) {
        Tav3dMatrix m;
        m.build(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 0), c.turn, 0, 0,
                Tav3dVector(float(c.scale), float(c.scale), float(c.scale)));
        cube->to3dWorld(&m);
        // The page is refreshed by a direct call, so the gadgets can be read on the next lines
        // without waiting for events.
        in.inspector->updateGeometry(cube, 1);
        EXPECT_EQ(in.gadget<TavThumbWheel>("wrx")->getValue(), c.wheel) << c.turn;
        EXPECT_EQ(in.gadget<TavSlider>("ssx")->getValue(), c.slider) << c.scale;
    }

    // A wheel at 270 writes -90 and turns the actor; a slider at 50 doubles
    // it.
    auto* wheel = in.gadget<TavThumbWheel>("wrx");
    wheel->setValue(270);
    // The callback is run by hand after setValue(), which stands for the user's gesture without
    // any pointer. The wheel's 270 is written as 270 - 360 = -90, and the slider's 50 as 50 / 25 =
    // 2.00.
    wheel->getCallback()->activate(wheel);
    EXPECT_EQ(in.text("trx"), "-90");
    auto* slider = in.gadget<TavSlider>("ssy");
    slider->setValue(50);
    slider->getCallback()->activate(slider);
    EXPECT_EQ(in.text("tsy"), "2.00");
    // The matrix is decomposed again to prove that the gadgets changed the actor and not just the
    // text. The comparisons allow a small error, as the scale and the angles come back from a
    // computed matrix.
    Geometry now(cube);
    EXPECT_NEAR(now.turn[0], -90, 1e-3);
    EXPECT_NEAR(now.scale.y, 2, 1e-4);
}

// The fields a wheel or a slider writes keep the wheel's whole degrees and
// the slider's two decimals once the actor has turned or grown: the
// buffer, told of the change, does not write them again.  A move made
// elsewhere shows in the geometry's own format.
TEST(ActorInspector, WheelsAndSlidersWriteTheirFieldsInTheirOwnFormats)
{
    Inspecting in(true);
    Tav3dShape* cube = selectedCube(in);
    ASSERT_NE(cube, nullptr);
    // Tab 1 is the page of Tav3dActor, which holds the wheels and sliders. Selecting the cube
    // leaves the last page showing, and the clicks below need gadgets that are on screen.
    ASSERT_TRUE(in.showTab(1));
    const ::Window w = in.inspector->window->xWindow();
    auto formatted = [](const char* format, double value) {
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };

    // Each axis in turn: a click on the slider, a drag along the wheel.
    // Every field keeps what its gadget wrote while the others change.
    std::map<std::string, std::string> written;
    double scales[3] = {0, 0, 0}, angles[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; axis++) {
        // One letter that completes the gadget names: with "x" the slider is "ssx", the wheel
        // "wrx", and the fields they write "tsx" and "trx".
        const std::string xyz(1, "xyz"[axis]);
        SCOPED_TRACE(xyz);
        auto* slider = in.gadget<TavSlider>(("ss" + xyz).c_str());
        auto* wheel = in.gadget<TavThumbWheel>(("wr" + xyz).c_str());
        ASSERT_TRUE(slider && wheel);
        const Tav2dRect s = slider->bbox2d();
        // The clicks fall at two, three and four fifths of the slider's width for X, Y and Z: 40,
        // 60 and 80 pixels in on a slider 100 wide. Different places give the axes different
        // scales, so that a value written to the wrong axis would be noticed.
        in.e.screen().click(w, s.x + s.width * (2 + axis) / 5, s.y + s.height / 2);
        // The slider starts at 25, so a greater value shows that the click has been handled.
        // Reading the scale any earlier could record the old position as the expected one.
        ASSERT_TRUE(in.e.waitFor([&] { return slider->getValue() > 25; }));
        scales[axis] = slider->getValue() / 25.0;
        written["ts" + xyz] = formatted("%.2f", scales[axis]);

        const Tav2dRect r = wheel->bbox2d();
        in.e.screen().pointerTo(w, r.x + r.width / 2, r.y + r.height / 2);
        XTestFakeButtonEvent(in.e.x(), 1, True, CurrentTime);
        in.e.pump();
        // The drag goes in five small moves, with the events handled after each, so that the wheel
        // turns by steps as under a hand. The stride is 6, 8 or 10 pixels by axis, which makes the
        // whole drags 30, 40 and 50 pixels long.
        for (int step = 1; step <= 5; step++) {
            in.e.screen().pointerTo(w, r.x + r.width / 2 + (6 + 2 * axis) * step,
                                    r.y + r.height / 2);
            in.e.pump();
        }
        XTestFakeButtonEvent(in.e.x(), 1, False, CurrentTime);
        const std::string turned = "tr" + xyz;
        // Both the wheel and its field must have left their starting values: the wheel can move
        // before the text is written, and the expected text is computed from the wheel's angle
        // just after.
        ASSERT_TRUE(in.e.waitFor(
            [&] { return wheel->getValue() != 0 && in.text(turned.c_str()) != "0.000000"; }));
        // Follows the inspector's own way of writing angles: above 180 the turn is shown as
        // negative, so 270 is expected as -90, while 180 itself stays.
        angles[axis] = wheel->angle() > 180 ? wheel->angle() - 360 : wheel->angle();
        written[turned] = formatted("%.0f", angles[axis]);
        // Goes through the fields of the earlier axes as well. Changing Y must not make the
        // inspector refill the X fields in the six-decimal format, which would turn a "1.60" into
        // "1.600000".
        for (const auto& field : written) {
            const char* name = field.first.c_str();
            EXPECT_TRUE(in.e.waitFor([&] { return in.text(name) == field.second; }))
                << name << ": " << in.text(name) << " where " << field.second << " was written";
        }
    }
    // The texts have been checked; this compares the actor's matrix with the values read from the
    // gadgets, axis by axis, so that swapped axes or a change that reached just the fields would
    // fail.
    Geometry now(cube);
    EXPECT_NEAR(now.scale.x, scales[0], 1e-4);
    EXPECT_NEAR(now.scale.y, scales[1], 1e-4);
    EXPECT_NEAR(now.scale.z, scales[2], 1e-4);
    for (int axis = 0; axis < 3; axis++)
        EXPECT_NEAR(now.turn[axis], angles[axis], 1e-3) << axis;

    // A move made elsewhere shows in the geometry's format.
    cube->translate(0.5f, 0, 0, 1);
    const std::string shown = formatted("%f", double(Geometry(cube).scale.x));
    EXPECT_TRUE(in.e.waitFor([&] { return in.text("tsx") == shown; })) << in.text("tsx");
}

TEST(ActorInspector, FlagTogglesFlipTheActorsFlag)
{
    Inspecting in;
    auto* label = new TavReliefLabel(in.e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    in.select(label);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    // Looks the gadget up before it is clicked, so that a page without it fails here with a clear
    // cause.
    auto* first = dynamic_cast<Tav2dActor*>(in.inspector->window->object("visible"));
    ASSERT_NE(first, nullptr);
    // Show the first page, then click "visible" and "moveable".
    Tav2dRect tab = in.folder()->tabBox(0);
    in.e.screen().click(in.inspector->window->xWindow(), tab.x + tab.width / 2,
                        tab.y + tab.height / 2);
    ASSERT_TRUE(in.e.waitFor([&] { return in.inspector->shownPages()[0]->isVisible() != 0; }));
    // Whatever the toggle shows, a click hides a visible actor.
    in.gadget<TavToggle>("visible")->setInverted(0);
    in.e.click(in.inspector->window, "visible");
    EXPECT_TRUE(in.e.waitFor([&] { return !label->isVisible(); }));
    // The starting value is kept and not assumed, because the check is that the click flips the
    // flag, whichever way it stood.
    int moveable = label->isMoveable();
    in.e.click(in.inspector->window, "moveable");
    EXPECT_TRUE(in.e.waitFor([&] { return label->isMoveable() != moveable; }));
}

TEST(ActorInspector, BalloonTextIsDecodedWholeOrRefused)
{
    Trace trace;
    Inspecting in;
    auto* label = new TavReliefLabel(in.e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    in.select(label);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    Tav2dRect tab = in.folder()->tabBox(0);
    in.e.screen().click(in.inspector->window->xWindow(), tab.x + tab.width / 2,
                        tab.y + tab.height / 2);
    ASSERT_TRUE(in.e.waitFor([&] { return in.inspector->shownPages()[0]->isVisible() != 0; }));

    // Four characters are typed: a, a backslash, n and b. The actor must receive three, with a
    // real newline in the middle. The label is tested for null before it is made into a string,
    // since it may not be set yet while waiting.
    in.type("oolabel", "a\\nb");
    ASSERT_TRUE(in.e.waitFor([&] {
        return label->getBalloonLabel() && std::string(label->getBalloonLabel()) == "a\nb";
    })) << in.text("oolabel");
    // A lone quote, a trailing backslash and a text past the limit change
    // nothing and ring.
    int bells = trace.count("bell 0");
    // The bell is the sign that the text was handled. Once it has rung, the label must still be
    // the one accepted before, which shows that a refused text is dropped whole and not stored in
    // part.
    in.type("oolabel", "a\"b");
    EXPECT_TRUE(in.e.waitFor([&] { return trace.count("bell 0") > bells; }));
    EXPECT_STREQ(label->getBalloonLabel(), "a\nb");
    auto* field = in.gadget<TavTextField>("oolabel");
    for (const std::string& typed : {std::string("ab\\"), std::string(510, 'x')}) {
        bells = trace.count("bell 0");
        field->setText(typed.c_str());
        // Running the callback directly gives the result before the next line, so the test can ask
        // for exactly one more bell for each refused text, where typed keys would have to be
        // waited for.
        field->getCallback()->activate(field);
        EXPECT_STREQ(label->getBalloonLabel(), "a\nb") << typed.size();
        EXPECT_EQ(trace.count("bell 0"), bells + 1) << typed.size();
    }
}

TEST(ActorInspector, FolderTabCharactersStayWithinTheirRange)
{
    Inspecting in;
    auto* folder = new TavFolder(in.e.director, Tav2dRect(10, 10, 200, 80), 3, numbers, 1);
    in.select(folder);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavFolder"}));
    auto* field = in.gadget<TavTextField>("fldvisible");
    ASSERT_NE(field, nullptr);
    struct Case
    {
        int typed, kept;
    };
    // The order of the cases matters. The refused 50 is expected to leave the 1 kept by the case
    // before it, and 49 is then accepted as the top of the range. Moving the 50 elsewhere changes
    // what it should keep.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{50, 1}, Case{49, 49}}) {
        field->setValue(c.typed);
        field->getCallback()->activate(field);
        EXPECT_EQ(folder->getMaxIndexChar(), c.kept) << c.typed;
    }
}

TEST(ActorInspector, ListItemsAreEditedInThePageAndTheList)
{
    Inspecting in;
    auto* list = new TavStringList(in.e.director, Tav2dRect(10, 10, 100, 80), 3, numbers);
    in.select(list);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavStringList"}));
    auto* page = in.gadget<TavStringList>("list");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->count(), 3u);

    // Return in the label field adds, as the add button does.
    in.type("stllabel", "d");
    ASSERT_TRUE(in.e.waitFor([&] { return list->count() == 4; }));
    in.e.click(in.inspector->window, "stladd");
    ASSERT_TRUE(in.e.waitFor([&] { return list->count() == 5; }));
    // The page holds a list of its own beside the edited one. Both are checked for count and text,
    // as each edit has to be made in the two of them to keep their indices in step.
    EXPECT_EQ(page->count(), 5u);
    EXPECT_STREQ(list->getLabel(4), "d");
    EXPECT_STREQ(page->getLabel(4), "d");

    // An empty label adds nothing.
    in.gadget<TavTextField>("stllabel")->setText("");
    in.e.click(in.inspector->window, "stladd");
    EXPECT_EQ(list->count(), 5u);

    in.e.click(in.inspector->window, "stlclean");
    EXPECT_TRUE(in.e.waitFor([&] { return list->count() == 0; }));
    EXPECT_EQ(page->count(), 0u);
}

TEST(ActorInspector, AnActorDeletedWhileHiddenIsForgotten)
{
    Inspecting in;
    auto* label = new TavReliefLabel(in.e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    in.select(label);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    // selectInspector() is used as a switch: here it hides the window that is showing, and the
    // second call further down shows it again.
    in.e.editor->selectInspector();
    ASSERT_TRUE(in.e.waitFor([&] { return !in.inspector->window->isShown(); }));
    // Shown an actor while its window is hidden, the inspector keeps no pointer to it. That must
    // hold before the label leaves the stage on the next lines, or the inspector would be left
    // pointing at an actor that is gone.
    in.inspector->show(label);
    EXPECT_EQ(in.inspector->actor, nullptr);
    in.e.editor->current->stage()->remove(label, 1);
    // Shown again, the next selection fills the pages anew.
    auto* next = new TavToggle(in.e.director, Tav2dRect(10, 40, 100, 24), "t", 0);
    in.e.editor->selectInspector();
    in.select(next);
    // The toggle's chain begins with the same three classes as the label's. Finding all four names
    // shows that the pages were filled for the new actor after the window came back.
    EXPECT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel", "TavToggle"}));
}

// The inspector destroyed by another program, as "xdotool windowclose"
// does: it stays closed with its toggle turned back, as when the window
// manager closes it, and the toggle opens it again, drawn, on the pages of
// the selection; no X error comes of it.
TEST(ActorInspector, DestroyedByAnotherProgramItOpensAgainAtItsToggle)
{
    // The plain editor is used here and not the fixture, since the inspector has to start closed
    // and be opened by its toggle in the main window. The label is therefore appended, marked
    // selected and announced to the editor by hand.
    inspectortest::InProcess e;
    editortest::XErrorCount errors;
    e.editor->create2dBuffer("inspected");
    EdtActorInspector* inspector = e.editor->inspector;
    auto* label = new TavReliefLabel(e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    e.editor->current->stage()->append(label, 0);
    label->setSelected(1);
    e.editor->currentSelection(label);
    auto* toggle = dynamic_cast<TavToggle*>(e.editor->stage->object("inspector"));
    ASSERT_NE(toggle, nullptr);
    auto clickToggle = [&] {
        e.click(e.editor->stage, "inspector");
        // The period is in milliseconds and usleep() takes microseconds; 50 ms are added on top.
        // With a period of 300 ms the pause is 350000 microseconds. Without it, two uses of the
        // toggle close together could be taken for a double click.
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    };
    clickToggle();
    ASSERT_TRUE(e.waitFor([&] { return inspector->window->isShown() != 0; }));
    ASSERT_TRUE(toggle->isInverted());
    const ::Window gone = inspector->window->xWindow();
    // A second connection makes the X server see another client destroying the window. Closing
    // that connection sends the request out, so nothing more is needed to have it carried out.
    Display* other = XOpenDisplay(DisplayString(e.x()));
    XDestroyWindow(other, gone);
    XCloseDisplay(other);
    // The toggle going back is the sign that the editor has noticed the loss. Events are then run
    // once more, so that a window reopening by itself would have time to do so before the check.
    ASSERT_TRUE(e.waitFor([&] { return !toggle->isInverted(); }));
    e.pump();
    EXPECT_FALSE(inspector->window->isShown()) << "shown again by itself";

    clickToggle();
    ASSERT_TRUE(e.waitFor([&] { return inspector->window->isShown() != 0; }));
    EXPECT_TRUE(toggle->isInverted());
    // The old window no longer exists on the server, so the inspector must have made another. A
    // kept identifier would lead to X errors at the next drawing.
    EXPECT_NE(inspector->window->xWindow(), gone);
    EXPECT_EQ(inspector->classNames(),
              (std::vector<std::string>{"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    const ::Window shown = inspector->window->xWindow();
    const Tav2dRect box = inspector->window->bbox();
    // Counts the different colours in the whole window. A window mapped but not drawn would show
    // little more than its background, so four colours stand for pages that have really been
    // painted.
    EXPECT_TRUE(e.waitFor([&] {
        std::set<std::tuple<int, int, int>> colours;
        for (const auto& p : e.screen().pixels(shown, 0, 0, box.width, box.height))
            colours.insert({p.r, p.g, p.b});
        return colours.size() >= 4;
    })) << "drawn";
    // X errors come back later than the requests that cause them. The round trip brings in those
    // of the requests sent so far, so that the count after it is complete.
    XSync(e.x(), False);
    EXPECT_EQ(errors.errors(), 0);
}

TEST(ActorInspector, NumbersAreNarrowedToTheSettersType)
{
    Trace trace;
    Inspecting in;
    auto* label = new TavReliefLabel(in.e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    in.select(label);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    struct Case
    {
        const char* field;
        const char* typed;
        int kept;
    };
    // A thickness is at most what a panel file holds.
    const Case cases[] = {
        {"space", "5", 5},           {"space", "-1", 65535},    {"space", "65536", 0},
        {"space", "65537", 1},       {"thickness", "7", 7},     {"thickness", "-1", 1000},
        {"thickness", "65538", 2},
    };
    for (const Case& c : cases) {
        auto* field = in.gadget<TavTextField>(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        field->setText(c.typed);
        field->getCallback()->activate(field);
        EXPECT_EQ(std::string(c.field) == "space" ? label->getSpacing() : label->thickness(),
                  c.kept)
            << c.field << " " << c.typed;
    }
    // Wrapping and limiting are silent: none of the values in the table counts as a mistake to be
    // signalled.
    EXPECT_EQ(trace.count("bell 0"), 0);
}

TEST(ActorInspector, AnUnreadableBitmapShowsThePlaceholderWithoutAMask)
{
    Inspecting in;
    auto* label = new TavReliefLabel(in.e.director, Tav2dRect(10, 10, 100, 24), "x", 0);
    in.select(label);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavReliefLabel"}));
    auto* bitmap = in.gadget<TavTextField>("bitmap");
    auto* mask = in.gadget<TavTextField>("mask");
    ASSERT_TRUE(bitmap && mask);
    // The mask is set first and without running its callback. The callback of the bitmap field
    // reads both fields, so the mask must already be in place when it runs.
    mask->setText("angel.xbm");
    bitmap->setText("nothere.xbm");
    bitmap->getCallback()->activate(bitmap);
    ASSERT_NE(label->getBitmap(), nullptr);
    EXPECT_STREQ(label->getBitmap()->getName(), "TavUnknownBitmap");
    EXPECT_EQ(label->getBitmap()->getMask(), nullptr);
    // The field is emptied along with the mask, so that the page does not name a mask the label is
    // not using.
    EXPECT_EQ(in.text("mask"), "");
    // A mask that does not read leaves a bitmap that does without one.
    mask->setText("nothere.xbm");
    bitmap->setText("angel.xbm");
    bitmap->getCallback()->activate(bitmap);
    ASSERT_NE(label->getBitmap(), nullptr);
    EXPECT_STREQ(label->getBitmap()->getName(), "angel.xbm");
    EXPECT_EQ(in.text("mask"), "");
}

TEST(ActorInspector, ShapePagesShowTheSeriesAndComputeTextureCoordinatesOnce)
{
    Inspecting in(true);
    auto* geometry = new TavCube(Tav3dPoint(), Tav3dVector(1, 2, 3));
    geometry->make();
    auto* cube = new Tav3dShape(in.e.director, nullptr, geometry);
    in.select(cube);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dShape"}));
    // A cube has six faces of four vertices, 6 x 4 = 24, whatever its sides; the unequal sides 1,
    // 2 and 3 do not matter to these fields.
    const std::pair<const char*, const char*> fields[] = {
        {"sname", "TavCube"}, {"stype", "Polygon"}, {"snbfaces", "6"}, {"svpf", "4"},
        {"svcount", "24"}};
    for (const auto& [name, shown] : fields)
        EXPECT_EQ(in.text(name), shown) << name;
    const std::pair<const char*, bool> toggles[] = {
        {"sfnormal", true}, {"sfcolor", false},  {"svcolor", false}, {"svnormal", true},
        {"svtexture", false}, {"svedge", false}, {"sindexed", true}};
    for (const auto& [name, on] : toggles)
        EXPECT_EQ(in.gadget<TavToggle>(name)->isInverted() != 0, on) << name;

    auto* button = in.gadget<TavReliefLabel>("stex");
    ASSERT_TRUE(button && button->isVisible());
    in.e.click(in.inspector->window, "stex");
    // The button disappears once the coordinates exist, and this is why the second request below
    // has to go through its callback and not through a click.
    ASSERT_TRUE(in.e.waitFor([&] { return geometry->textures() && !button->isVisible(); }));
    EXPECT_TRUE(in.gadget<TavToggle>("svtexture")->isInverted());
    // Asked again, the shape keeps the coordinates it has and says so.
    const TavTextureUV* computed = geometry->textures();
    // The reply is prepared before the callback runs, because the question is put from within it
    // and has to be answered while it is open.
    auto told = in.e.reply("Question", true);
    button->getCallback()->activate(button);
    EXPECT_EQ(geometry->textures(), computed);

    // A fan of five points: three triangles.
    Tav3dPoint blade[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}};
    // In a fan, each point after the second closes one more triangle, so five points give 5 - 2 =
    // 3 faces of three vertices, while the vertex count stays 5.
    auto* fan = new TavSeries(3, 0);
    fan->setNonIndexed(new TavShare(5, blade, 0, 1), nullptr, nullptr, nullptr, nullptr);
    fan->complete();
    in.select(new Tav3dShape(in.e.director, nullptr, fan));
    // The chain of classes is the same as for the cube, so waiting for it would succeed at once on
    // the old pages. The change of series type is what shows that the fan has been taken up.
    ASSERT_TRUE(in.e.waitFor([&] { return in.text("stype") == "Triangle fan"; }));
    EXPECT_EQ(in.text("snbfaces"), "3");
    EXPECT_EQ(in.text("svpf"), "3");
    EXPECT_EQ(in.text("svcount"), "5");
}

TEST(ActorInspector, CylinderAndConePagesCapAndOpenTheirEnds)
{
    Inspecting in(true);
    auto* cylinder = new Tav3dCylinder(in.e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 0,
                                       0.5f, 8, nullptr);
    auto* cone = new Tav3dCone(in.e.director, Tav3dPoint(2, 0, 0), Tav3dPoint(2, 1, 0), 1, 0.5f,
                               8, nullptr);
    struct Case
    {
        Tav3dActor* actor;
        const char* own;
        const char* toggle;
        // The two classes name their test differently, so each case wraps its own in a function
        // and the loop can treat cylinder and cone alike.
        std::function<unsigned long()> capped;
    };
    const Case cases[] = {
        {cylinder, "Tav3dCylinder", "cyltopbot", [&] { return cylinder->hasTopAndBottom(); }},
        {cone, "Tav3dCone", "conebase", [&] { return cone->hasBase(); }},
    };
    for (const Case& c : cases) {
        in.select(c.actor);
        ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dShape", c.own}));
        // Reading the state first keeps the test free of how the actor was built. The first click
        // must change it and the second bring it back, which exercises both capping and opening.
        unsigned long was = c.capped();
        EXPECT_EQ(in.gadget<TavToggle>(c.toggle)->isInverted() != 0, was != 0) << c.own;
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.capped() != was; })) << c.own;
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.capped() == was; })) << c.own;
    }
}

TEST(ActorInspector, FaceSetPageCountsFacesAndComputesTheirTextureCoordinates)
{
    Inspecting in(true);
    // A square base and a point above its middle. One face uses the four corners of the base and
    // the other is a triangle up to the top, both through indices into the same shared points.
    auto* points = new Tav3dPoint[5]{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0.5f, 1, 0.5f}};
    auto* share = new TavShare(5, points, 1, 1);
    auto* set = new TavFaceSet;
    for (std::vector<unsigned> corners : {std::vector<unsigned>{0, 1, 2, 3}, {0, 1, 4}}) {
        auto* face = new TavFace(unsigned(corners.size()));
        face->setIndexed(share, nullptr, nullptr, nullptr, nullptr);
        face->setIndex(1, unsigned(corners.size()), corners.data(), nullptr, nullptr, nullptr,
                       nullptr);
        set->add(face);
    }
    auto* faces = new Tav3dActorFaceSet(in.e.director, nullptr, set);
    in.select(faces);
    ASSERT_TRUE(in.showsChain({"TavActor", "Tav3dActor", "Tav3dActorFaceSet"}));
    EXPECT_EQ(in.text("areaf"), "2");
    // Both faces use the same share of five points, and the page adds those up face by face: 5 + 5
    // = 10. The corners alone would have given 4 + 3 = 7.
    EXPECT_EQ(in.text("areav"), "10");
    auto* button = in.gadget<TavReliefLabel>("areatex");
    ASSERT_TRUE(button && button->isVisible());
    in.e.click(in.inspector->window, "areatex");
    ASSERT_TRUE(in.e.waitFor([&] { return !button->isVisible(); }));
    for (unsigned i = 0; i < set->count(); i++)
        EXPECT_NE(set->face(i)->textures(), nullptr) << i;

    // Without faces there is nothing to compute: the user is told so.
    auto* empty = new Tav3dActorFaceSet(in.e.director, nullptr, new TavFaceSet);
    in.select(empty);
    // The empty set has the same class chain as the one before, so the test waits for the actor
    // itself to change before reading the counts.
    ASSERT_TRUE(in.e.waitFor([&] { return in.inspector->actor == empty; }));
    EXPECT_EQ(in.text("areaf"), "0");
    EXPECT_EQ(in.text("areav"), "0");
    EXPECT_FALSE(button->isVisible());
    bool asked = false;
    // The function is tried until it returns true: false means the question has not appeared yet.
    // It must be in place before the callback below, which opens the question. Closing the window
    // is enough of an answer, and "asked" keeps the proof that it was put.
    editortest::Answerer told([&] {
        ::Window w = in.e.screen().find("Question");
        if (!w)
            return false;
        asked = true;
        in.e.screen().close(w);
        return true;
    });
    // The button is hidden for an empty set and cannot be clicked, so the callback is called
    // directly to reach the case with no faces.
    button->getCallback()->activate(button);
    EXPECT_TRUE(asked);
}

TEST(ActorInspector, MenuBarTitlesAreEditedInThePageAndTheBar)
{
    Inspecting in;
    auto* bar = new TavMenuBar(in.e.director, Tav2dRect(10, 10, 200, 24), 3, numbers, nullptr);
    in.select(bar);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavReliefRectangle", "TavMenuBar"}));
    auto* page = in.gadget<TavStringList>("mbarlist");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->count(), 3u);

    // A title added goes after the last one.
    in.type("mbarlabel", "d");
    ASSERT_TRUE(in.e.waitFor([&] { return bar->count() == 4; }));
    EXPECT_STREQ(bar->getLabel(3), "d");
    // The page gives a title without a menu, so the new entry has a label and a null menu; code
    // going through the menus of the bar has to allow for that.
    EXPECT_EQ(bar->getMenu(3), nullptr);
    EXPECT_STREQ(page->getLabel(3), "d");

    // Fitting brings the right edge of the bar to the end of its last title plus the border. A
    // last title ending at 150 with a thickness of 2 puts the edge at 152. The absolute value is
    // taken because a thickness can be negative.
    in.e.click(in.inspector->window, "mbarfittocontents");
    EXPECT_TRUE(in.e.waitFor([&] {
        Tav2dRect last = bar->titleBox(3);
        return bar->bbox2d().x + bar->bbox2d().width == last.x + last.width + std::abs(bar->thickness());
    }));
    in.e.click(in.inspector->window, "mbarclean");
    EXPECT_TRUE(in.e.waitFor([&] { return bar->count() == 0; }));
    EXPECT_EQ(page->count(), 0u);
}

TEST(ActorInspector, PopupMenuItemsAreEditedInTheCopyAndTheMenu)
{
    Inspecting in;
    auto* menu = new TavPopupMenu(in.e.director, 3, numbers, 2, nullptr);
    // One item is made insensitive before the menu is shown, to check that the copy on the page
    // still lets it be picked.
    menu->setItemFlag(1, TavMenuInsensitive, 1);
    in.select(menu);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavPopupMenu"}));
    auto* copy = in.gadget<TavPopupMenu>("menu");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bbox2d().x, 40);
    EXPECT_EQ(copy->bbox2d().y, 10);
    EXPECT_EQ(copy->getSelected(), -1);
    // Every item of the copy can be picked, the edited menu's insensitive
    // one too, and shows its flags.
    auto pick = [&](unsigned index) {
        Tav2dRect r = copy->placedItemBox(index);
        in.e.screen().click(in.inspector->window->xWindow(), r.x + r.width / 2,
                            r.y + r.height / 2);
        return in.e.waitFor([&] { return copy->getSelected() == long(index); });
    };
    auto items = [](TavPopupMenu* m) {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < m->count(); i++)
            texts.push_back(m->getItem(i)->isSeparator() ? "-" : m->getItem(i)->getText());
        return texts;
    };
    ASSERT_TRUE(pick(1));
    EXPECT_EQ(in.text("menulabel"), "b");
    // The toggle reads the opposite way to the flag: it is inverted for an item that can be used
    // and plain for one carrying TavMenuInsensitive.
    EXPECT_FALSE(in.gadget<TavToggle>("menusensitive")->isInverted());
    ASSERT_TRUE(pick(0));
    EXPECT_TRUE(in.gadget<TavToggle>("menusensitive")->isInverted());

    // With the third picked, a label typed goes to the third place of both
    // menus, the picked item moving down.
    ASSERT_TRUE(pick(2));
    in.type("menulabel", "x\\ty");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 4; }));
    EXPECT_EQ(items(menu), (std::vector<std::string>{"a", "b", "x\ty", "c"}));
    EXPECT_EQ(items(copy), items(menu));

    // The picked item gone, nothing is picked: a separator and an item
    // then go to the end, and a flag switched on switches back off.
    ASSERT_TRUE(pick(2));
    // The label holds a real tab, and the field shows it again as a backslash and a t, so that a
    // text picked and entered once more gives the same label.
    EXPECT_EQ(in.text("menulabel"), "x\\ty");
    in.e.click(in.inspector->window, "menuremove");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 3; }));
    EXPECT_EQ(copy->getSelected(), -1);
    in.e.click(in.inspector->window, "menuseparator");
    in.type("menulabel", "z");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 5; }));
    EXPECT_EQ(items(menu), (std::vector<std::string>{"a", "b", "c", "-", "z"}));
    EXPECT_EQ(items(copy), items(menu));
    // With nothing picked there is no item to take the flag. Each toggle is put off first, so that
    // the click turns it on and the wait sees it go back.
    for (const char* flag : {"menuchecked", "menuread", "menusensitive"}) {
        auto* toggle = in.gadget<TavToggle>(flag);
        toggle->setInverted(0);
        in.e.click(in.inspector->window, flag);
        EXPECT_TRUE(in.e.waitFor([&] { return !toggle->isInverted(); })) << flag;
    }
    // None of the clicks above may have reached an item: index 1 still has the flag it was given
    // at the start, and the rest have none, including the items added since.
    for (unsigned i = 0; i < menu->count(); i++)
        EXPECT_EQ(menu->getItem(i)->getFlags(), i == 1 ? unsigned(TavMenuInsensitive) : 0u) << i;

    // A picked item takes each flag in the edited menu; the copy shows the
    // check mark only, its items staying pickable.
    ASSERT_TRUE(pick(0));
    struct Case
    {
        const char* toggle;
        unsigned edited, copied;
    };
    // The flags add up from case to case on the same item, so the order counts: the second expects
    // the check mark of the first, and the third both earlier flags. The copy keeps just the check
    // mark throughout.
    for (const Case& c : {Case{"menuchecked", TavMenuChecked, TavMenuChecked},
                          Case{"menuread", TavMenuChecked | TavMenuReadOnly, TavMenuChecked},
                          Case{"menusensitive",
                               TavMenuChecked | TavMenuReadOnly | TavMenuInsensitive,
                               TavMenuChecked}}) {
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return menu->getItem(0)->getFlags() == c.edited; }))
            << c.toggle << " " << menu->getItem(0)->getFlags();
        EXPECT_EQ(copy->getItem(0)->getFlags(), c.copied) << c.toggle;
    }
    in.type("menucallback", "picked");
    ASSERT_TRUE(in.e.waitFor([&] { return std::string(menu->getItem(0)->getCallbackName()) == "picked"; }));
    EXPECT_STREQ(copy->getItem(0)->getCallbackName(), "picked");
    in.type("menucallback", "");
    ASSERT_TRUE(in.e.waitFor([&] { return !*menu->getItem(0)->getCallbackName(); }));

    // Showing the menu again replaces the copy, at the same place.
    in.inspector->show(nullptr);
    in.inspector->show(menu);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavPopupMenu"}));
    auto* again = in.gadget<TavPopupMenu>("menu");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(in.inspector->menuHandler()->workingCopy(), again);
    EXPECT_EQ(again->bbox2d().x, 40);
    EXPECT_EQ(again->bbox2d().y, 10);
    EXPECT_EQ(items(again), items(menu));
}

// A popup menu of a panel, hidden there since its program posts it, stands
// in place in the buffer that edits the panel: a click or Ctrl+A picks it,
// and the inspector's menu page edits its items, which the buffer shows
// once the menu is fitted and the saved panel keeps.  Trying the panel
// hides it again.
TEST(ActorInspector, APanelsPopupMenuIsPickedInItsBufferAndEditedOnItsPage)
{
    stagetest::Trace trace;
    editortest::InProcess e;
    const std::string file = e.paths.dir.file("menus.tav");
    // The menu is written at 60, 50 with no size of its own, and with 0 as the second number after
    // its strings, where the label has 1. That number is its visibility, and the saved file is
    // checked for the same 0 at the end.
    editortest::writeAll(file, "TAV 1\nstage 0 0 400 250\nmakeups 0\nactors 2\n"
                               "actor \"TavPopupMenu\"\n"
                               "TavActor \"edit\" \"\" \"\" 0 0 1 1 0 0 1 0 -1\n"
                               "Tav2dActor 60 50 0 0 28 \"\" \"\"\n"
                               "TavPopupMenu 2 0 3\n"
                               "item 0 0 \"Cut\" \"cut\" 0\n"
                               "item 3 0 \"\" \"\" 0\n"
                               "item 0 0 \"Paste\" \"paste\" 0\nend\n"
                               "actor \"TavReliefLabel\"\n"
                               "TavActor \"title\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                               "Tav2dActor 200 50 80 24 29 \"\" \"\"\n"
                               "TavReliefLabel \"Title\" 0 \"\"\nend\n");
    {
        // The answerer fills in the file dialog that the click opens, and the block ends it before
        // the buffer is looked at, so that it cannot answer a later dialog.
        auto opener = e.answer("File", file.c_str(), editortest::InProcess::fileField);
        e.click(e.editor->stage, "open2d");
    }
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    TavStage* panel = e.editor->current->stage();
    ASSERT_NE(panel, nullptr);
    auto* menu = dynamic_cast<TavPopupMenu*>(panel->object("edit"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(e.waitFor([&] { return panel->isShown() != 0; }));
    const ::Window buffer = panel->xWindow();
    // A row's pixels, in the buffer, hold more than one colour once drawn.
    auto rowDrawn = [&](unsigned index) {
        Tav2dRect r = menu->placedItemBox(index);
        std::vector<editortest::RGB> row = e.screen().pixels(buffer, r.x, r.y, r.width, r.height);
        // A blank row has the same colour throughout, so a single pixel unlike the first is enough
        // to call it drawn. An empty reading counts as not drawn, since there is then nothing to
        // compare.
        return std::any_of(row.begin(), row.end(),
                           [&](const editortest::RGB& p) { return !(p == row.front()); });
    };
    EXPECT_TRUE(e.waitFor([&] { return rowDrawn(0) && rowDrawn(2); }));
    // The rows are on screen and yet the menu's own flag still says hidden. The buffer draws it in
    // spite of the flag and does not change it, which is why the saved panel can keep it hidden.
    EXPECT_FALSE(menu->isVisible());

    EdtActorInspector* inspector = e.editor->inspector;
    e.editor->selectInspector();
    ASSERT_TRUE(e.waitFor([&] { return inspector->window->isShown() != 0; }));
    // Away from the buffer, whose clicks it would take.
    inspector->window->move(1024 - inspector->window->bbox().width, 0);
    auto showsMenu = [&] {
        return e.waitFor([&] {
            return inspector->classNames() ==
                   std::vector<std::string>{"TavActor", "TavPopupMenu"};
        });
    };
    const Tav2dRect paste = menu->placedItemBox(2);
    e.screen().click(buffer, paste.x + paste.width / 2, paste.y + paste.height / 2);
    ASSERT_TRUE(showsMenu());
    EXPECT_TRUE(menu->isSelected());
    // An empty spot of the panel: the label covers 200 to 280 across and 50 to 74 down, and the
    // menu starts at 60, 50. The click clears the selection, so that the menu shown next can come
    // from Ctrl+A alone.
    e.screen().click(buffer, 350, 200);
    ASSERT_TRUE(e.waitFor([&] { return inspector->classNames().empty(); }));
    e.press(buffer, XK_a, true);
    ASSERT_TRUE(showsMenu());

    auto* copy = dynamic_cast<TavPopupMenu*>(inspector->window->object("menu"));
    ASSERT_NE(copy, nullptr);
    auto pick = [&](unsigned index) {
        Tav2dRect r = copy->placedItemBox(index);
        e.screen().click(inspector->window->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
        return e.waitFor([&] { return copy->getSelected() == long(index); });
    };
    auto type = [&](const char* field, const char* text) {
        e.click(inspector->window, field);
        e.screen().clearField();
        // The carriage return at the end is what makes the field pass its text on; clearing first
        // keeps the old content from being joined to the new.
        e.screen().type(std::string(text) + "\r");
        e.pump();
    };
    auto toggle = [&](const char* name) {
        return dynamic_cast<TavToggle*>(inspector->window->object(name));
    };
    auto texts = [](const TavPopupMenu* m) {
        std::vector<std::string> all;
        for (unsigned i = 0; i < m->count(); i++)
            all.push_back(m->getItem(i)->isSeparator() ? "-" : m->getItem(i)->getText());
        return all;
    };

    // The separator picked shows nothing and goes; a label typed with
    // "Paste" picked takes its place; a label typed with nothing picked
    // goes last.
    ASSERT_TRUE(pick(1));
    EXPECT_FALSE(toggle("menusensitive")->isInverted());
    e.click(inspector->window, "menuremove");
    ASSERT_TRUE(e.waitFor([&] { return menu->count() == 2; }));
    // With the separator gone, index 1 is now "Paste". The typed "Copy" takes that index and moves
    // "Paste" to 2, so the next pick of 1 reaches the new item to give it its callback.
    ASSERT_TRUE(pick(1));
    type("menulabel", "Copy");
    ASSERT_TRUE(e.waitFor([&] { return menu->count() == 3; }));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Cut", "Copy", "Paste"}));
    EXPECT_EQ(texts(copy), texts(menu));
    ASSERT_TRUE(pick(1));
    type("menucallback", "copy");
    EXPECT_TRUE(
        e.waitFor([&] { return std::string(menu->getItem(1)->getCallbackName()) == "copy"; }));
    ASSERT_TRUE(pick(0));
    ASSERT_TRUE(toggle("menusensitive")->isInverted());
    e.click(inspector->window, "menusensitive");
    EXPECT_TRUE(
        e.waitFor([&] { return (menu->getItem(0)->getFlags() & TavMenuInsensitive) != 0; }));
    // The flag stays out of the copy on purpose of picking: an insensitive item there could no
    // longer be chosen, nor made sensitive again from the page.
    EXPECT_FALSE(copy->getItem(0)->getFlags() & TavMenuInsensitive);
    // Drops the pick made for the flag. With "Cut" still picked, the new label would go before it
    // and not to the end.
    copy->select(-1);
    type("menulabel", "Delete");
    ASSERT_TRUE(e.waitFor([&] { return menu->count() == 4; }));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Cut", "Copy", "Paste", "Delete"}));

    // The buffer shows the rows that fit the menu until it is fitted.
    const Tav2dRect before = menu->bbox2d();
    // The menu has four items by now but still the size it had before, so the row of "Delete"
    // falls outside it and is not drawn until the fitting makes it taller.
    EXPECT_FALSE(rowDrawn(3));
    e.click(inspector->window, "menufittocontents");
    ASSERT_TRUE(e.waitFor([&] { return menu->bbox2d().height > before.height; }));
    EXPECT_EQ(menu->bbox2d().x, before.x);
    EXPECT_TRUE(e.waitFor([&] { return rowDrawn(3); }));

    // Trying the panel hides the menu, as its program does.
    e.click(e.editor->stage, "test");
    ASSERT_TRUE(e.waitFor([&] { return !rowDrawn(0); }));
    // The same button ends the trial. The rows coming back show that the menu was hidden for the
    // trial alone and that editing goes on as before.
    e.click(e.editor->stage, "test");
    ASSERT_TRUE(e.waitFor([&] { return rowDrawn(0); }));

    // The saved panel keeps the items and the menu hidden.
    e.editor->save();
    const std::string saved = editortest::readAll(file);
    EXPECT_NE(saved.find("TavActor \"edit\" \"\" \"\" 0 0 "), std::string::npos) << saved;
    // The second number of "Cut" has gone from 0 to 4, which is the insensitive flag set on the
    // page; the others stay at 0. "Delete" was given no callback and is written with an empty one.
    EXPECT_NE(saved.find("item 0 4 \"Cut\" \"cut\" 0\n"
                         "item 0 0 \"Copy\" \"copy\" 0\n"
                         "item 0 0 \"Paste\" \"paste\" 0\n"
                         "item 0 0 \"Delete\" \"\" 0\n"),
              std::string::npos)
        << saved;
}

TEST(ActorInspector, FramePageReadsContentsOnlyWhenTheFileReadsAndACancelEmptiesThem)
{
    Trace trace;
    Inspecting in;
    auto* frame = new TavFrame(in.e.director, Tav2dRect(10, 10, 200, 150), 2);
    in.select(frame);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavFrame"}));
    // The stage inside the frame is fetched once and used to the end: loading, failing and
    // emptying change its contents while the frame keeps the same stage.
    TavStage* inside = frame->getView();
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(in.text("framfile"), "");
    EXPECT_TRUE(in.gadget<TavToggle>("framshow")->isInverted());

    in.type("framfile", "edtcone.tav");
    ASSERT_TRUE(in.e.waitFor([&] { return frame->getFile() != nullptr; }));
    EXPECT_STREQ(frame->getFile(), "edtcone.tav");
    ASSERT_NE(inside->object("conebase"), nullptr);
    // The number of actors is noted after a good load, so that a failed one can be shown to have
    // neither emptied the frame nor added part of another file.
    unsigned cone = inside->cardinal();

    // A file that does not read rings and leaves the frame as it was.
    int bells = trace.count("bell 0");
    in.type("framfile", "nothere.tav");
    ASSERT_TRUE(in.e.waitFor([&] { return trace.count("bell 0") > bells; }));
    EXPECT_STREQ(frame->getFile(), "edtcone.tav");
    EXPECT_EQ(inside->cardinal(), cone);
    // The field goes back to the name of the file that is really loaded, so that the page does not
    // show the name that was refused.
    EXPECT_EQ(in.text("framfile"), "edtcone.tav");

    // A cancelled choice of file leaves the frame without a file and
    // without contents.
    auto* open = in.gadget<TavReliefLabel>("framopen");
    {
        // A null answer stands for cancelling. The answerer must exist before the callback is
        // activated, since the file dialog is opened and closed within that call; the results can
        // be checked directly afterwards.
        auto cancel = in.e.answer("File", nullptr, editortest::InProcess::fileField);
        open->getCallback()->activate(open);
    }
    EXPECT_EQ(frame->getFile(), nullptr);
    EXPECT_EQ(inside->cardinal(), 0u);
    EXPECT_EQ(in.text("framfile"), "");

    // A chosen file fills the frame; an empty name empties it.
    const std::string chosen = ZAM_SOURCE_DIR "/data/tav/edtframe.tav";
    {
        auto choose = in.e.answer("File", chosen.c_str(), editortest::InProcess::fileField);
        open->getCallback()->activate(open);
    }
    ASSERT_NE(frame->getFile(), nullptr);
    EXPECT_EQ(frame->getFile(), chosen);
    EXPECT_EQ(in.text("framfile"), chosen);
    EXPECT_NE(inside->object("framdb"), nullptr);
    in.type("framfile", "");
    ASSERT_TRUE(in.e.waitFor([&] { return frame->getFile() == nullptr; }));
    EXPECT_EQ(inside->cardinal(), 0u);

    // The switches.
    struct Case
    {
        const char* toggle;
        std::function<int()> on;
    };
    const Case cases[] = {
        {"framshow", [&] { return frame->isInteriorVisible() && inside->isShown(); }},
        {"framoutlined", [&] { return frame->isOutlined(); }},
        {"framdb", [&] { return frame->isDoubleBuffered() && inside->hasDoubleBuffer(); }},
    };
    for (const Case& c : cases) {
        int was = c.on() != 0;
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return (c.on() != 0) != was; })) << c.toggle;
    }
}

TEST(ActorInspector, MenuBitmapItemsAndSeparatorsArePickedAndRemoved)
{
    Inspecting in;
    auto* menu = new TavPopupMenu(in.e.director, 2, numbers, 2, nullptr);
    // A menu item made without arguments is a separator. Put at index 1, it lies between "a" and
    // "b".
    menu->addItem(new TavMenuItem(), 1);
    in.select(menu);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavPopupMenu"}));
    auto* copy = in.gadget<TavPopupMenu>("menu");
    ASSERT_NE(copy, nullptr);
    auto pick = [&](unsigned index) {
        Tav2dRect r = copy->placedItemBox(index);
        in.e.screen().click(in.inspector->window->xWindow(), r.x + r.width / 2,
                            r.y + r.height / 2);
        return in.e.waitFor([&] { return copy->getSelected() == long(index); });
    };

    // A picked separator shows nothing; removing it takes it from both.
    ASSERT_TRUE(pick(0));
    // The text is put in after the first item is picked, so that finding the field empty later
    // proves that picking the separator cleared it, and not that it was empty all along.
    in.gadget<TavTextField>("menucallback")->setText("kept");
    ASSERT_TRUE(pick(1));
    for (const char* field : {"menulabel", "menubitmap", "menumask", "menucallback"})
        EXPECT_EQ(in.text(field), "") << field;
    in.e.click(in.inspector->window, "menuremove");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 2; }));
    EXPECT_EQ(copy->count(), 2u);
    // "b" has moved up to index 1. The count alone would not show that the separator was the item
    // removed.
    EXPECT_FALSE(menu->getItem(1)->isSeparator());

    // With no label, the bitmap field names the item's bitmap; a file that
    // does not read gives the placeholder and empties the mask field.
    in.gadget<TavTextField>("menulabel")->setText("");
    in.gadget<TavTextField>("menumask")->setText("angel.xbm");
    in.gadget<TavTextField>("menubitmap")->setText("nothere.xbm");
    in.e.click(in.inspector->window, "menuinsert");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 3; }));
    EXPECT_EQ(in.text("menumask"), "");
    in.gadget<TavTextField>("menubitmap")->setText("appicon.xbm");
    in.e.click(in.inspector->window, "menuinsert");
    ASSERT_TRUE(in.e.waitFor([&] { return menu->count() == 4; }));
    // After the removal nothing was picked, so the two insertions went to the end: the placeholder
    // to index 2 and the readable bitmap to 3. The edited menu and the copy must agree on both.
    for (TavPopupMenu* m : {menu, copy}) {
        for (const auto& [index, name] : {std::pair<unsigned, const char*>{2, "TavUnknownBitmap"},
                                          {3, "appicon.xbm"}}) {
            ASSERT_NE(m->getItem(index)->getBitmap(), nullptr) << index;
            EXPECT_STREQ(m->getItem(index)->getBitmap()->getName(), name);
        }
    }
    // Picked, it shows its bitmap's name and no label.
    ASSERT_TRUE(pick(0));
    ASSERT_TRUE(pick(3));
    EXPECT_EQ(in.text("menubitmap"), "appicon.xbm");
    EXPECT_EQ(in.text("menulabel"), "");
}

}  // namespace actorinspector_test
