// The memory of a walk over a VRML 1.0 tree: fifteen stacks of elements,
// one per kind of property or transformation, and a depth.  A property
// node pushes an element that points back to it; leaving a Separator pops
// the level it opened, which drops every element pushed inside it.  The
// newest element of a stack is the one in force.
#ifndef VRML_QVSTATE_H
#define VRML_QVSTATE_H

#include <cstdint>

class QvNode;

class QvElement
{
public:
    // The element types: 0 for every property element, the others for
    // what the transformation stack holds.
    enum NodeType {
        Unknown,
        OrthographicCamera,
        PerspectiveCamera,
        DirectionalLight,
        PointLight,
        SpotLight,
        NoOpTransform,
        MatrixTransform,
        Rotation,
        Scale,
        Transform,
        Translation,
        NumNodeTypes
    };
    static const char* const nodeTypeNames[NumNodeTypes];

    QvElement() = default;
    virtual ~QvElement() = default;
    QvElement(const QvElement&) = delete;
    QvElement& operator=(const QvElement&) = delete;
    // Writes "\t\tElement of type NAME\n" on the standard output.
    virtual void print();
    // The name of the element's type, or "?" for a type out of the table.
    const char* typeName() const;

    // The state's depth when the element was added; -1 until then.
    int32_t depth = -1;
    // The element below on the same stack.
    QvElement* next = nullptr;
    // The node that made the element; not owned.
    QvNode* node = nullptr;
    int32_t type = Unknown;
};

class QvState
{
public:
    enum StackIndex {
        CameraIndex,
        Coordinate3Index,
        FontStyleIndex,
        LightIndex,
        MaterialBindingIndex,
        MaterialIndex,
        NormalBindingIndex,
        NormalIndex,
        ShapeHintsIndex,
        Texture2Index,
        Texture2TransformationIndex,
        TextureCoordinate2Index,
        TransformationIndex,
        BaseColorIndex,
        CollisionDetectionIndex,
        NumStacks
    };
    static const char* const stackNames[NumStacks];

    QvState();
    // Closes every open level, then deletes what is left on the stacks.
    ~QvState();
    QvState(const QvState&) = delete;
    QvState& operator=(const QvState&) = delete;

    // Opens a level.
    void push();
    // Closes a level: drops, newest first, every element added above the
    // depth it returns to.
    void pop();
    // Puts an element made with new on top of the stack; the state owns it.
    void addElement(StackIndex index, QvElement* element);
    // Removes and deletes the top element; nothing on an empty stack.
    void popElement(StackIndex index);
    // The element in force on the stack, or null.
    QvElement* top(StackIndex index) const { return stacks[index]; }
    // Writes the stacks on the standard output.
    void print();

    int32_t depth = 0;
    // The top element of each stack, null when it is empty.
    QvElement** stacks;
};

#endif
