// Whole files: what the root is, DEF and USE, unknown nodes, the defaults
// of every node, files from disk, and the files that must fail with their
// line.
#include "qvtest.h"
#include "temporary_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qvdb_test {

using qvtest::Parsed;

namespace {

// A file with a single top-level node has that node as its root. Two or more are gathered in a
// Group made by the reader, and a file without nodes reads successfully but has a null root, so a
// caller must check both the result and the pointer.
TEST(QvDB, RootIsTheOneNodeOrAGroupOfThemOrNothing)
{
    Parsed one("Separator { Cube { } }");
    ASSERT_TRUE(one.ok) << one.error;
    ASSERT_NE(one.as<QvSeparator>(), nullptr);
    // The reader's own references are gone by the time it returns; a leftover one would show up
    // here as 2.
    EXPECT_EQ(one.root->getRefCount(), 1);  // the test's own
    EXPECT_EQ(one.as<QvSeparator>()->getNumChildren(), 1);

    Parsed two("Cube { } Sphere { }");
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_STREQ(two.root->getClassName(), "Group");
    EXPECT_NE(dynamic_cast<QvCube*>(two.child(0)), nullptr);
    EXPECT_NE(dynamic_cast<QvSphere*>(two.child(1)), nullptr);
    // Two children have indices 0 and 1, so 2 and -1 lie just outside either end and must give
    // null.
    EXPECT_EQ(two.child(2), nullptr);
    EXPECT_EQ(two.child(-1), nullptr);

    Parsed none("# nothing but a comment\n");
    EXPECT_TRUE(none.ok) << none.error;
    EXPECT_EQ(none.root, nullptr);
}

// Parsed puts a header line before its text unless the second argument is false, so the texts here
// bring their own. After "ascii" the line may end, the input may end, or a space may lead into
// free text; "asciiX" fails because the word runs on.
TEST(QvDB, HeaderMayCarryACommentButNothingElse)
{
    EXPECT_TRUE(Parsed("#VRML V1.0 ascii  made by hand\r\nCube {}", false).ok);
    EXPECT_TRUE(Parsed("#VRML V1.0 ascii", false).ok);
    for (const char* text : {"", "#VRML V2.0 utf8\nCube {}", "#VRML V1.0 asciiX\n", "Cube {}", " #VRML V1.0 ascii\n"}) {
        Parsed file(text, false);
        EXPECT_FALSE(file.ok) << text;
        EXPECT_NE(file.error.find("line 1: not a VRML 1.0 file"), std::string::npos) << file.error;
    }
}

// The top level has seven children: Ball at 0, the Separator at 1, the two Boxes at 2 and 3, USE
// Box at 4, the Switch at 5 and USE Hidden at 6. USE adds another reference to the same node and
// makes no copy, so the checks compare pointers.
TEST(QvDB, UseSharesTheLatestDefinition)
{
    Parsed file(
        "DEF Ball Sphere { radius 3 }\n"
        "Separator { USE Ball USE Ball }\n"
        "DEF Box Cube { width 1 } DEF Box Cube { width 5 } USE Box\n"
        "Switch { whichChild -1 DEF Hidden Cone { height 7 } }\n"
        "USE Hidden\n");
    ASSERT_TRUE(file.ok) << file.error;
    auto* ball = dynamic_cast<QvSphere*>(file.child(0));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getName(), "Ball");
    auto* separator = dynamic_cast<QvGroup*>(file.child(1));
    EXPECT_EQ(separator->getChild(0), ball);
    EXPECT_EQ(separator->getChild(1), ball);
    // One reference from the root group and two from the Separator, which holds the same node
    // twice.
    EXPECT_EQ(ball->getRefCount(), 3);
    // The second DEF Box rebinds the name, so USE Box gives child 3 with width 5. The earlier Box
    // stays in the tree with the root group as its one holder, hence its count of 1 below.
    EXPECT_EQ(file.child(4), file.child(3));
    EXPECT_FLOAT_EQ(static_cast<QvCube*>(file.child(4))->width.value, 5.0f);
    EXPECT_EQ(file.child(2)->getRefCount(), 1);
    // Names are not scoped to the node they are defined in, and whichChild -1 has no bearing on
    // reading: a node defined inside the Switch can be used after it.
    auto* hidden = dynamic_cast<QvCone*>(file.child(6));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(static_cast<QvGroup*>(file.child(5))->getChild(0), hidden);
}

// A type the reader does not know is accepted when it brings a fields list, because that list
// tells how to read each value. Names in the list are read as fields, and whatever else stands in
// the braces is read as child nodes.
TEST(QvDB, UnknownNodesKeepTheirFieldsAndChildren)
{
    Parsed file(
        "Separator {\n"
        "  Lamp { fields [ SFFloat power, MFVec3f spots ] power 60 spots [ 0 1 0, 1 1 0 ]\n"
        "    Cube { width 3 } DEF Shade Cone { } }\n"
        "  USE Shade\n"
        "  Cube { fields [ SFFloat width, SFFloat depth ] width 4 }\n"
        "}\n");
    ASSERT_TRUE(file.ok) << file.error;
    auto* separator = file.as<QvSeparator>();
    auto* lamp = dynamic_cast<QvUnknownNode*>(separator->getChild(0));
    ASSERT_NE(lamp, nullptr);
    EXPECT_STREQ(lamp->getClassName(), "Lamp");
    EXPECT_FLOAT_EQ(static_cast<QvSFFloat*>(lamp->getFieldData()->find("power"))->value, 60.0f);
    EXPECT_EQ(static_cast<QvMFVec3f*>(lamp->getFieldData()->find("spots"))->num, 2);
    // The Cube and the Cone are children; power and spots were taken by the field list. The name
    // Shade, defined inside the unknown node, is usable outside it, as the pointer comparison
    // below shows.
    ASSERT_EQ(lamp->getNumChildren(), 2);
    EXPECT_FLOAT_EQ(dynamic_cast<QvCube*>(lamp->getChild(0))->width.value, 3.0f);
    EXPECT_EQ(separator->getChild(1), lamp->getChild(1));
    // A fields list on a known type does not turn it into an unknown node: the Cube is still a
    // QvCube and its width goes into the built-in member.
    auto* described = dynamic_cast<QvCube*>(separator->getChild(2));
    ASSERT_NE(described, nullptr);
    EXPECT_FLOAT_EQ(described->width.value, 4.0f);
}

// Returns the root as a T, the node itself and not a copy. ASSERT macros need a function returning
// void, so a mismatch is recorded with EXPECT and null is returned.
template <typename T>
T* only(const Parsed& file)
{
    EXPECT_TRUE(file.ok) << file.error;
    T* node = dynamic_cast<T*>(file.root);
    EXPECT_NE(node, nullptr);
    return node;
}

// Needs at least three floats behind the pointer. Multiple-value colors and points are stored as
// one flat array, so passing their values checks the first triple.
void expectVec(const float* got, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(got[0], x);
    EXPECT_FLOAT_EQ(got[1], y);
    EXPECT_FLOAT_EQ(got[2], z);
}

// Each block reads nodes with empty braces, so whatever the members hold was put there by the
// reader or the constructors. The blocks are scopes of their own, which lets them reuse short
// names and drops one parse before the next.
TEST(QvDB, EveryNodeHoldsItsDefaults)
{
    {
        Parsed f("Material { }");
        auto* m = only<QvMaterial>(f);
        // The defaults sit in the arrays as ordinary values with a count of 1, so code that loops
        // over num needs no special case for an unset field.
        ASSERT_EQ(m->diffuseColor.num, 1);
        expectVec(m->ambientColor.values, 0.2f, 0.2f, 0.2f);
        expectVec(m->diffuseColor.values, 0.2f, 0.2f, 0.2f);
        expectVec(m->specularColor.values, 0, 0, 0);
        expectVec(m->emissiveColor.values, 0, 0, 0);
        EXPECT_FLOAT_EQ(m->shininess.values[0], 0.2f);
        EXPECT_FLOAT_EQ(m->transparency.values[0], 0.0f);
    }
    {
        // Wrapping the nodes in a Group gets five types from one parse; getChild follows the order
        // in the text, which the casts below depend on.
        Parsed f("Group { MaterialBinding { } NormalBinding { } ShapeHints { } Switch { } Separator { } }");
        ASSERT_TRUE(f.ok) << f.error;
        auto* g = f.as<QvGroup>();
        EXPECT_EQ(static_cast<QvMaterialBinding*>(g->getChild(0))->value.value, QV_DEFAULT);
        EXPECT_EQ(static_cast<QvNormalBinding*>(g->getChild(1))->value.value, QV_DEFAULT);
        auto* hints = static_cast<QvShapeHints*>(g->getChild(2));
        EXPECT_EQ(hints->vertexOrdering.value, QvShapeHints::UNKNOWN_ORDERING);
        EXPECT_EQ(hints->shapeType.value, QvShapeHints::UNKNOWN_SHAPE_TYPE);
        EXPECT_EQ(hints->faceType.value, QvShapeHints::CONVEX);
        EXPECT_FLOAT_EQ(hints->creaseAngle.value, 0.5f);
        EXPECT_EQ(static_cast<QvSwitch*>(g->getChild(3))->whichChild.value, -1);
        EXPECT_EQ(static_cast<QvSeparator*>(g->getChild(4))->renderCulling.value, QvSeparator::AUTO);
    }
    {
        Parsed f("Cone { }");
        auto* cone = only<QvCone>(f);
        EXPECT_EQ(cone->parts.value, QvCone::ALL);
        EXPECT_FLOAT_EQ(cone->bottomRadius.value, 1.0f);
        EXPECT_FLOAT_EQ(cone->height.value, 2.0f);
    }
    {
        Parsed f("Cylinder { }");
        auto* cylinder = only<QvCylinder>(f);
        EXPECT_EQ(cylinder->parts.value, QvCylinder::ALL);
        EXPECT_FLOAT_EQ(cylinder->radius.value, 1.0f);
        EXPECT_FLOAT_EQ(cylinder->height.value, 2.0f);
    }
    {
        Parsed f("Cube { }");
        auto* cube = only<QvCube>(f);
        // The default cube is 2 by 2 by 2, so its sides sum to 6.
        EXPECT_FLOAT_EQ(cube->width.value + cube->height.value + cube->depth.value, 6.0f);
        Parsed s("Sphere { }");
        EXPECT_FLOAT_EQ(only<QvSphere>(s)->radius.value, 1.0f);
    }
    {
        Parsed f("DirectionalLight { }");
        auto* light = only<QvDirectionalLight>(f);
        EXPECT_TRUE(light->on.value);
        EXPECT_FLOAT_EQ(light->intensity.value, 1.0f);
        expectVec(light->color.value, 1, 1, 1);
        expectVec(light->direction.value, 0, 0, -1);
        Parsed p("PointLight { }");
        expectVec(only<QvPointLight>(p)->location.value, 0, 0, 1);
        Parsed s("SpotLight { }");
        auto* spot = only<QvSpotLight>(s);
        EXPECT_TRUE(spot->on.value);
        expectVec(spot->location.value, 0, 0, 1);
        expectVec(spot->direction.value, 0, 0, -1);
        EXPECT_FLOAT_EQ(spot->dropOffRate.value, 0.0f);
        EXPECT_FLOAT_EQ(spot->cutOffAngle.value, 0.785398f);
    }
    {
        Parsed f("IndexedFaceSet { }");
        auto* set = only<QvIndexedFaceSet>(f);
        // The default coordIndex is a single 0, while the other index fields hold a single -1.
        // None of them is empty, so a count of 1 does not tell that the file gave any indices.
        EXPECT_EQ(set->coordIndex.num, 1);
        EXPECT_EQ(set->coordIndex.values[0], 0);
        EXPECT_EQ(set->normalIndex.values[0], -1);
        EXPECT_EQ(set->materialIndex.values[0], -1);
        EXPECT_EQ(set->textureCoordIndex.values[0], -1);
        Parsed l("IndexedLineSet { }");
        EXPECT_EQ(only<QvIndexedLineSet>(l)->normalIndex.values[0], -1);
        Parsed p("PointSet { }");
        EXPECT_EQ(only<QvPointSet>(p)->numPoints.value, -1);
    }
    {
        Parsed f("Coordinate3 { }");
        auto* c = only<QvCoordinate3>(f);
        ASSERT_EQ(c->point.num, 1);
        expectVec(c->point.values, 0, 0, 0);
        // Defaults of multiple-value fields differ: Coordinate3 and TextureCoordinate2 start with
        // one point, Normal with no vector at all. Code must look at num before it reads
        // values[0].
        Parsed n("Normal { }");
        EXPECT_EQ(only<QvNormal>(n)->vector.num, 0);
        Parsed t("TextureCoordinate2 { }");
        EXPECT_EQ(only<QvTextureCoordinate2>(t)->point.num, 1);
    }
    {
        Parsed f("Transform { }");
        auto* t = only<QvTransform>(f);
        expectVec(t->translation.value, 0, 0, 0);
        // A rotation is kept as an axis and a separate angle. The default axis is z and not a zero
        // vector, so it has a direction even when the angle is 0.
        expectVec(t->rotation.axis, 0, 0, 1);
        EXPECT_FLOAT_EQ(t->rotation.angle, 0.0f);
        expectVec(t->scaleFactor.value, 1, 1, 1);
        expectVec(t->scaleOrientation.axis, 0, 0, 1);
        expectVec(t->center.value, 0, 0, 0);
        Parsed s("Scale { }");
        expectVec(only<QvScale>(s)->scaleFactor.value, 1, 1, 1);
        Parsed r("Rotation { }");
        expectVec(only<QvRotation>(r)->rotation.axis, 0, 0, 1);
        Parsed m("MatrixTransform { }");
        auto* matrix = only<QvMatrixTransform>(m);
        // The default is the identity matrix: 1 where row and column agree, 0 elsewhere.
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_FLOAT_EQ(matrix->matrix.value[i][j], i == j ? 1.0f : 0.0f);
        Parsed tt("Texture2Transform { }");
        auto* tex = only<QvTexture2Transform>(tt);
        EXPECT_FLOAT_EQ(tex->scaleFactor.value[0], 1.0f);
        EXPECT_FLOAT_EQ(tex->scaleFactor.value[1], 1.0f);
    }
    {
        Parsed p("PerspectiveCamera { }");
        auto* camera = only<QvPerspectiveCamera>(p);
        expectVec(camera->position.value, 0, 0, 1);
        EXPECT_FLOAT_EQ(camera->focalDistance.value, 5.0f);
        EXPECT_FLOAT_EQ(camera->heightAngle.value, 0.785398f);
        Parsed o("OrthographicCamera { }");
        EXPECT_FLOAT_EQ(only<QvOrthographicCamera>(o)->height.value, 2.0f);
    }
    {
        Parsed a("AsciiText { }");
        auto* text = only<QvAsciiText>(a);
        EXPECT_EQ(text->justification.value, QvAsciiText::LEFT);
        EXPECT_FLOAT_EQ(text->spacing.value, 1.0f);
        Parsed f("FontStyle { }");
        auto* font = only<QvFontStyle>(f);
        EXPECT_FLOAT_EQ(font->size.value, 10.0f);
        EXPECT_EQ(font->family.value, QvFontStyle::SERIF);
        EXPECT_EQ(font->style.value, QvFontStyle::NONE);
        Parsed i("Info { }");
        EXPECT_EQ(only<QvInfo>(i)->string.value, "<Undefined info>");
        Parsed t("Texture2 { }");
        auto* texture = only<QvTexture2>(t);
        // No texture is expressed by an empty file name together with an image of width 0.
        EXPECT_EQ(texture->filename.value, "");
        EXPECT_EQ(texture->image.size[0], 0);
        Parsed w("WWWAnchor { }");
        EXPECT_EQ(only<QvWWWAnchor>(w)->map.value, QvWWWAnchor::NONE);
        Parsed l("LOD { }");
        EXPECT_EQ(only<QvLOD>(l)->range.num, 0);
    }
}

// Every case must fail with exactly one message that names the right line and the reason, and must
// leave no root behind.
TEST(QvDB, BadFilesFailAtTheirLine)
{
    struct BadFile
    {
        const char* body;  // after the header line, so the body starts on line 2
        int line;
        // A part of the message, compared as a substring so that the wording around it is free to
        // change.
        const char* says;
    };
    // Some lines are not where reading stopped: an unclosed node or string is reported where it
    // opens. USE Loop inside Loop fails because a name counts only once its node is complete,
    // which keeps cycles out of the tree. The image of 2147483647 by 2147483647 by 4 guards the
    // size check against wrapping: in 32 bits the product comes out as 4 and would look tiny.
    const BadFile cases[] = {
        {"Separator {\n  Cube { width [ 1 ] }\n}", 3, "expected a number, found '['"},
        {"Separator {\n  Cube { }\n", 2, "not closed"},
        {"Separator {\n\n  USE Nothing\n}", 4, "USE of 'Nothing'"},
        {"Separator {\n  Frob { size 1 }\n}", 3, "unknown node type 'Frob' without a field description"},
        {"Cube { radius 1 }", 2, "'radius' is not a field of Cube"},
        {"Cube {\n Sphere { } }", 3, "'Sphere' is not a field of Cube"},
        {"MaterialBinding { value SOMETIMES }", 2, "'SOMETIMES' is not one of the names"},
        {"\nInfo { string \"open\n\n", 3, "string not closed"},
        {"Switch { whichChild 3000000000 }", 2, "expected a 32-bit integer"},
        {"Cube { width 1e99 }", 2, "out of range"},
        {"Cube { width 1.5x }", 2, "malformed number"},
        {"Cube { width inf }", 2, "expected a number"},
        {"Texture2 { image 100000 100000 4 }", 2, "too large"},
        {"Texture2 { image 2147483647 2147483647 4 }", 2, "too large"},
        {"Texture2 { image 2 2 5 }", 2, "out of range"},
        {"Texture2 { image 2 2 1 0 0 0 }", 2, "expected a number, found '}'"},
        {"Cube { fields [ SFLong width ] }", 2, "is an SFFloat, not SFLong"},
        {"Lamp { fields [ SFWatts power ] }", 2, "'SFWatts' is not a field type"},
        {"DEF Loop Separator {\n USE Loop }", 3, "USE of 'Loop'"},
        {"Cube { }\n}", 3, "expected a node, found '}'"},
        {"DirectionalLight { on 2 }", 2, "expected TRUE or FALSE"},
        {"Cylinder { parts ( SIDES | ) }", 2, "expected a name"},
        {"Cylinder { parts ( SIDES TOP ) }", 2, "expected ')'"},
        {"Coordinate3 { point [ 0 0 0, 1 1 ] }", 2, "expected a number, found ']'"},
        {"DEF { }", 2, "expected a name after DEF"},
        {"Cube", 2, "expected '{' after Cube"},
        {"Cube { width \x01 }", 2, "'\\x01'"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.body);
        Parsed file(c.body);
        EXPECT_FALSE(file.ok);
        // Some bodies hold a complete node before the error, such as "Cube { }\n}"; it must not
        // come back as a partial result.
        EXPECT_EQ(file.root, nullptr);
        EXPECT_NE(file.error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << file.error;
        EXPECT_NE(file.error.find(c.says), std::string::npos) << file.error;
        // The first newline must be the last character, so a second message after it would fail
        // the test.
        EXPECT_EQ(file.error.find('\n'), file.error.size() - 1) << "one message: " << file.error;
    }
}

// The fixtures carry their own header and are passed as they are. The expected lines, 5 and 9,
// depend on their exact layout: a line added above the error in one of them moves its number.
TEST(QvDB, LinesCountAcrossLineEndingsAndStrings)
{
    for (const char* name : {"crlf_error.wrl", "string_lines_error.wrl"}) {
        SCOPED_TRACE(name);
        Parsed file(qvtest::fixture(name), false);
        EXPECT_FALSE(file.ok);
        const int line = std::string(name) == "crlf_error.wrl" ? 5 : 9;
        EXPECT_NE(file.error.find("line " + std::to_string(line) + ":"), std::string::npos) << file.error;
    }
}

TEST(QvDB, CommentsMayStandWhereverWhitespaceDoes)
{
    Parsed file(qvtest::fixture("comments.wrl"), false);
    ASSERT_TRUE(file.ok) << file.error;
    auto* top = file.as<QvSeparator>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), "Top");
    auto* cylinder = dynamic_cast<QvCylinder*>(top->getChild(0));
    ASSERT_NE(cylinder, nullptr);
    // The parts are bits, so a list of two names reads as both bits set.
    EXPECT_EQ(cylinder->parts.value, QvCylinder::SIDES | QvCylinder::TOP);
    EXPECT_FLOAT_EQ(cylinder->radius.value, 2.0f);
    auto* coordinates = dynamic_cast<QvCoordinate3*>(top->getChild(1));
    ASSERT_NE(coordinates, nullptr);
    ASSERT_EQ(coordinates->point.num, 2);
    // Points lie flat in the array, three floats each: index 5 is 1 * 3 + 2, the z of the second
    // point.
    EXPECT_FLOAT_EQ(coordinates->point.values[5], 6.0f);
}

// Puts each opening on a line of its own and all closing braces together on the last, so depth 2
// gives two "Separator {" lines and then "}}". The nth opening is therefore on line n + 1 once the
// header is in front.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; i++)
        text += "Separator {\n";
    return text + std::string(size_t(depth), '}');
}

TEST(QvDB, NestingIsBounded)
{
    Parsed deepest(nested(1000));
    EXPECT_TRUE(deepest.ok) << deepest.error;
    Parsed deeper(nested(1001));
    EXPECT_FALSE(deeper.ok);
    Parsed hundredThousand(nested(100000));
    EXPECT_FALSE(hundredThousand.ok);
    // The header is line 1; the 1001st Separator opens on line 1002.
    EXPECT_NE(hundredThousand.error.find("line 1002: nodes nested more than 1000 deep"), std::string::npos)
        << hundredThousand.error;
}

// A separator in which each level USEs the one before twice, each on its
// own line: a walk of 2^n nodes from n lines.
std::string doubling(int levels)
{
    // L0 counts 1 node and each level 1 + 2 times the one before: 1, 3, 7 and so on, or 2^(n+1) -
    // 1 for level n. With the separator itself and all levels up to n beneath it, the total is
    // 2^(n+2) - n - 2.
    std::string text = "Separator {\nDEF L0 Sphere { }\n";
    for (int i = 1; i <= levels; i++)
        text += "DEF L" + std::to_string(i) + " Group { USE L" + std::to_string(i - 1) + " USE L" +
                std::to_string(i - 1) + " }\n";
    return text + "}\n";
}

TEST(QvDB, SharingCannotExpandIntoAnEndlessWalk)
{
    Parsed shared("DEF A Sphere { } Separator { USE A USE A USE A }");
    ASSERT_TRUE(shared.ok) << shared.error;
    // The walk size counts a shared node each time it is reached: the Separator and three visits
    // to A make 4, and the root Group adds itself and its own A for 6.
    EXPECT_EQ(shared.child(1)->getWalkSize(), 4);
    EXPECT_EQ(shared.root->getWalkSize(), 6);

    // Twenty levels come to 2^22 - 22 = 4194282 nodes, just under the limit of 4194304; one more
    // level gives 2^23 - 23.
    EXPECT_TRUE(Parsed(doubling(20)).ok);
    // Level 21 on line 24 takes the separator past 2^22 nodes.
    Parsed explosive(doubling(64));
    // The full count for 64 levels, 2^66 - 66, would not fit in 64 bits. The limit has to be
    // applied while reading, level by level, and not to a finished sum.
    EXPECT_FALSE(explosive.ok);
    EXPECT_NE(explosive.error.find("line 24: DEF and USE expand the scene to more than 4194304 nodes"),
              std::string::npos)
        << explosive.error;
}

// The stream stands past some other text when it is handed over, and the reader must start there,
// not at the beginning of the file.
TEST(QvDB, ReadsAnOpenFileFromItsPosition)
{
    std::string name = TemporaryName("qvtest-");
    const int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    // Removing the name at once leaves the file usable through the descriptor, and nothing stays
    // on disk even if an assertion ends the test early.
    unlink(name.c_str());
    FILE* file = fdopen(fd, "r");
    ASSERT_NE(file, nullptr);
    const std::string text = "skipped\n#VRML V1.0 ascii\nCube { width 7 }\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    // "skipped\n" is 8 bytes, so the header is the next thing read. The seek is also needed
    // because the write left the shared file offset at the end.
    std::fseek(file, 8, SEEK_SET);
    QvInput input;
    input.setFilePointer(file);
    EXPECT_EQ(input.getCurFile(), file);
    QvDB::init();
    QvNode* root = nullptr;
    EXPECT_TRUE(QvDB::read(&input, root));
    // The stream still belongs to the caller after the read; the input object does not close it.
    std::fclose(file);
    ASSERT_NE(dynamic_cast<QvCube*>(root), nullptr);
    EXPECT_FLOAT_EQ(static_cast<QvCube*>(root)->width.value, 7.0f);
    // Counting starts at 1 where reading began, not at the top of the file: header 1, Cube 2, and
    // 3 after the final newline.
    EXPECT_EQ(input.getLineNum(), 3);
    // The root arrives without a reference held for the caller, so it is taken and given back to
    // release the node.
    root->ref();
    root->unref();
}

TEST(QvDB, ReadsStandardInputUnlessGivenAFile)
{
    std::string name = TemporaryName("qvtest-");
    const int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    unlink(name.c_str());
    const std::string text = "#VRML V1.0 ascii\nSphere { radius 4 }\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    // The write left the offset at the end, where standard input would find nothing to read.
    lseek(fd, 0, SEEK_SET);
    // Descriptor 0 is shared by the whole test process, so the old one is kept aside and put back
    // after the read. No assertion stands in between, because a failing ASSERT would return with
    // the file still in its place.
    const int savedStdin = dup(0);
    dup2(fd, 0);
    close(fd);
    QvInput input;
    QvNode* root = nullptr;
    const bool ok = QvDB::read(&input, root);
    dup2(savedStdin, 0);
    close(savedStdin);
    // Reading to the end of the file can leave the end-of-file mark on stdin, and it would outlast
    // the swap of descriptors.
    std::clearerr(stdin);
    EXPECT_EQ(input.getCurFile(), stdin);
    ASSERT_TRUE(ok);
    ASSERT_NE(dynamic_cast<QvSphere*>(root), nullptr);
    EXPECT_FLOAT_EQ(static_cast<QvSphere*>(root)->radius.value, 4.0f);
    root->ref();
    root->unref();
}

TEST(QvDB, SampleScenesRead)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZAM_SOURCE_DIR "/data/wrl")) {
        if (entry.path().extension() != ".wrl")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Parsed file(text.str(), false);
        EXPECT_TRUE(file.ok) << file.error;
        EXPECT_NE(file.root, nullptr);
        count++;
    }
    // Without this, a directory holding no .wrl files would let the test pass without reading
    // anything.
    EXPECT_GT(count, 0);
}

} // namespace

}  // namespace qvdb_test
