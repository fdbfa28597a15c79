// Every field type read back from text: numbers in all their written
// forms, strings with escapes, names and masks, images, and multiple values
// with and without brackets and commas.
#include "qvtest.h"

#include <functional>

namespace qvfields_test {

using qvtest::Parsed;

namespace {

// One text and what must come out of it. The check receives the root, which is the node itself
// because every text holds a single top-level node.
struct FieldCase
{
    const char* text;
    std::function<void(QvNode*)> check;
};

// Casts the root to the type a check expects. It returns a value, so it cannot use ASSERT; a wrong
// type is recorded as a failure and comes back as null.
template <typename T>
T* node(QvNode* n)
{
    T* typed = dynamic_cast<T*>(n);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// Compares as many floats as the list holds, so got must have at least that many; anything behind
// them is not looked at.
void expectFloats(const float* got, std::initializer_list<float> want)
{
    int i = 0;
    for (float w : want) {
        EXPECT_FLOAT_EQ(got[i], w) << "value " << i;
        i++;
    }
}

TEST(QvFields, ReadBackInEveryForm)
{
    // Hexadecimal integers are taken as 32-bit patterns: 0x1F is 31, and 0xFFFFFFFF sets every bit
    // and reads as -1. Where a single-value field is written twice, as width 3 and then width 4 in
    // the Cube, the later value stands.
    const FieldCase cases[] = {
        {"Cone { parts BOTTOM bottomRadius 1.5e1 height -.25 }",
         [](QvNode* n) {
             // An exponent scales the number, 1.5e1 being 15, and -.25 needs no digit before its
             // point.
             auto* cone = node<QvCone>(n);
             EXPECT_EQ(cone->parts.value, QvCone::BOTTOM);
             EXPECT_FLOAT_EQ(cone->bottomRadius.value, 15.0f);
             EXPECT_FLOAT_EQ(cone->height.value, -0.25f);
         }},
        {"Cylinder { height 3. parts ( SIDES | TOP ) radius +2E-1 }",
         [](QvNode* n) {
             // A number may also end in its point, as 3. does, or carry a plus sign and a capital
             // E: +2E-1 is 0.2. Several mask names need parentheses and '|' between them, while
             // the single BOTTOM above stands bare.
             auto* cylinder = node<QvCylinder>(n);
             EXPECT_EQ(cylinder->parts.value, QvCylinder::SIDES | QvCylinder::TOP);
             EXPECT_FLOAT_EQ(cylinder->radius.value, 0.2f);
             EXPECT_FLOAT_EQ(cylinder->height.value, 3.0f);
         }},
        {"Switch { whichChild 0x1F }", [](QvNode* n) { EXPECT_EQ(node<QvSwitch>(n)->whichChild.value, 31); }},
        {"Switch { whichChild -3 }", [](QvNode* n) { EXPECT_EQ(node<QvSwitch>(n)->whichChild.value, -3); }},
        {"Switch { whichChild 0xFFFFFFFF }", [](QvNode* n) { EXPECT_EQ(node<QvSwitch>(n)->whichChild.value, -1); }},
        {"Transform { center 1 0 0 scaleFactor 2 1 1 rotation 0 0 1 1.5708 translation 4 5 6\n"
         " scaleOrientation 0 1 0 -1e0 }",
         [](QvNode* n) {
             // The fields are written in another order than they are checked, since each is found
             // by name. A rotation takes four numbers, the first three for the axis and the last
             // for the angle.
             auto* t = node<QvTransform>(n);
             expectFloats(t->translation.value, {4, 5, 6});
             expectFloats(t->rotation.axis, {0, 0, 1});
             EXPECT_FLOAT_EQ(t->rotation.angle, 1.5708f);
             expectFloats(t->scaleFactor.value, {2, 1, 1});
             expectFloats(t->scaleOrientation.axis, {0, 1, 0});
             EXPECT_FLOAT_EQ(t->scaleOrientation.angle, -1.0f);
             expectFloats(t->center.value, {1, 0, 0});
         }},
        {"MatrixTransform { matrix 1 0 0 0  0 1 0 0  0 0 1 0  1 2 3 1 }",
         [](QvNode* n) {
             // The sixteen numbers fill the matrix row by row, so the last four, 1 2 3 1, are
             // value[3]. A reader filling columns would put 1 there as the final element only.
             auto* m = node<QvMatrixTransform>(n);
             expectFloats(m->matrix.value[3], {1, 2, 3, 1});
             expectFloats(m->matrix.value[0], {1, 0, 0, 0});
         }},
        {"Info { string \"say \\\"hi\\\" \\\\ and\nmore\" }",
         [](QvNode* n) { EXPECT_EQ(node<QvInfo>(n)->string.value, "say \"hi\" \\ and\nmore"); }},
        {"WWWAnchor { name \"c:\\\\scenes\\room.wrl\" description tour }",
         [](QvNode* n) {
             // Without the C++ escaping the text is c:\\scenes\room.wrl. The doubled backslash
             // becomes one, and the single one before the r is kept as it is and does not become a
             // carriage return. The description shows that a word without spaces needs no quotes.
             auto* anchor = node<QvWWWAnchor>(n);
             EXPECT_EQ(anchor->name.value, "c:\\scenes\\room.wrl");
             EXPECT_EQ(anchor->description.value, "tour");
         }},
        {"WWWInline { name plain.wrl }", [](QvNode* n) { EXPECT_EQ(node<QvWWWInline>(n)->name.value, "plain.wrl"); }},
        {"AsciiText { string [ \"one\", \"two words\", ] justification CENTER }",
         [](QvNode* n) {
             auto* text = node<QvAsciiText>(n);
             // Two, not three: a comma before the closing bracket does not start another, empty
             // string.
             ASSERT_EQ(text->string.num, 2);
             EXPECT_EQ(text->string.values[0], "one");
             EXPECT_EQ(text->string.values[1], "two words");
             EXPECT_EQ(text->justification.value, QvAsciiText::CENTER);
         }},
        {"Material { diffuseColor [ 1 0 0, 0 1 0 0 0 1, ] shininess 0.5 transparency [ 0.1,0.2 ] }",
         [](QvNode* n) {
             auto* m = node<QvMaterial>(n);
             // num counts colors, not floats: nine numbers make 3. Commas are only separators, so
             // leaving one out between the second and third color changes nothing.
             ASSERT_EQ(m->diffuseColor.num, 3);
             expectFloats(m->diffuseColor.values, {1, 0, 0, 0, 1, 0, 0, 0, 1});
             ASSERT_EQ(m->shininess.num, 1);
             EXPECT_FLOAT_EQ(m->shininess.values[0], 0.5f);
             ASSERT_EQ(m->transparency.num, 2);
             EXPECT_FLOAT_EQ(m->transparency.values[1], 0.2f);
             // ambientColor is not in the text and keeps its one default value, however many
             // colors the other fields got.
             EXPECT_EQ(m->ambientColor.num, 1);
         }},
        {"Material { emissiveColor [ ] }", [](QvNode* n) { EXPECT_EQ(node<QvMaterial>(n)->emissiveColor.num, 0); }},
        {"IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0x3, 1, 2, -1 ] normalIndex 7 }",
         [](QvNode* n) {
             auto* set = node<QvIndexedFaceSet>(n);
             ASSERT_EQ(set->coordIndex.num, 8);
             EXPECT_EQ(set->coordIndex.values[3], -1);
             EXPECT_EQ(set->coordIndex.values[4], 3);
             // A single value without brackets replaces the default and gives a count of 1. Inside
             // brackets, decimal and hexadecimal numbers may be mixed.
             ASSERT_EQ(set->normalIndex.num, 1);
             EXPECT_EQ(set->normalIndex.values[0], 7);
         }},
        {"TextureCoordinate2 { point [ 0 0, 1 0, 1 1 ] }",
         [](QvNode* n) {
             auto* t = node<QvTextureCoordinate2>(n);
             // Here a value is a pair, so six numbers count as 3 points.
             ASSERT_EQ(t->point.num, 3);
             expectFloats(t->point.values, {0, 0, 1, 0, 1, 1});
         }},
        {"Texture2Transform { rotation 0.5 translation 1 2 }",
         [](QvNode* n) {
             auto* t = node<QvTexture2Transform>(n);
             expectFloats(t->translation.value, {1, 2});
             EXPECT_FLOAT_EQ(t->rotation.value, 0.5f);
         }},
        {"Texture2 { image 2 1 3 0xFF0000 0x00ff80 wrapT CLAMP }",
         [](QvNode* n) {
             auto* t = node<QvTexture2>(n);
             EXPECT_EQ(t->image.size[0], 2);
             EXPECT_EQ(t->image.size[1], 1);
             EXPECT_EQ(t->image.numComponents, 3);
             // Each pixel is one number, its components taken from the high byte down: 0x00ff80
             // gives 0, 255, 128. The size is 2 * 1 * 3 = 6 bytes.
             EXPECT_EQ(t->image.bytes, (std::vector<unsigned char>{255, 0, 0, 0, 255, 128}));
             EXPECT_EQ(t->wrapT.value, QvTexture2::CLAMP);
             EXPECT_EQ(t->wrapS.value, QvTexture2::REPEAT);
         }},
        {"Texture2 { image 1 2 1 255 0 }",
         [](QvNode* n) { EXPECT_EQ(node<QvTexture2>(n)->image.bytes, (std::vector<unsigned char>{255, 0})); }},
        {"DirectionalLight { on FALSE color 1 0.5 0 }",
         [](QvNode* n) {
             auto* light = node<QvDirectionalLight>(n);
             // The word FALSE and, in the PointLight case below, the number 0 both switch a light
             // off.
             EXPECT_FALSE(light->on.value);
             expectFloats(light->color.value, {1, 0.5f, 0});
         }},
        {"PointLight { on 0 }", [](QvNode* n) { EXPECT_FALSE(node<QvPointLight>(n)->on.value); }},
        {"ShapeHints { shapeType SOLID vertexOrdering COUNTERCLOCKWISE creaseAngle 0 }",
         [](QvNode* n) {
             auto* hints = node<QvShapeHints>(n);
             EXPECT_EQ(hints->vertexOrdering.value, QvShapeHints::COUNTERCLOCKWISE);
             EXPECT_EQ(hints->shapeType.value, QvShapeHints::SOLID);
             // The default is 0.5, so a 0 here shows that the written value was stored.
             EXPECT_FLOAT_EQ(hints->creaseAngle.value, 0.0f);
         }},
        {"MaterialBinding { value PER_FACE_INDEXED }",
         [](QvNode* n) { EXPECT_EQ(node<QvMaterialBinding>(n)->value.value, QV_PER_FACE_INDEXED); }},
        {"FontStyle { style ( BOLD | ITALIC ) family TYPEWRITER }",
         [](QvNode* n) {
             auto* font = node<QvFontStyle>(n);
             EXPECT_EQ(font->style.value, QvFontStyle::BOLD | QvFontStyle::ITALIC);
             EXPECT_EQ(font->family.value, QvFontStyle::TYPEWRITER);
         }},
        {"Cube { # a comment after the brace\n width # between name and value\n 3 width 4 }",
         [](QvNode* n) { EXPECT_FLOAT_EQ(node<QvCube>(n)->width.value, 4.0f); }},
        {"Coordinate3 { point 1 2 3 }",
         [](QvNode* n) {
             auto* c = node<QvCoordinate3>(n);
             // Three bare numbers make one point; brackets are needed only for more than one
             // value.
             ASSERT_EQ(c->point.num, 1);
             expectFloats(c->point.values, {1, 2, 3});
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed file(c.text);
        // ASSERT ends the whole test, because the check would go on to use a null root. An ASSERT
        // inside a check only leaves that check, and the remaining cases still run.
        ASSERT_TRUE(file.ok) << file.error;
        c.check(file.root);
    }
}

// The mark is kept per field: writing depth clears it for depth alone, and width, which the text
// does not mention, keeps it.
TEST(QvFields, SetFieldsAreNoLongerDefaults)
{
    Parsed file("Cube { depth 1 }");
    ASSERT_TRUE(file.ok) << file.error;
    auto* cube = file.as<QvCube>();
    EXPECT_FALSE(cube->depth.isDefault());
    EXPECT_TRUE(cube->width.isDefault());
}

// An unknown node's enums and masks have no names to start with and take them from the values as
// they are read. The casts below rely on the types declared in the fields list.
TEST(QvFields, UnknownNodesTakeAnyTypeAndLearnTheirNames)
{
    Parsed file(
        "Gadget { fields [ SFLong count, MFLong list, SFEnum mode, SFBitMask flags, SFVec2f at,\n"
        "                  SFMatrix m, SFImage picture, MFString names, SFRotation turn ]\n"
        "  count 0x10 list [ 1, -2 ] mode FAST flags ( RED | BLUE | RED ) at 1 2 mode SLOW\n"
        "  picture 1 1 4 0x11223344 names \"x\" turn 1 0 0 3.14 }");
    ASSERT_TRUE(file.ok) << file.error;
    auto* gadget = file.as<QvUnknownNode>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_STREQ(gadget->getClassName(), "Gadget");
    QvFieldData* fields = gadget->getFieldData();
    ASSERT_EQ(fields->getNumFields(), 9);
    EXPECT_EQ(fields->getFieldName(4), "at");
    EXPECT_STREQ(fields->getField(4)->typeName(), "SFVec2f");
    EXPECT_EQ(static_cast<QvSFLong*>(fields->find("count"))->value, 16);
    EXPECT_EQ(static_cast<QvMFLong*>(fields->find("list"))->values[1], -2);
    auto* mode = static_cast<QvSFEnum*>(fields->find("mode"));
    // FAST comes first and gets 0, SLOW gets 1. mode is written twice and the later value stands.
    EXPECT_EQ(mode->value, 1);
    EXPECT_STREQ(mode->nameOf(0), "FAST");
    EXPECT_STREQ(mode->nameOf(1), "SLOW");
    auto* flags = static_cast<QvSFBitMask*>(fields->find("flags"));
    // Each new name gets the next bit, RED 1 and BLUE 2; the second RED finds its bit again, so
    // the result is 3. nameOf takes the bit's value, not its position, hence 2 for BLUE.
    EXPECT_EQ(flags->value, 3);
    EXPECT_STREQ(flags->nameOf(2), "BLUE");
    EXPECT_EQ(static_cast<QvSFImage*>(fields->find("picture"))->bytes,
              (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44}));
    // m is declared but given no value, so it holds the identity matrix that the field type starts
    // with.
    EXPECT_FLOAT_EQ(static_cast<QvSFMatrix*>(fields->find("m"))->value[2][2], 1.0f);
}

} // namespace

}  // namespace qvfields_test
