// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/command_settings.h>
#include <orvex/app/message_log.h>
#include <orvex/app/settings_panes.h>
#include <orvex/app/setup_file.h>
#include <orvex/app/widget_kit.h>
#include <orvex/app/widget_values.h>

#include "outside_tools.h"
#include "spawned_program.h"
#include "x_session.h"

#include <Xm/RowColumn.h>
#include <Xm/Text.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace settings_form_test {

namespace {

using namespace orvex;
using orvex_test::temp_dir;
using orvex_test::x_session;

// The panes of the window that hold a command, under a temporary HOME.
class SettingsForm : public ::testing::Test {
protected:
    // Points HOME at the temporary directory, then builds the panes under a fresh shell. The
    // widget names given here are the ones the tests search for: "*from_size*width" finds the
    // width field inside the pane created as from_size.
    void SetUp() override
    {
        REQUIRE_X();
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // it once setenv has changed HOME. had_home keeps an unset HOME apart from an empty one,
        // so that TearDown can put back either.
        const char* home = std::getenv("HOME");
        had_home = home != nullptr;
        old_home = home ? home : "";
        setenv("HOME", dir.path().c_str(), 1);

        shell = x_session::get().new_shell();
        Widget main = XtVaCreateManagedWidget("main", xmRowColumnWidgetClass, shell, XmNorientation, XmHORIZONTAL,
                                              nullptr);
        Widget from = w_column("from_side", main, false);
        Widget to = w_column("to_side", main, false);
        format_list_pane("from_format", from);
        size_pane("from_size", from);
        w_filesequence("from_file", from);
        format_list_pane("to_format", to);
        size_pane("to_size", to);
        w_filesequence("to_file", to);
        Widget rest = w_column("rest", main, false);
        modes_pane("modes", rest);
        w_messages("messages", rest, 4, 40);
        // Calls that are given no widget, such as collect_command_settings() and current_type(),
        // depend on this global, so it must be set before a test makes them.
        search_start = shell;
        // Both sides start on Raw RGB, format 0, the state that CollectsTheWindowsInitialCommand
        // expects.
        set_toggle_value(shell, "*from_format*Raw RGB", true);
        set_toggle_value(shell, "*to_format*Raw RGB", true);
        x_session::get().show(shell);
        // Taken last, so that text already in the message pane is left out of new_messages().
        log_start = log().size();
    }
    void TearDown() override
    {
        // The shell is still null if SetUp ended before creating it. After the destroy,
        // search_start would point at a dead widget, so it is cleared as well.
        if (shell != nullptr)
            XtDestroyWidget(shell);
        search_start = nullptr;
        if (had_home)
            setenv("HOME", old_home.c_str(), 1);
        else
            unsetenv("HOME");
    }

    std::string log()
    {
        // XmTextGetString returns an allocated copy that the caller owns, hence the XtFree once
        // the text is in a std::string.
        char* text = XmTextGetString(XtNameToWidget(shell, "*messages"));
        std::string copy = text;
        XtFree(text);
        return copy;
    }
    // What the tool logged since the test began.
    std::string new_messages() { return log().substr(log_start); }
    std::string setup_path() const { return dir.file(".orvex_setup"); }
    void write_setup(const std::string& text) { orvex_test::write_file(setup_path(), {text.begin(), text.end()}); }

    // Puts a whole command into the widgets.
    void fill(const command_settings& s)
    {
        for (const char* side : {"from", "to"}) {
            // The first letter picks the side: 'f' takes s.from, anything else s.to. The same word
            // then starts the widget patterns, such as "*from_format*" and "*from_file*start".
            const sequence_settings& q = side[0] == 'f' ? s.from : s.to;
            const std::string p = std::string("*") + side;
            // The format goes first because choosing one also rewrites the extension and size
            // fields of its side; set later, it would overwrite the values filled in below. The
            // format must have an entry, since the result of format_entry_of is used without a
            // check.
            set_toggle_value(shell, (p + "_format*" + format_entry_of(q.format)->name).c_str(), true);
            set_value(shell, (p + "_file*start").c_str(), std::to_string(q.start).c_str());
            set_value(shell, (p + "_file*end").c_str(), std::to_string(q.end).c_str());
            set_value(shell, (p + "_file*increment").c_str(), std::to_string(q.increment).c_str());
            set_value(shell, (p + "_file*base").c_str(), q.base.c_str());
            set_value(shell, (p + "_file*extension").c_str(), q.ext.c_str());
            // Small paddings have toggles of their own, larger ones go through "other" and its
            // text field. For sample(), 3 sets "*from_file*padding*3", while 12 sets
            // "*to_file*other" and writes "12" into otherchoice; 0 sets the toggle named none.
            if (q.pad >= 6) {
                set_toggle_value(shell, (p + "_file*other").c_str(), true);
                set_value(shell, (p + "_file*otherchoice").c_str(), std::to_string(q.pad).c_str());
            } else {
                set_toggle_value(shell, (p + "_file*padding*" + (q.pad ? std::to_string(q.pad) : "none")).c_str(), true);
            }
            set_value(shell, (p + "_size*width").c_str(), std::to_string(q.width).c_str());
            set_value(shell, (p + "_size*height").c_str(), std::to_string(q.height).c_str());
            set_value(shell, (p + "_size*depth").c_str(), std::to_string(q.depth).c_str());
        }
        // The position in this array is the name of the toggle under "*modes*", so the order must
        // match the pane. The field value is spread over two toggles: bit 0 goes to toggle 9 and
        // bit 1 to toggle 10, so 3 sets both and 2 sets just toggle 10.
        const int modes[13] = {s.wait, s.delete_source, s.verbose, s.make_icon, s.rotate180, s.use_rcp, s.ddr_mode_625,
                               s.short_hd, s.tall_hd, s.field & 1, s.field >> 1 & 1, s.scale, s.resize};
        for (int i = 0; i < 13; ++i)
            set_toggle_value(shell, ("*modes*" + std::to_string(i)).c_str(), modes[i] != 0);
    }

    // A command that takes the less usual paths: an empty extension on one side, an empty base on
    // the other, one padding with its own toggle and one that needs "other", and both field bits
    // set.
    static command_settings sample()
    {
        command_settings s;
        // The values are format, start, end, increment, base, extension, padding, width, height
        // and depth, the order in which the setup file lists them too.
        s.from = {2, 5, 20, 5, "/work/in/frame.", "", 3, 640, 480, 4};
        s.to = {17, 1, 16, 1, "", ".yuv", 12, 720, 486, 2};
        s.verbose = 1;
        s.ddr_mode_625 = 1;
        s.field = 3;
        s.resize = 1;
        return s;
    }

    temp_dir dir;
    bool had_home = false;
    std::string old_home;
    Widget shell = nullptr;
    // Length of the message log at the point from which new_messages() reports. Tests move it
    // forward to leave out what their own preparation logged.
    std::size_t log_start = 0;
};

// Compares two commands through their script lines, so a failure prints both in full and shows
// which word differs.
void expect_same(const command_settings& a, const command_settings& b)
{
    EXPECT_EQ(script_line(a), script_line(b));
}

TEST_F(SettingsForm, CollectsTheWindowsInitialCommand)
{
    command_settings s = collect_command_settings().value();
    // After the command name come ten words for each side, then twelve mode values, all zero here.
    EXPECT_EQ(script_line(s), "orvex_command 0 1 1 1 ./image .raw 4 720 486 3 0 1 1 1 ./image .raw 4 720 486 3 "
                              "0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(SettingsForm, SaveSetupWritesTheLinesInTheirOrder)
{
    fill(sample());
    // Checks that the form holds what fill() put in, so that a wrong setup file below can be
    // blamed on the writing.
    expect_same(collect_command_settings().value(), sample());
    ASSERT_EQ(write_setup_file(collect_command_settings().value()), 0);
    const std::vector<unsigned char> file = orvex_test::read_file(setup_path());
    // Empty strings are written as a pair of quotes, which keeps a value word after each key;
    // without it the reader would take the next key as the value.
    EXPECT_EQ(std::string(file.begin(), file.end()),
              "from_format 2\nfrom_start 5\nfrom_end 20\nfrom_increment 5\nfrom_base /work/in/frame.\n"
              "from_ext \"\"\nfrom_pad 3\nfrom_width 640\nfrom_height 480\nfrom_depth 4\n"
              "to_format 17\nto_start 1\nto_end 16\nto_increment 1\nto_base \"\"\nto_ext .yuv\nto_pad 12\n"
              "to_width 720\nto_height 486\nto_depth 2\n"
              "verbose 1\ndelete 0\nwait 0\nmake_icon 0\nrotate180 0\nuse_rcp 0\nddr_mode_625 1\nshort_hd 0\n"
              "tall_hd 0\nfield 3\nscale 0\nresize 1\n");
    EXPECT_EQ(new_messages(), "Setup file written to " + setup_path() + "\n");
}

TEST_F(SettingsForm, RestoreSetupGivesTheFormBack)
{
    fill(sample());
    ASSERT_EQ(write_setup_file(collect_command_settings().value()), 0);

    command_settings other;
    // Each value on both sides differs from sample(), and so do the modes that sample() turns on,
    // so a value the restore failed to bring back would show in the comparison.
    other.from = {16, 9, 9, 9, "elsewhere", ".x", 0, 1, 2, 3};
    other.to = {0, 9, 9, 9, "there", ".y", 2, 4, 5, 6};
    other.wait = other.delete_source = other.scale = 1;
    fill(other);
    expect_same(collect_command_settings().value(), other);
    // Saving has already logged its own line, which must not count among the messages of the
    // restore.
    log_start = log().size();

    EXPECT_EQ(read_setup_file(), 0);
    expect_same(collect_command_settings().value(), sample());
    EXPECT_EQ(get_value(shell, "*to_file*base"), "");  // an empty base stays empty
    EXPECT_EQ(get_toggle_state(shell, "*to_file*other"), 1);
    EXPECT_EQ(get_value(shell, "*to_file*otherchoice"), "12");
    EXPECT_EQ(get_toggle_state(shell, "*to_format*Accom SCSI"), 1);
    EXPECT_EQ(new_messages(), "Setup from file " + setup_path() + " restored successfully.\n");
}

TEST_F(SettingsForm, WorkingCodesAreSavedAsTheFormatTheWindowOffers)
{
    command_settings s = sample();
    // Codes 28 and 27 both end up in the file as 17, the Accom SCSI entry of the lists. The
    // settings go straight to write_setup_file, without passing through the form.
    s.from.format = 28;
    s.to.format = 27;
    ASSERT_EQ(write_setup_file(s), 0);
    const std::vector<unsigned char> file = orvex_test::read_file(setup_path());
    const std::string text(file.begin(), file.end());
    // The line end is part of the search, so a longer number that begins with 17 would not match.
    EXPECT_NE(text.find("from_format 17\n"), std::string::npos);
    EXPECT_NE(text.find("to_format 17\n"), std::string::npos);
}

TEST_F(SettingsForm, RestoringSingleValues)
{
    struct restore_case {
        std::string file;
        const char* path;  // a toggle ("?" prefix) or a field to check
        std::string expected;
        std::string errors;  // on standard error
    };
    // Expected values are chosen to differ from sample() where a change is to be seen: "verbose
    // yes" turns off a toggle that was on, and "field 2" clears toggle 9, which sample() had set.
    // Padding 5 has no toggle, so 3 stays selected and the restore still counts as successful.
    const restore_case cases[] = {
        {"from_format 17\n", "?*from_format*Accom SCSI", "1", ""},
        {"from_format 17\n", "*from_file*extension", ".yuv", ""},  // the list keeps its extension in step
        {"to_format 16\n", "*to_size*width", "1024", ""},
        {"from_pad 0\n", "?*from_file*padding*none", "1", ""},
        {"from_pad 2\n", "?*from_file*padding*2", "1", ""},
        {"to_pad 12\n", "?*to_file*other", "1", ""},
        {"to_pad 12\n", "*to_file*otherchoice", "12", ""},
        {"from_pad 5\n", "?*from_file*padding*3", "1", "Could not find widget named '*from_file*padding*5'\n"},
        {"from_base \"\"\n", "*from_file*base", "", ""},
        {"to_ext .tif\n", "*to_file*extension", ".tif", ""},
        {"to_height 576\n", "*to_size*height", "576", ""},
        {"verbose 1\n", "?*modes*2", "1", ""},
        {"verbose yes\n", "?*modes*2", "0", ""},
        {"field 2\n", "?*modes*10", "1", ""},
        {"field 2\n", "?*modes*9", "0", ""},
        {"resize 1\n", "?*modes*12", "1", ""},
        // The last pair counts even without its line end.
        {"from_start 7\nfrom_end 9", "*from_file*end", "9", ""},
    };
    for (const restore_case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from the same form, since a setup file with one line leaves the other
        // fields as the previous case had them.
        fill(sample());
        write_setup(c.file);
        log_start = log().size();
        // A failed widget search is reported on standard error, not in the message pane, so the
        // two are checked apart.
        testing::internal::CaptureStderr();
        EXPECT_EQ(read_setup_file(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
        // The "?" marks a toggle and is not part of the widget path, so the search starts one
        // character later.
        if (c.path[0] == '?')
            EXPECT_EQ(std::to_string(get_toggle_state(shell, c.path + 1)), c.expected);
        else
            EXPECT_EQ(get_value(shell, c.path), c.expected);
        EXPECT_EQ(new_messages(), "Setup from file " + setup_path() + " restored successfully.\n");
    }
}

TEST_F(SettingsForm, BadPairsAreReportedAndTheRestIsRestored)
{
    struct bad_case {
        std::string file;
        std::string messages;
    };
    // One character more than the 999 a word may have.
    const std::string long_word(1000, 'w');
    // Several of the numbers would look valid if cut to 32 bits: 4294967302 is 2^32 + 6 and would
    // become padding 6, and 4294967296 is 2^32 and would become format 0. -2147483649 is one below
    // the smallest int.
    const bad_case cases[] = {
        {"from_start 3\ncolour red\nto_start 4\n", "Error reading setup file: unknown parameter colour\n"},
        // A blank in a base splits it: the rest reads as the next key.
        {"from_start 3\nfrom_base my frames\nx\nto_start 4\n", "Error reading setup file: unknown parameter frames\n"},
        {"from_start 3\nto_format 99\nto_start 4\n", "Error reading setup file: unknown format 99\n"},
        {"from_start 3\nto_base " + long_word + "\nto_start 4\n",
         "Error reading setup file: a word is longer than 999 characters\n"},
        {"from_start 3\nto_start 4\nresize\n", "Error reading setup file: no value for parameter resize\n"},
        // A number no int holds is refused, and its field keeps what it
        // had: atoi would make 64 of 4294967360 and -1 of the width.
        {"from_start 3\nto_width 123456789012345678901234567890\nto_start 4\n",
         "Error reading setup file: to_width is not a whole number from -2147483648 to 2147483647: "
         "\"123456789012345678901234567890\"\n"},
        {"from_start 3\nfrom_height 4294967360\nto_start 4\n",
         "Error reading setup file: from_height is not a whole number from -2147483648 to 2147483647: "
         "\"4294967360\"\n"},
        {"from_start 3\nto_start 4\nto_increment -2147483649\n",
         "Error reading setup file: to_increment is not a whole number from -2147483648 to 2147483647: "
         "\"-2147483649\"\n"},
        {"from_start 3\nto_pad 4294967302\nto_start 4\n",
         "Error reading setup file: to_pad is not a whole number from -2147483648 to 2147483647: "
         "\"4294967302\"\n"},
        {"from_start 3\nto_format 4294967296\nto_start 4\n",
         "Error reading setup file: to_format is not a whole number from -2147483648 to 2147483647: "
         "\"4294967296\"\n"},
        {"from_start 3\nto_start 4\nfrom_depth 3x\n",
         "Error reading setup file: from_depth is not a whole number from -2147483648 to 2147483647: \"3x\"\n"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.messages);
        fill(sample());
        write_setup(c.file);
        log_start = log().size();
        // A bad pair does not make the call fail: it still returns 0, and the error shows in the
        // messages alone.
        EXPECT_EQ(read_setup_file(), 0);
        // Good pairs stand before and after the bad one in most cases, so these two checks show
        // that reading went on past the error.
        EXPECT_EQ(get_value(shell, "*from_file*start"), "3");
        EXPECT_EQ(get_value(shell, "*to_file*start"), "4");
        EXPECT_EQ(get_value(shell, "*to_file*base"), "");
        EXPECT_EQ(get_toggle_state(shell, "*to_format*Accom SCSI"), 1);
        EXPECT_EQ(new_messages(), c.messages + "Restoring setup file " + setup_path() + " resulted in an error\n");
        // Every other value is as it was, so Save Setup writes it back.
        command_settings kept = sample();
        kept.from.start = 3;
        kept.to.start = 4;
        // Read from the form because it depends on the case: the split base leaves "my", the other
        // files leave the base of sample().
        kept.from.base = get_value(shell, "*from_file*base");  // "my" of the split base
        expect_same(collect_command_settings().value(), kept);
    }
}

// Saving accepts a path of up to 255 characters and restoring one of up to 999. Both limits are
// tried at the last length that fits and at one character more.
TEST_F(SettingsForm, SetupPathMustFitItsBuffer)
{
    fill(sample());
    // 255 characters in all fits when saving; one more does not.
    const std::string fits = dir.file(std::string(255 - dir.path().size() - 1 - 13, 'h'));
    const std::string too_long = fits + "h";
    // 13 is the length of "/.orvex_setup". The 1 taken off above is the slash between the
    // temporary directory and the new name, so the temporary path itself may have at most 241
    // characters.
    ASSERT_EQ(fits.size() + 13, 255u);
    ASSERT_EQ(mkdir(fits.c_str(), 0700), 0);
    // The longer directory is created too, so that the refusal can come from the length and not
    // from a missing directory.
    ASSERT_EQ(mkdir(too_long.c_str(), 0700), 0);

    setenv("HOME", fits.c_str(), 1);
    EXPECT_EQ(write_setup_file(collect_command_settings().value()), 0);
    setenv("HOME", too_long.c_str(), 1);
    log_start = log().size();
    EXPECT_EQ(write_setup_file(collect_command_settings().value()), -1);
    EXPECT_EQ(new_messages(), "The setup file path is longer than 255 characters\nError writing setup file\n");

    // Restoring builds the path in more room.
    std::string deep = too_long;
    // Adds nested directories until the setup path has exactly 999 characters. Names stop at 200
    // because file systems limit the length of a single name. From 243 characters, deep grows to
    // 444, 645 and 846; the last step adds a slash and 139 letters, giving 986, and 986 + 13 is
    // 999.
    while (deep.size() + 13 < 999) {
        deep += "/" + std::string(std::min<std::size_t>(200, 999 - deep.size() - 13 - 1), 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    ASSERT_EQ(deep.size() + 13, 999u);
    orvex_test::write_file(deep + "/.orvex_setup", {'w', 'a', 'i', 't', ' ', '1', '\n'});
    setenv("HOME", deep.c_str(), 1);
    log_start = log().size();
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_setup_file(), 0);
    EXPECT_EQ(get_toggle_state(shell, "*modes*0"), 1);
    // Too long for the message pane, the report goes whole to the error stream.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Setup from file " + deep + "/.orvex_setup restored successfully.\n");
    // One more letter makes 1000 characters. That directory does not exist, but the message is
    // about the length, so the length is checked before the file is looked for.
    setenv("HOME", (deep + "x").c_str(), 1);
    log_start = log().size();
    EXPECT_EQ(read_setup_file(), -1);
    EXPECT_EQ(new_messages(), "The setup file path is longer than 999 characters\n");

    unsetenv("HOME");
    log_start = log().size();
    EXPECT_EQ(read_setup_file(), -1);
    EXPECT_EQ(write_setup_file(collect_command_settings().value()), -1);
    // The first line comes from the restore, the other two from the save, which adds its general
    // error after the reason.
    EXPECT_EQ(new_messages(), "HOME is not set: there is no place for the setup file\n"
                              "HOME is not set: there is no place for the setup file\nError writing setup file\n");
}

TEST_F(SettingsForm, MissingOrUnwritableSetupFile)
{
    EXPECT_EQ(read_setup_file(), -1);
    EXPECT_EQ(new_messages(), "No setup file found with filename " + setup_path() + "\n");

    // The directory is missing, so no file can be created in it, and the save reports failure
    // without a reason of its own.
    setenv("HOME", dir.file("no_such_home").c_str(), 1);
    log_start = log().size();
    EXPECT_EQ(write_setup_file(sample()), -1);
    EXPECT_EQ(new_messages(), "Error writing setup file\n");
}

// A disk that fills up while the setup is written, as a size limit below
// the setup's length makes it: the setup saved before stays whole, and no
// part of the new one is left beside it.
TEST_F(SettingsForm, ASetupThatCannotBeWrittenWholeKeepsTheOneSavedBefore)
{
    auto text_of = [](const std::string& file) {
        const std::vector<unsigned char> bytes = orvex_test::read_file(file);
        return std::string(bytes.begin(), bytes.end());
    };
    ASSERT_EQ(write_setup_file(sample()), 0);
    const std::string saved = text_of(setup_path());
    command_settings other = sample();
    // A different base makes the new setup differ from the saved one, so a replaced file could not
    // pass for the old one.
    other.from.base = "/work/elsewhere/frame.";

    // The captured errors go to a directory of their own, because the listing of dir below must
    // hold nothing but the setup file.
    temp_dir streams;
    const std::string errors = streams.file("errors");
    // The save runs in a separate process, so that the size limit and the ignored signal do not
    // affect the rest of the tests. By default SIGXFSZ ends a process that writes past its limit;
    // when ignored, the write returns an error instead.
    const int status = RunProgram(Spawn("a Save Setup past the size limit", [&] {
                                      // As orvex does: the write fails rather than the program.
                                      std::signal(SIGXFSZ, SIG_IGN);
                                      // With this off, the message goes to standard error, where
                                      // the test can read it from the file.
                                      using_x = 0;
                                      // The result becomes the exit status: 0 means the save was
                                      // refused as expected.
                                      return write_setup_file(other) == -1 ? 0 : 1;
                                  })
                                      .errors(errors)
                                      .fileSizeLimit(100));
    EXPECT_EQ(status, 0) << "the write was not refused";
    EXPECT_EQ(text_of(errors), "Error writing setup file\n");
    EXPECT_EQ(text_of(setup_path()), saved);
    // Lists the whole directory, so a partly written file left under any other name would show up
    // as an extra entry.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{".orvex_setup"});
}

TEST_F(SettingsForm, FormatListsKeepTheirSideInStep)
{
    // Choosing a format fills in the size and extension of its own side: Kodak Camera gives 1024
    // by 1024 with depth 1 and an empty extension, while the other side keeps its width of 720.
    set_toggle_value(shell, "*from_format*Kodak Camera", true);
    EXPECT_EQ(get_value(shell, "*from_size*width"), "1024");
    EXPECT_EQ(get_value(shell, "*from_size*height"), "1024");
    EXPECT_EQ(get_value(shell, "*from_size*depth"), "1");
    EXPECT_EQ(get_value(shell, "*from_file*extension"), "");
    EXPECT_EQ(get_value(shell, "*to_size*width"), "720");

    set_toggle_value(shell, "*to_format*YUV", true);
    EXPECT_EQ(get_value(shell, "*to_file*extension"), ".yuv");
    EXPECT_EQ(current_type("*to_format"), 12);
    EXPECT_STREQ(current_extension("*to_format"), ".yuv");
    EXPECT_EQ(get_value(shell, "*from_file*extension"), "");

    // A click does the same as the restore above.
    x_session& x = x_session::get();
    orvex_test::exclusive_input lock(shell);
    x.click(XtNameToWidget(shell, "*from_format*Alias"));
    // A click takes effect once its events have been handled, so the test processes events until
    // the list reports format 10, Alias.
    EXPECT_TRUE(x.process_until([] { return current_type("*from_format") == 10; }));
    EXPECT_EQ(get_value(shell, "*from_file*extension"), "");
    x.click(XtNameToWidget(shell, "*from_format*TIFF"));
    // Alias left the extension empty, so waiting for ".tif" shows that this second click has been
    // handled.
    EXPECT_TRUE(x.process_until([&] { return get_value(shell, "*from_file*extension") == ".tif"; }));

    // There is no list of this name, which gives -1 for the type and null for the extension. The
    // error output is captured to keep it out of the test's own and is then dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(current_type("*side_format"), -1);
    EXPECT_EQ(current_extension("*side_format"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(SettingsForm, ScriptLineAlwaysHasThirtyThreeWords)
{
    command_settings s = sample();
    s.from.ext = "";
    s.to.base = "";
    s.to.ext = "";
    s.from.format = 19;
    EXPECT_EQ(script_line(s), "orvex_command 19 5 20 5 /work/in/frame. \"\" 3 640 480 4 17 1 16 1 \"\" \"\" 12 720 486 2 "
                              "1 0 0 0 0 0 1 0 0 3 0 1\n");
    // The 33 words are the command name, ten for each of the two sides and twelve modes. Empty
    // names still count because they are printed as a pair of quotes. Splitting at blanks works
    // here since none of these names contains one.
    for (const command_settings& c : {s, sample(), command_settings{}}) {
        std::istringstream words(script_line(c));
        std::string word;
        int count = 0;
        while (words >> word)
            ++count;
        EXPECT_EQ(count, 33);
    }
    testing::internal::CaptureStderr();
    print_args_for_script(s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), script_line(s));
}

// The printed line is typed into a shell: names the shell would split or act
// on come back from it as they were, one word each.
TEST_F(SettingsForm, ScriptLineNamesSurviveTheShell)
{
    // Between them the names hold a blank, a single quote, a semicolon, two forms of command
    // substitution, a wildcard, a double quote and a backslash.
    const char* names[] = {"/work/in/frame.", "my frames/shot 1.", "it's;$(touch x)`id`*", "a\"b\\c"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        command_settings s = sample();
        s.from.base = name;
        std::string line = script_line(s);
        // The line end has to go, or the semicolon added next would start a new line, which the
        // shell rejects as a syntax error.
        line.pop_back();
        // Drops the command name and hands the remaining words to the shell as its positional
        // parameters. The base is the fifth, after format, start, end and increment, so "$5"
        // prints what the shell made of it.
        const std::string command = "set -- " + line.substr(line.find(' ') + 1) + "; printf '%s\\n' \"$5\"";
        const std::string said = dir.file("said");
        ASSERT_EQ(RunProgram(Spawn({"/bin/sh", "-c", command}).output(said)), 0);
        const std::vector<unsigned char> word = orvex_test::read_file(said);
        EXPECT_EQ(std::string(word.begin(), word.end()), std::string(name) + "\n");
    }
}

}  // namespace

}  // namespace settings_form_test
