// Atom labels and the pointer read-out under Xvfb: labels carry element
// names at the bonded atoms and follow them when the view turns under a
// real button 3 drag; the read-out names the atom under a real pointer.
#include "chemtest.h"

#include "feedbackaccelerator.h"

#include <cmath>

namespace labels_test {

using chemtest::RGB;
using chemtest::Viewer;

namespace {

// Keeps the texts it is shown in the order they came, so a test can clear the list, move the
// pointer and take the last entry as the current read-out.
class Recorder : public FeedbackAccelerator
{
public:
    Recorder() : FeedbackAccelerator(TavEvPointerMoved, 0, 0) {}
    void show(const char* text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Filters the theatre's actors by dynamic type and keeps their order, which the turning test
// relies on when it pairs label i with atom i.
std::vector<Tav3dLabel*> labels(TavTheater* theater)
{
    std::vector<Tav3dLabel*> found;
    unsigned n = 0;
    TavActor** actors = theater->objects(n);
    for (unsigned i = 0; i < n; i++)
        if (auto* label = dynamic_cast<Tav3dLabel*>(actors[i]))
            found.push_back(label);
    // Only the array is freed here; the actors it pointed to stay in the theatre, and the returned
    // pointers refer to them.
    delete[] actors;
    return found;
}

// Where the bonded atoms are drawn: the molecule is centred on the box of
// its bonded atoms.
std::vector<Tav2dPoint> atomsOnScreen(Viewer& viewer)
{
    const Molecule* m = viewer.molecules.molecule();
    // The box must hold all bonded atoms before the first point is projected, hence two passes.
    // With bonded x from -2 to 4, box.x is -2 and the width 6, so an atom at 4 is drawn at 4 + 2 -
    // 3 = 3. Atoms without bonds neither widen the box nor give a point.
    Tav3dBox box;
    for (int i = 0; i < m->atomCount(); i++)
        if (m->atom(i)->bondCount())
            box.add(Tav3dPoint(m->atom(i)->x(), m->atom(i)->y(), m->atom(i)->z()));
    std::vector<Tav2dPoint> points;
    for (int i = 0; i < m->atomCount(); i++)
        if (m->atom(i)->bondCount())
            points.push_back(viewer.project(Tav3dPoint(m->atom(i)->x() - box.x - box.width / 2,
                                                       m->atom(i)->y() - box.y - box.height / 2,
                                                       m->atom(i)->z() - box.z - box.depth / 2)));
    return points;
}

// The pixels that differ between two pictures, each at its distance from
// the nearest atom; empty when the pictures agree.
std::vector<float> differencesFromAtoms(const std::vector<RGB>& a, const std::vector<RGB>& b,
                                        int width, const std::vector<Tav2dPoint>& atoms)
{
    std::vector<float> distances;
    // Only the length of a is walked, so b must be at least as long.
    for (std::size_t i = 0; i < a.size(); i++) {
        if (a[i] == b[i])
            continue;
        // Pixels lie row by row: at width 464, index 1000 is column 72 of row 2.
        float px = float(i % std::size_t(width)), py = float(i / std::size_t(width));
        // With no atoms this start value is what gets stored, far beyond the limit of 90 that the
        // callers test.
        float nearest = 1e9f;
        for (const Tav2dPoint& p : atoms)
            nearest = std::min(nearest, std::hypot(px - p.x, py - p.y));
        distances.push_back(nearest);
    }
    return distances;
}

} // namespace

TEST(AtomLabels, ElementNamesSitAtTheBondedAtomsAndFollowThemWhenTurned)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.started);
    ASSERT_TRUE(viewer.exclusive());
    // The picture without labels comes first, so that whatever differs in the next one was drawn
    // by the labels.
    auto lines = viewer.snapshot();
    viewer.molecules.mode(MoleculeView::LinesAndLabels);
    EXPECT_EQ(viewer.molecules.opaqueSwitch(), 0);
    auto labelled = viewer.snapshot();

    auto made = labels(viewer.molecules.theater());
    ASSERT_EQ(made.size(), 12u);
    for (Tav3dLabel* label : made)
        EXPECT_TRUE(std::string(label->getText()) == "Carbon" ||
                    std::string(label->getText()) == "Hydrogen")
            << label->getText();

    auto added = differencesFromAtoms(lines, labelled, 464, atomsOnScreen(viewer));
    // A minimum count is needed because the loop below would pass on an empty list, as when no
    // label was drawn at all.
    EXPECT_GT(added.size(), 200u);
    for (float d : added)
        ASSERT_LT(d, 90) << "a label pixel far from every atom";

    // Turn the view; the labels move with their atoms.
    viewer.drag(3, Tav2dPoint(150, 200), Tav2dPoint(260, 300));
    auto turnedLabelled = viewer.snapshot();
    EXPECT_FALSE(turnedLabelled == labelled);
    // Of two labels, the one nearer the eye is the larger.
    made = labels(viewer.molecules.theater());
    const Molecule* m = viewer.molecules.molecule();
    // Both starting depths lie outside 0 to 1, so the first label in that range replaces both. A
    // smaller z is nearer the eye.
    float nearestZ = 2, farthestZ = -1, nearestScale = 0, farthestScale = 0;
    for (std::size_t i = 0; i < made.size(); i++) {
        // Label i is taken to belong to atom i, which holds only while no atom before it lacks a
        // label.
        const AtoM* atom = m->atom(int(i));
        Tav3dPoint where(atom->x(), atom->y(), atom->z());
        float z = viewer.scene()->currentMatrix()->apply(where).z;
        float scale = made[i]->to3dWorld()->m[0][0];
        if (z < nearestZ)
            nearestZ = z, nearestScale = scale;
        if (z > farthestZ)
            farthestZ = z, farthestScale = scale;
    }
    // Strictly less: if the atoms all lay at one depth, comparing the two scales would prove
    // nothing.
    EXPECT_LT(nearestZ, farthestZ);
    EXPECT_GT(nearestScale, farthestScale);

    // The labels are taken away while the view stays turned, so the two turned pictures differ by
    // the labels alone and the atoms are projected through the same view.
    viewer.molecules.mode(MoleculeView::Lines);
    auto turnedLines = viewer.snapshot();
    EXPECT_TRUE(labels(viewer.molecules.theater()).empty());
    auto moved = differencesFromAtoms(turnedLines, turnedLabelled, 464, atomsOnScreen(viewer));
    EXPECT_GT(moved.size(), 200u);
    for (float d : moved)
        ASSERT_LT(d, 90) << "a label left its atom behind";
}

TEST(AtomReadout, NamesTheAtomUnderThePointerAndNothingElse)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer("lonely");
    ASSERT_TRUE(viewer.started);
    auto* recorder = new Recorder;
    viewer.molecules.theater()->add(recorder);
    ASSERT_TRUE(viewer.exclusive());
    const Molecule* water = viewer.molecules.molecule();

    viewer.molecules.mode(MoleculeView::SticksAndSpheres);
    auto pixels = viewer.snapshot();
    // A point of the background: black with black all around.
    Tav2dPoint background(-1, -1);
    // The negative x means nothing found yet and ends both loops at the first hit. Centres run to
    // column 450 and row 480, so the 11 by 11 square reaches at most column 455, inside the width
    // of 464, and row 485.
    for (int py = 10; py < 484 && background.x < 0; py += 10)
        for (int px = 10; px < 454 && background.x < 0; px += 10) {
            bool clear = true;
            for (int dy = -5; dy <= 5; dy++)
                for (int dx = -5; dx <= 5; dx++)
                    clear = clear &&
                            pixels[std::size_t((py + dy) * 464 + px + dx)] == (RGB{0, 0, 0});
            if (clear)
                background = Tav2dPoint(px, py);
        }
    ASSERT_GE(background.x, 0);
    Tav2dPoint oxygen = viewer.atomOnScreen(water->atom(0));
    Tav2dPoint hydrogen = viewer.atomOnScreen(water->atom(1));
    // Halfway between the two atoms the pointer should meet the cylinder and neither sphere.
    Tav2dPoint bond((oxygen.x + hydrogen.x) / 2, (oxygen.y + hydrogen.y) / 2);
    struct Case
    {
        const char* where;
        Tav2dPoint point;
        const char* text;
    } cases[] = {
        {"oxygen", oxygen, "Oxygen"},
        {"hydrogen", hydrogen, "Hydrogen"},
        {"background", background, "No Information Available"},
        {"cylinder", bond, "No Information Available"},
    };
    for (const Case& c : cases) {
        // Emptied before each move, so a text left from the case before cannot satisfy this one.
        recorder->texts.clear();
        viewer.pointerTo(c.point.x, c.point.y);
        ASSERT_FALSE(recorder->texts.empty()) << c.where;
        EXPECT_EQ(recorder->texts.back(), c.text) << c.where;
    }

    viewer.molecules.mode(MoleculeView::Lines);
    viewer.snapshot();
    recorder->texts.clear();
    // The last case above left the pointer on this very point, and a move to where it already is
    // would report no motion. One pixel away and back makes sure there is one.
    viewer.pointerTo(bond.x + 1, bond.y + 1);
    viewer.pointerTo(bond.x, bond.y);
    ASSERT_FALSE(recorder->texts.empty());
    EXPECT_EQ(recorder->texts.back(), "No Information Available");
    // The line is there to be picked, it only carries no atom.
    EXPECT_NE(viewer.molecules.theater()->contains(bond, viewer.scene(), 0, nullptr, 0), nullptr);
}

}  // namespace labels_test
