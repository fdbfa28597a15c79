// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/widget_kit.h>
#include <orvex/app/widget_values.h>

#include "x_session.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

namespace widget_values_test {

namespace {

using namespace orvex;
using orvex_test::x_session;

// Gives each test a new shell with a column to build in. Both stay null when the test is skipped,
// so TearDown checks the shell before destroying it.
class WidgetValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_X();
        shell = x_session::get().new_shell();
        // w_column answers the outer widget here; new children belong in the "box" inside it.
        column = XtNameToWidget(w_column("box", shell, true), "box");
    }
    void TearDown() override
    {
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }
    Widget shell = nullptr;
    Widget column = nullptr;
};

TEST_F(WidgetValues, MissingWidgetsAreReportedAndChangeNothing)
{
    w_string("base", column, nullptr, "./image", 10, false);
    // One capture covers all four calls, so the expected text also fixes the order of the messages
    // and that each call writes exactly one.
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_value(shell, "*basis"), "");
    EXPECT_EQ(set_value(shell, "*basis", "x"), 0);
    EXPECT_EQ(set_toggle_value(shell, "*padding*5", true), 0);
    // A missing toggle gives 0, the same as one that is not set; only the message tells them
    // apart.
    EXPECT_EQ(get_toggle_state(shell, "*modes*13"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not find widget named '*basis'\n"
              "Could not find widget named '*basis'\n"
              "Could not find widget named '*padding*5'\n"
              "Could not find widget named '*modes*13'\n");
    EXPECT_EQ(get_value(shell, "*base"), "./image");
    EXPECT_EQ(set_value(shell, "*base", "/tmp/frame."), 1);
    EXPECT_EQ(get_value(shell, "*base"), "/tmp/frame.");
}

TEST_F(WidgetValues, ToggleValueFollowsTheSetToggle)
{
    // Index 0 leaves "none" set, which the first three cases rely on.
    Widget choice = w_extended_choice("padding", column, "Padding", 0, {"none", "2", "3", "4"});
    const std::vector<const char*> names = {"none", "2", "3", "4", "other"};
    struct toggle_case {
        const char* set;  // toggle to set first, or null
        // Chooses how a set "none" is answered: as "0" or as "". It is a plain int so that the
        // table can also pass 7, a kind that doesn't exist.
        int kind;
        std::string value;
        std::string errors;
    };
    // The cases share one group and run in order, each starting from the toggles the one before
    // left. "3" comes before "other" in the names, so the last case gets "12" only because setting
    // "other" has released "3".
    const toggle_case cases[] = {
        {nullptr, none_as_zero, "0", ""},
        {nullptr, none_as_empty, "", ""},
        {nullptr, 7, "", "Unknown type for toggle_value: 7\nError: no toggle button selected.\n"},
        {"*3", none_as_zero, "3", ""},
        {"*other", none_as_zero, "12", ""},
    };
    // This text is the answer only while "other" is set, so it can be filled in before the cases
    // that don't use it.
    set_value(choice, "*otherchoice", "12");
    for (const toggle_case& c : cases) {
        if (c.set != nullptr)
            set_toggle_value(choice, c.set, true);
        testing::internal::CaptureStderr();
        EXPECT_EQ(get_toggle_value(choice, c.kind, names), c.value) << (c.set ? c.set : "none");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
    }

    // A missing name ends the search even when a later toggle is set.
    testing::internal::CaptureStderr();
    // "other" is still set from the last case, so going on past the missing "5" would have
    // answered "12".
    EXPECT_EQ(get_toggle_value(choice, none_as_zero, {"5", "other"}), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not find widget named '*5'\n");

    // Now the set toggle, "none", is not among the names asked for, which counts as no selection.
    set_toggle_value(choice, "*none", true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_toggle_value(choice, none_as_zero, {"2", "3", "other"}), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: no toggle button selected.\n");
}

TEST_F(WidgetValues, OtherWithoutItsFieldIsReported)
{
    Widget group = w_row("group", column, false, true, true);
    // The toggle is made by hand because w_extended_choice would also create the "otherchoice"
    // field that has to be absent here.
    XtVaCreateManagedWidget("other", xmToggleButtonWidgetClass, group, XmNset, XmSET, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_toggle_value(group, none_as_zero, {"other"}), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't find text widget with \"other\" value.\n");
}

// Collects toggle changes as text such as "1 on", in the order the callbacks run. The log is
// handed over as client data by address and lives in the test body, so it must outlive every
// change the test makes.
struct change_log {
    std::vector<std::string> changes;
    static void record(Widget toggle, XtPointer client_data, XtPointer call_data)
    {
        auto* log = static_cast<change_log*>(client_data);
        auto* change = static_cast<XmToggleButtonCallbackStruct*>(call_data);
        log->changes.push_back(std::string(XtName(toggle)) + (change->set ? " on" : " off"));
    }
};

TEST_F(WidgetValues, SettingAToggleRunsTheSameCallbacksAsAClick)
{
    change_log log;
    Widget group = w_toggle("modes", column, true, true, {"a", "b", "c"});
    // The paths use the toggles' places, counted from 0, so "*1" is the toggle labelled "b".
    for (const char* name : {"*0", "*1", "*2"})
        XtAddCallback(XtNameToWidget(group, name), XmNvalueChangedCallback, change_log::record, &log);
    x_session& x = x_session::get();
    x.show(shell);
    orvex_test::exclusive_input lock(shell);

    x.click(XtNameToWidget(group, "*1"));
    // A click only handles the events that have arrived so far, so the test waits until the change
    // is in the log.
    ASSERT_TRUE(x.process_until([&] { return !log.changes.empty(); }));
    const std::vector<std::string> clicked = log.changes;
    EXPECT_EQ(clicked, std::vector<std::string>{"1 on"});
    EXPECT_EQ(get_toggle_state(group, "*1"), 1);

    log.changes.clear();
    // The callbacks run inside this call, so the log can be compared right after it without
    // waiting.
    EXPECT_EQ(set_toggle_value(group, "*2", true), 1);
    EXPECT_EQ(log.changes, (std::vector<std::string>{"1 off", "2 on"}));  // the radio group lets go of "1"
    EXPECT_EQ(get_toggle_state(group, "*1"), 0);

    log.changes.clear();
    x.click(XtNameToWidget(group, "*1"));
    // Moving the selection makes two entries, one for the toggle let go and one for the toggle
    // set, so the wait is for both.
    ASSERT_TRUE(x.process_until([&] { return log.changes.size() >= 2; }));
    EXPECT_EQ(log.changes, (std::vector<std::string>{"2 off", "1 on"}));
}

}  // namespace

}  // namespace widget_values_test
