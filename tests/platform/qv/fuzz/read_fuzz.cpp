// Feeds arbitrary bytes to QvDB::read.  A file that fails must leave no
// root; one that reads is walked, every field of every node looked at
// once, so that a tree with a dangling child or a field whose count
// disagrees with its array shows up under the sanitizers.
#include <platform/qv/qvdb.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

void quiet(const char*) {}

unsigned long touch(const QvField* field)
{
    unsigned long sum = 0;
    if (auto* longs = dynamic_cast<const QvMFLong*>(field))
        for (int i = 0; i < longs->num; i++)
            sum += unsigned(longs->values[i]);
    else if (auto* floats = dynamic_cast<const QvMField<float, 3>*>(field))
        for (int i = 0; i < floats->num * 3; i++)
            sum += floats->values[i] != 0;
    else if (auto* strings = dynamic_cast<const QvMFString*>(field))
        for (int i = 0; i < strings->num; i++)
            sum += strings->values[i].size();
    else if (auto* image = dynamic_cast<const QvSFImage*>(field))
        sum += image->bytes.size() == size_t(image->size[0]) * size_t(image->size[1]) * size_t(image->numComponents)
                   ? 0
                   : (std::abort(), 0);
    return sum;
}

unsigned long walk(QvNode* node, std::unordered_set<QvNode*>& seen)
{
    if (!seen.insert(node).second)
        return 0;
    unsigned long sum = 0;
    QvFieldData* fields = node->getFieldData();
    for (int i = 0; i < fields->getNumFields(); i++)
        sum += touch(fields->getField(i));
    if (auto* group = dynamic_cast<QvGroup*>(node))
        for (int i = 0; i < group->getNumChildren(); i++) {
            QvNode* child = group->getChild(i);
            if (!child || child->getRefCount() < 1)
                std::abort();
            sum += walk(child, seen);
        }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QvDB::setErrorHandler(quiet);
    QvInput input;
    input.setBuffer(reinterpret_cast<const char*>(data), size);
    QvNode* root = nullptr;
    if (!QvDB::read(&input, root)) {
        if (root)
            std::abort();
        return 0;
    }
    if (root) {
        root->ref();
        std::unordered_set<QvNode*> seen;
        volatile unsigned long sum = walk(root, seen);
        (void)sum;
        root->unref();
    }
    return 0;
}
