// The walk's stacks are singly linked through QvElement::next, so pushing
// and dropping are constant time and a level's elements leave in the
// reverse of the order they came.
#include <vrml/qvstate.h>

#include <cstdio>

// Indexed by the NodeType value, so the names must keep the order of that enum.
const char* const QvElement::nodeTypeNames[NumNodeTypes] = {
    "Unknown",      "OrthographicCamera", "PerspectiveCamera", "DirectionalLight",
    "PointLight",   "SpotLight",          "NoOpTransform",     "MatrixTransform",
    "Rotation",     "Scale",              "Transform",         "Translation"};

const char* const QvState::stackNames[NumStacks] = {
    "Camera",   "Coordinate3", "FontStyle",    "Light",
    "MaterialBinding", "Material", "NormalBinding", "Normal",
    "ShapeHints", "Texture2", "Texture2Transformation", "TextureCoordinate2",
    "Transformation", "BaseColor", "CollisionDetection"};

const char* QvElement::typeName() const
{
    // The type is a plain integer, so both ends are checked: 11 gives "Translation", 12 gives "?".
    return type >= 0 && type < NumNodeTypes ? nodeTypeNames[type] : "?";
}

void QvElement::print()
{
    std::printf("\t\tElement of type %s\n", typeName());
}

// The trailing parentheses zero the array; every stack must start null, because the loops over a
// stack stop at null.
QvState::QvState() : stacks(new QvElement*[NumStacks]())
{
}

QvState::~QvState()
{
    while (depth > 0)
        pop();
    // Elements added at depth 0 outlast the pops above, which stop once the depth is 0.
    for (int i = 0; i < NumStacks; i++)
        while (stacks[i])
            popElement(StackIndex(i));
    delete[] stacks;
}

void QvState::push()
{
    depth++;
}

void QvState::pop()
{
    // Lowered before the comparison: closing level 2 makes the depth 1, so elements stamped 2 go
    // and those stamped 1 stay.
    depth--;
    for (int i = 0; i < NumStacks; i++)
        while (stacks[i] && stacks[i]->depth > depth)
            popElement(StackIndex(i));
}

void QvState::addElement(StackIndex index, QvElement* element)
{
    // This stamp is what pop() compares to decide whether the element goes.
    element->depth = depth;
    element->next = stacks[index];
    stacks[index] = element;
}

void QvState::popElement(StackIndex index)
{
    QvElement* element = stacks[index];
    if (!element)
        return;
    // Unlinked before the delete, since the link to the element below lives in the one being
    // freed.
    stacks[index] = element->next;
    delete element;
}

void QvState::print()
{
    std::printf("Traversal state:\n");
    for (int i = 0; i < NumStacks; i++) {
        std::printf("\tStack [%2d] (%s):\n", i, stackNames[i]);
        if (!stacks[i])
            std::printf("\t\tNULL\n");
        for (QvElement* e = stacks[i]; e; e = e->next)
            e->print();
    }
}
