// Reading VRML text in the parser's tests: the result, the root with a
// reference held for the test, and the one message a failed read gives.
#ifndef TESTS_PLATFORM_QV_QVTEST_H
#define TESTS_PLATFORM_QV_QVTEST_H

#include <platform/qv/qvdb.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qvtest {

// The text of a file in this directory's fixtures.
inline std::string fixture(const std::string& name)
{
    std::ifstream in(ZAM_FIXTURES "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Parsed
{
public:
    // Reads the text after the VRML 1.0 header line.
    explicit Parsed(const std::string& body) : Parsed(body, true) {}
    Parsed(const std::string& text, bool withHeader)
    {
        const std::string all = withHeader ? "#VRML V1.0 ascii\n" + text : text;
        QvInput input;
        input.setBuffer(all.data(), all.size());
        messages() = "";
        const QvDB::ErrorHandler previous = QvDB::setErrorHandler(collect);
        ok = QvDB::read(&input, root);
        QvDB::setErrorHandler(previous);
        error = messages();
        if (root)
            root->ref();
    }
    ~Parsed()
    {
        if (root)
            root->unref();
    }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    // The root, or its child when the file's single node was read as root
    // already: the node of a one-node file.
    template <typename T>
    T* as() const
    {
        return dynamic_cast<T*>(root);
    }
    // Child i of the root group.
    QvNode* child(int i) const
    {
        const QvGroup* group = dynamic_cast<QvGroup*>(root);
        return group ? group->getChild(i) : nullptr;
    }

    bool ok = false;
    QvNode* root = nullptr;
    std::string error;

private:
    static std::string& messages()
    {
        static std::string text;
        return text;
    }
    static void collect(const char* message)
    {
        messages() += message;
        messages() += '\n';
    }
};

} // namespace qvtest

#endif
