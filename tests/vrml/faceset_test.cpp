// Indexed face sets become one series or one face set, with the file's
// normals when the binding and the index lists allow them.
#include "vrmltest.h"

#include <vector>

namespace faceset_test {

using vrmltest::actor;
using vrmltest::read;

namespace {

// Four points of a unit square in z = 0 and a fifth beside it, with one
// normal per point.  The file's normals point to -z, those computed from
// the counterclockwise faces to +z.
const char* const square =
    "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0 ] }"
    "Normal { vector [ 0 0 -1, 0 0 -1, 0 0 -1, 0 0 -1, 0 0 -1 ] }";

// One input of the table test with the outcome it must have. A nonzero perFace means the set must
// become a series, and then index and normalIndex are compared; 0 means a face set, and then only
// faceSizes is. fileNormals counts in both.
struct SeriesCase
{
    const char* name;
    const char* nodes;
    // A face set holds faces of differing sizes, so there is no single number of corners to give
    // for it.
    unsigned perFace;                // 0: a face set is expected
    std::vector<unsigned> index;     // the points' index list (series)
    std::vector<unsigned> faceSizes; // the faces (face set)
    // Judged by the sign of z at the first corner alone, which is enough because the normals of
    // the square all point to -z and the computed ones to +z.
    bool fileNormals;
    // Left empty, the check of the normals' index list is skipped, not expected to find an empty
    // list.
    std::vector<unsigned> normalIndex; // when the file's normals are indexed
};

// Copies the list into a vector, so that EXPECT_EQ compares it by value and prints both sides on a
// mismatch. A null list gives an empty vector, so a missing list shows as a failed comparison and
// not as a crash.
std::vector<unsigned> listOf(const unsigned* list, unsigned n)
{
    return list ? std::vector<unsigned>(list, list + n) : std::vector<unsigned>();
}

} // namespace

TEST(IndexedFaceSet, BecomesASeriesOrAFaceSet)
{
    // In "bad faces left out", 0 7 2 goes past the five points, 0 -5 2 has a negative index, 3 1
    // has two corners and the lone -1 closes an empty face. What remains, 0 1 2 and 2 3 0, has
    // three corners throughout and so still makes a series. In "unclosed last face", 0 2 3 is lost
    // because no -1 follows it. Index 9 is past the five normals, which discards the file's
    // normals for the whole set.
    const SeriesCase cases[] = {
        {"triangles", "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ] }", 3,
         {0, 1, 2, 0, 2, 3}, {}, true, {}},
        {"unclosed last face", "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3 ] }", 3,
         {0, 1, 2}, {}, true, {}},
        {"normal index", "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] normalIndex [ 4, 3, 2, -1 ] }",
         3, {0, 1, 2}, {}, true, {4, 3, 2}},
        {"normal index past the normals",
         "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] normalIndex [ 4, 3, 9, -1 ] }", 3,
         {0, 1, 2}, {}, false, {}},
        {"per face binding", "NormalBinding { value PER_FACE } IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }",
         3, {0, 1, 2}, {}, false, {}},
        {"quadrilateral and triangle",
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 2, -1 ] }", 0, {}, {4, 3}, false, {}},
        {"bad faces left out",
         "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 7, 2, -1, 0, -5, 2, -1, 3, 1, -1, -1, 2, 3, 0, -1 ] }",
         3, {0, 1, 2, 2, 3, 0}, {}, true, {}},
        {"mixed with normal index",
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 2, -1 ] normalIndex [ 0, 1, 2, 3, -1, 4, 4, 4, -1 ] }",
         0, {}, {4, 3}, true, {}},
    };
    for (const SeriesCase& c : cases) {
        // A new theater for each case, so that the count and actor 0 belong to this case alone.
        TavVrmlTheater theater(vrmltest::director());
        // Keeps the messages about faces left out from the test's output; their text is checked in
        // another test.
        tavtest::CapturedStderr quiet;
        ASSERT_TRUE(read(theater, std::string(square) + c.nodes)) << c.name;
        ASSERT_EQ(theater.count(), 1u) << c.name;
        TavActor* a = actor(theater, 0);
        if (c.perFace) {
            // The cast gives null for an actor of another class, so the assertion below also tells
            // a series from a face set.
            auto* shape = dynamic_cast<Tav3dShape*>(a);
            ASSERT_TRUE(shape && shape->series()) << c.name;
            TavSeries* s = shape->series();
            EXPECT_EQ(s->vertexPerFace(), c.perFace) << c.name;
            EXPECT_EQ(listOf(s->pointsIndex(), s->cardinal()), c.index) << c.name;
            // These two are assertions because the next line follows the normals' index list to
            // its first entry and reads the normal there.
            ASSERT_TRUE(s->isComplete()) << c.name;
            ASSERT_NE(s->normals(), nullptr) << c.name;
            EXPECT_EQ(s->normals()[s->normalsIndex()[0]].z < 0, c.fileNormals) << c.name;
            if (!c.normalIndex.empty()) {
                EXPECT_EQ(listOf(s->normalsIndex(), s->cardinal()), c.normalIndex) << c.name;
            }
        } else {
            auto* faces = dynamic_cast<Tav3dActorFaceSet*>(a);
            ASSERT_TRUE(faces) << c.name;
            // The sizes must agree before the loop, which asks for a face for each expected size.
            ASSERT_EQ(faces->faceSet()->count(), c.faceSizes.size()) << c.name;
            for (unsigned i = 0; i < c.faceSizes.size(); i++) {
                TavFace* f = faces->faceSet()->face(i);
                EXPECT_EQ(f->vertexPerFace(), c.faceSizes[i]) << c.name;
                // Each face is checked for itself, since the faces of a mixed set carry their own
                // normals and index lists.
                ASSERT_NE(f->normals(), nullptr) << c.name;
                EXPECT_EQ(f->normals()[f->normalsIndex()[0]].z < 0, c.fileNormals) << c.name;
            }
        }
    }
}

// Reading succeeds in each of these cases, because the text is valid VRML; it is the walk that
// finds nothing to show.
TEST(IndexedFaceSet, MakesNothingWithoutFacesOrCoordinates)
{
    // A list that begins with -1 makes nothing, though 0 1 2 after it would be a good face, and so
    // does a list without a closing -1; both are silent. Index 3 is one past the last of three
    // points (0 to 2) and is reported with the number of coordinates.
    const struct
    {
        const char* nodes;
        const char* message;
    } cases[] = {
        {"IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }",
         "Traverse (QvIndexedFaceSet) : Can't find 3d coordinates definition.\n"},
        {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } IndexedFaceSet { coordIndex [ -1, 0, 1, 2, -1 ] }",
         ""},
        {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } IndexedFaceSet { }", ""},
        {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2 ] }", ""},
        {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 3, -1 ] }",
         "Traverse (QvIndexedFaceSet) : faces with indices outside the 3 coordinates left out.\n"},
    };
    for (const auto& c : cases) {
        TavVrmlTheater theater(vrmltest::director());
        // Lives for one case, so the text compared below is all that this case wrote, and an empty
        // message demands silence.
        tavtest::CapturedStderr err;
        ASSERT_TRUE(read(theater, c.nodes)) << c.nodes;
        EXPECT_EQ(theater.count(), 0u) << c.nodes;
        EXPECT_EQ(err.text(), c.message) << c.nodes;
    }
}

TEST(IndexedFaceSet, OverallBindingIsReportedOncePerSetAndActsAsDefault)
{
    TavVrmlTheater theater(vrmltest::director());
    tavtest::CapturedStderr err;
    ASSERT_TRUE(read(theater, std::string(square) +
                                  "NormalBinding { value OVERALL }"
                                  "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }"
                                  "IndexedFaceSet { coordIndex [ 0, 2, 3, -1 ] }"));
    const std::string line =
        "Traverse (QvIndexedFaceSet) : QvNormalBinding::OVERALL has no meaning (DEFAULT assumed).\n";
    // Two sets under one binding give the line twice: the report belongs to the set, not to the
    // binding node.
    EXPECT_EQ(err.text(), line + line);
    ASSERT_EQ(theater.count(), 2u);
    TavSeries* s = dynamic_cast<Tav3dShape*>(actor(theater, 1))->series();
    // The file's normal at z = -1 shows that the default binding was used; a computed normal would
    // give +1.
    EXPECT_EQ(s->normals()[s->normalsIndex()[0]].z, -1.0f);
}

TEST(IndexedFaceSet, FileNormalsByPointOnlyForUniformSets)
{
    // As many normals as points, no normal index: each corner takes the
    // normal of its point in a uniform set, computed ones in a mixed set.
    const char* points = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }"
                         "Normal { vector [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] }";
    // The first set is two triangles, the second a quadrilateral and a triangle, both over the
    // same points and normals. The normals differ from point to point, so one component tells
    // which was taken.
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, std::string(points) +
                                  "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0, -1 ] }"
                                  "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 2, 3, 0, -1 ] }"));
    TavSeries* s = dynamic_cast<Tav3dShape*>(actor(theater, 0))->series();
    // Compares pointers: the series uses its point list for the normals as well, not an equal
    // copy.
    EXPECT_EQ(s->normalsIndex(), s->pointsIndex());
    EXPECT_EQ(s->normals()[1].y, 1.0f);
    auto* set = dynamic_cast<Tav3dActorFaceSet*>(actor(theater, 1));
    ASSERT_NE(set, nullptr);
    // Hides the string constant of the same name for the rest of this test, which builds its input
    // from points instead.
    TavFace* square = set->faceSet()->face(0);
    // The second corner is point 1, whose file normal is (0, 1, 0). A y of 0 and a z of 1
    // therefore mean the normal computed from the face.
    EXPECT_EQ(square->normals()[square->normalsIndex()[1]].y, 0.0f);
    EXPECT_NEAR(square->normals()[square->normalsIndex()[1]].z, 1.0f, 1e-6);
}

// The binding asks for a colour per face and two colours are given, yet the whole set takes the
// first, green, and gets no list of face materials.
TEST(IndexedFaceSet, TakesTheFirstMaterialAndTheTransformation)
{
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, std::string(square) +
                                  "MaterialBinding { value PER_FACE }"
                                  "Material { diffuseColor [ 0 1 0, 1 0 0 ] }"
                                  "Translation { translation 0 0 2 }"
                                  "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ] }"));
    TavActor* a = actor(theater, 0);
    EXPECT_EQ(vrmltest::materialOf(a)->diffuse.green, 1.0f);
    EXPECT_EQ(dynamic_cast<Tav3dShape*>(a)->materials().size(), 0u);
    EXPECT_TRUE(vrmltest::near(vrmltest::place(a, Tav3dPoint(0, 0, 0)), Tav3dPoint(0, 0, 2)));
    EXPECT_TRUE(a->isSmooth());
}

TEST(IndexedFaceSet, DroppedTreeGivesUpOnlyTheListsNothingElseHolds)
{
    // The children of the separator are counted from 0: the coordinates, the normals, the shared
    // set, its second use and the set used once. The getChild calls below depend on this order.
    const std::string text = std::string("#VRML V1.0 ascii\nSeparator {") + square +
                             "DEF shared IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ] }"
                             "USE shared "
                             "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] normalIndex [ 4, 3, 2, -1 ] } }";
    // The pass with 0 is the control: the same tree keeps all its lists and must give the same
    // actors.
    for (int dropping : {0, 1}) {
        QvInput in;
        in.setBuffer(text.data(), text.size());
        QvDB::init();
        QvNode* root = nullptr;
        ASSERT_TRUE(QvDB::read(&in, root) && root);
        // Holds the tree through the walk, so that its nodes can still be looked at afterwards.
        root->ref();
        TavVrmlTheater theater(vrmltest::director());
        theater.walk(root, dropping);
        auto* group = static_cast<QvGroup*>(root);
        auto* shared = static_cast<QvIndexedFaceSet*>(group->getChild(2));
        auto* own = static_cast<QvIndexedFaceSet*>(group->getChild(4));
        EXPECT_EQ(shared->coordIndex.num, 8) << "a set used twice keeps its lists";
        // The four entries are 0, 1, 2 and the closing -1; given up, the list is empty.
        EXPECT_EQ(own->coordIndex.num, dropping ? 0 : 4) << dropping;
        EXPECT_EQ(own->normalIndex.num, dropping ? 0 : 4) << dropping;
        // The test's hold on the tree ends before the actors are checked, so their lists have to
        // stay valid without it.
        root->unref();

        ASSERT_EQ(theater.count(), 3u) << dropping;
        // Both uses of the shared set must give the full list; had the first use taken it, the
        // second would have found nothing.
        for (unsigned i = 0; i < 2; i++) {
            TavSeries* s = dynamic_cast<Tav3dShape*>(actor(theater, i))->series();
            EXPECT_EQ(listOf(s->pointsIndex(), s->cardinal()), (std::vector<unsigned>{0, 1, 2, 0, 2, 3}))
                << dropping << " " << i;
        }
        TavSeries* s = dynamic_cast<Tav3dShape*>(actor(theater, 2))->series();
        EXPECT_EQ(listOf(s->normalsIndex(), s->cardinal()), (std::vector<unsigned>{4, 3, 2})) << dropping;
    }
}

}  // namespace faceset_test
