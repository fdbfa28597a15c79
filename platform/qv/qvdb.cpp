// A read slurps the whole input first: files are read once, the reader
// scans memory, and a failure part-way leaves nothing behind because every
// node read so far hangs from a reference that the failure drops.
#include <platform/qv/qvdb.h>

#include <platform/qv/qvreader.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

void printError(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

QvDB::ErrorHandler errorHandler = printError;

const char header[] = "#VRML V1.0 ascii";

bool fail(int line, const std::string& message)
{
    const std::string text = "VRML read error: " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + message;
    errorHandler(text.c_str());
    return false;
}

} // namespace

void QvInput::setFilePointer(FILE* file)
{
    file_ = file ? file : stdin;
    fromBuffer_ = false;
    buffer_.clear();
}

void QvInput::setBuffer(const char* data, size_t size)
{
    buffer_.assign(data, size);
    fromBuffer_ = true;
}

bool QvInput::loadText(std::string& text)
{
    if (fromBuffer_) {
        text = buffer_;
        return true;
    }
    text.clear();
    // Reserving the rest of a regular file spares the copies of a growing
    // string, which would briefly double the memory of a large file.
    struct stat info;
    const long at = std::ftell(file_);
    if (fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode) && at >= 0 && info.st_size > at)
        text.reserve(size_t(info.st_size - at));
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
        text.append(chunk, got);
    return !std::ferror(file_);
}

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
        return fail(0, std::string("cannot read the input: ") + std::strerror(errno));
    in->line_ = 1;
    const size_t headerSize = sizeof header - 1;
    const size_t lineEnd = std::min(text.find('\n'), text.size());
    if (text.compare(0, headerSize, header) != 0 ||
        (lineEnd > headerSize && text[headerSize] != ' ' && text[headerSize] != '\t' && text[headerSize] != '\r'))
        return fail(1, std::string("not a VRML 1.0 file: the first line must be \"") + header + "\"");

    std::vector<QvNode*> nodes;
    {
        QvReader reader(text.data(), text.size());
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
            return fail(0, reader.error());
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
