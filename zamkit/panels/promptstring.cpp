// Prompts.  The list ("strlist") proposes, the field ("strtext") holds the
// answer: selecting an item copies it into the field, and the item's main
// callback ("chooseitem") applies the dialog.  Whichever of the two takes
// the focus makes "apply" the default button, so that Return answers.
// Objects a custom description lacks are skipped.
#include <zamkit/panels/promptstring.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/messagelabellfhandler.h>
#include <zamkit/graphics/reliefline.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/panels/dialogpanels.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/scrolledstringlistinteractor.h>
#include <zamkit/panels/scrolledstringlistlfhandler.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/stringlistinteractor.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/panels/textfieldinteractor.h>
#include <zamkit/panels/textfieldlfhandler.h>

#include <cstring>
#include <string>

// The classes of the prompt panels, in the three looks.
ZAM_USE_MODULE(z221prompt);

namespace {

// Null when the object is absent or is of another class, so callers test one pointer for both
// cases. The object is looked up each time because setLabels replaces it.
ZamStringList* listOf(const ZamDialog* dialog)
{
    return dynamic_cast<ZamStringList*>(dialog->getObject("strlist"));
}

ZamTextField* fieldOf(const ZamDialog* dialog)
{
    return dynamic_cast<ZamTextField*>(dialog->getObject("strtext"));
}

void PromptStringChooseItemCB(ZamGraphic* graphic, void*)
{
    if (ZamDialog* dialog = ZamDialog::of(graphic))
        dialog->apply();
}

// Copies the first selected item only; with nothing selected the index is negative and the field
// keeps its text. The copy is needed even when the field is hidden, because getResult reads the
// answer from the field and not from the list.
void PromptStringSelectCB(ZamGraphic* graphic, void*)
{
    ZamDialog* dialog = ZamDialog::of(graphic);
    ZamStringList* list = dialog ? listOf(dialog) : nullptr;
    ZamTextField* field = dialog ? fieldOf(dialog) : nullptr;
    const short selected = list ? list->getFirstSelectedItem() : -1;
    if (!field || selected < 0)
        return;
    field->setLabel(list->getLabel(static_cast<unsigned short>(selected)), 1);
}

// Bound to both the list and the field, so moving the focus between them keeps Return tied to
// "apply".
void PromptStringFocusInCB(ZamGraphic* graphic, void*)
{
    if (ZamDialog* dialog = ZamDialog::of(graphic))
        dialog->setDefaultButton(dynamic_cast<ZamButton*>(dialog->getObject("apply")), 1);
}

const char* listPanel(int editable)
{
    return editable ? ZamDialogPanels::promptWithList : ZamDialogPanels::promptListOnly;
}

} // namespace

ZamIPromptString::ZamIPromptString(ZamDisplay* display, const char* message,
                                   const char* const* labels, unsigned short count, int copy,
                                   int editable, const char* description, void* transientFor)
    : ZamDialog(display, "PromptString", "&PromptStringTitle", ZamRect(0, 0, 400, 400), 0,
                transientFor)
{
    // The count alone chooses the mode: with 0, the labels and the editable flag play no part.
    if (count > 0) {
        fill(description ? description : listPanel(editable));
        setLabels(labels, count, copy, editable);
    } else {
        fill(description ? description : ZamDialogPanels::prompt);
    }
    if (message)
        setString(message);
    applyResize(1.0f, 1.0f, 0);
    // The panel names this callback as text, and the name is tied to its function on the dialog.
    // The callbacks in bind sit on the objects themselves.
    registerCallback("chooseitem", PromptStringChooseItemCB);
    bind();
}

ZamIPromptString::~ZamIPromptString() = default;

// These callbacks belong to the objects, so a panel that has been filled anew has none until this
// runs. A hidden field cannot take the focus and gets no callback.
void ZamIPromptString::bind()
{
    if (ZamStringList* list = listOf(this)) {
        list->addCallback(ZamGraphic::_sCallbackSymbol, PromptStringSelectCB, nullptr);
        list->addCallback(ZamGadget::_focusInSymbol, PromptStringFocusInCB, nullptr);
    }
    ZamTextField* field = fieldOf(this);
    if (field && isVisible(field))
        field->addCallback(ZamGadget::_focusInSymbol, PromptStringFocusInCB, nullptr);
}

void ZamIPromptString::setString(const char* message)
{
    if (auto* title = dynamic_cast<ZamMessageLabel*>(getObject("title")))
        title->getLabel().setName(message ? message : "", 1);
}

void ZamIPromptString::setLabels(const char* const* labels, unsigned short count, int copy,
                                 int editable)
{
    auto* title = dynamic_cast<ZamMessageLabel*>(getObject("title"));
    // Copied into a string because removeObjects takes the label away, and its text may go with
    // it.
    const std::string message =
        title && title->getLabel().getName() ? title->getLabel().getName() : "";
    // Remembered as a flag, since the title pointer must not be used after the objects are
    // removed. Without an old title, the new panel keeps its own message.
    const bool hadTitle = title != nullptr;
    removeObjects(1, 0);
    if (count > 0) {
        fill(listPanel(editable));
        // The field is hidden rather than removed: it still stores the chosen item for getResult.
        if (!editable)
            if (ZamTextField* field = fieldOf(this))
                setVisible(field, 0, 0);
        if (ZamStringList* list = listOf(this))
            list->setLabels(labels, count, copy);
    } else {
        fill(ZamDialogPanels::prompt);
    }
    if (hadTitle)
        setString(message.c_str());
    applyResize(1.0f, 1.0f, 0);
    bind();
}

// With the choices "red" and "green", "green" has position 1, so it is selected and also written
// to the field. "blue" has a negative position: a visible field simply takes it, while a list-only
// prompt warns and returns before anything has changed. Null counts as the empty string.
void ZamIPromptString::setResult(const char* text)
{
    const char* answer = text ? text : "";
    ZamTextField* field = fieldOf(this);
    if (ZamStringList* list = listOf(this)) {
        const short position = list->getPosition(answer);
        if (position < 0 && (!field || !isVisible(field))) {
            ZamWarning("%s", getDisplay()->getMessage("&ZamPSBadResultError"));
            return;
        }
        if (position >= 0)
            list->setSelected(static_cast<unsigned short>(position), 1, 0);
    }
    if (!field)
        return;
    field->setLabel(answer, 0);
    // Measured on the field's own label, so the selection fits what the field really holds. For
    // "green" the selection runs from 0 to 5 and the cursor stands at 5, so typing replaces the
    // whole proposal.
    const auto length = static_cast<short>(std::strlen(field->getLabel()));
    field->setSelection(0, length);
    field->setCursorPosition(length);
}

// Answers the field's text whether or not the field is visible; null means that the panel has no
// field.
const char* ZamIPromptString::getResult() const
{
    ZamTextField* field = fieldOf(this);
    return field ? field->getLabel() : nullptr;
}

// The focus must be set before wait, which returns only once the dialog is answered. A visible
// field is preferred, and the list takes the focus otherwise. Null can mean cancelled or, as in
// getResult, a panel without a field.
const char* ZamIPromptString::get(int grab, ZamCursor* cursor)
{
    ZamTextField* field = fieldOf(this);
    if (field && isVisible(field))
        setFocus(field, 1);
    else if (ZamStringList* list = listOf(this))
        setFocus(list, 1);
    wait(grab, cursor);
    return isCancelled() ? nullptr : getResult();
}

// The Escape handler goes first, and a non-zero answer from it keeps the event from the Enter
// handler.
int ZamIPromptString::handleKeyDown(ZamEvent& event)
{
    return handleEscapeKeyDown(event) || handleEnterKeyDown(event);
}

int ZamIPromptString::handleKeyUp(ZamEvent& event)
{
    return handleEscapeKeyUp(event) || handleEnterKeyUp(event);
}

// Brings in the dialog's own module first, then the classes the panels are built from, their
// handlers for each look, and last the interactors. A class newly used in a prompt panel needs its
// module here as well as its three handlers.
ZAM_MODULE_INITIALIZER(z221prompt)
{
    z221dialog();
    z221msglabel();
    z221textfd();
    z221sclist();
    z221relfline();
    z221mlfmsglabel();
    z221wlfmsglabel();
    z221w95lfmsglabel();
    z221mlftextfd();
    z221wlftextfd();
    z221w95lftextfd();
    z221mlfsclist();
    z221wlfsclist();
    z221w95lfsclist();
    z221mlfslist();
    z221wlfslist();
    z221w95lfslist();
    z221mlfscrollb();
    z221wlfscrollb();
    z221w95lfscrollb();
    z221mlfbutton();
    z221wlfbutton();
    z221w95lfbutton();
    z221vtfinter();
    z221vsclint();
    z221vslinter();
}
