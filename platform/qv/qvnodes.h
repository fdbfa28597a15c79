// The node classes of VRML 1.0, each with its fields under their VRML names
// and holding the VRML 1.0 defaults until the file sets them, except that a
// Material's diffuse colour defaults to 0.2 0.2 0.2 and both bindings to
// DEFAULT.  QvUnknownNode keeps a node of any other type with the fields its
// `fields [ ... ]` declared and its children.  QvIndexedTriangleSet,
// QvBaseColor and QvCollisionDetection are never made by the reader: they
// exist so that a walker's dispatch covers them.
#ifndef PLATFORM_QV_QVNODES_H
#define PLATFORM_QV_QVNODES_H

#include <platform/qv/qvnode.h>

#include <memory>

// The forty classes that carry traverse, in the walker's order.
#define QV_NODE_CLASSES(X)                                                                              \
    X(QvGroup) X(QvLOD) X(QvSeparator) X(QvSwitch) X(QvTransformSeparator) X(QvCone) X(QvCube)         \
    X(QvCylinder) X(QvIndexedFaceSet) X(QvIndexedLineSet) X(QvPointSet) X(QvSphere) X(QvWWWAnchor)      \
    X(QvWWWInline) X(QvInfo) X(QvCoordinate3) X(QvMaterial) X(QvMaterialBinding) X(QvNormal)            \
    X(QvNormalBinding) X(QvShapeHints) X(QvTextureCoordinate2) X(QvTexture2) X(QvTexture2Transform)     \
    X(QvDirectionalLight) X(QvPointLight) X(QvSpotLight) X(QvOrthographicCamera)                        \
    X(QvPerspectiveCamera) X(QvTransform) X(QvRotation) X(QvMatrixTransform) X(QvTranslation)           \
    X(QvScale) X(QvUnknownNode) X(QvAsciiText) X(QvIndexedTriangleSet) X(QvFontStyle) X(QvBaseColor)    \
    X(QvCollisionDetection)

// What every class below declares: its walk and its VRML type name (the
// class name without "Qv").
#define QV_NODE_HEADER(className)                                                                       \
public:                                                                                                 \
    className();                                                                                        \
    void traverse(TavVrmlTheater* theater, QvState* state) override;                                   \
    const char* getClassName() const override { return &#className[2]; }

// Values of the two binding nodes.
enum QvBinding {
    QV_DEFAULT = 0,
    QV_OVERALL,
    QV_PER_PART,
    QV_PER_PART_INDEXED,
    QV_PER_FACE,
    QV_PER_FACE_INDEXED,
    QV_PER_VERTEX,
    QV_PER_VERTEX_INDEXED
};

// Grouping nodes.

class QvLOD : public QvGroup
{
    QV_NODE_HEADER(QvLOD)
    QvMFFloat range;
    QvSFVec3f center;
};

class QvSeparator : public QvGroup
{
    QV_NODE_HEADER(QvSeparator)
    enum CullEnabled { ON, OFF, AUTO };
    QvSFEnum renderCulling;
};

class QvSwitch : public QvGroup
{
    QV_NODE_HEADER(QvSwitch)
    // -1 none, -3 all, else the index of the one child shown.
    QvSFLong whichChild;
};

class QvTransformSeparator : public QvGroup
{
    QV_NODE_HEADER(QvTransformSeparator)
};

class QvWWWAnchor : public QvGroup
{
    QV_NODE_HEADER(QvWWWAnchor)
    enum Map { NONE, POINT };
    QvSFString name;
    QvSFString description;
    QvSFEnum map;
};

// Keeps a node of a type the reader does not know, with the fields it was
// declared with and its children.
class QvUnknownNode : public QvGroup
{
public:
    explicit QvUnknownNode(std::string_view className);
    void traverse(TavVrmlTheater* theater, QvState* state) override;
    // The type name as written in the file.
    const char* getClassName() const override { return className_.c_str(); }

protected:
    bool declareField(QvReader& in, std::string_view type, std::string_view name) override;

private:
    std::string className_;
    std::vector<std::unique_ptr<QvField>> owned_;
};

// Shapes.

class QvAsciiText : public QvNode
{
    QV_NODE_HEADER(QvAsciiText)
    enum Justification { LEFT = 1, RIGHT = 2, CENTER = 3 };
    QvMFString string;
    QvSFFloat spacing;
    QvSFEnum justification;
    QvMFFloat width;
};

class QvCone : public QvNode
{
    QV_NODE_HEADER(QvCone)
    enum Part { SIDES = 1, BOTTOM = 2, ALL = 3 };
    QvSFBitMask parts;
    QvSFFloat bottomRadius;
    QvSFFloat height;
};

class QvCube : public QvNode
{
    QV_NODE_HEADER(QvCube)
    QvSFFloat width;
    QvSFFloat height;
    QvSFFloat depth;
};

class QvCylinder : public QvNode
{
    QV_NODE_HEADER(QvCylinder)
    enum Part { SIDES = 1, TOP = 2, BOTTOM = 4, ALL = 7 };
    QvSFBitMask parts;
    QvSFFloat radius;
    QvSFFloat height;
};

class QvIndexedFaceSet : public QvNode
{
    QV_NODE_HEADER(QvIndexedFaceSet)
    // -1 ends a face.
    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

class QvIndexedLineSet : public QvNode
{
    QV_NODE_HEADER(QvIndexedLineSet)
    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

class QvIndexedTriangleSet : public QvNode
{
    QV_NODE_HEADER(QvIndexedTriangleSet)
    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

class QvPointSet : public QvNode
{
    QV_NODE_HEADER(QvPointSet)
    QvSFLong startIndex;
    // -1: every point from startIndex on.
    QvSFLong numPoints;
};

class QvSphere : public QvNode
{
    QV_NODE_HEADER(QvSphere)
    QvSFFloat radius;
};

// Properties.

class QvBaseColor : public QvNode
{
    QV_NODE_HEADER(QvBaseColor)
    QvMFColor rgb;
};

class QvCollisionDetection : public QvNode
{
    QV_NODE_HEADER(QvCollisionDetection)
    QvSFBool collide;
};

class QvCoordinate3 : public QvNode
{
    QV_NODE_HEADER(QvCoordinate3)
    QvMFVec3f point;
};

class QvFontStyle : public QvNode
{
    QV_NODE_HEADER(QvFontStyle)
    enum Family { SERIF, SANS, TYPEWRITER };
    enum Style { NONE = 0, BOLD = 1, ITALIC = 2 };
    QvSFFloat size;
    QvSFEnum family;
    QvSFBitMask style;
};

class QvInfo : public QvNode
{
    QV_NODE_HEADER(QvInfo)
    QvSFString string;
};

class QvMaterial : public QvNode
{
    QV_NODE_HEADER(QvMaterial)
    QvMFColor ambientColor;
    QvMFColor diffuseColor;
    QvMFColor specularColor;
    QvMFColor emissiveColor;
    QvMFFloat shininess;
    QvMFFloat transparency;
};

class QvMaterialBinding : public QvNode
{
    QV_NODE_HEADER(QvMaterialBinding)
    // A QvBinding.
    QvSFEnum value;
};

class QvNormal : public QvNode
{
    QV_NODE_HEADER(QvNormal)
    QvMFVec3f vector;
};

class QvNormalBinding : public QvNode
{
    QV_NODE_HEADER(QvNormalBinding)
    // A QvBinding.
    QvSFEnum value;
};

class QvShapeHints : public QvNode
{
    QV_NODE_HEADER(QvShapeHints)
    enum VertexOrdering { UNKNOWN_ORDERING, CLOCKWISE, COUNTERCLOCKWISE };
    enum ShapeType { UNKNOWN_SHAPE_TYPE, SOLID };
    enum FaceType { UNKNOWN_FACE_TYPE, CONVEX };
    QvSFEnum vertexOrdering;
    QvSFEnum shapeType;
    QvSFEnum faceType;
    QvSFFloat creaseAngle;
};

class QvTexture2 : public QvNode
{
    QV_NODE_HEADER(QvTexture2)
    enum Wrap { REPEAT, CLAMP };
    QvSFString filename;
    QvSFImage image;
    QvSFEnum wrapS;
    QvSFEnum wrapT;
};

class QvTexture2Transform : public QvNode
{
    QV_NODE_HEADER(QvTexture2Transform)
    QvSFVec2f translation;
    QvSFFloat rotation;
    QvSFVec2f scaleFactor;
    QvSFVec2f center;
};

class QvTextureCoordinate2 : public QvNode
{
    QV_NODE_HEADER(QvTextureCoordinate2)
    QvMFVec2f point;
};

class QvWWWInline : public QvNode
{
    QV_NODE_HEADER(QvWWWInline)
    QvSFString name;
    QvSFVec3f bboxSize;
    QvSFVec3f bboxCenter;
};

// Lights.

class QvDirectionalLight : public QvNode
{
    QV_NODE_HEADER(QvDirectionalLight)
    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f direction;
};

class QvPointLight : public QvNode
{
    QV_NODE_HEADER(QvPointLight)
    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
};

class QvSpotLight : public QvNode
{
    QV_NODE_HEADER(QvSpotLight)
    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
    QvSFVec3f direction;
    QvSFFloat dropOffRate;
    // Radians.
    QvSFFloat cutOffAngle;
};

// Cameras.

class QvOrthographicCamera : public QvNode
{
    QV_NODE_HEADER(QvOrthographicCamera)
    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat height;
};

class QvPerspectiveCamera : public QvNode
{
    QV_NODE_HEADER(QvPerspectiveCamera)
    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat heightAngle;
};

// Transformations.

class QvMatrixTransform : public QvNode
{
    QV_NODE_HEADER(QvMatrixTransform)
    QvSFMatrix matrix;
};

class QvRotation : public QvNode
{
    QV_NODE_HEADER(QvRotation)
    QvSFRotation rotation;
};

class QvScale : public QvNode
{
    QV_NODE_HEADER(QvScale)
    QvSFVec3f scaleFactor;
};

class QvTransform : public QvNode
{
    QV_NODE_HEADER(QvTransform)
    QvSFVec3f translation;
    QvSFRotation rotation;
    QvSFVec3f scaleFactor;
    QvSFRotation scaleOrientation;
    QvSFVec3f center;
};

class QvTranslation : public QvNode
{
    QV_NODE_HEADER(QvTranslation)
    QvSFVec3f translation;
};

#endif
