// The message database of a display: language, file lookup, translation.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include "datafiles.h"

#include <zamkit/base/display.h>
#include <zamkit/base/messagedatabase.h>
#include <zamkit/base/symbol.h>

#include <memory>
#include <string>
#include <vector>

namespace displaymessages_test {

namespace {

using datafiles::ScopedResources;
using datafiles::ScopedVariable;
using datafiles::TempTree;

// Opens displays against a small message database in a temporary home and checks which text each
// key gives. The fixture writes the database below the home and clears the variables that would
// point elsewhere; a test then adds its own variables or resources and opens a display, which
// reads them as it is made. An open display changes its language through setCurrentLanguage. A key
// that finds no usable text is answered with itself, so many checks look for the key coming back.
const char* const database =
    "// ZamMessageDatabase 2.21 Mon Jan 13 09:05:00 1997\n"
    "\"&ok\" 2\n"
    "\"english\" \"OK\"\n"
    "\"french\" \"D'accord\"\n"
    "\"&open\" 2\n"
    "\"english\" \"Cannot open %s\"\n"
    "\"french\" \"Impossible d'ouvrir %s (%d)\"\n"
    "\"&Missing %s\" 1\n"
    "\"english\" \"%s is missing\"\n";

class DisplayMessages : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        // With ZAMDB unset, the display finds the file by this place below ZAMHOME. The full path
        // is kept for the test that names the file through ZAMDB instead.
        file_ = tree_.write("home/data/zam/zamkit.dbm", database);
    }

    // Call this only after the variables and resources of the test are in place, and again for
    // each new setting. A failed connection is recorded but the object is still returned.
    std::unique_ptr<ZamDisplay> Open()
    {
        auto display = std::make_unique<ZamDisplay>("zamtest", nullptr, 0, nullptr);
        EXPECT_NE(display->getXDisplay(), nullptr);
        return display;
    }

    // Must stay the first member: home_ and noResources_ call tree_ in their initializers, and
    // members are built in the order they are declared.
    TempTree tree_;
    std::string file_;
    ScopedVariable home_{"ZAMHOME", tree_.path("home").c_str()};
    ScopedVariable noPath_{"ZAMPATH", nullptr};
    ScopedVariable noLanguage_{"ZAMLANG", nullptr};
    ScopedVariable noDatabase_{"ZAMDB", nullptr};
    // Xlib reads the resource file named here in place of a per-host file in the user's own home,
    // so personal settings cannot change a result.
    ScopedVariable noResources_{"XENVIRONMENT", tree_.write("none").c_str()};
};

TEST_F(DisplayMessages, TheLanguageSelectsTheText)
{
    auto english = Open();
    EXPECT_EQ(english->getCurrentLanguage(), ZamGetSymbol("english", 1));
    EXPECT_STREQ(english->getMessage("&ok"), "OK");

    ScopedVariable french("ZAMLANG", "french");
    auto display = Open();
    EXPECT_EQ(display->getCurrentLanguage(), ZamGetSymbol("french", 1));
    EXPECT_STREQ(display->getMessage("&ok"), "D'accord");

    // A key without a message, or without a text in the language, is
    // answered itself.
    const char* missing = "&nothing";
    // EXPECT_EQ on two char pointers compares addresses, so the display must hand back the very
    // pointer it was given, not an equal copy. The null key below follows the same rule.
    EXPECT_EQ(display->getMessage(missing), missing);
    const char* englishOnly = "&Missing %s";
    EXPECT_EQ(display->getMessage(englishOnly), englishOnly);
    EXPECT_EQ(display->getMessage(nullptr), nullptr);
}

TEST_F(DisplayMessages, EnvironmentBeforeResources)
{
    // This file holds only a german text, and the main database holds none, so "Gut" appears only
    // if both resources below are obeyed.
    std::string other = tree_.write("other.dbm",
                                    "// ZamMessageDatabase 2.21\n\"&ok\" 1 \"german\" \"Gut\"\n");
    ScopedResources resources("zamtest.lang: german\nzamtest.messageDB: " + other + "\n");
    EXPECT_STREQ(Open()->getMessage("&ok"), "Gut");

    // The resources stay in force here, so both variables must win. French in other.dbm, or german
    // in the main file, would give "&ok" back instead of "D'accord".
    ScopedVariable french("ZAMLANG", "french");
    ScopedVariable file("ZAMDB", file_.c_str());
    EXPECT_STREQ(Open()->getMessage("&ok"), "D'accord");
}

TEST_F(DisplayMessages, ATranslationIsAFormatOnlyWithTheKeysConversions)
{
    ScopedVariable french("ZAMLANG", "french");
    auto display = Open();
    // "%s (%d)" would read an argument the caller never passes.
    EXPECT_STREQ(display->getMessageFormat("&open", "%s"), "&open");
    // The English text has exactly the one %s of the model, so the key that was refused in French
    // is now translated.
    display->setCurrentLanguage(ZamGetSymbol("english", 1));
    EXPECT_STREQ(display->getMessageFormat("&open", "%s"), "Cannot open %s");
    // Without a model the key's own conversions decide.
    EXPECT_STREQ(display->getMessageFormat("&open"), "&open");
    // Key and text hold one %s each, so they agree, and in the next line "&ok" and "OK" agree by
    // holding none. The last key has no message at all and comes back unchanged.
    EXPECT_STREQ(display->getMessageFormat("&Missing %s"), "%s is missing");
    EXPECT_STREQ(display->getMessageFormat("&ok"), "OK");
    EXPECT_STREQ(display->getMessageFormat("&nothing %d"), "&nothing %d");
}

TEST_F(DisplayMessages, ChangingTheLanguageCallsEveryCallbackOnceInOrder)
{
    auto display = Open();
    std::vector<std::string> calls;
    // The function is static so that it fits a plain function pointer; the void argument brings
    // back the object, which adds its name to the shared list.
    struct Callback
    {
        std::vector<std::string>* calls;
        std::string name;
        static void call(void* arg)
        {
            auto* self = static_cast<Callback*>(arg);
            self->calls->push_back(self->name);
        }
    };
    // The display is given only the addresses of these objects, so they must be alive when the
    // language changes.
    Callback first{&calls, "first"};
    Callback second{&calls, "second"};
    display->addChangeLanguageCallback(Callback::call, &first);
    display->addChangeLanguageCallback(Callback::call, &second);
    display->setCurrentLanguage(ZamGetSymbol("french", 1));
    // Comparing the whole list catches a callback that is left out, called twice or called out of
    // order.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_STREQ(display->getMessage("&ok"), "D'accord");
}

TEST_F(DisplayMessages, ABadFilePrintsTheMessageAndTranslatesNothing)
{
    // Unlike the other databases here, the header lacks the leading "// ", and the reader refuses
    // the file.
    std::string bad = tree_.write("bad.dbm", "ZamMessageDatabase 2.21\n\"&ok\" 1 \"english\" \"x\"\n");
    ScopedVariable file("ZAMDB", bad.c_str());
    // The file is read while the display is made, so the capture has to begin before Open.
    testing::internal::CaptureStderr();
    auto display = Open();
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("## ZamMessageDatabase::read: Not a valid Zamkit message database file\n"),
              std::string::npos)
        << printed;
    // The database in the home does have "OK" for this key. The key coming back shows that a
    // refused ZAMDB file is not replaced by that one.
    EXPECT_STREQ(display->getMessage("&ok"), "&ok");

    // A missing file is silent.
    ScopedVariable none("ZAMDB", "no-such-database.dbm");
    zamtest::Messages messages;
    auto quiet = Open();
    EXPECT_TRUE(messages.fatals.empty());
    // The database object exists even when no file was read; it is just empty.
    EXPECT_EQ(quiet->getMessageDatabase()->count(), 0u);
}

// The database shipped in data/zam: every key has an english and a french
// text, taking the same arguments.
TEST_F(DisplayMessages, TheShippedDatabase)
{
    // Replaces the fixture's temporary home for this test, so the display reads the database of
    // the source tree.
    ScopedVariable home("ZAMHOME", ZAM_SOURCE_DIR);
    zamtest::Messages messages;
    auto display = Open();
    EXPECT_TRUE(messages.fatals.empty());
    ZamMessageDatabase* db = display->getMessageDatabase();
    ASSERT_GT(db->count(), 0u);
    EXPECT_STREQ(display->getMessage("&ZamRMBBadTypeError"), "%s is neither an XBM nor an XPM file");
    ZamSymbol* english = ZamGetSymbol("english", 1);
    ZamSymbol* french = ZamGetSymbol("french", 1);
    for (const char* key : {"&ZamBRCannotOpenError", "&ZamBRUnColIdxError", "&ZamBSNoDataError",
                            "&ZamSTDNoBitmapError", "&ErrorTitle", "&apply", "&cancel"}) {
        // Asks the database and not the display, which would answer a missing text with the key
        // and so hide the gap.
        const char* englishText = db->getMessage(key, english);
        const char* frenchText = db->getMessage(key, french);
        ASSERT_NE(englishText, nullptr) << key;
        ASSERT_NE(frenchText, nullptr) << key;
        EXPECT_EQ(ZamSameConversions(frenchText, englishText), 1) << key;
    }
}

} // namespace

}  // namespace displaymessages_test
