// A read takes the whole input first (QvInput), so the reader scans
// memory; a failure part-way leaves nothing behind because every node read
// so far hangs from a reference that the failure drops.
#include <platform/qv/qvdb.h>

#include <platform/qv/qvreader.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

void printError(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

QvDB::ErrorHandler errorHandler = printError;

const char header[] = "#VRML V1.0 ascii";

bool report(const std::string& message)
{
    errorHandler(("VRML read error: " + message).c_str());
    return false;
}

} // namespace

void QvDB::init()
{
    // The table of node types is built by its first look-up; no type has
    // an empty name.
    QvNode::create(std::string_view());
}

QvDB::ErrorHandler QvDB::setErrorHandler(ErrorHandler handler)
{
    const ErrorHandler previous = errorHandler;
    errorHandler = handler ? handler : printError;
    return previous;
}

bool QvDB::read(QvInput* in, QvNode*& rootNode)
{
    rootNode = nullptr;
    in->line_ = 0;
    std::string text;
    if (!in->loadText(text))
        return report(std::string("cannot read the input: ") + std::strerror(errno));
    in->line_ = 1;
    const size_t headerSize = sizeof header - 1;
    // The header may be followed by a comment on its line, but not run on.
    const char afterHeader = text.size() > headerSize ? text[headerSize] : '\n';
    const bool headerEnds = std::string_view(" \t\r\n").find(afterHeader) != std::string_view::npos;
    if (text.compare(0, headerSize, header) != 0 || !headerEnds)
        return report(std::string("line 1: not a VRML 1.0 file: the first line must be \"") + header + "\"");

    std::vector<QvNode*> nodes;
    {
        QvReader reader(text.data(), text.size());
        reader.discardBehind();
        int64_t walkSize = 1;
        while (!reader.atEnd()) {
            QvNode* node = QvNode::read(reader);
            if (!node)
                break;
            node->ref();
            nodes.push_back(node);
            walkSize += node->getWalkSize();
            if (!reader.checkWalkSize(walkSize))
                break;
        }
        in->line_ = reader.line();
        if (reader.failed()) {
            for (QvNode* node : nodes)
                node->unref();
            return report(reader.error());
        }
    }
    if (nodes.size() == 1) {
        rootNode = nodes.front();
    } else if (!nodes.empty()) {
        QvGroup* group = new QvGroup;
        for (QvNode* node : nodes) {
            group->addChild(node);
            node->unref();
        }
        rootNode = group;
        rootNode->ref();
    }
    if (rootNode)
        rootNode->unrefNoDelete();
    return true;
}
