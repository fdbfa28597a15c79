// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/command_settings.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/main_window.h>
#include <orvex/app/widget_values.h>
#include <orvex/app/window_pictures.h>
#include <platform/irix/pause.h>

#include "error_capture.h"
#include "main_window_session.h"
#include "outside_tools.h"
#include "spawned_program.h"
#include "x_session.h"
#include "waiting.h"

#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace main_window_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::temp_dir;
using orvex_test::write_file;
using orvex_test::x_session;

using MainWindow = orvex_test::main_window_session;
using orvex_test::answerer;

TEST_F(MainWindow, StartsWithRawRgbOnBothSides)
{
    EXPECT_EQ(script_line(collect_command_settings().value()),
              "orvex_command 0 1 1 1 ./image .raw 4 720 486 3 0 1 1 1 ./image .raw 4 720 486 3 "
              "0 0 0 0 0 0 0 0 0 0 0 0\n");
    for (const char* side : {"*from_format*", "*to_format*"}) {
        for (const char* format : {"JPEG", "MountainGate VDR"})
            EXPECT_FALSE(XtIsSensitive(find((std::string(side) + format).c_str()))) << format;
        EXPECT_TRUE(XtIsSensitive(find((std::string(side) + "Targa").c_str())));
    }
    for (const char* path : {"*title*orvex_title", "*title*logo_pixmap", "*title*description*desc2",
                             "*arrow*arrow_pixmap", "*commands*Help", "*from_file_frame", "*modes*12"})
        find(path);
}

TEST_F(MainWindow, TheArrowPointsFromSourceToDestination)
{
    Widget arrow = find("*arrow*arrow_pixmap");
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(arrow, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    ASSERT_GE(width, arrow_width);
    ASSERT_GE(height, arrow_height);
    orvex_test::exclusive_input lock(shell);  // nothing covers the window while it is read
    // The picture is centred in the label.
    const int left = x + (width - arrow_width) / 2, top = y + (height - arrow_height) / 2;
    XImage* image = XGetImage(XtDisplayOfObject(arrow), XtWindow(XtParent(arrow)), left, top, arrow_width, arrow_height,
                              AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    const unsigned long background = XGetPixel(image, 0, 0);
    const int middle = arrow_height / 2;
    EXPECT_NE(XGetPixel(image, 10, middle), background);   // the shaft
    EXPECT_EQ(XGetPixel(image, 10, middle - 30), background);
    EXPECT_NE(XGetPixel(image, 40, middle - 30), background);  // the head is wider than the shaft
    EXPECT_EQ(XGetPixel(image, arrow_width - 2, middle), background);  // past the point
    XDestroyImage(image);
}

TEST_F(MainWindow, ChoosingAFormatUpdatesItsSide)
{
    click("*from_format*Kodak Camera");
    EXPECT_EQ(get_value(shell, "*from_size*width"), "1024");
    EXPECT_EQ(get_value(shell, "*from_size*height"), "1024");
    EXPECT_EQ(get_value(shell, "*from_size*depth"), "1");
    EXPECT_EQ(get_value(shell, "*from_file*extension"), "");
    click("*to_format*YUV");
    EXPECT_EQ(get_value(shell, "*to_file*extension"), ".yuv");
    EXPECT_EQ(get_value(shell, "*to_size*width"), "720");
    EXPECT_EQ(collect_command_settings().value().to.format, 12);
}

TEST_F(MainWindow, StartRunsTheCommandOfTheForm)
{
    write_file("img0001.raw", bytes(4 * 2 * 3, 180));
    write_file("img0002.raw", bytes(4 * 2 * 3, 90));
    fill_raw_to_y("./out/y");
    set_value(shell, "*from_file*end", "2");
    click("*modes*2");
    std::filesystem::create_directory("out");

    const std::string errors = start();
    const std::string line = "orvex_command 0 1 2 1 ./img .raw 4 4 2 3 14 1 1 1 ./out/y .y 4 720 486 1 "
                             "1 0 0 0 0 0 0 0 0 0 0 0\n";
    EXPECT_EQ(errors, "To do the same command in a script, type:\n" + line);
    EXPECT_EQ(pane(), "Beginning ORVEX command. Please wait.\n./img0001.raw -> ./out/y0001.y\n"
                      "./img0002.raw -> ./out/y0002.y\nDone\nORVEX command successfully completed.\n");
    EXPECT_EQ(read_file("out/y0002.y").size(), 8u);

    // A missing source frame stops the command; the window stays usable.
    std::filesystem::remove("img0002.raw");
    start();
    const std::string log = pane();
    EXPECT_NE(log.find("Can't open ./img0002.raw\nORVEX command stopped due to error.\n"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 36), "ORVEX command stopped due to error.\n");
}

// How often a text occurs in another.
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Calls act from the pauses of a command that waits for a file, inside the
// command, where the window handles no input.
class during_the_wait {
public:
    explicit during_the_wait(std::function<void()> act) : act_(std::move(act))
    {
        current_ = this;
        irix::set_pause_hook(pause);
    }
    ~during_the_wait()
    {
        irix::set_pause_hook(nullptr);
        current_ = nullptr;
    }
    during_the_wait(const during_the_wait&) = delete;
    during_the_wait& operator=(const during_the_wait&) = delete;

    int pauses = 0;

private:
    static void pause(unsigned)
    {
        ++current_->pauses;
        current_->act_();
    }

    static inline during_the_wait* current_ = nullptr;
    std::function<void()> act_;
};

// Start pressed again, and a digit typed into a field clicked, while the
// command waits for a frame: once the wait is given up with a file "stop", the
// command ends and nothing that was pressed meanwhile runs or types.
TEST_F(MainWindow, WhatIsPressedWhileACommandWaitsIsDroppedWhenItEnds)
{
    write_file("img0001.raw", bytes(4 * 2 * 3, 180));
    fill_raw_to_y("./y");
    set_value(shell, "*from_file*end", "5");
    click("*modes*0");  // Wait for files
    x_session& x = x_session::get();
    std::string errors;
    {
        during_the_wait user([&] {
            if (!std::filesystem::exists("stop")) {
                x.send_click(find("*commands*Start"));
                x.send_click(find("*to_file*start"));
                x.send_key("7");
                XSync(x.display(), False);
                write_file("stop", {});
            }
        });
        errors = start();
        x.process_pending();
        EXPECT_EQ(user.pauses, 1);
    }
    EXPECT_EQ(occurrences(errors, "orvex_command "), 1) << errors;
    EXPECT_EQ(occurrences(pane(), "ORVEX command successfully completed.\n"), 1) << pane();
    EXPECT_NE(pane().find("./img0002.raw isn't there. Stopping, but first ORVEX will try to process ./img0001.raw\n"),
              std::string::npos)
        << pane();
    EXPECT_EQ(get_value(shell, "*to_file*start"), "1");
    EXPECT_EQ(read_file("y0001.y").size(), 8u);
}

// Start clicked twice in a row, on a command that deletes its sources: the
// second click, which waits in the queue while the first command runs, runs
// nothing, where it ran the command again on the sources that were gone.
TEST_F(MainWindow, ADoubleStartRunsTheCommandOnce)
{
    write_file("img0001.raw", bytes(4 * 2 * 3, 180));
    write_file("img0002.raw", bytes(4 * 2 * 3, 90));
    fill_raw_to_y("./y");
    set_value(shell, "*from_file*end", "2");
    click("*modes*1");  // Delete after transfer
    x_session& x = x_session::get();
    std::string errors;
    {
        orvex_test::error_capture captured;
        orvex_test::exclusive_input lock(shell);
        x.send_click(find("*commands*Start"));
        x.send_click(find("*commands*Start"));
        x.process_pending();
        errors = captured.text();
    }
    EXPECT_EQ(occurrences(errors, "orvex_command "), 1) << errors;
    EXPECT_EQ(pane(), "ORVEX command successfully completed.\n");
    EXPECT_EQ(read_file("y0002.y").size(), 8u);
    EXPECT_FALSE(std::filesystem::exists("img0001.raw"));
}

TEST_F(MainWindow, SaveAndRestoreSetupThroughTheButtons)
{
    set_value(shell, "*from_file*base", "./saved/frame.");
    click("*to_format*TIFF");
    click("*modes*12");
    click("*commands*Save Setup");
    const std::string path = dir.file(".orvex_setup");
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string saved = script_line(collect_command_settings().value());

    set_value(shell, "*from_file*base", "./other");
    click("*to_format*GIF");
    click("*modes*12");
    EXPECT_NE(script_line(collect_command_settings().value()), saved);
    click("*commands*Restore Setup");
    EXPECT_EQ(script_line(collect_command_settings().value()), saved);
    EXPECT_EQ(get_value(shell, "*to_file*extension"), ".tif");
    EXPECT_NE(pane().find("Setup from file " + path + " restored successfully.\n"), std::string::npos);
}

// Holds a text as the PRIMARY selection for as long as it lives, owned by
// a widget of this client, which answers the requests for it from its
// event loop (also while the tests hold the server to themselves).
class primary_selection {
public:
    primary_selection(Widget owner, const char* text) : owner_(owner)
    {
        text_ = text;
        XtOwnSelection(owner, XA_PRIMARY, XtLastTimestampProcessed(XtDisplay(owner)), convert, nullptr, nullptr);
    }
    ~primary_selection() { XtDisownSelection(owner_, XA_PRIMARY, XtLastTimestampProcessed(XtDisplay(owner_))); }
    primary_selection(const primary_selection&) = delete;
    primary_selection& operator=(const primary_selection&) = delete;

private:
    // The text as a STRING, the one target offered.
    static Boolean convert(Widget owner, Atom*, Atom* target, Atom* type, XtPointer* value, unsigned long* length,
                           int* format)
    {
        if (*target == XInternAtom(XtDisplay(owner), "TARGETS", False)) {
            auto* targets = reinterpret_cast<Atom*>(XtMalloc(sizeof(Atom)));
            targets[0] = XA_STRING;
            *type = XA_ATOM;
            *value = targets;
            *length = 1;
            *format = 32;
            return True;
        }
        if (*target != XA_STRING)
            return False;
        *type = XA_STRING;
        *value = XtNewString(text_.c_str());
        *length = text_.size();
        *format = 8;
        return True;
    }

    static inline std::string text_;
    Widget owner_;
};

// A numeric field keeps only the digits of what it is given, wherever it
// lands: "a9b8" pasted with the middle button between the 4 and the 86 of
// the source height while the cursor is at the field's end, and a letter
// then a digit typed over the selected source width.  The setup saved then
// holds those digits.
TEST_F(MainWindow, NumericFieldsKeepOnlyTheDigitsPastedOrTypedAnywhere)
{
    x_session& x = x_session::get();
    Widget height = find("*from_size*height");
    Widget width = find("*from_size*width");
    {
        orvex_test::exclusive_input lock(shell);
        Position px = 0, py = 0;
        XmTextFieldPosToXY(height, 3, &px, &py);
        x.click_at(height, px + 2, py - 2);
        ASSERT_EQ(XmTextFieldGetInsertionPosition(height), 3);
        primary_selection pasted(shell, "a9b8");
        XmTextFieldPosToXY(height, 1, &px, &py);
        x.click_at(height, px, py - 2, 2);
        x.process_until([&] { return get_value(shell, "*from_size*height") != "486"; });
        EXPECT_EQ(get_value(shell, "*from_size*height"), "49886");

        x.focus(width);
        XmTextFieldSetSelection(width, 0, 3, XtLastTimestampProcessed(x.display()));
        ASSERT_EQ(XmTextFieldGetInsertionPosition(width), 3);
        x.type_key("x");
        x.type_key("5");
        EXPECT_EQ(get_value(shell, "*from_size*width"), "5");
    }

    click("*commands*Save Setup");
    const bytes saved = read_file(dir.file(".orvex_setup"));
    const std::string setup(saved.begin(), saved.end());
    EXPECT_NE(setup.find("\nfrom_width 5\nfrom_height 49886\n"), std::string::npos) << setup;
}

// A numeric field holding a number no int holds (atoi would take 4294967360
// as 64) stops Start and Save Setup with a message that names the field: no
// command runs, and the setup file saved before stays as it was.  Every
// numeric field of both sides is read so, the other padding too.
TEST_F(MainWindow, ANumberNoIntHoldsIsRefusedNamingItsField)
{
    write_file("img0001.raw", bytes(4 * 2 * 3, 180));
    fill_raw_to_y("./y");
    click("*commands*Save Setup");
    const bytes saved = read_file(dir.file(".orvex_setup"));

    x_session& x = x_session::get();
    Widget width = find("*from_size*width");
    {
        orvex_test::exclusive_input lock(shell);
        x.focus(width);
        XmTextFieldSetSelection(width, 0, 1, XtLastTimestampProcessed(x.display()));
        for (const char digit : std::string("4294967360"))
            x.type_key(std::string(1, digit).c_str());
    }
    ASSERT_EQ(get_value(shell, "*from_size*width"), "4294967360");
    const std::string refused = "from_width is not a whole number from -2147483648 to 2147483647: \"4294967360\"\n";
    std::size_t seen = pane().size();
    EXPECT_EQ(start(), "");
    EXPECT_EQ(pane().substr(seen), refused + "ORVEX command stopped due to error.\n");
    EXPECT_FALSE(std::filesystem::exists("y0001.y"));
    seen = pane().size();
    click("*commands*Save Setup");
    EXPECT_EQ(pane().substr(seen), refused + "Error writing setup file\n");
    EXPECT_EQ(read_file(dir.file(".orvex_setup")), saved);
    set_value(shell, "*from_size*width", "4");

    click("*to_file*other");
    const struct {
        const char* path;
        const char* key;
    } fields[] = {
        {"*from_file*start", "from_start"}, {"*from_file*end", "from_end"},
        {"*from_file*increment", "from_increment"}, {"*from_size*height", "from_height"},
        {"*from_size*depth", "from_depth"}, {"*to_file*start", "to_start"},
        {"*to_file*end", "to_end"}, {"*to_file*increment", "to_increment"},
        {"*to_file*otherchoice", "to_pad"}, {"*to_size*width", "to_width"},
        {"*to_size*height", "to_height"}, {"*to_size*depth", "to_depth"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.key);
        const std::string kept = get_value(shell, field.path);
        set_value(shell, field.path, "2147483648");
        seen = pane().size();
        EXPECT_EQ(start(), "");
        EXPECT_EQ(pane().substr(seen), std::string(field.key) +
                                           " is not a whole number from -2147483648 to 2147483647: \"2147483648\"\n"
                                           "ORVEX command stopped due to error.\n");
        set_value(shell, field.path, kept.c_str());
    }
    EXPECT_FALSE(std::filesystem::exists("y1.y"));  // with the other padding left empty

    // Given back their numbers, the fields make the command run.
    click("*to_file*padding*4");
    start();
    EXPECT_EQ(pane().substr(pane().size() - 38), "ORVEX command successfully completed.\n");
    EXPECT_EQ(read_file("y0001.y").size(), 8u);
}

// A restored setup holding numbers no int holds keeps those fields as they
// were, and Save Setup then writes what they show, where it wrote -1 for the
// width and 64 for the height.
TEST_F(MainWindow, ARestoredNumberNoIntHoldsIsNeitherShownNorSaved)
{
    const std::string setup = "from_width 123456789012345678901234567890\nto_height 4294967360\nto_start 5\n";
    write_file(".orvex_setup", bytes(setup.begin(), setup.end()));
    click("*commands*Restore Setup");
    const std::string path = dir.file(".orvex_setup");
    EXPECT_EQ(pane(), "Error reading setup file: from_width is not a whole number from -2147483648 to 2147483647: "
                      "\"123456789012345678901234567890\"\n"
                      "Error reading setup file: to_height is not a whole number from -2147483648 to 2147483647: "
                      "\"4294967360\"\n"
                      "Restoring setup file " + path + " resulted in an error\n");
    EXPECT_EQ(get_value(shell, "*from_size*width"), "720");
    EXPECT_EQ(get_value(shell, "*to_size*height"), "486");
    EXPECT_EQ(get_value(shell, "*to_file*start"), "5");

    click("*commands*Save Setup");
    const bytes saved = read_file(path);
    const std::string text(saved.begin(), saved.end());
    EXPECT_NE(text.find("\nfrom_width 720\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nto_start 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nto_height 486\n"), std::string::npos) << text;
}

TEST_F(MainWindow, AConfirmationIsAskedWhenTheEnvironmentSaysSo)
{
    write_file("image0001.raw", bytes(720 * 486 * 3, 7));
    setenv("ORVEX_CONFIRM_OPERATIONS", "YES", 1);
    click("*to_format*YUV");
    set_value(shell, "*to_size*depth", "2");
    const std::string line = script_line(collect_command_settings().value());

    answerer abort{shell, XmDIALOG_CANCEL_BUTTON, ""};
    abort.arm();
    std::string errors = start();
    EXPECT_EQ(abort.question,
              "ORVEX will convert from images from Raw format to YUV format. Please confirm or abort this operation.");
    EXPECT_EQ(errors, "To do the aborted command in a script, type:\n" + line);
    EXPECT_EQ(pane(), "ORVEX command aborted by the user.\n");
    EXPECT_FALSE(std::filesystem::exists("image0001.yuv"));

    answerer perform{shell, XmDIALOG_OK_BUTTON, ""};
    perform.arm();
    errors = start();
    EXPECT_EQ(errors, "To do the same command in a script, type:\n" + line);
    EXPECT_EQ(read_file("image0001.yuv").size(), 720u * 486 * 2);
    EXPECT_EQ(pane(), "ORVEX command aborted by the user.\nORVEX command successfully completed.\n");

    // Any other value runs at once.
    setenv("ORVEX_CONFIRM_OPERATIONS", "1", 1);
    start();
    EXPECT_EQ(pane().substr(pane().size() - 38), "ORVEX command successfully completed.\n");
}

TEST_F(MainWindow, HelpOpensAWindowThatItsButtonCloses)
{
    click("*commands*Help");
    Widget help = nullptr;
    ASSERT_TRUE(x_session::get().process_until([&] {
        help = XtNameToWidget(shell, "ORVEX Help Display");
        return help != nullptr && XtIsRealized(help);
    }));
    Widget text = XtNameToWidget(help, "*help_text");
    ASSERT_NE(text, nullptr);
    char* value = XmTextGetString(text);
    const std::string help_text = value;
    XtFree(value);
    EXPECT_EQ(help_text.find("ORVEX is used to move, rename, renumber, repad, and reformat image sequences;"), 0u);
    EXPECT_NE(help_text.find("We frequently add new image types to ORVEX.\n\n"), std::string::npos);
    EXPECT_NE(XtNameToWidget(help, "*orvex_trademark"), nullptr);

    Widget exit_button = XtNameToWidget(help, "*commands*Exit help display");
    ASSERT_NE(exit_button, nullptr);
    x_session::get().process_until([&] { return x_session::get().on_screen(help); });
    {
        orvex_test::exclusive_input lock(help);
        x_session::get().click(exit_button);
    }
    EXPECT_TRUE(x_session::get().process_until([&] { return XtNameToWidget(shell, "ORVEX Help Display") == nullptr; }));
}

// The help window's logo lies at the top right of its form, above the help
// text: on screen the label shows the logo's bits, set bits in one colour
// and clear bits in another.
TEST_F(MainWindow, TheHelpWindowShowsTheLogoAtItsTopRight)
{
    click("*commands*Help");
    Widget help = nullptr;
    ASSERT_TRUE(x_session::get().process_until([&] {
        help = XtNameToWidget(shell, "ORVEX Help Display");
        return help != nullptr && x_session::get().on_screen(help);
    }));
    Widget logo = XtNameToWidget(help, "*form.logo_pixmap");
    Widget text = XtNameToWidget(help, "*form.help_text");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(XtIsManaged(logo));
    Position x = 0, y = 0, text_y = 0;
    Dimension width = 0, height = 0, form_width = 0;
    XtVaGetValues(logo, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    XtVaGetValues(text, XmNy, &text_y, nullptr);
    XtVaGetValues(XtParent(logo), XmNwidth, &form_width, nullptr);
    ASSERT_GE(width, logo_width);
    ASSERT_GE(height, logo_height);
    EXPECT_LE(y + height, text_y) << "the logo lies under the help text";
    EXPECT_GT(x, form_width / 2) << "the logo is not on the right";

    orvex_test::exclusive_input lock(help);  // nothing covers the window while it is read
    const int left = x + (width - logo_width) / 2, top = y + (height - logo_height) / 2;
    XImage* image = XGetImage(XtDisplayOfObject(logo), XtWindow(XtParent(logo)), left, top, logo_width, logo_height,
                              AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    const unsigned char* bits = logo_bits();
    const int stride = (logo_width + 7) / 8;
    auto set = [&](int px, int py) { return (bits[py * stride + px / 8] >> (px % 8)) & 1; };
    // The border is drawn, the middle of a sprocket row's first gap is not.
    ASSERT_TRUE(set(0, 0));
    ASSERT_FALSE(set(4, 4));
    const unsigned long ink = XGetPixel(image, 0, 0), paper = XGetPixel(image, 4, 4);
    EXPECT_NE(ink, paper);
    int wrong = 0;
    for (int py = 0; py < logo_height; ++py)
        for (int px = 0; px < logo_width; ++px)
            wrong += XGetPixel(image, px, py) != (set(px, py) ? ink : paper);
    XDestroyImage(image);
    EXPECT_EQ(wrong, 0) << "pixels unlike the logo";
    XtDestroyWidget(help);
}

// Whether something is drawn in the widget: a pixel of its area in another
// colour than its window's background.
bool drawn(Widget widget)
{
    Widget holder = XtIsWidget(widget) ? widget : XtParent(widget);
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    Pixel background = 0;
    XtVaGetValues(widget, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    XtVaGetValues(holder, XmNbackground, &background, nullptr);
    if (XtIsWidget(widget))
        x = y = 0;
    XImage* image = XGetImage(XtDisplay(holder), XtWindow(holder), x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    bool ink = false;
    for (int py = 0; py < height && !ink; ++py)
        for (int px = 0; px < width && !ink; ++px)
            ink = XGetPixel(image, px, py) != background;
    XDestroyImage(image);
    return ink;
}

// Acts on the question from inside the event loop that waits for its
// answer, once it is on screen: step is asked again every few milliseconds
// until it answers true.  A question still waiting at the deadline fails the
// test and is answered yes, so that the test goes on and sees what that runs.
class question_action {
public:
    question_action(Widget shell, std::function<bool(Widget dialog)> step) : shell_(shell), step_(std::move(step))
    {
        const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(waiting::Deadline());
        look_ = XtAppAddTimeOut(x_session::get().context(), 20, look, this);
        give_up_ = XtAppAddTimeOut(x_session::get().context(), static_cast<unsigned long>(deadline.count()), give_up,
                                   this);
    }
    ~question_action()
    {
        if (look_ != 0)
            XtRemoveTimeOut(look_);
        if (give_up_ != 0)
            XtRemoveTimeOut(give_up_);
    }
    question_action(const question_action&) = delete;
    question_action& operator=(const question_action&) = delete;

private:
    static void look(XtPointer self, XtIntervalId*)
    {
        auto* a = static_cast<question_action*>(self);
        a->look_ = 0;
        Widget dialog = XtNameToWidget(a->shell_, "*dialog");
        if (dialog == nullptr || !x_session::get().on_screen(dialog) || !a->step_(dialog))
            a->look_ = XtAppAddTimeOut(x_session::get().context(), 20, look, self);
    }
    static void give_up(XtPointer self, XtIntervalId*)
    {
        auto* a = static_cast<question_action*>(self);
        a->give_up_ = 0;
        ADD_FAILURE() << "the question still waits for an answer";
        if (a->look_ != 0)
            XtRemoveTimeOut(a->look_);
        a->look_ = 0;
        if (Widget dialog = XtNameToWidget(a->shell_, "*dialog")) {
            XmAnyCallbackStruct yes{XmCR_OK, nullptr};
            XtCallCallbacks(dialog, XmNokCallback, &yes);
        }
    }

    Widget shell_;
    std::function<bool(Widget dialog)> step_;
    XtIntervalId look_ = 0, give_up_ = 0;
};

// What a window manager sends when the close button of a window's title bar
// is pressed.
void close_through_the_window_manager(Widget shell)
{
    Display* display = XtDisplay(shell);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = XtWindow(shell);
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, XtWindow(shell), False, NoEventMask, &close);
    XFlush(display);
}

// Another program on the same server, on a connection of its own.
class other_client {
public:
    other_client() : display_(XOpenDisplay(DisplayString(x_session::get().display()))) {}
    ~other_client()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    other_client(const other_client&) = delete;
    other_client& operator=(const other_client&) = delete;
    bool connected() const { return display_ != nullptr; }

    // Destroys the window of the shell gone, then gives the keyboard to the
    // window of the shell that stays, if any, as a window manager does when
    // the window that had it goes.
    void destroy(Widget gone, Widget stays = nullptr)
    {
        XDestroyWindow(display_, XtWindow(gone));
        if (stays != nullptr)
            XSetInputFocus(display_, XtWindow(stays), RevertToParent, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_;
};

// A click lets no other client run until its events are handled, the
// question's loop among them: lets the server go meanwhile, so that another
// client acting from inside that loop is heard.
class server_let_go {
public:
    server_let_go()
    {
        XUngrabServer(x_session::get().display());
        XFlush(x_session::get().display());
    }
    ~server_let_go()
    {
        XGrabServer(x_session::get().display());
        XSync(x_session::get().display(), False);
    }
    server_let_go(const server_let_go&) = delete;
    server_let_go& operator=(const server_let_go&) = delete;
};

// Answers the question with its Perform Operation button once its message
// is drawn.
bool perform_once_drawn(Widget dialog)
{
    if (!drawn(XmMessageBoxGetChild(dialog, XmDIALOG_MESSAGE_LABEL)))
        return false;
    x_session::get().send_click(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
    return true;
}

// The question closed by the window manager, or destroyed by another
// program, answers no: the command does not run, then or with a later
// command, and the program goes on.  The next Start shows the question
// again and runs only its own command.
TEST_F(MainWindow, AQuestionClosedOrDestroyedElsewhereAborts)
{
    other_client other;
    ASSERT_TRUE(other.connected());
    const struct {
        const char* how;
        std::function<void(Widget dialog)> close;
    } closings[] = {
        {"closed by the window manager", [](Widget dialog) { close_through_the_window_manager(XtParent(dialog)); }},
        {"destroyed by another client",
         [&](Widget dialog) {
             x_session::get().focus(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
             server_let_go meanwhile;
             other.destroy(XtParent(dialog), shell);
         }},
    };
    write_file("img0001.raw", bytes(4 * 2 * 3, 180));
    fill_raw_to_y("./first");
    setenv("ORVEX_CONFIRM_OPERATIONS", "YES", 1);
    std::string log;
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        set_value(shell, "*to_file*base", "./first");
        const std::string line = script_line(collect_command_settings().value());
        {
            question_action close(shell, [&](Widget dialog) {
                closing.close(dialog);
                return true;
            });
            EXPECT_EQ(start(), "To do the aborted command in a script, type:\n" + line);
        }
        EXPECT_EQ(pane(), log += "ORVEX command aborted by the user.\n");
        EXPECT_FALSE(std::filesystem::exists("first0001.y"));

        set_value(shell, "*to_file*base", "./second");
        {
            question_action perform(shell, perform_once_drawn);
            start();
        }
        EXPECT_EQ(pane(), log += "ORVEX command successfully completed.\n");
        EXPECT_EQ(read_file("second0001.y").size(), 8u);
        EXPECT_FALSE(std::filesystem::exists("first0001.y"));
        std::filesystem::remove("second0001.y");
    }
}

// A help window that another program destroys goes from the program too,
// which goes on and shows a new one at the next Help.
TEST_F(MainWindow, AHelpWindowDestroyedByAnotherClientComesBackAtTheNextHelp)
{
    other_client other;
    ASSERT_TRUE(other.connected());
    x_session& x = x_session::get();
    auto shown_help = [&] {
        Widget help = nullptr;
        x.process_until([&] {
            help = XtNameToWidget(shell, "ORVEX Help Display");
            return help != nullptr && x.on_screen(help);
        });
        return help;
    };
    click("*commands*Help");
    Widget help = shown_help();
    ASSERT_NE(help, nullptr);
    x.focus(XtNameToWidget(help, "*commands*Exit help display"));
    other.destroy(help, shell);
    EXPECT_TRUE(x.process_until([&] { return XtNameToWidget(shell, "ORVEX Help Display") == nullptr; }));

    click("*commands*Help");
    help = shown_help();
    ASSERT_NE(help, nullptr);
    {
        orvex_test::exclusive_input lock(help);  // nothing covers the window while it is read
        EXPECT_TRUE(x.process_until([&] { return drawn(XtNameToWidget(help, "*help_text")); }));
        x.click(XtNameToWidget(help, "*commands*Exit help display"));
    }
    EXPECT_TRUE(x.process_until([&] { return XtNameToWidget(shell, "ORVEX Help Display") == nullptr; }));
}

// In a process of its own: the window's Quit button ends the program.
[[noreturn]] void quit_through_the_button()
{
    allocate_buffers();
    Widget shell = x_session::get().new_shell("orvex_window_test");
    create_main_window(shell);
    x_session::get().show(shell);
    {
        orvex_test::exclusive_input lock(shell);
        x_session::get().send_click(XtNameToWidget(shell, "*commands*Quit"));
    }
    // A window manager that gives the focus on a click holds the press
    // until it has seen it, which it can only once the server is let go:
    // the click may come only now.
    x_session::get().process_until([] { return false; });
    std::exit(3);  // not reached when Quit works
}

TEST_F(MainWindow, QuitEndsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(quit_through_the_button(), ::testing::ExitedWithCode(0), "");
}

// In a process of its own: the window closed by the window manager, or
// destroyed by another program, ends the program as Quit does, saying
// goodbye on standard output.
[[noreturn]] void end_from_outside(bool destroyed)
{
    allocate_buffers();
    Widget shell = x_session::get().new_shell("orvex_window_test");
    create_main_window(shell);
    x_session::get().show(shell);
    if (destroyed) {
        other_client other;
        other.destroy(shell);
    } else {
        close_through_the_window_manager(shell);
    }
    // Standard output goes to standard error, where the death test reads.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    x_session::get().process_until([] { return false; });
    std::exit(3);  // not reached when the program ends
}

TEST_F(MainWindow, ClosedOrDestroyedElsewhereItEndsAsQuitDoes)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(end_from_outside(false), ::testing::ExitedWithCode(0), "Thank you for using ORVEX.")
        << "closed by the window manager";
    EXPECT_EXIT(end_from_outside(true), ::testing::ExitedWithCode(0), "Thank you for using ORVEX.")
        << "destroyed by another client";
}

// A top-level window of the program on screen (class "menu", name "orvex")
// other than those given.
Window program_window(Display* display, const std::set<Window>& others = {})
{
    // Other tests' windows come and go meanwhile: one gone before it was
    // asked about is no error here.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        XSetErrorHandler(previous);
        return None;
    }
    for (unsigned i = 0; i < count && found == None; ++i) {
        XClassHint hint{};
        XWindowAttributes attributes;
        if (XGetClassHint(display, children[i], &hint)) {
            if (std::string(hint.res_class) == "menu" && std::string(hint.res_name) == "orvex" &&
                others.count(children[i]) == 0 &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    XFree(children);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

TEST(OrvexProgram, OpensItsWindow)
{
    REQUIRE_X();
    temp_dir dir;
    Display* display = x_session::get().display();
    std::set<Window> before;  // of other tests sharing the server
    for (Window w; (w = program_window(display, before)) != None;)
        before.insert(w);

    const std::string output = dir.file("output");
    SpawnedProgram orvex(Spawn({std::string(ZAM_BINARY_DIR) + "/bin/orvex"})
                             .set("HOME", dir.path())
                             .outputAndErrors(output));
    ASSERT_TRUE(orvex.started());

    Window window = None;
    waiting::Until([&] { return (window = program_window(display, before)) != None || !orvex.running(); },
                   std::chrono::milliseconds(50));
    const bytes said = read_file(output);
    ASSERT_NE(window, None) << std::string(said.begin(), said.end());
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_GT(attributes.width, 600);
    EXPECT_GT(attributes.height, 400);
    EXPECT_TRUE(orvex.running());
}

}  // namespace

}  // namespace main_window_test
