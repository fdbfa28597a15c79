// The event file without a display: what the reader makes of good and bad
// texts, what the writer puts out, how saving reports failure, and the
// sleep between replayed events.
#include "zamkit/zamtest.h"

#include "../base/datafiles.h"

#include <zamkit/base/list.h>
#include <zamkit/render/eventplayer.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace eventfile_test {

namespace {

// Holds its own copy of the name, so comparisons here go by text. The test of shared names has to
// walk the player's list itself, because the address of the name is lost in this copy.
struct Loaded
{
    std::string name;
    ZamEvent event;
};

// Follows the cells from first() until next is null, so events come out in list order and an empty
// list gives an empty vector. The cast is unchecked: each cell's value must be a ZamEventStruct.
std::vector<Loaded> eventsOf(const ZamEventPlayer& player)
{
    std::vector<Loaded> found;
    for (ZamLink* cell = player.getEvents()->first(); cell; cell = cell->next) {
        auto* recorded = static_cast<ZamEventStruct*>(cell->value);
        found.push_back({recorded->name, recorded->event});
    }
    return found;
}

// The player's answer goes back untouched, because 1 with fewer events than lines and 0 for a
// refused text are both results the tests compare.
int readText(ZamEventPlayer& player, const std::string& text)
{
    std::istringstream in(text);
    return player.read(in);
}

// The count is separate from the lines so that the two can disagree: fileOf(press + press, 7)
// announces seven events and holds two.
std::string fileOf(const std::string& lines, int count)
{
    return "//ZamEvents\n//Mon Jan  1 00:00:00 2024\n" + std::to_string(count) + "\n" + lines;
}

// getline drops the newline, and a newline at the very end adds no empty line, so a header, a
// date, a count and four events give seven lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(EventFile, ReadsEveryFormOfEventLine)
{
    ZamEventPlayer player;
    // Each line starts with type and time, and the rest depends on the type. Types 1, 2, 3, 4 and
    // 8 go on with code, modifiers and four coordinates; type 7 has the coordinates alone; 19 has
    // a code before them, and 23 a count after them as well. The last line also shows that tabs
    // and a line break may stand between the parts.
    ASSERT_EQ(readText(player, fileOf("< 2 0 97 256 214 180 14 22 > \"v3\"\n"
                                      "< 1 15 97 256 214 180 14 22 > \"v3\"\n"
                                      "< 3 1520 1 0 214 180 14 22 > \"v3\"\n"
                                      "< 4 1600 1 1 214 180 14 22 > \"v3\"\n"
                                      "< 8 1610 0 1 -3 -4 -203 -202 > \"v3\"\n"
                                      "< 7 1700 300 310 100 130 > \"panel \\\"b\\\"\"\n"
                                      "< 19 1800 4 300 310 100 130 > panel\n"
                                      "< 23 1900 4 300 310 100 130 3 > \"v3\"\n"
                                      "\t<\t22 2000 2 1 2 3 4 >\n  \"v3\"\n",
                                      9)),
              1);
    struct Expected
    {
        const char* name;
        int type;
        uint32_t time;
        unsigned short code, modifiers;
        int gx, gy, x, y, count;
    };
    // A field the line does not carry is expected as 0, such as code and modifiers for type 7. The
    // last row differs from its text in type: a line of type 22 has no count and is loaded as type
    // 23 with a count of 2.
    const Expected expected[] = {
        {"v3", 2, 0, 97, 256, 214, 180, 14, 22, 0},
        {"v3", 1, 15, 97, 256, 214, 180, 14, 22, 0},
        {"v3", 3, 1520, 1, 0, 214, 180, 14, 22, 0},
        {"v3", 4, 1600, 1, 1, 214, 180, 14, 22, 0},
        {"v3", 8, 1610, 0, 1, -3, -4, -203, -202, 0},
        {"panel \"b\"", 7, 1700, 0, 0, 300, 310, 100, 130, 0},
        {"panel", 19, 1800, 4, 0, 300, 310, 100, 130, 0},
        {"v3", 23, 1900, 4, 0, 300, 310, 100, 130, 3},
        {"v3", 23, 2000, 2, 0, 1, 2, 3, 4, 2},
    };
    std::vector<Loaded> events = eventsOf(player);
    // Has to stop the test on a mismatch, because the loop uses one index for both sequences.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); i++) {
        SCOPED_TRACE(i);
        const ZamEvent& e = events[i].event;
        EXPECT_EQ(events[i].name, expected[i].name);
        EXPECT_EQ(e.type, expected[i].type);
        EXPECT_EQ(e.time, expected[i].time);
        EXPECT_EQ(e.data.code, expected[i].code);
        EXPECT_EQ(e.modifiers, expected[i].modifiers);
        EXPECT_EQ(e.gx, expected[i].gx);
        EXPECT_EQ(e.gy, expected[i].gy);
        EXPECT_EQ(e.x, expected[i].x);
        EXPECT_EQ(e.y, expected[i].y);
        EXPECT_EQ(e.count, expected[i].count);
        // A loaded event belongs to no window and has no X event behind it.
        EXPECT_EQ(e.window, 0u);
        EXPECT_EQ(e.xEvent, nullptr);
    }
}

// Texts that are not event files, or not wholly: the answer, how many
// events were kept, and what was reported.
struct BadFile
{
    const char* what;
    std::string text;
    // The answer is 0 when the header or the count cannot be read. Once both are, it stays 1 even
    // if a later line ends the reading, so 1 does not mean that the whole text was taken.
    int answer;
    std::size_t kept;
    // A line that cannot be parsed is a warning and ends the reading. An unknown type is reported
    // as fatal, yet the reader goes on with the next line.
    std::vector<std::string> warnings;
    std::vector<std::string> fatals;
};

// A valid line: type 3 at time 0 with code 1, no modifiers, 10 10 as gx and gy, 5 5 as x and y.
// These strings must stay above badFiles, whose initializer copies them; within one source file
// such objects are initialized from top to bottom.
const std::string press = "< 3 0 1 0 10 10 5 5 > \"v\"\n";
// One character over the limit, while longestName is exactly at it, so the two together pin the
// boundary.
const std::string longName(ZamMaxEventViewName + 1, 'n');
const std::string longestName(ZamMaxEventViewName, 'n');
const std::vector<std::string> unreadable = {"Cannot read this event file."};

// The kept column shows where reading ended. In the bracketed case the good third line is lost
// with the bad second one, so 1 is kept; in the unknown type case the third line is still read, so
// 2 are. The count is an upper limit: 7 over two lines ends quietly with 2, and 2 over three lines
// leaves the third unread. A key code of 70000 fails because an unsigned short of 16 bits ends at
// 65535.
const BadFile badFiles[] = {
    {"empty", "", 0, 0, {}, {}},
    {"another header", "//ZamEvent\n//date\n1\n" + press, 0, 0, {}, {}},
    {"header with more after it", "//ZamEvents 2\n//date\n1\n" + press, 0, 0, {}, {}},
    {"header line past the reader's line", std::string(600, '/') + "\n1\n" + press, 0, 0, {}, {}},
    {"bracketed lines", fileOf(press + "[ 3 0 1 0 10 10 5 5 ] \"v\"\n" + press, 3), 1, 1,
     unreadable, {}},
    {"count above the lines", fileOf(press + press, 7), 1, 2, {}, {}},
    {"count below the lines", fileOf(press + press + press, 2), 1, 2, {}, {}},
    {"no count", "//ZamEvents\n//date\nmany\n" + press, 0, 0, unreadable, {}},
    {"unknown type skipped",
     fileOf(press + "< 5 10 1 2 3 4 5 6 7 > \"v\"\n" + press, 3), 1, 2, {},
     {"Unknown event type: 5"}},
    {"letters for numbers", fileOf(press + "< 3 0 one 0 10 10 5 5 > \"v\"\n" + press, 3), 1, 1,
     unreadable, {}},
    {"key code out of range", fileOf("< 2 0 70000 0 1 1 1 1 > \"v\"\n", 1), 1, 0, unreadable,
     {}},
    {"line cut short", fileOf(press + "< 3 0 1 0 10", 2), 1, 1, unreadable, {}},
    {"line without its closing mark", fileOf(press + "< 7 0 1 2 3 4", 2), 1, 1, unreadable, {}},
    {"quoted name too long",
     fileOf("< 3 0 1 0 1 1 1 1 > \"" + longName + "\"\n" + press, 2), 1, 0, unreadable, {}},
    {"word name too long", fileOf("< 3 0 1 0 1 1 1 1 > " + longName + "\n" + press, 2), 1, 0,
     unreadable, {}},
    {"longest names", fileOf("< 3 0 1 0 1 1 1 1 > \"" + longestName + "\"\n< 3 0 1 0 1 1 1 1 > " +
                                 longestName + "\n",
                             2),
     1, 2, {}, {}},
};

TEST(EventFile, BadTextsStopCleanly)
{
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.what);
        // Made anew for each row and before the read, so the lists hold the reports of this text
        // alone.
        zamtest::Messages messages;
        ZamEventPlayer player;
        EXPECT_EQ(readText(player, bad.text), bad.answer);
        EXPECT_EQ(player.getEvents()->length(), bad.kept);
        EXPECT_EQ(messages.warnings, bad.warnings);
        EXPECT_EQ(messages.fatals, bad.fatals);
    }
}

// The first event becomes the time base: its line says 0.
TEST(EventFile, WritesTheHeaderAndOneLinePerEvent)
{
    ZamEventPlayer player;
    // The times 500, 700, 900 and 400 are written relative to the first: 0, 200, 400 and, for the
    // last, a value below the base.
    ASSERT_EQ(readText(player, fileOf("< 3 500 1 0 214 180 14 22 > \"v3\"\n"
                                      "< 7 700 300 310 100 130 > \"a \\\\ \\\"b\\\"\\n\"\n"
                                      "< 22 900 4 300 310 100 130 > v3\n"
                                      "< 2 400 65293 512 1 2 3 4 > v3\n",
                                      4)),
              1);
    std::ostringstream out;
    player.write(out);
    std::vector<std::string> lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "//ZamEvents");
    // The date changes from run to run, so its length and the leading slashes are checked, not its
    // text.
    EXPECT_EQ(lines[1].size(), 26u) << "\"//\" and the 24 characters of the date";
    EXPECT_EQ(lines[1].substr(0, 2), "//");
    EXPECT_EQ(lines[2], "4");
    EXPECT_EQ(lines[3], "< 3 0 1 0 214 180 14 22 > \"v3\"");
    // Backslash, quote and newline in a name are escaped again, which gives back the text that was
    // read.
    EXPECT_EQ(lines[4], "< 7 200 300 310 100 130 > \"a \\\\ \\\"b\\\"\\n\"");
    // Read as type 22, written as type 23 with its count of 2; the bare name comes out quoted.
    EXPECT_EQ(lines[5], "< 23 400 4 300 310 100 130 2 > \"v3\"");
    // 400 - 500 is -100, which in 32 unsigned bits is 4294967296 - 100 = 4294967196.
    EXPECT_EQ(lines[6], "< 2 4294967196 65293 512 1 2 3 4 > \"v3\"")
        << "an earlier time wraps around as server times do";

    ZamEventPlayer again;
    ASSERT_EQ(readText(again, out.str()), 1);
    std::vector<Loaded> first = eventsOf(player), second = eventsOf(again);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(second[i].name, first[i].name);
        // This subtraction wraps in the same way, so the last event, earlier than the base,
        // compares equal too.
        EXPECT_EQ(second[i].event.time, first[i].event.time - 500);
    }
}

TEST(EventFile, EventsOfOneViewShareOneCopyOfItsName)
{
    ZamEventPlayer player;
    std::string text = fileOf(press + "< 3 9 1 0 1 1 1 1 > \"w\"\n" + press, 3);
    ASSERT_EQ(readText(player, text), 1);
    // Keeps the raw pointers: comparing them below compares addresses, which equal text in
    // separate copies would not satisfy.
    std::vector<const char*> names;
    for (ZamLink* cell = player.getEvents()->first(); cell; cell = cell->next)
        names.push_back(static_cast<ZamEventStruct*>(cell->value)->name);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], names[2]);
    EXPECT_NE(names[0], names[1]);

    ZamList current;
    player.addCurrentViewNames(&current);
    // The second call must find both names already in the list and add nothing, hence the length
    // of 2.
    player.addCurrentViewNames(&current);
    ASSERT_EQ(current.length(), 2u);
    EXPECT_EQ(current[0], names[1]) << "the name seen first last";
    EXPECT_EQ(current[1], names[0]);

    // Loading again replaces the events and keeps the names.
    ASSERT_EQ(readText(player, text), 1);
    // Three and not six: a read does not append to the events of an earlier one.
    EXPECT_EQ(player.getEvents()->length(), 3u);
    EXPECT_EQ(static_cast<ZamEventStruct*>((*player.getEvents())[2])->name, names[0]);
    // The literal has another address than the stored name, so the match is by text and the answer
    // is the copy already in the list.
    EXPECT_EQ(ZamEventPlayer::getCopyName("w", &current), names[1]);

    auto* last = static_cast<ZamEventStruct*>(player.getEvents()->last()->value);
    // Removing unlinks the event and leaves it to the caller, who has to delete it. On an empty
    // list the answer is null.
    ZamEventStruct* removed = player.removeLast();
    EXPECT_EQ(removed, last);
    delete removed;
    delete player.removeLast();
    EXPECT_EQ(player.getEvents()->length(), 1u);
    delete player.removeLast();
    EXPECT_EQ(player.removeLast(), nullptr);
}

class SavingEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        // Two events, which the count line of the saved file must show. If this fails, the test
        // body does not run.
        ASSERT_EQ(readText(player_, fileOf(press + press, 2)), 1);
    }

    datafiles::TempTree tree_;
    ZamEventPlayer player_;
};

TEST_F(SavingEvents, WritesTheFileAndAnswersOne)
{
    std::string file = tree_.path("events");
    zamtest::Messages messages;
    EXPECT_EQ(player_.save(file.c_str()), 1);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines = linesOf(text.str());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "//ZamEvents");
    EXPECT_EQ(lines[2], "2");
    EXPECT_TRUE(messages.fatals.empty());
}

TEST_F(SavingEvents, FailuresAreReportedAndAnswerZero)
{
    std::string missing = tree_.path("no/such/dir/events");
    struct Case
    {
        std::string file;
        std::string fatal;
    };
    // The two cases fail at different points. The first file cannot be opened, as its directory
    // does not exist; /dev/full opens normally and refuses the data with a full device error, so
    // that failure shows up only if the result of writing is checked.
    const Case cases[] = {
        {missing, "ZamEventPlayer::save. Couldn't open '" + missing + "'"},
        {"/dev/full", "ZamEventPlayer::save. Couldn't write '/dev/full'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zamtest::Messages messages;
        EXPECT_EQ(player_.save(c.file.c_str()), 0);
        EXPECT_EQ(messages.fatals, std::vector<std::string>{c.fatal});
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SavingEvents, NothingRecordedWritesNothing)
{
    std::string file = tree_.path("events");
    zamtest::Messages messages;
    // start() drops the two events that SetUp loaded. Saving then answers 0 as a failure does, but
    // reports nothing and creates no file.
    player_.start();
    EXPECT_EQ(player_.save(file.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(messages.fatals.empty());
}

// The wait between replayed events does not depend on standard input:
// neither input waiting there nor a closed descriptor cuts it short.
TEST(EventReplaySleep, WaitsWhateverStandardInputIs)
{
    // The body replaces and then closes descriptor 0, which would disturb the other tests if it
    // ran in their process.
    zamtest::InFreshProcess([]() -> std::string {
        auto slept = [] {
            auto start = std::chrono::steady_clock::now();
            // 150000 microseconds, the 150 ms that both checks below require as a minimum.
            ZamUSleep(150000);
            return std::chrono::steady_clock::now() - start;
        };
        int pipeEnds[2];
        // The two bytes stay unread in the pipe, so descriptor 0 is ready for reading throughout.
        // A wait that watched it would return at once.
        if (pipe(pipeEnds) != 0 || write(pipeEnds[1], "x\n", 2) != 2 ||
            dup2(pipeEnds[0], 0) < 0)
            return "no pipe";
        if (slept() < std::chrono::milliseconds(150))
            return "input on standard input ended the wait";
        // With descriptor 0 closed, a select or poll that named it would report a bad descriptor
        // immediately instead of waiting.
        close(0);
        if (slept() < std::chrono::milliseconds(150))
            return "a closed standard input ended the wait";
        return "";
    });
}

} // namespace

}  // namespace eventfile_test
