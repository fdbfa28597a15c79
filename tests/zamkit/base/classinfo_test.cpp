/*
 * Checks the process-wide registry of class records and the property lists that a ZamPropClassInfo
 * adds to a record. Constructing a record files it under its name and destroying it takes it out
 * again, so the tests build records, put questions to the static lookups and read the collected
 * warnings and fatal messages. Tests that need an empty registry run through
 * zamtest::InFreshProcess and first destroy the records already there. At the end two small
 * classes use the header's macros and a module initialiser to get their records.
 */
#include <zamkit/base/classinfo.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/symbol.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace classinfo_test {

namespace {

// The library's modules register their classes as it loads.  A check that
// needs the registry as a program without modules finds it destroys those
// records, and answers how many records were made before.
unsigned int forgetLoadedRecords()
{
    unsigned long count = 0;
    ZamStringHashTable* registry = ZamClassInfo::GetRegisteredClasses();
    // Asking an empty registry for its records is reported as a fatal message, so that case is
    // answered here before any query is made.
    if (!registry || registry->entryCount() == 0)
        return 0;
    ZamClassInfo** records = ZamClassInfo::GetRegisteredClassInfos(count);
    // The pointers are copied first because each delete takes a record out of the very registry
    // the array was asked from.
    std::vector<ZamClassInfo*> loaded(records, records + count);
    for (ZamClassInfo* record : loaded)
        delete record;
    return static_cast<unsigned int>(count);
}

TEST(ClassRegistry, DuplicateNameWarnsAndKeepsTheFirstRecord)
{
    zamtest::Messages messages;
    ZamClassInfo first("RegistryTestGraphic", nullptr);
    ZamClassInfo second("RegistryTestGraphic", nullptr);
    ASSERT_EQ(messages.warnings.size(), 1u);
    EXPECT_EQ(messages.warnings[0],
              "ZamClassInfo::ZamClassInfo: class RegistryTestGraphic is already registered");
    EXPECT_EQ(ZamClassInfo::Get("RegistryTestGraphic"), &first);
    EXPECT_EQ(second.getSequenceNumber(), first.getSequenceNumber() + 1);
}

TEST(ClassRegistry, SequenceNumbersFollowConstruction)
{
    zamtest::InFreshProcess([]() -> std::string {
        // Numbers start at 0 and destroying records does not take them back: with 12 records made
        // at load, a, b and c get 12, 13 and 14.
        unsigned int before = forgetLoadedRecords();
        // Static records live on after the lambda returns, and b and c may point at the one before
        // because declarators are initialised left to right.
        static ZamClassInfo a("A", nullptr), b("B", &a), c("C", &b);
        if (a.getSequenceNumber() != before || b.getSequenceNumber() != before + 1 ||
            c.getSequenceNumber() != before + 2)
            return "sequence numbers do not follow the records made before";
        return "";
    });
}

TEST(ClassRegistry, QueriesBeforeAnyRegistrationAreReported)
{
    zamtest::InFreshProcess([]() -> std::string {
        forgetLoadedRecords();
        zamtest::Messages messages;
        // The 7 makes sure that a later 0 was written by GetRegisteredClassInfos. Each || goes on
        // only when the call before it answered nothing, so all five queries run, in the order the
        // messages are expected in.
        unsigned long count = 7;
        if (ZamClassInfo::Get("ZamView") || ZamClassInfo::IsKnown("ZamView") ||
            ZamClassInfo::GetRegisteredClassInfos(count) || count != 0 ||
            ZamClassInfo::GetRegisteredClassNames(count) ||
            ZamClassInfo::IsSubtypeOf(nullptr, "ZamView"))
            return "a query answered something";
        std::vector<std::string> expected;
        for (const char* op : {"Get", "IsKnown", "GetRegisteredClassInfos",
                               "GetRegisteredClassNames", "isSubtypeOf"})
            expected.push_back(std::string("ZamClassInfo::") + op +
                               ": No classes registered. Check C++ linkage.");
        if (messages.fatals != expected)
            return "unexpected messages";
        return "";
    });
}

TEST(ClassRegistry, NamesComeSorted)
{
    zamtest::InFreshProcess([]() -> std::string {
        forgetLoadedRecords();
        static ZamClassInfo view("ZamView", nullptr), button("ZamButton", nullptr),
            graphic("ZamGraphic", nullptr);
        unsigned long count = 0;
        const char** names = ZamClassInfo::GetRegisteredClassNames(count);
        if (count != 3 || std::strcmp(names[0], "ZamButton") || std::strcmp(names[1], "ZamGraphic") ||
            std::strcmp(names[2], "ZamView"))
            return "names are not sorted";
        ZamClassInfo** records = ZamClassInfo::GetRegisteredClassInfos(count);
        if (count != 3 || !records)
            return "records missing";
        return "";
    });
}

TEST(ClassRegistry, SubtypesFollowTheSuperclassChain)
{
    zamtest::Messages messages;
    ZamClassInfo base("SubtypeTestBase", nullptr);
    ZamClassInfo derived("SubtypeTestDerived", &base);
    ZamClassInfo other("SubtypeTestOther", nullptr);

    EXPECT_EQ(derived.isSubtypeOf("SubtypeTestBase"), 1);
    EXPECT_EQ(derived.isSubtypeOf(&derived), 1);
    EXPECT_EQ(base.isSubtypeOf(&derived), 0);
    EXPECT_EQ(derived.isSubtypeOf(&other), 0);
    // The cast chooses the overload for records, as a bare nullptr would fit the one for names
    // equally well. A null or unknown superclass answers 0 without a fatal message.
    EXPECT_EQ(derived.isSubtypeOf(static_cast<const ZamClassInfo*>(nullptr)), 0);
    EXPECT_EQ(derived.isSubtypeOf("SubtypeTestNobody"), 0);
    EXPECT_TRUE(messages.fatals.empty());

    // A class that was never registered has no record.
    EXPECT_EQ(ZamClassInfo::IsSubtypeOf(nullptr, "SubtypeTestBase"), 0);
    EXPECT_EQ(ZamClassInfo::IsSubtypeOf(nullptr, &base), 0);
    EXPECT_EQ(messages.fatals, (std::vector<std::string>{
                                   "ZamClassInfo::isSubtypeOf: SubtypeTestBase not properly registered",
                                   "ZamClassInfo::isSubtypeOf: class of object is not registered"}));
    EXPECT_EQ(ZamClassInfo::IsKnown("SubtypeTestOther"), 1);
}

TEST(ClassRegistry, DestroyedRecordLeavesTheRegistry)
{
    {
        ZamClassInfo temporary("RegistryTestTemporary", nullptr);
        EXPECT_EQ(ZamClassInfo::Get("RegistryTestTemporary"), &temporary);
    }
    EXPECT_EQ(ZamClassInfo::IsKnown("RegistryTestTemporary"), 0);
}

TEST(ClassProperties, InheritedAndHiddenValues)
{
    const ZamSymbol* look = ZamGetSymbol("PropertyTestLook", 1);
    int baseValue, ownValue, newerValue;
    ZamPropClassInfo base("PropertyTestBase", nullptr);
    ZamPropClassInfo derived("PropertyTestDerived", &base);
    base.addProperty(look, &baseValue);

    EXPECT_EQ(derived.getProperty(look, 0), nullptr);
    // The second argument decides whether superclasses are searched: 0 looks at derived alone and
    // finds nothing, 1 goes on to base.
    EXPECT_EQ(derived.getProperty(look, 1), &baseValue);
    EXPECT_EQ(derived.hasProperty(look, 1), &base);
    EXPECT_EQ(derived.hasProperty(look, 0), nullptr);

    // A null value on the subclass hides the superclass's.
    derived.addProperty(look, nullptr);
    EXPECT_EQ(derived.getProperty(look, 1), nullptr);
    // getProperty answers null both for a hidden and for a missing property; hasProperty tells
    // them apart by answering the record that holds the entry.
    EXPECT_EQ(derived.hasProperty(look, 1), &derived);

    derived.addProperty(look, &ownValue);
    // Adding stacks values: newerValue covers ownValue, and one removal uncovers ownValue again,
    // which replaceProperty then exchanges for newerValue.
    derived.addProperty(look, &newerValue);
    EXPECT_EQ(derived.getProperty(look, 0), &newerValue);
    EXPECT_EQ(derived.removeProperty(look), 1);
    EXPECT_EQ(derived.getProperty(look, 0), &ownValue);
    EXPECT_EQ(derived.replaceProperty(look, &newerValue), 1);
    EXPECT_EQ(derived.getProperty(look, 0), &newerValue);

    const ZamSymbol* absent = ZamGetSymbol("PropertyTestAbsent", 1);
    EXPECT_EQ(derived.replaceProperty(absent, &ownValue), 0);
    EXPECT_EQ(derived.removeProperty(absent), 0);
    EXPECT_EQ(derived.getProperty(absent, 1), nullptr);
    ZamPropClassInfo bare("PropertyTestBare", nullptr);
    EXPECT_EQ(bare.removeProperty(look), 0);
}

TEST(ClassProperties, DeleteCallbacksRunInOrder)
{
    struct Call
    {
        ZamPropClassInfo* record;
        int tag;
        std::vector<std::string>* log;
    };
    std::vector<std::string> log;
    auto record = std::make_unique<ZamPropClassInfo>("PropertyTestDeleted", nullptr);
    Call f{record.get(), 1, &log}, g{record.get(), 2, &log};
    auto callback = [](ZamPropClassInfo* r, void* arg) {
        Call* call = static_cast<Call*>(arg);
        call->log->push_back((r == call->record ? "right record " : "wrong record ") +
                             std::to_string(call->tag));
    };
    record->addDeleteCallback(callback, &f);
    record->addDeleteCallback(callback, &g);
    EXPECT_TRUE(log.empty());
    // Destroying the record here, by hand, runs the callbacks while f and g still live; at the end
    // of the scope they would go before it.
    record.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"right record 1", "right record 2"}));
}

// The three-place pattern of the header, as a module would use it.
class RegistryTestShape
{
    ZAM_DECLARE_ROOT_CLASS_INFO(ZamPropClassInfo)
public:
    virtual ~RegistryTestShape() = default;
};

class RegistryTestCircle : public RegistryTestShape
{
    ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)
};

ZAM_DEFINE_CLASS_INFO(RegistryTestShape, ZamPropClassInfo);
ZAM_DEFINE_CLASS_INFO(RegistryTestCircle, ZamPropClassInfo);

} // namespace

ZAM_MODULE_INITIALIZER(z221registrytest)
{
    // The shape's record has to be made first, since the circle's record is built with a pointer
    // to it.
    RegistryTestShape::_classinfo = new ZamPropClassInfo("RegistryTestShape", nullptr);
    RegistryTestCircle::_classinfo =
        new ZamPropClassInfo("RegistryTestCircle", RegistryTestShape::_classinfo);
}

namespace {

TEST(ClassRegistry, ModuleInitialiserRunsOnce)
{
    // The answer counts the calls, so the second must be one higher, while an unchanged record
    // pointer shows that the body was not run again.
    int calls = z221registrytest();
    ZamClassInfo* circleRecord = RegistryTestCircle::_classinfo;
    EXPECT_EQ(z221registrytest(), calls + 1);
    EXPECT_EQ(RegistryTestCircle::_classinfo, circleRecord);

    RegistryTestCircle circle;
    RegistryTestShape& shape = circle;
    // Asked through a reference to the root class, getClassInfo still answers the circle's record,
    // so it goes by the object's actual class.
    EXPECT_EQ(shape.getClassInfo(), ZamClassInfo::Get("RegistryTestCircle"));
    EXPECT_EQ(shape.getClassInfo()->isSubtypeOf("RegistryTestShape"), 1);
}

} // namespace

}  // namespace classinfo_test
