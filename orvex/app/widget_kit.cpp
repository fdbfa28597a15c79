/*
 * Builds the Motif widgets of the window, from single labels, fields and buttons up to the whole
 * file-sequence pane. The larger builders are put together from the smaller ones, and row-columns
 * other than w_toggle's go through row_column, which can wrap them in a frame. Forms take three
 * steps: w_form creates one unmanaged, add_to_form attaches its children, and initialize_form
 * manages it. Lookups by path rely on the names given here, so renaming a widget breaks them.
 */
#include <orvex/app/widget_kit.h>

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>


#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace orvex {

namespace {

// Text resources are given as plain strings and converted by the toolkit.
#define LABEL_ARG(text) XtVaTypedArg, XmNlabelString, XmRString, (text), static_cast<int>(std::strlen(text) + 1)

// The result lives until the end of the full expression that uses it. That is long enough for the
// name arguments below, since Xt keeps a widget's name as a quark of its own.
std::string suffixed(const char* name, const char* suffix)
{
    return std::string(name) + suffix;
}

// A row-column, optionally in a frame name + "_frame"; answers the
// row-column and stores the outermost widget in *outer.
Widget row_column(const char* name, Widget parent, bool framed, unsigned char orientation, bool radio,
                  unsigned char packing, Widget* outer)
{
    Widget holder = framed ? w_frame(suffixed(name, "_frame").c_str(), parent) : parent;
    Widget rc = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, holder,
                                        XmNorientation, orientation,
                                        XmNpacking, packing,
                                        XmNentryAlignment, XmALIGNMENT_CENTER,
                                        XmNadjustLast, False,
                                        XmNradioBehavior, radio ? True : False,
                                        nullptr);
    // In a vertical column the labels keep their own margins instead of having them evened out to
    // the largest.
    if (orientation == XmVERTICAL)
        XtVaSetValues(rc, XmNadjustMargin, False, nullptr);
    *outer = framed ? holder : rc;
    return rc;
}

// Modify-verify callback of numeric fields: what is typed or pasted keeps
// only its digits, wherever it goes (a middle-button paste lands at the
// pointer, before the cursor as often as after it, and typing over a
// selection replaces text before the cursor), and a change left empty is
// refused.  A deletion before the cursor, as a backspace, goes through.
void cb_numbers_only(Widget, XtPointer, XtPointer call_data)
{
    auto* change = static_cast<XmTextVerifyCallbackStruct*>(call_data);
    XmTextBlock block = change->text;
    const bool inserts = block != nullptr && block->length > 0;
    // Returning with doit untouched lets the deletion happen. One that starts at the cursor, such
    // as a forward delete, goes on, keeps no digit and is refused below.
    if (!inserts && change->startPos < change->currInsert)
        return;
    int kept = 0;
    // The digits are packed to the front of the block in place: "1a2" becomes "12" with kept = 2.
    // Since kept never passes i, no character is overwritten before it has been read. The cast
    // keeps bytes above 127 within the range isdigit accepts.
    for (int i = 0; block != nullptr && block->ptr != nullptr && i < block->length; ++i)
        if (std::isdigit(static_cast<unsigned char>(block->ptr[i])))
            block->ptr[kept++] = block->ptr[i];
    if (kept == 0) {
        change->doit = False;
        return;
    }
    // Motif inserts only this many characters, so what is left behind the packed digits is
    // ignored.
    block->length = kept;
}

Widget text_field(const char* name, Widget parent, const char* text, int columns)
{
    return XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, parent,
                                   XmNcolumns, columns,
                                   XmNvalue, text,
                                   nullptr);
}

}  // namespace

Widget w_init(XtAppContext* context, int* argc, char** argv, String* fallback_resources)
{
    // No option table of its own is passed, so only the toolkit's standard options are taken from
    // argv. The fallback resources must end with a null and count only when no
    // application-defaults file is found.
    return XtVaAppInitialize(context, "menu", nullptr, 0, argc, argv, fallback_resources, nullptr);
}

Widget get_top_shell(Widget widget)
{
    // A dialog shell is a vendor shell too, so a widget inside a dialog answers that dialog and
    // not the main window.
    while (widget != nullptr && !XtIsVendorShell(widget))
        widget = XtParent(widget);
    return widget;
}

Widget w_frame(const char* name, Widget parent)
{
    return XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, nullptr);
}

Widget w_column(const char* name, Widget parent, bool framed)
{
    Widget outer;
    // Only the outermost widget is passed on. Children belong in the inner row-column, so code
    // that needs both, as w_filesequence does, calls row_column itself.
    row_column(name, parent, framed, XmVERTICAL, false, XmPACK_TIGHT, &outer);
    return outer;
}

Widget w_row(const char* name, Widget parent, bool framed, bool radio, bool tight)
{
    Widget outer;
    // Column packing gives all entries the size of the largest one; tight packing leaves each its
    // own width.
    row_column(name, parent, framed, XmHORIZONTAL, radio, tight ? XmPACK_TIGHT : XmPACK_COLUMN, &outer);
    return outer;
}

Widget w_form(const char* name, Widget parent, int fraction_base)
{
    // Positions are counted in parts of fraction_base: with a base of 100, to_position(50) is the
    // middle of the form.
    return XtVaCreateWidget(name, xmFormWidgetClass, parent,
                            XmNhorizontalSpacing, 4,
                            XmNverticalSpacing, 4,
                            XmNfractionBase, fraction_base,
                            nullptr);
}

void initialize_form(Widget form)
{
    // Managing the form last lets it lay out its children once, with their attachments known.
    XtManageChild(form);
}

void add_to_form(Widget child, attachment left, attachment top, attachment right, attachment bottom)
{
    struct side_resources {
        String attachment;
        String widget;
        String position;
    };
    static const side_resources sides[4] = {
        {XmNleftAttachment, XmNleftWidget, XmNleftPosition},
        {XmNtopAttachment, XmNtopWidget, XmNtopPosition},
        {XmNrightAttachment, XmNrightWidget, XmNrightPosition},
        {XmNbottomAttachment, XmNbottomWidget, XmNbottomPosition},
    };
    // Indexed by attachment::kind_type, so the order here must follow that enum: opposite is 3 and
    // picks XmATTACH_OPPOSITE_WIDGET.
    static const unsigned char kinds[5] = {XmATTACH_NONE, XmATTACH_FORM, XmATTACH_WIDGET,
                                           XmATTACH_OPPOSITE_WIDGET, XmATTACH_POSITION};
    const attachment given[4] = {left, top, right, bottom};

    // Each side adds its kind and at most one target or position, so four sides need no more than
    // 8 entries.
    Arg args[8];
    Cardinal n = 0;
    for (int side = 0; side < 4; ++side) {
        const attachment& a = given[side];
        XtSetArg(args[n], sides[side].attachment, kinds[a.kind]); ++n;
        if (a.kind == attachment::widget || a.kind == attachment::opposite) {
            XtSetArg(args[n], sides[side].widget, a.target); ++n;
        } else if (a.kind == attachment::position) {
            XtSetArg(args[n], sides[side].position, a.value); ++n;
        }
    }
    // The attachments are set before managing, so that a child not yet managed is first laid out
    // where it belongs. A target widget must be a child of the same form.
    XtSetValues(child, args, n);
    XtManageChild(child);
}

Widget w_label(const char* name, Widget parent, const char* text)
{
    // LABEL_ARG passes the text together with its size, terminator included, so "to" goes with a
    // size of 3. The text must not be null, as strlen reads it.
    return XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, LABEL_ARG(text), nullptr);
}

Widget w_pixmap(const char* name, Widget parent, int width, int height, const unsigned char* bits)
{
    Screen* screen = XtScreen(parent);
    // The image points at the caller's bits without copying them. Rows are whole bytes: a width of
    // 17 gives (17 + 7) / 8 = 3 bytes a row.
    XImage* image = XCreateImage(DisplayOfScreen(screen), DefaultVisualOfScreen(screen), 1, XYBitmap, 0,
                                 reinterpret_cast<char*>(const_cast<unsigned char*>(bits)),
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 8, (width + 7) / 8);
    // XCreateImage fills these from the display; they are replaced by the layout of the bits,
    // which is the same on any server.
    image->byte_order = LSBFirst;
    image->bitmap_bit_order = LSBFirst;
    image->bitmap_unit = 8;
    // An image already installed under this name keeps serving it.
    if (!XmInstallImage(image, const_cast<char*>(name))) {
        // XDestroyImage would free the data along with the image, but the bits belong to the
        // caller, so they are detached first.
        image->data = nullptr;
        XDestroyImage(image);
    }

    Pixel foreground, background;
    Cardinal depth;
    XtVaGetValues(parent, XmNforeground, &foreground, XmNbackground, &background, XmNdepth, &depth, nullptr);
    // Motif finds the installed image by name and renders it in the parent's colours and depth, so
    // the 1-bit picture suits the label it is shown in.
    Pixmap pixmap = XmGetPixmapByDepth(screen, const_cast<char*>(name), foreground, background, static_cast<int>(depth));
    return XtVaCreateManagedWidget(name, xmLabelGadgetClass, parent,
                                   XmNlabelType, XmPIXMAP,
                                   XmNlabelPixmap, pixmap,
                                   nullptr);
}

Widget w_integer(const char* name, Widget parent, const char* label, int value)
{
    Widget form = XtVaCreateManagedWidget(suffixed(name, "_form").c_str(), xmFormWidgetClass, parent, nullptr);
    Widget caption = XtVaCreateManagedWidget(suffixed(name, "_label").c_str(), xmLabelWidgetClass, form,
                                             LABEL_ARG(label),
                                             XmNmarginWidth, 3,
                                             XmNmarginHeight, 3,
                                             XmNtopAttachment, XmATTACH_FORM,
                                             XmNtopOffset, 4,
                                             XmNleftAttachment, XmATTACH_FORM,
                                             nullptr);
    // A 32-bit int takes at most 11 characters, as in "-2147483648", and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Widget field = XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, form,
                                           XmNvalue, text,
                                           XmNmarginHeight, 3,
                                           XmNmarginWidth, 6,
                                           XmNcolumns, 4,
                                           XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_WIDGET,
                                           XmNleftWidget, caption,
                                           nullptr);
    // The filter is added once the field has its starting text, so it acts on later changes only.
    XtAddCallback(field, XmNmodifyVerifyCallback, cb_numbers_only, nullptr);
    return field;
}

Widget w_string(const char* name, Widget parent, const char* label, const char* text, int columns, bool framed)
{
    Widget frame = framed ? w_frame(suffixed(name, "_frame").c_str(), parent) : nullptr;
    Widget holder = framed ? frame : parent;
    Widget row = nullptr;
    if (label != nullptr) {
        row = w_row(suffixed(name, "_row").c_str(), holder, false, false, true);
        w_label(suffixed(name, "_label").c_str(), row, label);
        // From here on the field's parent is the row, which puts it beside the label. Without a
        // label it goes straight into the frame or the parent.
        holder = row;
    }
    Widget field = text_field(name, holder, text, columns);
    XtVaSetValues(field, XmNmarginHeight, 3, XmNmarginWidth, 3, XmNresizeWidth, True, nullptr);
    return frame ? frame : row ? row : field;
}

Widget w_button(const char* name, Widget parent, const char* label, XtCallbackProc callback)
{
    Widget button = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent,
                                            LABEL_ARG(label),
                                            XmNalignment, XmALIGNMENT_CENTER,
                                            XmNmarginHeight, 4,
                                            XmNmarginWidth, 16,
                                            nullptr);
    // The callback gets null client data, so it must find what it works on by other means, such as
    // a widget path.
    XtAddCallback(button, XmNactivateCallback, callback, nullptr);
    return button;
}

Widget w_button_set(const char* name, Widget parent, const std::vector<button_entry>& buttons)
{
    Widget frame = w_frame(suffixed(name, "_frame").c_str(), parent);
    Widget row = w_row(name, frame, false, false, false);
    // The label serves as the widget name as well, so changing a label also changes the path to
    // its button.
    for (const button_entry& b : buttons)
        w_button(b.label, row, b.label, b.callback);
    return frame;
}

Widget w_toggle(const char* name, Widget parent, bool horizontal, bool radio, const std::vector<const char*>& labels)
{
    // Motif counts XmNnumColumns across the orientation: columns when vertical, rows when
    // horizontal.
    Widget rc = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent,
                                        XmNnumColumns, 6,
                                        XmNpacking, XmPACK_COLUMN,
                                        XmNorientation, horizontal ? XmHORIZONTAL : XmVERTICAL,
                                        XmNradioBehavior, radio ? True : False,
                                        nullptr);
    for (std::size_t i = 0; i < labels.size(); ++i)
        XtVaCreateManagedWidget(std::to_string(i).c_str(), xmToggleButtonGadgetClass, rc, LABEL_ARG(labels[i]), nullptr);
    return rc;
}

Widget w_extended_choice(const char* name, Widget parent, const char* label, int initial,
                         const std::vector<const char*>& choices)
{
    Widget row = w_row(name, parent, false, false, true);
    w_label(suffixed(name, "_label").c_str(), row, label);
    Widget radio = w_row(suffixed(name, "_choices").c_str(), row, false, true, true);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Only the label gets the trailing blank. The name stays the bare choice, so that paths
        // and get_toggle_value can match it.
        std::string text = suffixed(choices[i], " ");
        XtVaCreateManagedWidget(choices[i], xmToggleButtonWidgetClass, radio,
                                LABEL_ARG(text.c_str()),
                                XmNset, static_cast<int>(i) == initial ? XmSET : XmUNSET,
                                nullptr);
    }
    // "other" comes after the choices, so initial equal to choices.size() starts with it set: 4
    // for a list of four.
    XtVaCreateManagedWidget("other", xmToggleButtonWidgetClass, radio,
                            LABEL_ARG("other:"),
                            XmNset, static_cast<int>(choices.size()) == initial ? XmSET : XmUNSET,
                            nullptr);
    // The field stands in a row of its own, outside the radio group but still below the row name,
    // where a search for "*otherchoice" from that row reaches it.
    Widget dummy = w_row("dummy", row, false, false, true);
    text_field("otherchoice", dummy, "", 4);
    return row;
}

Widget w_filesequence(const char* name, Widget parent)
{
    Widget frame;
    Widget column = row_column(name, parent, true, XmVERTICAL, false, XmPACK_TIGHT, &frame);
    w_string("base", column, "File base", "./image", 35, false);
    Widget frames = w_row("frames", column, false, false, true);
    w_integer("start", frames, "From frame", 1);
    w_integer("end", frames, "to", 1);
    w_integer("increment", frames, "by", 1);
    // The 3 is an index into the list and not a padding width: it sets the toggle "4".
    w_extended_choice("padding", column, "Padding", 3, {"none", "2", "3", "4"});
    w_string("extension", column, "Extension", ".raw", 15, false);
    return frame;
}

}  // namespace orvex
