// The "SmartSets" block of a container's panel description.  A line that
// begins with a digit is a plain smart set; any other begins with the name
// of a smart set class, whose reader makes the set.  Members are objects
// of the objects block, by number.  The container keeps the sets it read
// and deletes them when it goes.
#include <zamkit/graphics/viewinputfile.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/smartset.h>

#include <cctype>
#include <string>
#include <vector>

int ZamViewInputFile::parseBlock(const char* keyword)
{
    if (std::string(keyword) != "SmartSets")
        return ZamInputFile::parseBlock(keyword);
    long count = 0;
    if (!readNumber("parseBlock", count))
        return 0;
    std::istream& in = stream();
    std::vector<ZamSmartSet*> made;
    for (long i = 0; i < count && !failed(); i++) {
        in >> std::ws;
        if (in.peek() == std::char_traits<char>::eof()) {
            fail("parseBlock", "EOF unexpected");
            break;
        }
        ZamSmartSet* set = nullptr;
        if (std::isdigit(in.peek())) {
            set = new ZamSmartSet(getDisplay(), *this);
        } else {
            std::string name;
            in >> name;
            auto* record = dynamic_cast<ZamSmartSetClassInfo*>(ZamClassInfo::Get(name.c_str()));
            if (!record || !record->getReader()) {
                fail("read", "SmartSet class '%s' not registered", name.c_str());
                break;
            }
            set = record->getReader()(*this, getDisplay());
        }
        if (!set || !in || failed()) {
            if (!failed())
                fail("parseBlock", "Bad smart set %ld of %ld", i, count);
            delete set;
            break;
        }
        made.push_back(set);
        if (!_container->addSmartSet(set, 0))
            fail("parseBlock", "Smart set %ld of %ld refused", i, count);
        _container->keepSmartSet(set);
    }
    if (failed()) {
        for (ZamSmartSet* set : made)
            _container->deleteSmartSet(set);
        return 0;
    }
    return 1;
}
