// Every constructor sets the VRML 1.0 defaults and lists the node's fields
// by name, so that the reader finds them; the table at the end maps the
// type names of the file to the classes.
#include <platform/qv/qvnodes.h>

#include <platform/qv/qvreader.h>

#include <unordered_map>

// Turns a type name from a file into a node whose body QvNode::readInstance can parse without
// knowing the class. QvNode::create makes the object, its constructor enters pointers to the
// member fields in fields_, and the reader then looks words up there and lets the field found read
// itself. QV_FIELD takes the VRML name from the member's spelling, so renaming a member changes
// the word the file must use. The pointers lead into the node itself and stay good because nodes
// cannot be copied. A type unknown to create becomes a QvUnknownNode, which builds its fields from
// the file.
#define QV_FIELD(name) fields_.add(#name, &name)

namespace {

// QvSFEnum keeps a pointer to its name table and takes the count from the array's size, so these
// tables must outlive the nodes; a row added here is counted without further change. Both binding
// nodes share this one.
const QvEnumValue bindingNames[] = {
    {"DEFAULT", QV_DEFAULT},
    {"OVERALL", QV_OVERALL},
    {"PER_PART", QV_PER_PART},
    {"PER_PART_INDEXED", QV_PER_PART_INDEXED},
    {"PER_FACE", QV_PER_FACE},
    {"PER_FACE_INDEXED", QV_PER_FACE_INDEXED},
    {"PER_VERTEX", QV_PER_VERTEX},
    {"PER_VERTEX_INDEXED", QV_PER_VERTEX_INDEXED},
};
const QvEnumValue cullingNames[] = {{"ON", QvSeparator::ON}, {"OFF", QvSeparator::OFF}, {"AUTO", QvSeparator::AUTO}};
const QvEnumValue mapNames[] = {{"NONE", QvWWWAnchor::NONE}, {"POINT", QvWWWAnchor::POINT}};
const QvEnumValue justificationNames[] = {
    {"LEFT", QvAsciiText::LEFT}, {"RIGHT", QvAsciiText::RIGHT}, {"CENTER", QvAsciiText::CENTER}};
// VRML 1.0 makes parts a bit mask, so a file may write `( SIDES | BOTTOM )` and the values of the
// two rows are or-ed together.
const QvEnumValue coneParts[] = {{"SIDES", QvCone::SIDES}, {"BOTTOM", QvCone::BOTTOM}, {"ALL", QvCone::ALL}};
const QvEnumValue cylinderParts[] = {
    {"SIDES", QvCylinder::SIDES}, {"TOP", QvCylinder::TOP}, {"BOTTOM", QvCylinder::BOTTOM}, {"ALL", QvCylinder::ALL}};
const QvEnumValue familyNames[] = {
    {"SERIF", QvFontStyle::SERIF}, {"SANS", QvFontStyle::SANS}, {"TYPEWRITER", QvFontStyle::TYPEWRITER}};
const QvEnumValue styleNames[] = {{"NONE", QvFontStyle::NONE}, {"BOLD", QvFontStyle::BOLD}, {"ITALIC", QvFontStyle::ITALIC}};
const QvEnumValue orderingNames[] = {{"UNKNOWN_ORDERING", QvShapeHints::UNKNOWN_ORDERING},
                                     {"CLOCKWISE", QvShapeHints::CLOCKWISE},
                                     {"COUNTERCLOCKWISE", QvShapeHints::COUNTERCLOCKWISE}};
const QvEnumValue shapeTypeNames[] = {{"UNKNOWN_SHAPE_TYPE", QvShapeHints::UNKNOWN_SHAPE_TYPE},
                                      {"SOLID", QvShapeHints::SOLID}};
const QvEnumValue faceTypeNames[] = {{"UNKNOWN_FACE_TYPE", QvShapeHints::UNKNOWN_FACE_TYPE},
                                     {"CONVEX", QvShapeHints::CONVEX}};
const QvEnumValue wrapNames[] = {{"REPEAT", QvTexture2::REPEAT}, {"CLAMP", QvTexture2::CLAMP}};

} // namespace

QvLOD::QvLOD()
{
    QV_FIELD(range);
    QV_FIELD(center);
}

QvSeparator::QvSeparator() : renderCulling(cullingNames, AUTO)
{
    QV_FIELD(renderCulling);
}

// In VRML 1.0 a whichChild of -1 selects no child, so a switch that leaves the field out shows
// nothing.
QvSwitch::QvSwitch() : whichChild(-1)
{
    QV_FIELD(whichChild);
}

// Adds no fields of its own to the table.
QvTransformSeparator::QvTransformSeparator() = default;

QvWWWAnchor::QvWWWAnchor() : map(mapNames, NONE)
{
    // This field is the anchor's address in the file, a different thing from the DEF name that
    // QvNode keeps in name_.
    QV_FIELD(name);
    QV_FIELD(description);
    QV_FIELD(map);
}

QvUnknownNode::QvUnknownNode(std::string_view className) : className_(className) {}

// Makes the fields an unknown type describes. readInstance accepts `fields [ ... ]` only as the
// first word of the body, so the fields exist before their values are met.
bool QvUnknownNode::declareField(QvReader& in, std::string_view type, std::string_view name)
{
    // Repeating a declaration with the same type is harmless and keeps the first field: `SFFloat
    // size, SFFloat size` passes, while `SFFloat size, MFFloat size` fails.
    if (QvField* field = fields_.find(std::string(name)))
        return type == field->typeName() ||
               in.fail("field '" + std::string(name) + "' declared twice with different types");
    std::unique_ptr<QvField> field = QvField::create(std::string(type));
    if (!field)
        return in.fail("'" + std::string(type) + "' is not a field type");
    // fields_ holds only a plain pointer and owned_ keeps the object alive. The pointer must be
    // taken first, since the move leaves `field` null.
    fields_.add(std::string(name), field.get());
    owned_.push_back(std::move(field));
    return true;
}

// The braces make arrays of one value, so string and width each start with one entry, not none.
QvAsciiText::QvAsciiText() : string({""}), spacing(1), justification(justificationNames, LEFT), width({0})
{
    QV_FIELD(string);
    QV_FIELD(spacing);
    QV_FIELD(justification);
    QV_FIELD(width);
}

QvCone::QvCone() : parts(coneParts, ALL), bottomRadius(1), height(2)
{
    QV_FIELD(parts);
    QV_FIELD(bottomRadius);
    QV_FIELD(height);
}

QvCube::QvCube() : width(2), height(2), depth(2)
{
    QV_FIELD(width);
    QV_FIELD(height);
    QV_FIELD(depth);
}

QvCylinder::QvCylinder() : parts(cylinderParts, ALL), radius(1), height(2)
{
    QV_FIELD(parts);
    QV_FIELD(radius);
    QV_FIELD(height);
}

// The three indexed sets share their index fields and defaults.
#define QV_INDEXED_SET(className)                                                                          \
    className::className() : coordIndex({0}), materialIndex({-1}), normalIndex({-1}), textureCoordIndex({-1}) \
    {                                                                                                      \
        QV_FIELD(coordIndex);                                                                              \
        QV_FIELD(materialIndex);                                                                           \
        QV_FIELD(normalIndex);                                                                             \
        QV_FIELD(textureCoordIndex);                                                                       \
    }
// coordIndex starts as the single index 0 and the other three as a single -1, so none of the lists
// is empty by default; isDefault tells such a list from one the file gave.
QV_INDEXED_SET(QvIndexedFaceSet)
QV_INDEXED_SET(QvIndexedLineSet)
QV_INDEXED_SET(QvIndexedTriangleSet)

QvPointSet::QvPointSet() : startIndex(0), numPoints(-1)
{
    // With numPoints at -1, VRML 1.0 draws all points from startIndex to the end of the current
    // coordinates.
    QV_FIELD(startIndex);
    QV_FIELD(numPoints);
}

QvSphere::QvSphere() : radius(1)
{
    QV_FIELD(radius);
}

QvBaseColor::QvBaseColor() : rgb({0.8f, 0.8f, 0.8f})
{
    QV_FIELD(rgb);
}

QvCollisionDetection::QvCollisionDetection() : collide(true)
{
    QV_FIELD(collide);
}

// A vector array takes its floats flat, three to a value here, so {0, 0, 0} is one point at the
// origin and not three points.
QvCoordinate3::QvCoordinate3() : point({0, 0, 0})
{
    QV_FIELD(point);
}

QvFontStyle::QvFontStyle() : size(10), family(familyNames, SERIF), style(styleNames, NONE)
{
    QV_FIELD(size);
    QV_FIELD(family);
    QV_FIELD(style);
}

QvInfo::QvInfo() : string("<Undefined info>")
{
    QV_FIELD(string);
}

QvMaterial::QvMaterial()
    : ambientColor({0.2f, 0.2f, 0.2f}),
      diffuseColor({0.2f, 0.2f, 0.2f}),
      specularColor({0, 0, 0}),
      emissiveColor({0, 0, 0}),
      shininess({0.2f}),
      transparency({0})
{
    QV_FIELD(ambientColor);
    QV_FIELD(diffuseColor);
    QV_FIELD(specularColor);
    QV_FIELD(emissiveColor);
    QV_FIELD(shininess);
    QV_FIELD(transparency);
}

QvMaterialBinding::QvMaterialBinding() : value(bindingNames, QV_DEFAULT)
{
    QV_FIELD(value);
}

// vector gets no starting value here, unlike the point of QvCoordinate3. An MFVec3f made without
// arguments holds no values, so code that uses the normals must check num first.
QvNormal::QvNormal()
{
    QV_FIELD(vector);
}

QvNormalBinding::QvNormalBinding() : value(bindingNames, QV_DEFAULT)
{
    QV_FIELD(value);
}

// creaseAngle is in radians; 0.5 is about 28.6 degrees.
QvShapeHints::QvShapeHints()
    : vertexOrdering(orderingNames, UNKNOWN_ORDERING),
      shapeType(shapeTypeNames, UNKNOWN_SHAPE_TYPE),
      faceType(faceTypeNames, CONVEX),
      creaseAngle(0.5f)
{
    QV_FIELD(vertexOrdering);
    QV_FIELD(shapeType);
    QV_FIELD(faceType);
    QV_FIELD(creaseAngle);
}

QvTexture2::QvTexture2() : wrapS(wrapNames, REPEAT), wrapT(wrapNames, REPEAT)
{
    QV_FIELD(filename);
    QV_FIELD(image);
    QV_FIELD(wrapS);
    QV_FIELD(wrapT);
}

// scaleFactor is set to 1 because a QvSFVec2f made without arguments is 0 0, which would shrink
// the texture coordinates to a point.
QvTexture2Transform::QvTexture2Transform() : rotation(0), scaleFactor(1, 1)
{
    QV_FIELD(translation);
    QV_FIELD(rotation);
    QV_FIELD(scaleFactor);
    QV_FIELD(center);
}

// Two floats make one value, so this is a single coordinate pair.
QvTextureCoordinate2::QvTextureCoordinate2() : point({0, 0})
{
    QV_FIELD(point);
}

QvWWWInline::QvWWWInline()
{
    QV_FIELD(name);
    QV_FIELD(bboxSize);
    QV_FIELD(bboxCenter);
}

// The light fields every light starts with.
#define QV_LIGHT_FIELDS()      \
    QV_FIELD(on);              \
    QV_FIELD(intensity);       \
    QV_FIELD(color);

// The light shines along the negative z axis unless the file turns it.
QvDirectionalLight::QvDirectionalLight() : on(true), intensity(1), color(1, 1, 1), direction(0, 0, -1)
{
    QV_LIGHT_FIELDS()
    QV_FIELD(direction);
}

QvPointLight::QvPointLight() : on(true), intensity(1), color(1, 1, 1), location(0, 0, 1)
{
    QV_LIGHT_FIELDS()
    QV_FIELD(location);
}

// cutOffAngle is in radians: 0.785398 is a quarter of pi, or 45 degrees.
QvSpotLight::QvSpotLight()
    : on(true),
      intensity(1),
      color(1, 1, 1),
      location(0, 0, 1),
      direction(0, 0, -1),
      dropOffRate(0),
      cutOffAngle(0.785398f)
{
    QV_LIGHT_FIELDS()
    QV_FIELD(location);
    QV_FIELD(direction);
    QV_FIELD(dropOffRate);
    QV_FIELD(cutOffAngle);
}

QvOrthographicCamera::QvOrthographicCamera() : position(0, 0, 1), focalDistance(5), height(2)
{
    QV_FIELD(position);
    QV_FIELD(orientation);
    QV_FIELD(focalDistance);
    QV_FIELD(height);
}

// heightAngle is 45 degrees in radians. Orientation is left to its declaration; a QvSFRotation
// made without arguments has angle 0, which in VRML 1.0 leaves the camera looking down the
// negative z axis.
QvPerspectiveCamera::QvPerspectiveCamera() : position(0, 0, 1), focalDistance(5), heightAngle(0.785398f)
{
    QV_FIELD(position);
    QV_FIELD(orientation);
    QV_FIELD(focalDistance);
    QV_FIELD(heightAngle);
}

QvMatrixTransform::QvMatrixTransform()
{
    QV_FIELD(matrix);
}

QvRotation::QvRotation()
{
    QV_FIELD(rotation);
}

QvScale::QvScale() : scaleFactor(1, 1, 1)
{
    QV_FIELD(scaleFactor);
}

// Only scaleFactor needs a value here: zeros are neutral for a translation or a center, but a
// scale of 0 0 0 would flatten the shapes it applies to.
QvTransform::QvTransform() : scaleFactor(1, 1, 1)
{
    QV_FIELD(translation);
    QV_FIELD(rotation);
    QV_FIELD(scaleFactor);
    QV_FIELD(scaleOrientation);
    QV_FIELD(center);
}

QvTranslation::QvTranslation()
{
    QV_FIELD(translation);
}

// The node comes back with no references, and QvNode::read takes one while it reads the body. On
// null, read goes on only if the body opens with `fields`, and fails otherwise.
QvNode* QvNode::create(std::string_view type)
{
    using Maker = QvNode* (*)();
// Skips the two letters `Qv` of the class name, so QvCone is entered as "Cone". The keys view
// string literals, which last as long as the program, and the lambdas capture nothing, so they
// convert to plain function pointers.
#define QV_MAKER(className) {&#className[2], []() -> QvNode* { return new className; }},
    // Built once, on the first call, and only read afterwards.
    static const std::unordered_map<std::string_view, Maker> makers = {
        {"Group", []() -> QvNode* { return new QvGroup; }},
        QV_MAKER(QvLOD) QV_MAKER(QvSeparator) QV_MAKER(QvSwitch) QV_MAKER(QvTransformSeparator)
        QV_MAKER(QvWWWAnchor) QV_MAKER(QvAsciiText) QV_MAKER(QvCone) QV_MAKER(QvCube) QV_MAKER(QvCylinder)
        QV_MAKER(QvIndexedFaceSet) QV_MAKER(QvIndexedLineSet) QV_MAKER(QvPointSet) QV_MAKER(QvSphere)
        QV_MAKER(QvCoordinate3) QV_MAKER(QvFontStyle) QV_MAKER(QvInfo) QV_MAKER(QvMaterial)
        QV_MAKER(QvMaterialBinding) QV_MAKER(QvNormal) QV_MAKER(QvNormalBinding) QV_MAKER(QvShapeHints)
        QV_MAKER(QvTexture2) QV_MAKER(QvTexture2Transform) QV_MAKER(QvTextureCoordinate2)
        QV_MAKER(QvWWWInline) QV_MAKER(QvDirectionalLight) QV_MAKER(QvPointLight) QV_MAKER(QvSpotLight)
        QV_MAKER(QvOrthographicCamera) QV_MAKER(QvPerspectiveCamera) QV_MAKER(QvMatrixTransform)
        QV_MAKER(QvRotation) QV_MAKER(QvScale) QV_MAKER(QvTransform) QV_MAKER(QvTranslation)
    };
#undef QV_MAKER
    // The match is exact, case included: "Cone" is found and "cone" is not.
    const auto found = makers.find(type);
    return found == makers.end() ? nullptr : found->second();
}
