// QvNode is the base of every VRML 1.0 node the parser makes: a reference
// count, the DEF name, and the table of the node's fields by name.  A node
// is deleted when its count falls from 1 to 0; a group holds one reference
// on each child, so one unref of the root frees a whole tree, nodes shared
// by DEF and USE included.
//
// Walking a tree is the program's business: every node class declares
// traverse(TavVrmlTheater*, QvState*), and the library defines none of
// them.  The program that walks trees defines all forty (QV_NODE_CLASSES in
// qvnodes.h lists them), typically as one line each that calls its own
// overload for the class; a program that only reads files links the
// library qv_notraverse, which defines them all as doing nothing.  Exactly
// one of the two provides the bodies, so they never clash at link time; qv
// itself is a static library, so its tables find the bodies when the
// program is linked.  A walking program's whole dispatch is two lines:
//
//   #define QV_WALK(C) void C::traverse(TavVrmlTheater* t, QvState* s) { t->traverse(this, s); }
//   QV_NODE_CLASSES(QV_WALK)
#ifndef PLATFORM_QV_QVNODE_H
#define PLATFORM_QV_QVNODE_H

#include <platform/qv/qvfields.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TavVrmlTheater;
class QvState;
class QvReader;

class QvNode
{
public:
    virtual ~QvNode() = default;
    QvNode(const QvNode&) = delete;
    QvNode& operator=(const QvNode&) = delete;

    virtual QvFieldData* getFieldData() { return &fields_; }
    virtual void traverse(TavVrmlTheater* theater, QvState* state) = 0;
    // Reads the fields and children of the body after its '{', up to and
    // including the closing '}'.
    virtual bool readInstance(QvReader& in);
    // The VRML name of the node's type, "Cone", or the name an unknown node
    // was written with.
    virtual const char* getClassName() const = 0;

    // References: a new node has none.
    void ref() { refCount_++; }
    // Deletes the node when the last reference goes.
    void unref();
    // Gives a reference back without deleting the node at 0, to hand a new
    // tree to a caller that takes its own reference.
    void unrefNoDelete() { refCount_--; }
    int getRefCount() const { return refCount_; }

    // The nodes that a walk entering every child visits, this one
    // included: a node USEd twice counts twice.  The reader bounds it, so
    // that a small file cannot expand into an endless walk.
    virtual int64_t getWalkSize() const { return 1; }

    // The name given by DEF; empty when none.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Reads one node, a DEF'd one or a USE of an earlier one; null after
    // recording the error in the reader.  A returned new node has no
    // reference of its own beyond the reader's for a DEF.
    static QvNode* read(QvReader& in);
    // A new node of a VRML 1.0 type the reader knows; null for any other
    // name.
    static QvNode* create(std::string_view type);

protected:
    QvNode() = default;
    // A name in the body that is not one of the fields: groups read a child
    // there, other nodes fail.
    virtual bool readChild(QvReader& in, std::string_view word);
    // A `fields [ ... ]` entry: a known node accepts its own fields with
    // their own types; an unknown node makes the field.
    virtual bool declareField(QvReader& in, std::string_view type, std::string_view name);

    QvFieldData fields_;

private:
    bool readFieldDescriptions(QvReader& in);

    int refCount_ = 0;
    std::string name_;
};

// A node with children, visited in order.
class QvGroup : public QvNode
{
public:
    QvGroup() = default;
    ~QvGroup() override;

    void traverse(TavVrmlTheater* theater, QvState* state) override;
    const char* getClassName() const override { return "Group"; }

    int getNumChildren() const { return int(children_.size()); }
    // Null past the children.
    QvNode* getChild(int index) const;
    // The group takes a reference on the child.
    void addChild(QvNode* child);

    int64_t getWalkSize() const override { return walkSize_; }

protected:
    bool readChild(QvReader& in, std::string_view word) override;

private:
    std::vector<QvNode*> children_;
    int64_t walkSize_ = 1;
};

#endif
