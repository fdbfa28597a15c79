// The message database and its file.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include "datafiles.h"

#include <zamkit/base/alist.h>
#include <zamkit/base/alloc.h>
#include <zamkit/base/messagedatabase.h>
#include <zamkit/base/symbol.h>

#include <fstream>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace messagedatabase_test {

namespace {

// Languages are symbols, so asking for a name twice gives the same address and can be used
// directly as a key.
ZamSymbol* Language(const char* name)
{
    return ZamGetSymbol(name, 1);
}

// Lists the languages in the order in which the message holds them. The message must exist, as the
// result of a failed find is not checked here.
std::vector<std::string> LanguagesOf(ZamDBMessage* message)
{
    std::vector<std::string> names;
    for (ZamAListItem* item = ZamGetDBMessageValues(message)->first(); item; item = item->next)
        names.push_back(static_cast<const ZamSymbol*>(item->key)->getName());
    return names;
}

const char* const invalidHeader =
    "ZamMessageDatabase::read: Not a valid Zamkit message database file";

TEST(MessageDatabase, MessagesHoldOneTextALanguage)
{
    ZamMessageDatabase db;
    db.putMessage("&ok", Language("english"), "OK", 1);
    db.putMessage("&ok", Language("french"), "D'accord", 1);
    // Replaces the English text where it stands. French was added later and sits in front, so the
    // expected order is french, english.
    db.putMessage("&ok", Language("english"), "Okay", 1);
    EXPECT_STREQ(db.getMessage("&ok", Language("english")), "Okay");
    EXPECT_STREQ(db.getMessage("&ok", Language("french")), "D'accord");
    EXPECT_EQ(db.getMessage("&ok", Language("german")), nullptr);
    EXPECT_EQ(db.getMessage("&none", Language("english")), nullptr);
    EXPECT_EQ(LanguagesOf(db.find("&ok")), (std::vector<std::string>{"french", "english"}));

    // Copies list the texts in reverse order.
    ZamDBMessage* twin = db.find("&ok")->copy();
    EXPECT_EQ(LanguagesOf(twin), (std::vector<std::string>{"english", "french"}));
    EXPECT_STREQ(twin->getKey(), "&ok");
    // Deleting the copy must leave the original's texts alone; the English text is read again
    // below.
    delete twin;

    // Takes one language out of the messages; the message itself and its other text stay.
    db.remove(Language("french"));
    EXPECT_EQ(db.getMessage("&ok", Language("french")), nullptr);
    EXPECT_STREQ(db.getMessage("&ok", Language("english")), "Okay");

    // A message made again for its own key starts empty.
    ZamDBMessage* fresh = db.makeMessage(db.find("&ok")->getKey());
    EXPECT_EQ(db.find("&ok"), fresh);
    EXPECT_EQ(fresh->getValue(Language("english")), nullptr);
    // The new message takes the place of the old one under the key instead of adding a second.
    EXPECT_EQ(db.count(), 1u);

    EXPECT_EQ(db.removeMessage("&ok"), 1);
    EXPECT_EQ(db.removeMessage("&ok"), 0);
    EXPECT_EQ(db.find("&ok"), nullptr);
}

TEST(MessageDatabase, AddingAndCleaning)
{
    ZamMessageDatabase first;
    ZamMessageDatabase second;
    first.putMessage("&a", Language("english"), "a", 1);
    first.putMessage("&b", Language("english"), "old b", 1);
    second.putMessage("&b", Language("english"), "new b", 1);
    second.putMessage("&b", Language("french"), "b", 1);
    // Merging goes language by language: "&b" gets the new English text and gains French, while
    // "&a", unknown to the second database, is untouched.
    first.add(&second);
    EXPECT_STREQ(first.getMessage("&a", Language("english")), "a");
    EXPECT_STREQ(first.getMessage("&b", Language("english")), "new b");
    EXPECT_STREQ(first.getMessage("&b", Language("french")), "b");

    // A text handed over is freed by the message.
    char* owned = static_cast<char*>(ZamMalloc(4));
    std::strcpy(owned, "own");
    first.putMessage("&c", Language("english"), owned, 0);
    EXPECT_EQ(first.getMessage("&c", Language("english")), owned);

    // Cleaning drops the messages but leaves the database ready for use, as the next putMessage
    // shows.
    first.clean();
    EXPECT_EQ(first.count(), 0u);
    EXPECT_EQ(first.find("&a"), nullptr);
    first.putMessage("&a", Language("english"), "again", 1);
    EXPECT_STREQ(first.getMessage("&a", Language("english")), "again");
}

TEST(MessageDatabase, FileLayout)
{
    ZamMessageDatabase db;
    db.putMessage("&ok", Language("english"), "OK", 1);
    db.putMessage("&ok", Language("french"), "D'accord \"oui\"", 1);
    std::ostringstream out;
    EXPECT_EQ(db.write(out), 1);
    std::string text = out.str();
    // After the dated header a message takes one line with its key and the number of its texts,
    // then one line per language in list order, so french comes first. A quote inside a text is
    // written with a backslash before it, and reading must undo that.
    std::regex layout("// ZamMessageDatabase 2\\.21 "
                      "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n"
                      "\"&ok\" 2\n"
                      "\"french\" \"D'accord \\\\\"oui\\\\\"\"\n"
                      "\"english\" \"OK\"\n");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;

    ZamMessageDatabase back;
    std::istringstream in(text);
    EXPECT_EQ(back.read(in), 1);
    EXPECT_STREQ(back.getMessage("&ok", Language("english")), "OK");
    EXPECT_STREQ(back.getMessage("&ok", Language("french")), "D'accord \"oui\"");
}

TEST(MessageDatabase, Headers)
{
    struct Case
    {
        const char* file;
        bool valid;
    };
    // The space after the slashes may be missing or repeated, but both slashes and the exact word
    // are needed. The versions put the limit between 2.219, still read, and 2.22, refused. An
    // older number such as 1 is accepted.
    const Case cases[] = {
        {"// ZamMessageDatabase 2.21 Mon Jan 13 09:05:00 1997\n", true},
        {"//ZamMessageDatabase 2.0\n", true},
        {"//   ZamMessageDatabase 1\n", true},
        {"// ZamMessageDatabase 2.219 x\n", true},
        {"// ZamMessageDatabase 2.3\n", false},
        {"// ZamMessageDatabase 2.22\n", false},
        {"# ZamMessageDatabase 2.0\n", false},
        {"/ ZamMessageDatabase 2.0\n", false},
        {"// ZamPanel 2.0\n", false},
        {"// ZamMessageDatabase two\n", false},
        {"", false},
        {"//", false},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so the count of one fatal message belongs to this header
        // alone.
        zamtest::Messages messages;
        ZamMessageDatabase db;
        std::istringstream in(c.file);
        EXPECT_EQ(db.read(in), c.valid ? 1 : 0) << c.file;
        if (c.valid) {
            EXPECT_TRUE(messages.fatals.empty()) << c.file;
        } else {
            ASSERT_EQ(messages.fatals.size(), 1u) << c.file;
            EXPECT_EQ(messages.fatals[0], invalidHeader);
        }
    }
}

TEST(MessageDatabase, AnOverlongHeaderWordIsRefused)
{
    zamtest::Messages messages;
    // Far longer than the expected word, so the reader must cope with a word of unexpected length
    // and still report just one error.
    std::string word(200, 'Z');
    std::istringstream in("// " + word + " 2.0\n");
    ZamMessageDatabase db;
    EXPECT_EQ(db.read(in), 0);
    EXPECT_EQ(messages.fatals.size(), 1u);
}

TEST(MessageDatabase, BodiesAfterTheHeader)
{
    const char* header = "// ZamMessageDatabase 2.21 Mon Jan 13 09:05:00 1997\n";
    struct Case
    {
        std::string body;
        int result;
        const char* english;
    };
    // A null text means that "&k" must end up with no English text. Failure does not undo earlier
    // work: when "&j" promises two texts and brings one, the read answers 0 but "&k" keeps its
    // text. A text without its closing quote, as in "cut", is not stored.
    const Case cases[] = {
        // A line beginning with "T" after the header is skipped.
        {"This line is ignored \"&k\" 1\n\"&k\" 1 \"english\" \"kept\"\n", 1, "kept"},
        {"", 1, nullptr},
        // A key written twice merges, the later text winning.
        {"\"&k\" 1 \"english\" \"one\"\n\"&k\" 1 \"english\" \"two\"\n", 1, "two"},
        {"\"&k\" 0\n", 1, nullptr},
        // Truncated bodies fail, keeping what was read.
        {"\"&k\" 1 \"english\" \"kept\"\n\"&j\" 2 \"english\" \"j\"\n", 0, "kept"},
        {"\"&k\" 1 \"english\" \"kept\"\n\"&j\"", 0, "kept"},
        {"\"&k\" 1 \"english\" \"cut", 0, nullptr},
        {"\"&k\" many\n", 0, nullptr},
        // A count far beyond the entries ends at the end of the file.
        {"\"&k\" 4294967295 \"english\" \"kept\"\n", 0, "kept"},
    };
    for (const Case& c : cases) {
        ZamMessageDatabase db;
        std::istringstream in(header + c.body);
        EXPECT_EQ(db.read(in), c.result) << c.body;
        const char* english = db.getMessage("&k", Language("english"));
        if (c.english)
            EXPECT_STREQ(english, c.english) << c.body;
        else
            EXPECT_EQ(english, nullptr) << c.body;
    }
}

TEST(MessageDatabase, FilesAreWrittenAndReadBack)
{
    datafiles::TempTree tree;
    std::string file = tree.path("messages.dbm");
    ZamMessageDatabase db;
    db.putMessage("&ok", Language("english"), "OK", 1);
    db.putMessage("&ok", Language("french"), "D'accord", 1);
    // The line break lies inside the quotes, so the reader cannot treat the end of a line as the
    // end of a text.
    db.putMessage("&line", Language("english"), "two\nlines", 1);
    EXPECT_EQ(db.write(file.c_str()), 1);

    ZamMessageDatabase back;
    EXPECT_EQ(back.read(file.c_str()), 1);
    // Counts messages, not texts: three texts under two keys.
    EXPECT_EQ(back.count(), 2u);
    EXPECT_STREQ(back.getMessage("&ok", Language("french")), "D'accord");
    EXPECT_STREQ(back.getMessage("&line", Language("english")), "two\nlines");

    // A file that cannot be opened is silently refused.
    zamtest::Messages messages;
    EXPECT_EQ(back.read(tree.path("missing.dbm").c_str()), 0);
    EXPECT_TRUE(messages.fatals.empty());
    EXPECT_TRUE(messages.warnings.empty());
}

TEST(MessageDatabase, WritingReportsAFullDiskOrAMissingDirectory)
{
    ZamMessageDatabase db;
    db.putMessage("&ok", Language("english"), "OK", 1);
    zamtest::Messages messages;
    // On Linux this device opens normally and fails when data reaches it, so the error may show
    // only when buffered output is flushed. Checking that the file opened would not be enough.
    EXPECT_EQ(db.write("/dev/full"), 0);
    ASSERT_EQ(messages.warnings.size(), 1u);
    EXPECT_EQ(messages.warnings[0], "ZamMessageDatabase::write: Cannot write /dev/full");

    datafiles::TempTree tree;
    EXPECT_EQ(db.write(tree.path("missing/x.dbm").c_str()), 0);
    // The collector is still the one from above, so the second failure brings the total to two.
    EXPECT_EQ(messages.warnings.size(), 2u);
}

TEST(MessageFormats, ConversionsMustTakeTheSameArguments)
{
    struct Case
    {
        const char* format;
        const char* model;
        int same;
    };
    // What counts is the list of arguments taken, in order. Flags, width and precision written as
    // digits do not matter, and %c goes with %d because a char is passed as an int. A star takes
    // an int of its own, so %*d matches %d%d but not %d. %% and %m take nothing. %n, numbered
    // arguments, unknown letters and a lone % at the end are refused whatever the model, even when
    // the model is identical.
    const Case cases[] = {
        {"Cannot open %s", "%s", 1},
        {"%s introuvable", "Cannot find %s", 1},
        {"no conversion", "none either", 1},
        {"100%% sure", "sure", 1},
        {"%d of %s", "%s of %d", 0},
        {"%s %s", "%s", 0},
        {"%s", "%s %s", 0},
        {"%x and %u", "%d and %i", 1},
        {"%5.2f", "%g", 1},
        {"%ld", "%d", 0},
        {"%Lf", "%f", 0},
        {"%*d", "%d", 0},
        {"%*d", "%d%d", 1},
        {"%-08.3s", "%s", 1},
        {"%c", "%d", 1},
        {"%p", "%s", 0},
        {"%n", "%n", 0},
        {"%1$s", "%s", 0},
        {"%s %", "%s", 0},
        {"%q", "", 0},
        {"%hs", "%s", 0},
        {"errno: %m", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZamSameConversions(c.format, c.model), c.same)
            << c.format << " against " << c.model;
    // A missing format is answered with 0 and must not be read.
    EXPECT_EQ(ZamSameConversions(nullptr, "%s"), 0);
}

} // namespace

}  // namespace messagedatabase_test
