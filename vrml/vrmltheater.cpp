// The walk.  Every parser node's traverse calls the theater's overload for
// its class (the dispatch at the top); groups visit their children through
// the children's traverse.  Property nodes push elements on the state's
// stacks, transformations push theirs and recompute the current matrix,
// separators pop what they pushed and recompute it again, and shapes read
// the state to become actors.
//
// The current matrix composes the transformation stack from its newest
// element to its oldest, each applied after those before it, so a shape's
// points are moved by the newest transformation first, as VRML 1.0 wants.
#include <vrml/qvstate.h>
#include <vrml/vrmlcone.h>
#include <vrml/vrmlcylinder.h>
#include <vrml/vrmltheater.h>

#include <platform/qv/qvdb.h>

#include <tav/tavinit.h>

#include <algorithm>
#include <cstdio>

// Turns a parsed VRML scene into toolkit actors in the theater and a list of lights. The input
// overloads end in walk, which traverses the tree with a fresh QvState; a shape node builds an
// actor, passes it through finish for its matrix and material, and appends it. The matrix is
// cached in transformMatrix and isIdentity, so code that changes the transformation stack must
// call computeMatrix before the next shape is met. Lights wait in lights_ until emptyLights
// releases or deletes them. fitToUnit works afterwards on the finished actors.
#define VRML_WALK(className)                                                   \
    void className::traverse(TavVrmlTheater* theater, QvState* state)          \
    {                                                                          \
        theater->traverse(this, state);                                        \
    }
// In each class "this" has that class's own type, which picks the theater's overload, so a class
// in this list needs one even if it shows nothing.
QV_NODE_CLASSES(VRML_WALK)
#undef VRML_WALK

namespace {

// VRML angles are radians, the toolkit's degrees.
constexpr double degreesPerRadian = 57.29577951308232;
constexpr unsigned coneSides = 20, cylinderSides = 15, sphereResolution = 10;

// The values of a default Material node.
const TavRGB defaultAmbient(0.2f, 0.2f, 0.2f), defaultDiffuse(0.2f, 0.2f, 0.2f),
    defaultSpecular(0, 0, 0), defaultEmissive(0, 0, 0);
constexpr float defaultShininess = 0.2f, defaultTransparency = 0;

// The cast is unchecked: Node must be the class that is pushed on that stack. An empty stack gives
// null.
template <class Node> Node* topNode(QvState* state, QvState::StackIndex index)
{
    QvElement* e = state->top(index);
    return e ? static_cast<Node*>(e->node) : nullptr;
}

int perPart(int binding)
{
    return binding == QV_PER_PART || binding == QV_PER_PART_INDEXED;
}

int perFace(int binding)
{
    return binding == QV_PER_FACE || binding == QV_PER_FACE_INDEXED;
}

// Value i of a colour field, its last value past its end, the default for
// an empty field.
TavRGB colorAt(const QvMFColor& field, int i, const TavRGB& otherwise)
{
    if (field.num <= 0)
        return otherwise;
    // Three floats make a colour: with 2 colours, i = 5 is held at 1 and reads from values[3]. The
    // lower end is not bounded, so i must not be negative.
    const float* v = field.values + 3 * std::min(i, field.num - 1);
    return TavRGB(v[0], v[1], v[2]);
}

float floatAt(const QvMFFloat& field, int i, float otherwise)
{
    return field.num <= 0 ? otherwise : field.values[std::min(i, field.num - 1)];
}

Tav3dVector vectorOf(const QvSFVec3f& field)
{
    return Tav3dVector(field.value[0], field.value[1], field.value[2]);
}

TavRGB colorOf(const QvSFColor& field)
{
    return TavRGB(field.value[0], field.value[1], field.value[2]);
}

// Sign -1 gives the inverse turn, which a Transform needs before its scale. computeMatrix relies
// on the turn being applied after what m already holds.
void rotate(Tav3dMatrix& m, const QvSFRotation& r, double sign)
{
    m.rotate(Tav3dPoint(0, 0, 0), Tav3dVector(r.axis[0], r.axis[1], r.axis[2]),
             sign * r.angle * degreesPerRadian, 1);
}

} // namespace

// Shapes met with no Material share this one. The last argument is the complement of VRML's
// transparency, here 1 - 0 = 1.
TavVrmlTheater::TavVrmlTheater(TavDirector* director)
    : TavTheater(director),
      defaultMaterial(director->material(defaultAmbient, defaultDiffuse, defaultSpecular,
                                         defaultEmissive, defaultShininess,
                                         1 - defaultTransparency))
{
}

TavVrmlTheater::~TavVrmlTheater()
{
    emptyLights(1);
}

void TavVrmlTheater::emptyLights(int dispose)
{
    if (dispose)
        for (TavLight* l : lights_)
            delete l;
    lights_.clear();
}

int TavVrmlTheater::input(const char* file)
{
    const char* path = director()->findInPath(file);
    if (!path) {
        TavError("## Can't find file %s.\n", file ? file : "");
        TavError("## Check your TAVPATH or TAVHOME variables.\n");
        return 0;
    }
    std::FILE* stream = std::fopen(path, "r");
    if (!stream) {
        TavError("## Can't open file %s.\n", path);
        return 0;
    }
    QvInput in;
    in.setFilePointer(stream);
    int result = input(&in);
    // The QvInput outlives the open stream, so it lets go of the pointer before the file is
    // closed.
    in.setFilePointer(nullptr);
    std::fclose(stream);
    return result;
}

int TavVrmlTheater::input()
{
    QvInput in;
    return input(&in);
}

int TavVrmlTheater::input(QvInput* in)
{
    QvDB::init();
    QvNode* root = nullptr;
    if (!QvDB::read(in, root) || !root) {
        TavError("TavVrmlTheater::input : Can't read database ... \n");
        return 0;
    }
    // The state's elements keep bare node pointers, so this reference holds the tree until the
    // walk, and the state with it, is over.
    root->ref();
    walk(root, 1);
    root->unref();
    return 1;
}

void TavVrmlTheater::walk(QvNode* root, int dropping)
{
    beginDrawing();
    {
        // The inner block ends the state before the drawing is flushed. Setting isIdentity keeps
        // the matrix left by an earlier walk from reaching shapes met before the first
        // transformation.
        QvState state;
        isIdentity = 1;
        dropping_ = dropping;
        root->traverse(this, &state);
        dropping_ = 0;
    }
    flushDrawing(1);
}

void TavVrmlTheater::visitChildren(QvGroup* group, QvState* state)
{
    for (int i = 0; i < group->getNumChildren(); i++)
        group->getChild(i)->traverse(this, state);
}

void TavVrmlTheater::traverse(QvGroup* node, QvState* state)
{
    // Nothing is pushed or popped here, so a material or transformation inside a plain group stays
    // in force for the nodes after it.
    visitChildren(node, state);
}

void TavVrmlTheater::traverse(QvLOD* node, QvState* state)
{
    // The first child, the most detailed level in VRML 1.0, is shown whatever the distance.
    if (node->getNumChildren() > 0)
        node->getChild(0)->traverse(this, state);
}

void TavVrmlTheater::traverse(QvSeparator* node, QvState* state)
{
    state->push();
    visitChildren(node, state);
    state->pop();
    // pop restores the stacks but not the cached matrix; without this call the next sibling would
    // still be placed by the transformations inside the separator.
    computeMatrix(state);
}

void TavVrmlTheater::traverse(QvSwitch* node, QvState* state)
{
    // In VRML 1.0, -3 stands for all children and -1, the default, for none. An index past the end
    // shows nothing either: 2 with two children matches neither branch.
    int which = node->whichChild.value;
    if (which == -3)
        visitChildren(node, state);
    else if (which >= 0 && which < node->getNumChildren())
        node->getChild(which)->traverse(this, state);
}

void TavVrmlTheater::traverse(QvTransformSeparator* node, QvState* state)
{
    // The marker notes where the transformation stack stood, and its type makes computeMatrix pass
    // over it. Transformations are popped down to it, while materials and other properties the
    // children pushed stay in force, unlike with a separator.
    auto* marker = new QvElement;
    marker->node = node;
    marker->type = QvElement::NoOpTransform;
    state->addElement(QvState::TransformationIndex, marker);
    visitChildren(node, state);
    while (state->top(QvState::TransformationIndex) &&
           state->top(QvState::TransformationIndex) != marker)
        state->popElement(QvState::TransformationIndex);
    computeMatrix(state);
}

// The shapes are built without a make-up and get their look here, so this must run before part
// colours are set: those are derived from the actor's make-up.
void TavVrmlTheater::finish(Tav3dActor* actor, QvState* state, int cullMode, int distinguishFlag)
{
    actor->to3dWorld(currentMatrix());
    actor->setForeground(currentMaterial(state, 0));
    actor->setSmooth(1);
    actor->setCull(cullMode);
    actor->setDistinguish(distinguishFlag);
}

void TavVrmlTheater::traverse(QvCone* node, QvState* state)
{
    // A VRML cone is centred on the origin: height 2 puts the base at y = -1 and the apex at y =
    // 1.
    double half = node->height.value * 0.5;
    int parts = node->parts.value;
    int bottom = parts == QvCone::ALL || (parts & QvCone::BOTTOM);
    int side = parts == QvCone::ALL || (parts & QvCone::SIDES);
    auto* cone = new Tav3dVrmlCone(director(), Tav3dPoint(0, float(-half), 0),
                                   Tav3dPoint(0, float(half), 0), bottom, node->bottomRadius.value,
                                   coneSides, nullptr);
    cone->showConical(side);
    // Culling suits a closed surface; with the side or the base hidden the inside can be seen, so
    // it is turned off.
    int closed = side && bottom;
    finish(cone, state, closed ? 1 : 0, closed ? 0 : 1);
    // Material 0 went to the side in finish; the base takes material 1. A node with a single
    // material gives it to both, since the index wraps.
    if (perPart(currentMaterialBinding(state)))
        cone->setBaseColor(currentMaterial(state, 1));
    append(cone, 0);
}

void TavVrmlTheater::traverse(QvCube* node, QvState* state)
{
    double w = node->width.value, h = node->height.value, d = node->depth.value;
    auto* cube = new TavCube(Tav3dPoint(float(-w * 0.5), float(-h * 0.5), float(-d * 0.5)),
                             Tav3dVector(float(w), float(h), float(d)));
    cube->make();
    auto* shape = new Tav3dShape(director(), nullptr, cube);
    finish(shape, state, 1, 0);
    // Per part and per face both lead to six materials here. With two in the Material node the
    // indices wrap, giving 0, 1, 0, 1, 0, 1.
    int binding = currentMaterialBinding(state);
    if (perPart(binding) || perFace(binding)) {
        std::vector<TavMaterial*> table;
        for (int i = 0; i < 6; i++)
            table.push_back(currentMaterial(state, i));
        shape->materials(table);
    }
    append(shape, 0);
}

void TavVrmlTheater::traverse(QvCylinder* node, QvState* state)
{
    double half = node->height.value * 0.5;
    int parts = node->parts.value;
    auto shows = [parts](int bit) { return parts == QvCylinder::ALL || (parts & bit) ? 1 : 0; };
    auto* cylinder = new Tav3dVrmlCylinder(director(), Tav3dPoint(0, float(-half), 0),
                                           Tav3dPoint(0, float(half), 0), node->radius.value,
                                           cylinderSides, nullptr);
    cylinder->showCylindrical(shows(QvCylinder::SIDES));
    cylinder->showTop(shows(QvCylinder::TOP));
    cylinder->showBottom(shows(QvCylinder::BOTTOM));
    int closed = shows(QvCylinder::SIDES) && shows(QvCylinder::TOP) && shows(QvCylinder::BOTTOM);
    finish(cylinder, state, closed ? 1 : 0, closed ? 0 : 1);
    // VRML's order of parts is side, top, bottom, hence material 0 in finish, then 1 and 2.
    if (perPart(currentMaterialBinding(state))) {
        cylinder->setTopColor(currentMaterial(state, 1));
        cylinder->setBottomColor(currentMaterial(state, 2));
    }
    append(cylinder, 0);
}

void TavVrmlTheater::traverse(QvSphere* node, QvState* state)
{
    auto* sphere = new TavSphere(node->radius.value, Tav3dPoint(0, 0, 0), sphereResolution);
    sphere->make();
    auto* shape = new Tav3dShape(director(), nullptr, sphere);
    finish(shape, state, 1, 0);
    append(shape, 0);
}

void TavVrmlTheater::addProperty(QvNode* node, QvState* state, int stack)
{
    // The element points at the node without copying it. It covers older ones on its stack until
    // an enclosing separator pops it.
    auto* element = new QvElement;
    element->node = node;
    state->addElement(QvState::StackIndex(stack), element);
}

void TavVrmlTheater::traverse(QvCoordinate3* node, QvState* state)
{
    addProperty(node, state, QvState::Coordinate3Index);
}

void TavVrmlTheater::traverse(QvMaterial* node, QvState* state)
{
    // The newest Material counts alone: a field it leaves empty gets the default, not the value of
    // an outer Material.
    addProperty(node, state, QvState::MaterialIndex);
}

void TavVrmlTheater::traverse(QvMaterialBinding* node, QvState* state)
{
    addProperty(node, state, QvState::MaterialBindingIndex);
}

void TavVrmlTheater::traverse(QvNormal* node, QvState* state)
{
    addProperty(node, state, QvState::NormalIndex);
}

void TavVrmlTheater::traverse(QvNormalBinding* node, QvState* state)
{
    addProperty(node, state, QvState::NormalBindingIndex);
}

void TavVrmlTheater::traverse(QvShapeHints* node, QvState* state)
{
    addProperty(node, state, QvState::ShapeHintsIndex);
}

void TavVrmlTheater::traverse(QvTexture2* node, QvState* state)
{
    addProperty(node, state, QvState::Texture2Index);
}

void TavVrmlTheater::traverse(QvTexture2Transform* node, QvState* state)
{
    addProperty(node, state, QvState::Texture2TransformationIndex);
}

void TavVrmlTheater::traverse(QvTextureCoordinate2* node, QvState* state)
{
    addProperty(node, state, QvState::TextureCoordinate2Index);
}

void TavVrmlTheater::addLight(TavLight* light)
{
    light->fixed(0);
    lights_.push_back(light);
}

void TavVrmlTheater::traverse(QvDirectionalLight* node, QvState*)
{
    // A light that is off is left out entirely, so a file whose lights are all off is staged like
    // one with none and gets the default lights.
    if (node->on.value)
        addLight(new TavDirectionalLight(colorOf(node->color), node->intensity.value,
                                         vectorOf(node->direction)));
}

void TavVrmlTheater::traverse(QvPointLight* node, QvState*)
{
    if (node->on.value)
        addLight(new TavPointLight(colorOf(node->color), node->intensity.value,
                                   vectorOf(node->location)));
}

void TavVrmlTheater::traverse(QvSpotLight* node, QvState*)
{
    // The cut-off angle is converted to degrees: 0.785398 becomes about 45.
    if (node->on.value)
        addLight(new TavSpotLight(colorOf(node->color), node->intensity.value,
                                  vectorOf(node->location), vectorOf(node->direction),
                                  node->dropOffRate.value,
                                  node->cutOffAngle.value * degreesPerRadian));
}

void TavVrmlTheater::addTransformation(QvNode* node, QvState* state, int type)
{
    // type must match the node's class, because computeMatrix casts by it. Recomputing at once
    // means a shape that follows finds the matrix ready.
    auto* element = new QvElement;
    element->node = node;
    element->type = type;
    state->addElement(QvState::TransformationIndex, element);
    computeMatrix(state);
}

void TavVrmlTheater::traverse(QvTransform* node, QvState* state)
{
    addTransformation(node, state, QvElement::Transform);
}

void TavVrmlTheater::traverse(QvRotation* node, QvState* state)
{
    addTransformation(node, state, QvElement::Rotation);
}

void TavVrmlTheater::traverse(QvMatrixTransform* node, QvState* state)
{
    addTransformation(node, state, QvElement::MatrixTransform);
}

void TavVrmlTheater::traverse(QvTranslation* node, QvState* state)
{
    addTransformation(node, state, QvElement::Translation);
}

void TavVrmlTheater::traverse(QvScale* node, QvState* state)
{
    addTransformation(node, state, QvElement::Scale);
}

// Nodes that show nothing; the children of anchors and unknown nodes are
// not visited.
#define VRML_SHOW_NOTHING(className)                                           \
    void TavVrmlTheater::traverse(className*, QvState*) {}
VRML_SHOW_NOTHING(QvIndexedLineSet)
VRML_SHOW_NOTHING(QvPointSet)
VRML_SHOW_NOTHING(QvWWWAnchor)
VRML_SHOW_NOTHING(QvWWWInline)
VRML_SHOW_NOTHING(QvInfo)
VRML_SHOW_NOTHING(QvOrthographicCamera)
VRML_SHOW_NOTHING(QvPerspectiveCamera)
VRML_SHOW_NOTHING(QvUnknownNode)
VRML_SHOW_NOTHING(QvAsciiText)
VRML_SHOW_NOTHING(QvFontStyle)
VRML_SHOW_NOTHING(QvIndexedTriangleSet)
VRML_SHOW_NOTHING(QvBaseColor)
VRML_SHOW_NOTHING(QvCollisionDetection)
#undef VRML_SHOW_NOTHING

void TavVrmlTheater::computeMatrix(QvState* state)
{
    // Set first, so that an empty stack or an unknown element type leaves the identity in force.
    isIdentity = 1;
    QvElement* e = state->top(QvState::TransformationIndex);
    if (!e)
        return;
    Tav3dMatrix m;
    // Take a Translation by (1, 0, 0) followed in the file by a Scale of 2. The Scale is on top
    // and is applied first: the point (1, 0, 0) goes to (2, 0, 0), then to (3, 0, 0).
    for (; e; e = e->next) {
        switch (e->type) {
        case QvElement::NoOpTransform:
            break;
        case QvElement::Translation: {
            const float* t = static_cast<QvTranslation*>(e->node)->translation.value;
            m.translate(t[0], t[1], t[2], 1);
            break;
        }
        case QvElement::Scale: {
            const float* s = static_cast<QvScale*>(e->node)->scaleFactor.value;
            m.scale(s[0], s[1], s[2], 1);
            break;
        }
        case QvElement::Rotation:
            rotate(m, static_cast<QvRotation*>(e->node)->rotation, 1);
            break;
        case QvElement::MatrixTransform: {
            // Written for row vectors, the translation in the fourth row.
            Tav3dMatrix given(&static_cast<QvMatrixTransform*>(e->node)->matrix.value[0][0]);
            // Transposing turns it into a matrix for column vectors; multiplying from the left
            // then applies it after m.
            given.transpose();
            m = given * m;
            break;
        }
        case QvElement::Transform: {
            auto* t = static_cast<QvTransform*>(e->node);
            const float* c = t->center.value;
            const float* s = t->scaleFactor.value;
            const float* move = t->translation.value;
            // Scale and rotation must work about the centre, so it is moved to the origin first
            // and back at the end, together with the translation. With centre (1, 0, 0), scale 2,
            // no turns and translation (0, 5, 0), the point (2, 0, 0) goes to (1, 0, 0), (2, 0, 0)
            // and then (3, 5, 0).
            m.translate(-c[0], -c[1], -c[2], 1);
            rotate(m, t->scaleOrientation, -1);
            m.scale(s[0], s[1], s[2], 1);
            rotate(m, t->scaleOrientation, 1);
            rotate(m, t->rotation, 1);
            m.translate(c[0] + move[0], c[1] + move[1], c[2] + move[2], 1);
            break;
        }
        default:
            TavError("TavVrmlTheater::currentMatrix : Internal error.\n");
            return;
        }
    }
    transformMatrix = m;
    isIdentity = 0;
}

TavMaterial* TavVrmlTheater::currentMaterial(QvState* state, int index) const
{
    auto* node = topNode<QvMaterial>(state, QvState::MaterialIndex);
    if (!node)
        return defaultMaterial;
    // The longest field sets how many materials there are and the index wraps at that count, while
    // shorter fields hold their last value. With 3 diffuse colours and 1 shininess, index 4
    // becomes 1 and takes the second colour with the single shininess.
    int n = std::max({node->ambientColor.num, node->diffuseColor.num, node->specularColor.num,
                      node->emissiveColor.num, node->shininess.num, node->transparency.num});
    if (n <= 0)
        return defaultMaterial;
    int i = std::max(index, 0) % n;
    return director()->material(colorAt(node->ambientColor, i, defaultAmbient),
                                colorAt(node->diffuseColor, i, defaultDiffuse),
                                colorAt(node->specularColor, i, defaultSpecular),
                                colorAt(node->emissiveColor, i, defaultEmissive),
                                floatAt(node->shininess, i, defaultShininess),
                                1 - floatAt(node->transparency, i, defaultTransparency));
}

int TavVrmlTheater::currentMaterialBinding(QvState* state) const
{
    auto* node = topNode<QvMaterialBinding>(state, QvState::MaterialBindingIndex);
    return node ? node->value.value : QV_DEFAULT;
}

int TavVrmlTheater::currentNormalBinding(QvState* state) const
{
    auto* node = topNode<QvNormalBinding>(state, QvState::NormalBindingIndex);
    return node ? node->value.value : QV_DEFAULT;
}

QvCoordinate3* TavVrmlTheater::current3dCoordinate(QvState* state) const
{
    return topNode<QvCoordinate3>(state, QvState::Coordinate3Index);
}

QvNormal* TavVrmlTheater::currentNormal(QvState* state) const
{
    return topNode<QvNormal>(state, QvState::NormalIndex);
}

int TavVrmlTheater::cull(QvState* state) const
{
    auto* hints = topNode<QvShapeHints>(state, QvState::ShapeHintsIndex);
    // Faces are culled for a shape said to be solid with a known winding: 1 for counterclockwise,
    // 2 for clockwise. Without hints both sides are kept.
    if (!hints || hints->shapeType.value != QvShapeHints::SOLID)
        return 0;
    switch (hints->vertexOrdering.value) {
    case QvShapeHints::COUNTERCLOCKWISE:
        return 1;
    case QvShapeHints::CLOCKWISE:
        return 2;
    default:
        return 0;
    }
}

int TavVrmlTheater::distinguish(QvState* state) const
{
    auto* hints = topNode<QvShapeHints>(state, QvState::ShapeHintsIndex);
    // Winding plays no part here, so a solid of unknown ordering gets 0 from both this and cull.
    return hints && hints->shapeType.value == QvShapeHints::SOLID ? 0 : 1;
}

void TavVrmlTheater::currentVertexColor(TavRGB& rgb, QvState* state, int index) const
{
    auto* node = topNode<QvMaterial>(state, QvState::MaterialIndex);
    if (!node || node->diffuseColor.num <= 0) {
        rgb = defaultMaterial->diffuse;
        return;
    }
    // This wraps by the number of diffuse colours, not by the longest field as currentMaterial
    // does. With 2 diffuse and 3 emissive colours, index 2 gives colour 0 here, where
    // currentMaterial takes colour 1.
    const float* v = node->diffuseColor.values + 3 * (std::max(index, 0) % node->diffuseColor.num);
    rgb = TavRGB(v[0], v[1], v[2]);
}

void TavVrmlTheater::fitToUnit()
{
    if (count() == 0)
        return;
    Tav3dBox box = contentsBBox(0);
    if (box.empty || !(box.width > 0))
        return;
    Tav3dBox target;
    target.x = target.y = target.z = -1;
    target.width = 2;
    // Height and depth keep their proportion to the width: a box of 4 by 2 by 1 becomes 2 by 1 by
    // 0.5. The width sets the scale, which is why a box without width was turned away above.
    target.height = 2 / (box.width / box.height);
    target.depth = 2 / (box.width / box.depth);
    target.empty = 0;
    Tav3dMatrix fit = TavCompute3dMatrix(box, target, 0.0, 0.0, 0.0);
    unsigned n = 0;
    TavActor** actors = objects(n);
    beginDrawing();
    for (unsigned i = 0; i < n; i++) {
        const Tav3dMatrix* own = actors[i]->to3dWorld();
        // The fit goes on the left so that it applies after the actor's own matrix; an actor
        // without one gets the fit alone.
        Tav3dMatrix placed = own ? fit * *own : fit;
        actors[i]->to3dWorld(&placed);
    }
    flushDrawing(1);
    delete[] actors;
}

void TavVrmlTheater::print(QvState* state) const
{
    TavPrint("Traversal state:\n");
    TavPrint("\tCurrent depth : %d \n", state->depth);
    for (int i = 0; i < QvState::NumStacks; i++) {
        TavPrint("\tStack [%2d] (%s):\n", i, QvState::stackNames[i]);
        if (!state->stacks[i])
            TavPrint("\t\tNULL\n");
        for (QvElement* e = state->stacks[i]; e; e = e->next) {
            TavPrint("\t\tElement of type %s", e->typeName());
            // The walk sets type on elements of the transformation stack alone, so the stack is
            // checked before type decides the cast.
            if (i == QvState::TransformationIndex && e->type == QvElement::Translation) {
                const float* t = static_cast<QvTranslation*>(e->node)->translation.value;
                TavPrint(" : %3.3f %3.3f %3.3f", double(t[0]), double(t[1]), double(t[2]));
            } else if (i == QvState::TransformationIndex && e->type == QvElement::Rotation) {
                const QvSFRotation& r = static_cast<QvRotation*>(e->node)->rotation;
                TavPrint(" : %3.3f %3.3f %3.3f - %3.3f", double(r.axis[0]), double(r.axis[1]),
                         double(r.axis[2]), double(r.angle));
            } else if (i == QvState::TransformationIndex && e->type == QvElement::Scale) {
                const float* s = static_cast<QvScale*>(e->node)->scaleFactor.value;
                TavPrint(" : %3.3f %3.3f %3.3f", double(s[0]), double(s[1]), double(s[2]));
            } else if (i == QvState::MaterialBindingIndex)
                TavPrint(" : %d", static_cast<QvMaterialBinding*>(e->node)->value.value);
            TavPrint("\n");
        }
    }
}
