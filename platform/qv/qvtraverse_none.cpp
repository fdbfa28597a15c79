// The walk of a program that only reads VRML files: every node's traverse
// does nothing.  Link this library or define the forty traverse bodies
// yourself, never both.
#include <platform/qv/qvnodes.h>

#define QV_NO_TRAVERSE(className) \
    void className::traverse(TavVrmlTheater*, QvState*) {}
QV_NODE_CLASSES(QV_NO_TRAVERSE)
