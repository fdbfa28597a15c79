// The walk of VRML trees into actors and lights, read from the actors'
// matrices, make-ups, flags and the theater's light list.
#include "vrmltest.h"
#include "temporary_folder.h"

namespace traversal_test {

using vrmltest::actor;
using vrmltest::near;
using vrmltest::place;
using vrmltest::read;

namespace {

// A point in the shape's own coordinates and the place where the actor's matrix must put it.
struct MatrixCase
{
    const char* name;
    const char* nodes;
    Tav3dPoint in, out;
};

} // namespace

// Each text is followed by a cube, which only carries the transformation in force at that place in
// the file.
TEST(Traversal, TransformationsPlaceTheShapes)
{
    // Makes (s, s, 0) a vector of length 1 along the diagonal.
    const float s = std::sqrt(0.5f);
    // In "two in sequence", (1, 0, 0) is scaled to (2, 0, 0) and then moved to (3, 0, 0); the
    // other order would give 4. In "transform of every part", (2, 0, 0) lies 1 from the centre, is
    // stretched to 2, turned by half a circle to -2, put back by the centre to x = -1 and moved to
    // z = 5.
    const MatrixCase cases[] = {
        {"none", "", {1, 2, 3}, {1, 2, 3}},
        {"translation", "Translation { translation 1 2 3 }", {1, 0, 0}, {2, 2, 3}},
        {"scale", "Scale { scaleFactor 2 3 4 }", {1, 1, 1}, {2, 3, 4}},
        {"rotation", "Rotation { rotation 0 0 1 1.5707963 }", {1, 0, 0}, {0, 1, 0}},
        // The newest transformation moves the points first.
        {"two in sequence", "Translation { translation 1 0 0 } Scale { scaleFactor 2 2 2 }",
         {1, 0, 0}, {3, 0, 0}},
        {"two transforms", "Transform { translation 1 0 0 } Transform { scaleFactor 2 2 2 }",
         {1, 0, 0}, {3, 0, 0}},
        // About the centre (1, 0, 0), not the origin.
        {"transform about its centre", "Transform { center 1 0 0 rotation 0 0 1 1.5707963 }",
         {2, 0, 0}, {1, 1, 0}},
        {"transform of every part",
         "Transform { translation 0 0 5 rotation 0 1 0 3.1415927 scaleFactor 2 1 1 center 1 0 0 }",
         {2, 0, 0}, {-1, 0, 5}},
        // Stretched along the diagonal of the x-y plane.
        {"scale orientation", "Transform { scaleFactor 2 1 1 scaleOrientation 0 0 1 0.7853982 }",
         {s, s, 0}, {2 * s, 2 * s, 0}},
        {"scale orientation across", "Transform { scaleFactor 2 1 1 scaleOrientation 0 0 1 0.7853982 }",
         {-s, s, 0}, {-s, s, 0}},
        // Written for row vectors: the translation is the fourth row.
        {"matrix", "MatrixTransform { matrix 1 0 0 0  0 1 0 0  0 0 1 0  1 2 3 1 }", {0, 0, 0},
         {1, 2, 3}},
        {"matrix after translation",
         "Translation { translation 5 0 0 } MatrixTransform { matrix 2 0 0 0  0 2 0 0  0 0 2 0  0 0 0 1 }",
         {1, 0, 0}, {7, 0, 0}},
        {"transform separator ends its transformations",
         "TransformSeparator { Translation { translation 9 9 9 } } Translation { translation 1 0 0 }",
         {0, 0, 0}, {1, 0, 0}},
        {"separator ends its transformations",
         "Translation { translation 1 0 0 } Separator { Translation { translation 9 9 9 } }",
         {0, 0, 0}, {1, 0, 0}},
    };
    for (const MatrixCase& c : cases) {
        TavVrmlTheater theater(vrmltest::director());
        ASSERT_TRUE(read(theater, std::string(c.nodes) + " Cube { }")) << c.name;
        ASSERT_EQ(theater.count(), 1u) << c.name;
        // Compared with a tolerance, because the angles in the files are rounded and leave small
        // remainders in the matrix.
        EXPECT_TRUE(near(place(actor(theater, 0), c.in), c.out)) << c.name;
    }
}

// Reading adds to what the theater holds, so the second file's sphere is actor 1, but the
// translation by 4 must not carry over into the new walk.
TEST(Traversal, ASecondFileStartsUntransformed)
{
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, "Translation { translation 4 0 0 } Sphere { }"));
    ASSERT_TRUE(read(theater, "Sphere { }"));
    ASSERT_EQ(theater.count(), 2u);
    EXPECT_TRUE(near(place(actor(theater, 1), Tav3dPoint(1, 0, 0)), Tav3dPoint(1, 0, 0)));
}

TEST(Traversal, PropertiesLastUntilTheirSeparatorEnds)
{
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, "Separator { Material { diffuseColor 1 0 0 } Cube { } } Cube { }"
                              "TransformSeparator { Translation { translation 1 0 0 }"
                              "  Material { diffuseColor 0 1 0 } } Cube { }"));
    ASSERT_EQ(theater.count(), 3u);
    const TavMaterial* red = vrmltest::materialOf(actor(theater, 0));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->diffuse.red, 1.0f);
    // Compares pointers: once the red material has ended with its separator, the cube gets the
    // theater's default material itself.
    EXPECT_EQ(vrmltest::materialOf(actor(theater, 1)), theater.getDefaultMaterial());
    EXPECT_FLOAT_EQ(theater.getDefaultMaterial()->diffuse.green, 0.2f);
    // After the transform separator its material stays, its translation not.
    EXPECT_EQ(vrmltest::materialOf(actor(theater, 2))->diffuse.green, 1.0f);
    // The fourth column holds the translation here, so this is the shift in x, which would be 1 if
    // it had outlived its separator.
    EXPECT_EQ(actor(theater, 2)->to3dWorld()->m[0][3], 0.0f);
}

TEST(Traversal, GroupingNodesChooseTheChildrenShown)
{
    // A switch shows nothing unless told to, -3 shows all its children, and an index without a
    // child (5 of three, or -2) shows none. A level of detail shows one of its three. A node
    // defined inside a switch that hides it can still be shown by a later USE.
    const struct
    {
        const char* nodes;
        unsigned shown;
    } cases[] = {
        {"Switch { Cube { } Cube { } Cube { } }", 0},
        {"Switch { whichChild -3 Cube { } Cube { } Cube { } }", 3},
        {"Switch { whichChild 1 Cube { } Sphere { } Cube { } }", 1},
        {"Switch { whichChild 5 Cube { } Cube { } Cube { } }", 0},
        {"Switch { whichChild -2 Cube { } Cube { } Cube { } }", 0},
        {"LOD { range [ 1, 2 ] Cube { } Cube { } Cube { } }", 1},
        {"WWWAnchor { name \"x\" Cube { } }", 0},
        {"Group { Cube { } Sphere { } }", 2},
        {"DEF hidden Switch { DEF cube Cube { } } USE cube", 1},
    };
    for (const auto& c : cases) {
        TavVrmlTheater theater(vrmltest::director());
        ASSERT_TRUE(read(theater, c.nodes)) << c.nodes;
        EXPECT_EQ(theater.count(), c.shown) << c.nodes;
    }
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, "Switch { whichChild 1 Cube { } Sphere { } Cube { } }"));
    EXPECT_EQ(actor(theater, 0)->classInfo(), TavFindType("Tav3dShape"));
    EXPECT_EQ(actor(theater, 0)->bbox3d(0).width, 2.0f);
}

// A missing part lets the inside be seen, which decides the drawing flags: the open cone and the
// cup are not culled, and the open cone distinguishes its two sides. The closed cone and the full
// cylinder are culled and do not.
TEST(Traversal, ConesAndCylindersShowTheirParts)
{
    TavVrmlTheater theater(vrmltest::director());
    ASSERT_TRUE(read(theater, "Cone { parts SIDES } Cone { } Cone { parts BOTTOM height 4 }"
                              "Cylinder { parts (TOP | SIDES) } Cylinder { radius 2 }"));
    ASSERT_EQ(theater.count(), 5u);
    auto* open = dynamic_cast<Tav3dVrmlCone*>(actor(theater, 0));
    auto* closed = dynamic_cast<Tav3dVrmlCone*>(actor(theater, 1));
    auto* base = dynamic_cast<Tav3dVrmlCone*>(actor(theater, 2));
    auto* cup = dynamic_cast<Tav3dVrmlCylinder*>(actor(theater, 3));
    auto* can = dynamic_cast<Tav3dVrmlCylinder*>(actor(theater, 4));
    ASSERT_TRUE(open && closed && base && cup && can);
    EXPECT_EQ(open->hasBase(), 0u);
    EXPECT_EQ(open->isConical(), 1u);
    EXPECT_EQ(open->sides(), 20u);
    EXPECT_EQ(open->isCulled(), 0);
    EXPECT_EQ(open->isDistinguished(), 1);
    EXPECT_EQ(closed->hasBase(), 1u);
    EXPECT_EQ(closed->isCulled(), 1);
    EXPECT_EQ(closed->isDistinguished(), 0);
    EXPECT_EQ(base->isConical(), 0u);
    // The box keeps the full height though only the base is shown: hiding the side does not shrink
    // the actor.
    EXPECT_EQ(base->bbox3d(0).height, 4.0f);
    EXPECT_EQ(cup->isTopShown(), 1u);
    EXPECT_EQ(cup->isBottomShown(), 0u);
    EXPECT_EQ(cup->isCylindrical(), 1u);
    EXPECT_EQ(cup->isCulled(), 0);
    EXPECT_EQ(can->showTopBottom(), 1u);
    EXPECT_EQ(can->isCulled(), 1);
    EXPECT_EQ(can->isDistinguished(), 0);
    // Twice the radius of 2, with a wide tolerance to allow for a round wall approximated by flat
    // sides.
    EXPECT_NEAR(can->bbox3d(0).width, 4.0f, 0.05);
    // The casts give the list one element type, without which the loop over the braces would not
    // compile.
    for (TavActor* a : {(TavActor*)open, (TavActor*)cup})
        EXPECT_TRUE(a->isSmooth());
}

TEST(Traversal, MaterialBindingsColourPartsAndFaces)
{
    TavVrmlTheater theater(vrmltest::director());
    // Per part, the colours go to the body, then the top or base, then the bottom, so the cone
    // leaves the third unused. A sphere has no parts and takes one material. The second Material
    // node replaces the first for the shapes that follow it.
    ASSERT_TRUE(read(theater,
                     "MaterialBinding { value PER_PART }"
                     "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }"
                     "Cylinder { } Cone { } Sphere { }"
                     "MaterialBinding { value PER_FACE }"
                     "Material { diffuseColor [ 1 0 0, 0 0 1 ] shininess 0.5 }"
                     "Cube { }"
                     "MaterialBinding { value PER_VERTEX } Cube { }"));
    ASSERT_EQ(theater.count(), 5u);
    auto* cylinder = dynamic_cast<Tav3dVrmlCylinder*>(actor(theater, 0));
    auto* cone = dynamic_cast<Tav3dVrmlCone*>(actor(theater, 1));
    ASSERT_TRUE(cylinder && cone);
    EXPECT_EQ(vrmltest::materialOf(cylinder)->diffuse.red, 1.0f);
    EXPECT_EQ(cylinder->getTopMakeUp()->material->diffuse.green, 1.0f);
    EXPECT_EQ(cylinder->getBottomMakeUp()->material->diffuse.blue, 1.0f);
    EXPECT_EQ(cone->getBaseMakeUp()->material->diffuse.green, 1.0f);
    EXPECT_EQ(dynamic_cast<Tav3dShape*>(actor(theater, 2))->materials().size(), 0u);

    auto* cube = dynamic_cast<Tav3dShape*>(actor(theater, 3));
    ASSERT_EQ(cube->materials().size(), 6u);
    // Two colours over six faces start again after the second, so even faces are red and odd ones
    // blue. The single shininess serves all six.
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(cube->materials()[i]->diffuse.red, i % 2 ? 0.0f : 1.0f) << i;
        EXPECT_EQ(cube->materials()[i]->shininess, 0.5f) << i;
    }
    // A cube has no use for colours per vertex and falls back to a single material.
    EXPECT_EQ(dynamic_cast<Tav3dShape*>(actor(theater, 4))->materials().size(), 0u);
}

// Calls the lookups directly on a state built by hand, so that indices past the end can be asked
// for without a shape that needs them.
TEST(Traversal, MaterialValuesRepeatTheirLastAndEmptyFieldsTakeTheDefault)
{
    TavVrmlTheater theater(vrmltest::director());
    QvState state;
    QvMaterial material;
    // Nine numbers in a row make three colours: red, green and blue.
    material.diffuseColor.setValues({1, 0, 0, 0, 1, 0, 0, 0, 1});
    material.transparency.setValues({0.25f});
    material.ambientColor.setValues({});
    auto* element = new QvElement;
    element->node = &material;
    state.addElement(QvState::MaterialIndex, element);
    // Index 5 is past the three colours and gives the third, blue. The one transparency of 0.25
    // applies to it too, as an opacity of 1 - 0.25 = 0.75, and the empty ambient field takes the
    // default's 0.2.
    TavMaterial* third = theater.currentMaterial(&state, 5);
    EXPECT_EQ(third->diffuse.blue, 1.0f);
    EXPECT_FLOAT_EQ(third->ambient.red, 0.2f);
    EXPECT_EQ(third->opacity, 0.75f);
    EXPECT_EQ(theater.currentMaterial(&state, 1)->diffuse.green, 1.0f);
    TavRGB rgb;
    // Index 4 gives the second colour, green, as counting round the three does: 4 mod 3 is 1.
    theater.currentVertexColor(rgb, &state, 4);
    EXPECT_EQ(rgb.green, 1.0f);

    // The ambient colour is empty already, so after these calls none of the material's fields has
    // a value and the default material itself is returned, not a copy of it.
    for (QvMFColor* f : {&material.diffuseColor, &material.specularColor, &material.emissiveColor})
        f->setValues({});
    material.shininess.setValues({});
    material.transparency.setValues({});
    EXPECT_EQ(theater.currentMaterial(&state, 0), theater.getDefaultMaterial());
}

TEST(Traversal, LightsAreGatheredInFileOrder)
{
    TavVrmlTheater theater(vrmltest::director());
    // Four lights are written and three gathered, as the one switched off is left out. The point
    // light counts although its separator ends right after it: lights are collected in a list, not
    // dropped with the level.
    ASSERT_TRUE(read(theater, "DirectionalLight { direction 1 0 0 color 1 0 0 }"
                              "Separator { PointLight { location 1 2 3 intensity 0.5 } }"
                              "SpotLight { on FALSE } SpotLight { }"));
    ASSERT_EQ(theater.lights().size(), 3u);
    auto* directional = dynamic_cast<TavDirectionalLight*>(theater.lights()[0]);
    auto* point = dynamic_cast<TavPointLight*>(theater.lights()[1]);
    auto* spot = dynamic_cast<TavSpotLight*>(theater.lights()[2]);
    ASSERT_TRUE(directional && point && spot);
    EXPECT_EQ(directional->direction().x, 1.0f);
    EXPECT_EQ(directional->color().green, 0.0f);
    EXPECT_TRUE(near(point->position(), Tav3dPoint(1, 2, 3)));
    EXPECT_EQ(point->intensity(), 0.5f);
    // The last light gives no fields, so these are the defaults of a VRML spotlight: a cone of
    // 0.785398 radians, which is 45 degrees, from (0, 0, 1) towards -z.
    EXPECT_NEAR(spot->cutOffAngle(), 45.0, 1e-3);
    EXPECT_TRUE(near(spot->position(), Tav3dPoint(0, 0, 1)));
    EXPECT_EQ(spot->direction().z, -1.0f);
    for (TavLight* l : theater.lights())
        EXPECT_FALSE(l->isFixed());
    theater.emptyLights(1);
    EXPECT_TRUE(theater.lights().empty());
}

TEST(Traversal, ShapeHintsGiveCullingAndDistinguish)
{
    // Culling needs both hints: the order of the corners, which chooses between 1 and 2, and a
    // solid shape. With the order alone nothing is culled. A solid shape alone is enough to stop
    // the two sides from being distinguished.
    const struct
    {
        const char* hints;
        int cull, distinguish;
    } cases[] = {
        {"", 0, 1},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID }", 1, 0},
        {"ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID }", 2, 0},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE }", 0, 1},
        {"ShapeHints { shapeType SOLID }", 0, 0},
    };
    for (const auto& c : cases) {
        TavVrmlTheater theater(vrmltest::director());
        ASSERT_TRUE(read(theater, std::string(c.hints) +
                                      " Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }"
                                      " IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }"));
        ASSERT_EQ(theater.count(), 1u) << c.hints;
        EXPECT_EQ(actor(theater, 0)->isCulled(), c.cull) << c.hints;
        EXPECT_EQ(actor(theater, 0)->isDistinguished(), c.distinguish) << c.hints;
    }
}

// One theater goes through all the failures, so the counts near the end show that none of them
// left an actor or a light behind, and the last read that it still works.
TEST(Traversal, FailuresAddNothingAndSayWhy)
{
    tavtest::useDataFolder();
    TavVrmlTheater theater(vrmltest::director());
    {
        tavtest::CapturedStderr err;
        EXPECT_EQ(theater.input("no-such-scene.wrl"), 0);
        EXPECT_EQ(err.text(), "## Can't find file no-such-scene.wrl.\n"
                              "## Check your TAVPATH or TAVHOME variables.\n");
    }
    {
        tavtest::CapturedStderr err;
        EXPECT_EQ(read(theater, "Cube { width [ }"), 0);
        // Searches for the line instead of comparing the whole text, because the parser may write
        // its own message about the bad field as well.
        EXPECT_NE(err.text().find("TavVrmlTheater::input : Can't read database ... \n"),
                  std::string::npos);
    }
    {
        tavtest::CapturedStderr err;
        EXPECT_EQ(read(theater, ""), 0);
        EXPECT_EQ(err.text(), "TavVrmlTheater::input : Can't read database ... \n");
    }
    // Root can open a file whatever its mode, so the refusal can only be seen as another user.
    if (geteuid() != 0) {
        const TemporaryFolder folder("vrmltest-");
        const std::string path = folder.file("locked.wrl");
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("#VRML V1.0 ascii\nCube { }\n", f);
        std::fclose(f);
        // The file exists and is found, but may not be read, which must give a different message
        // from a missing one.
        chmod(path.c_str(), 0);
        tavtest::CapturedStderr err;
        EXPECT_EQ(theater.input(path.c_str()), 0);
        EXPECT_EQ(err.text(), "## Can't open file " + path + ".\n");
    }
    EXPECT_EQ(theater.count(), 0u);
    EXPECT_TRUE(theater.lights().empty());
    EXPECT_EQ(theater.input(ZAM_FIXTURES "/unitcube.wrl"), 1);
    EXPECT_EQ(theater.count(), 1u);
}

TEST(Traversal, FitToUnitScalesTheContentsToAWidthOfTwo)
{
    TavVrmlTheater theater(vrmltest::director());
    // The second translation adds to the first, so the cubes are centred at x = 10 and 14 and
    // together reach from 8 to 16. A width of 8 brought to 2 is a scale of 0.25, which turns the
    // height of 2 into 0.5 and the depth of 1 into 0.25.
    ASSERT_TRUE(read(theater, "Translation { translation 10 0 0 } Cube { width 4 height 2 depth 1 }"
                              "Translation { translation 4 0 0 } Cube { width 4 height 2 depth 1 }"));
    theater.fitToUnit();
    Tav3dBox box = theater.contentsBBox(0);
    EXPECT_NEAR(box.x, -1, 1e-5);
    EXPECT_NEAR(box.width, 2, 1e-5);
    EXPECT_NEAR(box.height, 0.5, 1e-5);
    // The low corner of the box goes to -1 on each axis, so the smaller sides are not centred: y
    // runs from -1 to -0.5.
    EXPECT_NEAR(box.y, -1, 1e-5);
    EXPECT_NEAR(box.z, -1, 1e-5);
    EXPECT_NEAR(box.depth, 0.25, 1e-5);

    // A flat theater (no width) stays as it is.
    TavVrmlTheater flat(vrmltest::director());
    // The scale is 2 divided by the width, which a width of 0 cannot give; the default height of 2
    // must come through unchanged.
    ASSERT_TRUE(read(flat, "Cube { width 0 }"));
    flat.fitToUnit();
    EXPECT_EQ(flat.contentsBBox(0).height, 2.0f);
}

TEST(Traversal, PrintShowsTheDepthAndTheTransformations)
{
    TavVrmlTheater theater(vrmltest::director());
    QvState state;
    QvTranslation move;
    move.translation.value[0] = 1.5f;
    QvMaterialBinding binding;
    binding.value.value = QV_PER_FACE;
    auto* e = new QvElement;
    e->node = &move;
    e->type = QvElement::Translation;
    state.push();
    state.addElement(QvState::TransformationIndex, e);
    // The type is left unset on purpose of the check below: the dump then says Unknown but still
    // prints the binding's value from the node.
    e = new QvElement;
    e->node = &binding;
    state.addElement(QvState::MaterialBindingIndex, e);
    vrmltest::CapturedStdout out;
    theater.print(&state);
    std::string text = out.text();
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // text begins. The depth of 1 comes from the one push above.
    EXPECT_EQ(text.rfind("Traversal state:\n\tCurrent depth : 1 \n\tStack [ 0] (Camera):\n\t\tNULL\n", 0), 0u);
    EXPECT_NE(text.find("\tStack [12] (Transformation):\n\t\tElement of type Translation : 1.500 0.000 0.000\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tStack [ 4] (MaterialBinding):\n\t\tElement of type Unknown : 4\n"),
              std::string::npos);
}

}  // namespace traversal_test
