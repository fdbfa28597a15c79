// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/widget_kit.h>
#include <orvex/app/widget_values.h>

#include "x_session.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>

#include <string>
#include <vector>

namespace widget_kit_test {

namespace {

using namespace orvex;
using orvex_test::x_session;

// XtVaGetValues hands back a copy of the compound string, and XmStringUnparse allocates the text,
// so both are freed here, after the text is in the std::string. A label that yields no text reads
// as "".
std::string label_of(Widget w)
{
    XmString label = nullptr;
    XtVaGetValues(w, XmNlabelString, &label, nullptr);
    char* text = static_cast<char*>(XmStringUnparse(label, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string copy = text ? text : "";
    XtFree(text);
    XmStringFree(label);
    return copy;
}

// XmTextFieldGetString allocates its answer, so the text is copied before XtFree takes it back.
std::string field_text(Widget field)
{
    char* text = XmTextFieldGetString(field);
    std::string copy = text;
    XtFree(text);
    return copy;
}

// Gives each test a new shell as the root of its widgets. Destroying the shell takes its
// descendants along, so the tests don't destroy their own.
class WidgetKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once and the test body doesn't run, but TearDown still
        // does. The shell is then null, which is why TearDown checks it.
        REQUIRE_X();
        shell = x_session::get().new_shell();
    }
    void TearDown() override
    {
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }
    // The widget at path, which must be there.
    Widget at(const char* path)
    {
        // The leading * in the paths lets the name match at any depth below the shell. A miss is
        // recorded with EXPECT, as ASSERT can't be used in a function that returns a value, so the
        // caller may go on with null.
        Widget w = XtNameToWidget(shell, path);
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
    Widget shell = nullptr;
};

TEST_F(WidgetKit, FileSequencePaneNamesItsWidgetsAndStartsAsTheToolDoes)
{
    // The builder answers the frame around the pane. The pane itself carries the plain name
    // "from_file", which the paths below start from.
    Widget frame = w_filesequence("from_file", shell);
    EXPECT_STREQ(XtName(frame), "from_file_frame");
    EXPECT_TRUE(XmIsFrame(frame));

    struct part {
        const char* path;
        WidgetClass kind;
    };
    // Each row pairs a path with the exact class expected there. XtClass is compared by pointer,
    // so a gadget or a subclass in place of the listed widget fails.
    const part parts[] = {
        {"*from_file", xmRowColumnWidgetClass},          {"*from_file*base_row", xmRowColumnWidgetClass},
        {"*from_file*base_label", xmLabelWidgetClass},     {"*from_file*base", xmTextFieldWidgetClass},
        {"*from_file*frames", xmRowColumnWidgetClass},     {"*from_file*start_form", xmFormWidgetClass},
        {"*from_file*start_label", xmLabelWidgetClass},    {"*from_file*start", xmTextFieldWidgetClass},
        {"*from_file*end", xmTextFieldWidgetClass},        {"*from_file*increment", xmTextFieldWidgetClass},
        {"*from_file*padding", xmRowColumnWidgetClass},    {"*from_file*padding_label", xmLabelWidgetClass},
        {"*from_file*padding_choices", xmRowColumnWidgetClass}, {"*from_file*padding*none", xmToggleButtonWidgetClass},
        {"*from_file*padding*4", xmToggleButtonWidgetClass}, {"*from_file*other", xmToggleButtonWidgetClass},
        {"*from_file*dummy", xmRowColumnWidgetClass},      {"*from_file*otherchoice", xmTextFieldWidgetClass},
        {"*from_file*extension_label", xmLabelWidgetClass}, {"*from_file*extension", xmTextFieldWidgetClass},
    };
    for (const part& p : parts) {
        Widget w = at(p.path);
        // at() has already recorded a missing widget. The check only keeps XtClass from being
        // called on null, so the remaining rows still run.
        if (w != nullptr) {
            EXPECT_EQ(XtClass(w), p.kind) << p.path;
        }
    }
    EXPECT_EQ(label_of(at("*base_label")), "File base");
    EXPECT_EQ(label_of(at("*start_label")), "From frame");
    EXPECT_EQ(label_of(at("*end_label")), "to");
    EXPECT_EQ(label_of(at("*increment_label")), "by");
    // The label has a trailing space that the widget's name "2" doesn't have.
    EXPECT_EQ(label_of(at("*padding*2")), "2 ");
    EXPECT_EQ(label_of(at("*padding*other")), "other:");
    // XtVaGetValues writes as many bytes as the resource has, so the variable must be a short, the
    // type of XmNcolumns.
    short columns = 0;
    XtVaGetValues(at("*from_file*base"), XmNcolumns, &columns, nullptr);
    EXPECT_EQ(columns, 35);
    XtVaGetValues(at("*from_file*extension"), XmNcolumns, &columns, nullptr);
    EXPECT_EQ(columns, 15);

    std::string base, extension;
    // The numbers start at -1, which none of the expected values equals, so an output that is
    // never written can't pass.
    int pad = -1, start = -1, end = -1, increment = -1;
    refused_field refused;
    EXPECT_TRUE(get_current_settings(frame, &base, &pad, &start, &end, &increment, &extension, &refused));
    EXPECT_EQ(base, "./image");
    EXPECT_EQ(pad, 4);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(increment, 1);
    EXPECT_EQ(extension, ".raw");
}

TEST_F(WidgetKit, BuildersAnswerTheirOutermostWidget)
{
    // Without a frame the column itself is the outermost widget, so it keeps the plain name.
    Widget column = w_column("box", shell, false);
    EXPECT_STREQ(XtName(column), "box");
    unsigned char orientation = 0;
    XtVaGetValues(column, XmNorientation, &orientation, nullptr);
    EXPECT_EQ(orientation, XmVERTICAL);

    // The answer here is the frame, so the row inside has to be looked up by its own name before
    // its resources are read.
    Widget framed_row = w_row("line", column, true, true, false);
    EXPECT_STREQ(XtName(framed_row), "line_frame");
    Widget row = at("*line");
    Boolean radio = False;
    unsigned char packing = 0;
    XtVaGetValues(row, XmNorientation, &orientation, XmNradioBehavior, &radio, XmNpacking, &packing, nullptr);
    EXPECT_EQ(orientation, XmHORIZONTAL);
    EXPECT_TRUE(radio);
    EXPECT_EQ(packing, XmPACK_COLUMN);

    // The same builder answers three different widgets: the bare field, the row that holds label
    // and field, or the frame around that row. Callers can't assume that they got the field.
    EXPECT_STREQ(XtName(w_string("plain", column, nullptr, "x", 5, false)), "plain");
    EXPECT_STREQ(XtName(w_string("labelled", column, "Label", "x", 5, false)), "labelled_row");
    EXPECT_STREQ(XtName(w_string("boxed", column, "Label", "x", 5, true)), "boxed_frame");
    EXPECT_EQ(XtParent(at("*boxed_row")), at("*boxed_frame"));
    // The field keeps the name "boxed" however it is wrapped, so a lookup by that name still
    // reaches it.
    EXPECT_EQ(get_value(shell, "*boxed"), "x");

    // Even with a label, w_integer answers a widget that field_text can read directly, so no
    // lookup is needed.
    Widget integer = w_integer("count", column, "Count", -12);
    EXPECT_STREQ(XtName(integer), "count");
    EXPECT_EQ(field_text(integer), "-12");

    Widget buttons = w_button_set("commands", column, {{"Start", nullptr}, {"Quit", nullptr}});
    EXPECT_STREQ(XtName(buttons), "commands_frame");
    EXPECT_EQ(label_of(at("*commands*Quit")), "Quit");

    Widget toggles = w_toggle("modes", column, false, false, {"Wait", "Delete", "Show"});
    // These toggles are named by their place in the list, counted from 0, not by their labels: "2"
    // is the third one, "Show".
    EXPECT_TRUE(XmIsToggleButtonGadget(at("*modes*2")));
    EXPECT_EQ(label_of(at("*modes*2")), "Show");
    short columns = 0;
    XtVaGetValues(toggles, XmNnumColumns, &columns, nullptr);
    EXPECT_EQ(columns, 6);

    // The 1 is an index from 0 into the list, so "large" starts out set. The builder adds the
    // "other" toggle itself.
    Widget choice = w_extended_choice("size", column, "Size", 1, {"small", "large"});
    EXPECT_STREQ(XtName(choice), "size");
    EXPECT_EQ(get_toggle_value(choice, none_as_zero, {"small", "large", "other"}), "large");
}

TEST_F(WidgetKit, FormAttachmentsPlaceTheChildren)
{
    Widget form = w_form("main", shell, 100);
    XtVaSetValues(form, XmNwidth, 400, XmNheight, 300, nullptr);
    Widget a = w_label("a", form, "first");
    Widget b = w_label("b", form, "second");
    Widget c = w_label("c", form, "third");
    Widget d = w_label("d", form, "fourth");
    // The four attachments are given in the order left, top, right, bottom.
    add_to_form(a, to_form(), to_form(), unattached(), unattached());
    add_to_form(b, to_widget(a), to_position(50), unattached(), unattached());
    add_to_form(c, to_opposite(b), unattached(), unattached(), to_form());
    add_to_form(d, unattached(), unattached(), to_form(), unattached());
    initialize_form(form);
    EXPECT_TRUE(XtIsManaged(form));
    // The positions are read only after the shell is on screen, when the layout has been worked
    // out.
    x_session::get().show(shell);

    Position ax, ay, bx, by, cx, cy, dx;
    Dimension aw, ch, dw, form_w, form_h;
    XtVaGetValues(a, XmNx, &ax, XmNy, &ay, XmNwidth, &aw, nullptr);
    XtVaGetValues(b, XmNx, &bx, XmNy, &by, nullptr);
    XtVaGetValues(c, XmNx, &cx, XmNy, &cy, XmNheight, &ch, nullptr);
    XtVaGetValues(d, XmNx, &dx, XmNwidth, &dw, nullptr);
    XtVaGetValues(form, XmNwidth, &form_w, XmNheight, &form_h, nullptr);
    EXPECT_EQ(ax, 4);  // the form's spacing
    EXPECT_EQ(ay, 4);
    // If a were 30 wide, b would start at 4 + 30 + 4 = 38.
    EXPECT_EQ(bx, ax + aw + 4);
    // Position 50 of the form's 100 is halfway down, with no spacing added: 150 in a form 300
    // high.
    EXPECT_EQ(by, form_h / 2);
    EXPECT_EQ(cx, bx + 4);  // the left edges line up, apart from the spacing
    EXPECT_EQ(cy + ch, form_h - 4);
    EXPECT_EQ(dx + dw, form_w - 4);
}

TEST_F(WidgetKit, PixmapLabelShowsTheBitsInTheParentsColours)
{
    // 10 x 3, least significant bit first: a checker row, a full row, an empty row.
    static const unsigned char bits[] = {0x55, 0x01, 0xff, 0x03, 0x00, 0x00};
    Widget form = XtVaCreateManagedWidget("holder", xmFormWidgetClass, shell, nullptr);
    Widget logo = w_pixmap("test_logo", form, 10, 3, bits);
    EXPECT_TRUE(XmIsLabelGadget(logo));
    x_session::get().show(shell);
    // XGetImage reads what is on the screen, so the shell must be on top and stay uncovered while
    // the picture is taken.
    orvex_test::exclusive_input lock(shell);

    Pixel foreground, background;
    XtVaGetValues(form, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    // With equal colours, set and clear bits would look the same and a blank label would pass.
    ASSERT_NE(foreground, background);
    Position x, y;
    Dimension width, height;
    // A gadget is drawn in its parent's window, so its position can be used as it is to cut the
    // picture out of the form.
    XtVaGetValues(logo, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    XImage* shot = XGetImage(XtDisplay(form), XtWindow(form), x, y, width, height, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    // Find the picture anywhere inside the label's margins.
    bool found = false;
    for (int oy = 0; oy + 3 <= height && !found; ++oy) {
        for (int ox = 0; ox + 10 <= width && !found; ++ox) {
            bool same = true;
            for (int py = 0; py < 3 && same; ++py)
                for (int px = 0; px < 10 && same; ++px) {
                    // A row of 10 bits takes two bytes, hence py * 2. For py 0 and px 8 this reads
                    // byte 1, 0x01, at bit 0, which is set; px 1 reads bit 1 of 0x55, which is
                    // clear.
                    bool set = bits[py * 2 + px / 8] >> (px % 8) & 1;
                    same = XGetPixel(shot, ox + px, oy + py) == (set ? foreground : background);
                }
            found = same;
        }
    }
    XDestroyImage(shot);
    EXPECT_TRUE(found);
}

TEST_F(WidgetKit, NumericFieldTakesOnlyDigits)
{
    Widget field = w_integer("start", shell, "From frame", 1);
    x_session& x = x_session::get();
    x.show(shell);
    orvex_test::exclusive_input lock(shell);
    x.focus(field);
    // The cursor goes behind the initial "1", so accepted digits are added at the end: "1", "12",
    // "123".
    XmTextFieldSetInsertionPosition(field, 1);

    for (const char* key : {"a", "2", "space", "minus", "3"})
        x.type_key(key);
    EXPECT_EQ(field_text(field), "123");

    // A forward delete at the cursor is refused; a backspace goes through.
    XmTextFieldSetInsertionPosition(field, 1);
    // With the cursor between 1 and 2, a forward delete that went through would leave "13", while
    // the backspace removes the 1.
    x.type_key("Delete");
    EXPECT_EQ(field_text(field), "123");
    x.type_key("BackSpace");
    EXPECT_EQ(field_text(field), "23");

    // Pasted text keeps its digits in their order; letters alone change nothing.
    ASSERT_EQ(XmTextFieldGetInsertionPosition(field), 0);
    // The cursor is at 0, so the digits 4 and 5 land in front of "23".
    XmTextFieldInsert(field, 0, const_cast<char*>("x4y5"));
    EXPECT_EQ(field_text(field), "4523");
    XmTextFieldInsert(field, XmTextFieldGetInsertionPosition(field), const_cast<char*>("abc"));
    EXPECT_EQ(field_text(field), "4523");
}

TEST_F(WidgetKit, TopShellIsTheNearestWindowManagerShell)
{
    Widget column = w_column("box", shell, true);
    // With a frame asked for, w_column doesn't answer the column itself, so the label's parent is
    // looked up as "box" inside the answer.
    Widget label = w_label("deep", XtNameToWidget(column, "box"), "deep");
    EXPECT_EQ(get_top_shell(label), shell);
    EXPECT_EQ(get_top_shell(shell), shell);
    // The dialog shell hangs below the label, so going up from inner meets dialog_shell first and
    // the application shell only later. The search must stop at the first one.
    Widget dialog_shell = XmCreateDialogShell(label, const_cast<char*>("popup"), nullptr, 0);
    Widget inner = XtVaCreateWidget("inner", xmFormWidgetClass, dialog_shell, nullptr);
    EXPECT_EQ(get_top_shell(inner), dialog_shell);
}

}  // namespace

}  // namespace widget_kit_test
