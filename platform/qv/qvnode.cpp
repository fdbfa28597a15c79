// Reading a node: an optional DEF name, the type, then the body, whose
// words are either the node's fields, in any order, or, in groups, child
// nodes.  A body may open with `fields [ type name, ... ]`, which an unknown
// type must have.  A DEF name is bound only after its node is complete, so
// a node can never USE itself and trees stay free of cycles.
#include <platform/qv/qvnode.h>

#include <platform/qv/qvnodes.h>
#include <platform/qv/qvreader.h>

void QvNode::unref()
{
    if (--refCount_ <= 0)
        delete this;
}

QvNode* QvNode::read(QvReader& in)
{
    std::string_view word = in.readName();
    if (word.empty()) {
        in.fail("expected a node, found " + in.nextToken());
        return nullptr;
    }
    if (word == "USE") {
        const std::string_view name = in.readName();
        if (name.empty()) {
            in.fail("expected a name after USE, found " + in.nextToken());
            return nullptr;
        }
        QvNode* node = in.lookUp(name);
        if (!node)
            in.fail("USE of '" + std::string(name) + "', which no DEF names");
        return node;
    }
    // Kept as a copy: the text of a long body may be gone by its end.
    std::string defName;
    if (word == "DEF") {
        defName = in.readName();
        if (defName.empty()) {
            in.fail("expected a name after DEF, found " + in.nextToken());
            return nullptr;
        }
        word = in.readName();
        if (word.empty()) {
            in.fail("expected a node type after DEF " + defName + ", found " + in.nextToken());
            return nullptr;
        }
    }
    const int startLine = in.line();
    if (!in.expect('{', ("after " + std::string(word)).c_str()))
        return nullptr;
    QvNode* node = create(word);
    if (!node) {
        const QvReader::Mark body = in.mark();
        if (in.readName() != "fields") {
            in.failAt(startLine, "unknown node type '" + std::string(word) + "' without a field description");
            return nullptr;
        }
        in.reset(body);
        node = new QvUnknownNode(word);
    }
    node->ref();
    const bool ok = in.enter() && node->readInstance(in);
    in.leave();
    if (!ok) {
        node->unref();
        return nullptr;
    }
    if (!defName.empty()) {
        node->setName(defName);
        in.define(defName, node);
    }
    node->unrefNoDelete();
    return node;
}

bool QvNode::readInstance(QvReader& in)
{
    const int openLine = in.line();
    bool first = true;
    for (;;) {
        if (in.accept('}'))
            return true;
        if (in.atEnd())
            return in.failAt(openLine, "'{' of " + std::string(getClassName()) + " not closed before the end of the file");
        const QvReader::Mark start = in.mark();
        const std::string_view word = in.readName();
        if (word.empty())
            return in.fail("expected a field name or '}' in " + std::string(getClassName()) + ", found " + in.nextToken());
        if (first && word == "fields") {
            first = false;
            if (!readFieldDescriptions(in))
                return false;
            continue;
        }
        first = false;
        if (QvField* field = fields_.find(std::string(word))) {
            if (!field->read(in))
                return false;
            continue;
        }
        in.reset(start);
        if (!readChild(in, word))
            return false;
    }
}

bool QvNode::readChild(QvReader& in, std::string_view word)
{
    return in.fail("'" + std::string(word) + "' is not a field of " + getClassName());
}

bool QvNode::readFieldDescriptions(QvReader& in)
{
    if (!in.expect('[', "after fields"))
        return false;
    while (!in.accept(']')) {
        const std::string_view type = in.readName();
        const std::string_view name = type.empty() ? type : in.readName();
        if (name.empty())
            return in.fail("expected a field type and name in fields, found " + in.nextToken());
        if (!declareField(in, type, name))
            return false;
        in.accept(',');
    }
    return true;
}

bool QvNode::declareField(QvReader& in, std::string_view type, std::string_view name)
{
    const QvField* field = fields_.find(std::string(name));
    if (!field)
        return in.fail(std::string(getClassName()) + " has no field '" + std::string(name) + "'");
    if (type != field->typeName())
        return in.fail("field '" + std::string(name) + "' of " + getClassName() + " is an " + field->typeName() +
                       ", not " + std::string(type));
    return true;
}

QvGroup::~QvGroup()
{
    for (QvNode* child : children_)
        child->unref();
}

QvNode* QvGroup::getChild(int index) const
{
    return index >= 0 && index < getNumChildren() ? children_[size_t(index)] : nullptr;
}

void QvGroup::addChild(QvNode* child)
{
    child->ref();
    children_.push_back(child);
    walkSize_ += child->getWalkSize();
}

bool QvGroup::readChild(QvReader& in, std::string_view)
{
    QvNode* child = QvNode::read(in);
    if (!child)
        return false;
    // Taken before the check, so that a new child is freed on failure and a
    // USEd one goes back to its DEF.
    addChild(child);
    return in.checkWalkSize(walkSize_);
}
