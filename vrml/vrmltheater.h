// TavVrmlTheater: the VRML viewer's theater.  It reads a VRML 1.0 file and
// walks the tree once, depth first, with a QvState: property nodes and
// transformations are remembered in the state, and each shape node becomes
// one actor appended to the theater, built from its fields and the state
// at that moment.  Lights are gathered in a list that the viewer hands to
// its scene.  Cameras, texts, line and point sets, inlines and anchors are
// not shown; textures are not applied.
#ifndef VRML_VRMLTHEATER_H
#define VRML_VRMLTHEATER_H

#include <platform/qv/qvnodes.h>

#include <tav/all3d.h>

#include <vector>

class QvInput;
class QvState;

class TavVrmlTheater : public TavTheater
{
public:
    explicit TavVrmlTheater(TavDirector* director);
    // Deletes the lights still in its list.
    ~TavVrmlTheater() override;

    // Reading: the file is found along the toolkit's search path.  1 when
    // the file was read and walked; 0, with a message and nothing added,
    // otherwise.
    int input(const char* file);
    // The same from standard input, or from an input already set up.
    int input();
    int input(QvInput* in);
    // Walks a tree that QvDB::read gave, appending its actors and lights;
    // the tree stays the caller's.  With dropping 1 the caller drops the
    // tree right after: a face set that only one group holds gives up its
    // index lists as soon as it is walked, so a large surface is not held
    // twice.
    void walk(QvNode* root, int dropping = 0);

    // The lights of the walks since the list was last emptied, in file
    // order.  The theater owns them until emptyLights(0) hands them over.
    const std::vector<TavLight*>& lights() const { return lights_; }
    // Empties the list, deleting the lights when dispose is 1.
    void emptyLights(int dispose);

    // One walk step per node class.
#define VRML_TRAVERSE_DECLARATION(className) virtual void traverse(className* node, QvState* state);
    QV_NODE_CLASSES(VRML_TRAVERSE_DECLARATION)
#undef VRML_TRAVERSE_DECLARATION

    // The state as the walk reads it.
    // Null while the current transformation is the identity.
    const Tav3dMatrix* currentMatrix() const { return isIdentity ? nullptr : &transformMatrix; }
    // Recomputes the current transformation from the state's stack.
    void computeMatrix(QvState* state);
    // The material of part, face or vertex index under the Material in
    // force (the default material when none is).
    TavMaterial* currentMaterial(QvState* state, int index) const;
    int currentMaterialBinding(QvState* state) const;
    int currentNormalBinding(QvState* state) const;
    QvCoordinate3* current3dCoordinate(QvState* state) const;
    QvNormal* currentNormal(QvState* state) const;
    // Culling mode from the ShapeHints in force: 1 for solid shapes with
    // counterclockwise faces, 2 for solid ones with clockwise faces, else 0.
    int cull(QvState* state) const;
    // 0 for a solid shape, 1 otherwise.
    int distinguish(QvState* state) const;
    // The diffuse colour of vertex index.
    void currentVertexColor(TavRGB& rgb, QvState* state, int index) const;
    TavMaterial* getDefaultMaterial() const { return defaultMaterial; }

    // Maps the contents onto a box of width 2 from the corner (-1, -1, -1),
    // keeping the proportions; a theater of no width is left as it is.
    void fitToUnit();
    // Writes the state with the depth and transformation values on the
    // standard output.
    void print(QvState* state) const;

private:
    // The common end of every shape: placement, material, shading,
    // culling, and the append.
    void finish(Tav3dActor* actor, QvState* state, int cullMode, int distinguishFlag);
    void visitChildren(QvGroup* group, QvState* state);
    void addProperty(QvNode* node, QvState* state, int stack);
    void addTransformation(QvNode* node, QvState* state, int type);
    void addLight(TavLight* light);

    std::vector<TavLight*> lights_;
    Tav3dMatrix transformMatrix;
    int isIdentity = 1;
    int dropping_ = 0;
    TavMaterial* defaultMaterial;
};

#endif
