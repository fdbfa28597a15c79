// The molecule display under Xvfb, from the scene's pixels: the start-up
// picture and its framing, the six modes, quality, layers, the loading of
// molecules good and bad, spinning and resizing.
#include "chemtest.h"

#include "molecule.h"
#include "temporary_folder.h"

#include <fstream>
#include <sstream>

namespace display_test {

using chemtest::RGB;
using chemtest::Viewer;

namespace {

// The colours are compared exactly, which works for the line modes because they draw without light
// or dithering.
const RGB black{0, 0, 0}, grey{150, 150, 150}, white{255, 255, 255}, nitrogen{143, 143, 255};

// The box of the pixels that are not black: left, top, right, bottom.
std::vector<int> extent(const std::vector<RGB>& pixels, int width)
{
    // The box starts inside out, so the first lit pixel sets all four sides. A wholly black
    // picture returns it unchanged, with right and bottom at -1. The pixel count serves as the
    // starting top because no row number can reach it.
    std::vector<int> box{width, int(pixels.size()), -1, -1};
    for (std::size_t i = 0; i < pixels.size(); i++)
        if (!(pixels[i] == black)) {
            // The index is split into column and row: with a width of 464, pixel 465 is at 1, 1.
            int px = int(i % std::size_t(width)), py = int(i / std::size_t(width));
            box[0] = std::min(box[0], px), box[1] = std::min(box[1], py);
            box[2] = std::max(box[2], px), box[3] = std::max(box[3], py);
        }
    return box;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(MoleculeDisplay, StartsWithBenzeneInExactLinesCentredInTheView)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    EXPECT_EQ(viewer.molecules.title(), "Molecule Viewer : 12 atoms, 12 bonds");
    EXPECT_EQ(viewer.molecules.currentMode(), MoleculeView::Lines);
    EXPECT_EQ(viewer.molecules.opaqueSwitch(), 0);
    EXPECT_FALSE(viewer.scene()->isLightAllowed());
    EXPECT_FALSE(viewer.scene()->isDithered());
    auto pixels = viewer.snapshot();
    ASSERT_EQ(pixels.size(), std::size_t(464 * 494));
    int greys = viewer.count(pixels, grey), whites = viewer.count(pixels, white);
    // The three counts must add up to the whole picture, so a single blended or dithered pixel of
    // another colour fails the test.
    EXPECT_EQ(viewer.count(pixels, black) + greys + whites, int(pixels.size()));
    EXPECT_GT(greys, 50);
    EXPECT_GT(whites, 50);
    auto box = extent(pixels, 464);
    // The middle of the drawn box is compared with the middle of the view, 232 across and 247
    // down, with 2 pixels of tolerance.
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 464 / 2.0, 2);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 494 / 2.0, 2);
}

// The first view keeps the molecule clear of the view's edges, with room
// for the labels of its outermost atoms: benzene's two side hydrogens lay
// on the left and right edges, and their labels ran off the view.
TEST(MoleculeDisplay, TheFirstViewKeepsTheAtomsAndTheirLabelsInsideTheView)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    // Lit pixels within a few pixels of an edge: a label cut by the edge
    // has strokes there, though the edge's own column may fall between
    // two of them.
    auto onEdges = [](const std::vector<RGB>& pixels, int width, int height) {
        const int band = 4;
        int lit = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if ((x < band || y < band || x >= width - band || y >= height - band) &&
                    !(pixels[std::size_t(y * width + x)] == black))
                    lit++;
        return lit;
    };
    auto lines = viewer.snapshot();
    ASSERT_EQ(lines.size(), std::size_t(464 * 494));
    EXPECT_EQ(onEdges(lines, 464, 494), 0) << "atoms on the edges";
    viewer.molecules.mode(MoleculeView::LinesAndLabels);
    auto labelled = viewer.snapshot();
    // Makes sure that the labels are really drawn. Without this, a picture lacking them would pass
    // the edge check that follows.
    EXPECT_GT(viewer.count(labelled, white), viewer.count(lines, white) + 100);
    EXPECT_EQ(onEdges(labelled, 464, 494), 0) << "labels off the view";
}

TEST(MoleculeDisplay, SpheresAreShadedDiscsLighterTowardTheLight)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer("lonely");
    ASSERT_TRUE(viewer.started);
    viewer.molecules.mode(MoleculeView::Spheres);
    EXPECT_EQ(viewer.molecules.opaqueSwitch(), 1);
    EXPECT_TRUE(viewer.scene()->isLightAllowed());
    auto pixels = viewer.snapshot();
    Tav2dPoint o = viewer.atomOnScreen(viewer.molecules.molecule()->atom(0));
    // atomOnScreen() gives -1, -1 when no actor carries the atom. Stopping here keeps the pixel
    // lookups below from using that position.
    ASSERT_GE(o.x, 0);
    std::set<int> reds;
    for (const RGB& p : pixels)
        if (p.r > 40 && p.g < p.r / 3 && p.b < p.r / 3)
            reds.insert(p.r);
    // A flat disc would have a single red. Several different reds show that the shade changes
    // across the surface.
    EXPECT_GE(reds.size(), 6u);
    // The light is up, right and in front: the disc's upper right is
    // lighter than its lower left.
    auto at = [&](float dx, float dy) {
        // Rows count downward, so a negative dy is higher on the screen: 12, -12 is the upper
        // right and -12, 12 the lower left.
        return pixels[std::size_t(int(o.y + dy)) * 464 + std::size_t(int(o.x + dx))];
    };
    RGB light = at(12, -12), dark = at(-12, 12);
    EXPECT_GT(light.r, dark.r + 20) << light << " " << dark;
    EXPECT_GT(light.r, 0);
}

TEST(MoleculeDisplay, ModesAndQualityEachDrawDifferently)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    ASSERT_EQ(viewer.molecules.load("asprin"), 1);
    auto lines = viewer.snapshot();
    viewer.molecules.highQuality(1);
    EXPECT_TRUE(viewer.snapshot() == lines) << "high quality changed the lines";
    // Quality goes back to low before the pictures are collected, since they are the base for the
    // high-quality comparison further down.
    viewer.molecules.highQuality(0);

    std::vector<std::vector<RGB>> pictures;
    for (int mode : {MoleculeView::Spheres, MoleculeView::Sticks, MoleculeView::SticksAndSpheres,
                     MoleculeView::SticksAndCubes}) {
        viewer.molecules.mode(mode);
        EXPECT_EQ(viewer.molecules.opaqueSwitch(), 1);
        pictures.push_back(viewer.snapshot());
    }
    // Compares each pair once, six pairs for four pictures. The message adds 2 to turn an index
    // into a mode number, as the two line modes come before the spheres.
    for (std::size_t i = 0; i < pictures.size(); i++)
        for (std::size_t j = i + 1; j < pictures.size(); j++)
            EXPECT_FALSE(pictures[i] == pictures[j]) << "modes " << i + 2 << " and " << j + 2;

    viewer.molecules.mode(MoleculeView::Spheres);
    // Coming back to spheres after the other modes must give the same pixels, so a mode may leave
    // nothing behind in the scene.
    EXPECT_TRUE(viewer.snapshot() == pictures[0]);
    viewer.molecules.highQuality(1);
    // The mode is checked before the picture, so that a difference in the pixels can be put down
    // to the quality and not to a change of mode.
    EXPECT_EQ(viewer.molecules.currentMode(), MoleculeView::Spheres);
    EXPECT_FALSE(viewer.snapshot() == pictures[0]) << "high quality left the spheres as they were";

    viewer.molecules.mode(MoleculeView::Lines);
    EXPECT_EQ(viewer.molecules.opaqueSwitch(), 0);
    // A mode the selector does not have draws nothing.
    viewer.molecules.mode(6);
    auto none = viewer.snapshot();
    EXPECT_EQ(viewer.count(none, black), int(none.size()));
}

// The carbon half of a bond rising toward the viewer, its oxygen half
// hidden with the oxygen layer: the end of the stick at the bond's middle
// faces the light.  An open end would show the far inside wall there,
// which the light does not reach.
TEST(MoleculeDisplay, SticksEndClosedWhereTheOtherHalfIsHidden)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer("tilted");
    ASSERT_TRUE(viewer.started);
    for (int mode : {MoleculeView::Sticks, MoleculeView::SticksAndSpheres}) {
        viewer.molecules.mode(mode);
        // Layer 1 holds the oxygens. The call is a toggle, so the one at the end of the loop must
        // stay paired with it, or the second mode would start with the oxygen half showing.
        viewer.molecules.flipLayer(1);
        auto pixels = viewer.snapshot();
        Tav2dPoint c = viewer.atomOnScreen(viewer.molecules.molecule()->atom(0));
        Tav2dPoint o = viewer.atomOnScreen(viewer.molecules.molecule()->atom(1));
        // The molecule's lines span the view less the framing's border.
        ASSERT_GT(o.x - c.x, 350);
        // The point halfway between the two atom centres is where the carbon half ends, so this
        // pixel belongs to the stick's end.
        const RGB& end = pixels[std::size_t(int((c.y + o.y) / 2)) * 464 +
                                std::size_t(int((c.x + o.x) / 2))];
        // Green is the channel to look at: it is high on lit grey carbon, and near zero on the
        // black background or on red oxygen.
        EXPECT_GT(end.g, 60) << "mode " << mode << ": " << end;
        viewer.molecules.flipLayer(1);
    }
}

TEST(MoleculeDisplay, AnAtomWithoutBondsShowsInNoMode)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer("lonely");
    ASSERT_TRUE(viewer.started);
    // Atoms are counted from 0 here, so this is the fourth atom of the file.
    const AtoM* lonely = viewer.molecules.molecule()->atom(3);
    // Actors are tied to their atoms by a user property under this key, the same one that the
    // viewer helper uses to find an atom on the screen.
    TavKey key = TavGetKey("Atom", 1);
    for (int mode = MoleculeView::Lines; mode <= MoleculeView::SticksAndCubes; mode++) {
        viewer.molecules.mode(mode);
        unsigned n = 0;
        // The array belongs to the caller and is freed below with delete[]. The actors in it do
        // not, and must not be deleted.
        TavActor** actors = viewer.molecules.theater()->objects(n);
        for (unsigned i = 0; i < n; i++) {
            EXPECT_NE(actors[i]->getUserProperty(key), lonely) << "mode " << mode;
            // Every actor lies within the water molecule, far from x = 4.
            Tav3dBox b = actors[i]->bbox3d(1);
            // Only the position check leaves out invariant actors. The checks of the atom and of
            // the label text cover them as well.
            if (!actors[i]->isInvariant()) {
                // The right side of the box must stay below 3, so an actor reaching the lone atom
                // at 4 is caught even when it carries no atom property.
                EXPECT_LT(b.x + b.width, 3.0f) << "mode " << mode;
            }
            if (auto* label = dynamic_cast<Tav3dLabel*>(actors[i])) {
                EXPECT_STRNE(label->getText(), "Carbon");
            }
        }
        delete[] actors;
    }
}

TEST(MoleculeDisplay, LayerTogglesHideAndShowTheirElements)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    auto start = viewer.snapshot();
    viewer.molecules.flipLayer(2);
    auto noHydrogen = viewer.snapshot();
    // White is the hydrogen colour and grey the carbon one. No white with plenty of grey means
    // that just the one element went away.
    EXPECT_EQ(viewer.count(noHydrogen, white), 0);
    EXPECT_GT(viewer.count(noHydrogen, grey), 50);
    viewer.molecules.flipLayer(2);
    // Flipping twice must restore the picture pixel for pixel, not merely bring the white back.
    EXPECT_TRUE(viewer.snapshot() == start);
    // Benzene has no element beyond the first three layers.
    viewer.molecules.flipOthers();
    EXPECT_TRUE(viewer.snapshot() == start);

    ASSERT_EQ(viewer.molecules.load("alanin"), 1);
    // Counts the nitrogen pixels before hiding them. Otherwise the zero expected below could also
    // come from a molecule that never showed any.
    EXPECT_GT(viewer.count(viewer.snapshot(), nitrogen), 10);
    viewer.molecules.flipOthers();
    auto hidden = viewer.snapshot();
    EXPECT_EQ(viewer.count(hidden, nitrogen), 0);
    // Hydrogen lies in a layer of its own, so it must still be there when the others are hidden.
    EXPECT_GT(viewer.count(hidden, white), 10);
    viewer.molecules.flipOthers();
    EXPECT_GT(viewer.count(viewer.snapshot(), nitrogen), 10);
}

TEST(MoleculeDisplay, ALayerHiddenBeforeItsElementAppearsStaysHidden)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer("carbons");
    ASSERT_TRUE(viewer.started);
    // The hydrogen layer is flipped once and ends hidden. The oxygen layer is flipped twice and
    // ends shown, so the state must be kept for each layer even while the molecule lacks the
    // element.
    viewer.molecules.flipLayer(2);
    viewer.molecules.flipLayer(1);
    viewer.molecules.flipLayer(1);
    ASSERT_EQ(viewer.molecules.load("benzene"), 1);
    auto pixels = viewer.snapshot();
    EXPECT_EQ(viewer.count(pixels, white), 0);
    EXPECT_GT(viewer.count(pixels, grey), 50);
    // One flip must be enough to show the hydrogens, which proves that they were held back by the
    // layer and not lost in loading.
    viewer.molecules.flipLayer(2);
    EXPECT_GT(viewer.count(viewer.snapshot(), white), 50);
}

TEST(MoleculeDisplay, LoadingReturnsToLinesAndKeepsTheLayers)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    // Mode, quality and one layer are all moved away from their starting values. The checks below
    // then separate what a load resets, which is mode and quality, from what it keeps, which is
    // the layer.
    viewer.molecules.mode(MoleculeView::SticksAndCubes);
    viewer.molecules.highQuality(1);
    viewer.molecules.flipLayer(2);
    // A result of 0 means that nothing was loaded. It is returned for the name already shown as
    // well as for a file that fails, so it is not by itself an error.
    EXPECT_EQ(viewer.molecules.load("benzene"), 0) << "the molecule shown is not read again";
    ASSERT_EQ(viewer.molecules.load("alanin"), 1);
    EXPECT_EQ(viewer.molecules.title(), "Molecule Viewer : 13 atoms, 12 bonds");
    EXPECT_EQ(viewer.molecules.moleculeName(), "alanin");
    EXPECT_EQ(viewer.molecules.currentMode(), MoleculeView::Lines);
    EXPECT_EQ(viewer.molecules.opaqueSwitch(), 0);
    EXPECT_EQ(viewer.molecules.molecule()->quality(), 0);
    EXPECT_FALSE(viewer.scene()->isLightAllowed());
    auto pixels = viewer.snapshot();
    EXPECT_EQ(viewer.count(pixels, white), 0) << "the hydrogen layer stays hidden";
    EXPECT_GT(viewer.count(pixels, grey), 10);
}

TEST(MoleculeDisplay, ABadOrMissingFileKeepsTheShownMoleculeAndRingsTheBell)
{
    ZAM_REQUIRE_DISPLAY();
    const TemporaryFolder folder("chemtrace-");
    const std::string trace = folder.file("trace");
    // The trace is how the test learns of the bell, which leaves no mark in the pixels. The
    // variable is set before the viewer exists and removed after the inner block has destroyed it.
    setenv("TAV_TRACE", trace.c_str(), 1);
    {
        Viewer viewer;
        ASSERT_TRUE(viewer.started);
        auto start = viewer.snapshot();
        struct Case
        {
            const char* name;
            // A part of the expected message, looked up anywhere in the captured text, so what
            // follows it on the line is left open.
            const char* message;
        } cases[] = {
            {"nowhere", "## Can't find file nowhere.alc."},
            {"short", "## Bad molecule file short.alc: the number of atom 9 of 12"},
            {"bad_header", "## Bad molecule file bad_header.alc: the bond count"},
            {"bond_zero", "## Bad molecule file bond_zero.alc: bond 2 of 2 names atom 0"},
            {"bond_past", "## Bad molecule file bond_past.alc: bond 2 of 2 names atom 4"},
            {"too_many_atoms", "## Bad molecule file too_many_atoms.alc: the atom count 65536"},
            {"too_many_bonds", "## Bad molecule file too_many_bonds.alc: the bond count 65536"},
            {"long_word", "## Bad molecule file long_word.alc: the type of atom 1"},
            {"long_name", "## Bad molecule file long_name.alc: the name is longer"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The trace of the case before is removed, so that its bell cannot count for this one.
            std::remove(trace.c_str());
            // The capture lasts for one pass of the loop, so each case sees its own message only.
            tavtest::CapturedStderr err;
            EXPECT_EQ(viewer.molecules.load(c.name), 0);
            EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
            EXPECT_NE(readAll(trace).find("bell"), std::string::npos);
            EXPECT_EQ(viewer.molecules.title(), "Molecule Viewer : 12 atoms, 12 bonds");
            EXPECT_EQ(viewer.molecules.moleculeName(), "benzene");
            // The screen must match as well as the title and name: a file that fails halfway may
            // not leave parts of its atoms in the scene.
            EXPECT_TRUE(viewer.snapshot() == start);
        }
    }
    // The environment belongs to the whole process and would otherwise carry over to the tests
    // that run later.
    unsetenv("TAV_TRACE");
}

TEST(MoleculeDisplay, AMissingFirstMoleculeStopsTheStart)
{
    ZAM_REQUIRE_DISPLAY();
    // The capture must come before the viewer, because the first molecule is loaded, and the
    // message written, in the viewer's constructor.
    tavtest::CapturedStderr err;
    Viewer viewer("short");
    EXPECT_FALSE(viewer.started);
    EXPECT_NE(err.text().find("## Bad molecule file short.alc"), std::string::npos);
}

TEST(MoleculeDisplay, SpinGoesOnTurningAfterADragUntilSwitchedOff)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    // Holds the server for this client, so that no other client can move the pointer during the
    // drag. The viewer's destructor lets go of it again.
    ASSERT_TRUE(viewer.exclusive());
    viewer.molecules.flipSpin();
    // Spinning has to be on before the drag, whose movement gives the turn that goes on after the
    // button is released.
    viewer.drag(3, Tav2dPoint(200, 240), Tav2dPoint(260, 250));
    auto released = viewer.snapshot();
    // Runs the director by hand, with no pointer input between the two pictures. A change can
    // therefore come only from the spinning.
    TavDispatchToDirector();
    viewer.pump();
    auto later = viewer.snapshot();
    EXPECT_FALSE(later == released) << "the picture stood still while spinning";

    viewer.molecules.flipSpin();
    // One dispatch is made before the reference picture, so that a turn still due from the
    // spinning is not mistaken for movement after the stop.
    TavDispatchToDirector();
    auto stopped = viewer.snapshot();
    TavDispatchToDirector();
    viewer.pump();
    EXPECT_TRUE(viewer.snapshot() == stopped);
}

TEST(MoleculeDisplay, TheViewFollowsTheDrawingAreaWhenItGrows)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    auto small = extent(viewer.snapshot(), 464);
    viewer.view->resize(640, 660);
    // The new size reaches the scene through events, so the condition has to pump them itself.
    // Waiting without that would never see the width change.
    waiting::Until([&] {
        viewer.pump();
        return viewer.scene()->width() == 640;
    });
    ASSERT_EQ(viewer.scene()->width(), 640);
    ASSERT_EQ(viewer.scene()->height(), 660);
    auto large = extent(viewer.snapshot(), 640);
    // The view gains 176 pixels in width, from 464 to 640. A gain of over 100 in the drawing shows
    // that the molecule was scaled up and not just left in a larger window.
    EXPECT_GT(large[2] - large[0], small[2] - small[0] + 100);
}

// A protein far larger than the camera's first distance is framed whole:
// every corner of it lies in front of the eye (the near plane is 1 behind
// it), and the picture spans the view less the framing's border of a
// tenth of it on each side.
TEST(MoleculeDisplay, ALargeMoleculeIsFramedWholeInFrontOfTheEye)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    ASSERT_EQ(viewer.molecules.load("macropro"), 1);
    TavCamera* camera = viewer.scene()->currentCamera();
    Tav3dBox box = viewer.molecules.theater()->contentsBBox(0);
    // Makes sure that the molecule is deep enough for the test to mean something: a flat one would
    // fit in front of the eye without any special framing.
    ASSERT_GT(box.depth, 10);
    Tav3dMatrix view = camera->viewMatrix();
    for (int c = 0; c < 8; c++) {
        // The three bits of c choose a side for each axis. For c = 5 the corner has the far x, the
        // near y and the far z, so 0 to 7 give all eight.
        Tav3dPoint corner(box.x + (c & 1 ? box.width : 0), box.y + (c & 2 ? box.height : 0),
                          box.z + (c & 4 ? box.depth : 0));
        // In view coordinates the camera looks along negative z, so the sign is turned to get a
        // distance that grows away from the eye.
        float depth = -view.apply(corner).z;
        EXPECT_GT(depth, camera->nearPlane()) << "corner " << c;
        EXPECT_LT(depth, camera->farPlane()) << "corner " << c;
    }
    auto pixels = viewer.snapshot();
    auto drawn = extent(pixels, 464);
    // Each value adds up the empty columns or rows on both sides. With drawn columns 46 to 417 the
    // horizontal gaps are 46 + 46 = 92, which is the fifth of 464 that the border takes.
    int horizontalGaps = drawn[0] + 463 - drawn[2], verticalGaps = drawn[1] + 493 - drawn[3];
    // The smaller excess counts because the molecule need not have the shape of the view: it has
    // to fill one direction only. An empty picture fails here, as its gaps are larger than the
    // view.
    EXPECT_LT(std::min(horizontalGaps - 464 / 5, verticalGaps - 494 / 5), 20);
    // The smaller of the two side gaps must be above zero, so the drawing touches neither edge
    // even if it sits off centre.
    EXPECT_GT(std::min(drawn[0], 463 - drawn[2]), 0);
    EXPECT_GT(std::min(drawn[1], 493 - drawn[3]), 0);
}

}  // namespace display_test
