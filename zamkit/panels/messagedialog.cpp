// Message dialogs.  The panel's size right after reading gives the margins
// around the message (the panel's width less the message's and the icon's,
// its height less the message's), so that a longer message grows the
// dialog by exactly what it needs.  The message is a string list that takes
// no input.  A lone OK is centred again after every resize, as attachments
// cannot centre; the icon stays centred on the message's height.
//
// The look is checked when the dialog is shown: the Motif look draws the
// separating line, the Windows look gives the dialog the window colour of
// that look (the previous colour kept to be given back), and each variant
// shows the icon of its kind drawn for the look.
#include <zamkit/panels/messagedialog.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/graphics/reliefline.h>
#include <zamkit/graphics/transparenticon.h>
#include <zamkit/panels/dialogpanels.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/render/lookfeelhandler.h>

#include <algorithm>
#include <string>

// The classes of the message panel, in the three looks.
ZAM_USE_MODULE(z221dialog);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221slist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221wlfslist);
ZAM_USE_MODULE(z221w95lfslist);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221icon);
ZAM_USE_MODULE(z221relfline);

namespace {

// Whether a text used as a printf format converts exactly one string and
// nothing else, so that a translated message cannot read arguments that
// were never passed.
bool takesOneString(const char* format)
{
    int strings = 0;
    for (const char* c = format; *c; c++) {
        if (*c != '%')
            continue;
        // Both characters of "%%" are stepped over, so that the second one is not taken for the
        // start of a conversion.
        if (c[1] == '%') {
            c++;
            continue;
        }
        if (c[1] != 's')
            return false;
        strings++;
        c++;
    }
    return strings == 1;
}

// Stands in for a null array of lines; at namespace scope it outlives every dialog.
const char* const singleLine[] = {""};

} // namespace

// The look name is part of the key, so the same kind gives a different bitmap after a change of
// look. The display's own bitmaps are asked first, which spares reading the file again.
ZamBitmap* SetMessageDialogBitmap(ZamDisplay* display, const char* kind)
{
    const std::string name =
        std::string(display->getLookFeelHandler()->getLookName()) + "/" + kind;
    if (ZamBitmap* bitmap = display->getBitmap(name.c_str()))
        return bitmap;
    if (ZamBitmap* bitmap = display->readBitmap(name.c_str()))
        return bitmap;
    // The message text comes from the display and is used as a format only after takesOneString
    // has accepted it; otherwise the message key itself is printed as plain data.
    const char* format = display->getMessage("&ZamSTDNoBitmapError");
    if (takesOneString(format))
        ZamWarning(format, kind);
    else
        ZamWarning("%s", "&ZamSTDNoBitmapError");
    return display->getDefaultBitmap();
}

// ZamIMessageDialog.

ZamIMessageDialog::ZamIMessageDialog(ZamDisplay* display, const char* message,
                                     const char* description, ZamIDialogType type,
                                     void* transientFor)
    : ZamDialog(display, "Message", "&MessageTitle", ZamRect(0, 0, 400, 400), 2, transientFor)
{
    SetMessageDialogBitmap(display, "question");
    // The order matters: initialize measures the panel with its original title, setString then
    // changes the title's size, and fitToString compares the two. A null message leaves the
    // panel's own text in place.
    initialize(description, type);
    if (message)
        setString(message);
    fitToString();
}

ZamIMessageDialog::ZamIMessageDialog(ZamDisplay* display, const char* const* lines,
                                     unsigned short count, int copy, const char* description,
                                     ZamIDialogType type, void* transientFor)
    : ZamDialog(display, "Message", "&MessageTitle", ZamRect(0, 0, 400, 400), 2, transientFor)
{
    SetMessageDialogBitmap(display, "question");
    initialize(description, type);
    if (lines)
        setString(lines, count, copy);
    fitToString();
}

ZamIMessageDialog::~ZamIMessageDialog()
{
    // The callback was registered with this object as its argument, so it is withdrawn before the
    // object goes. A saved background still held here means the dialog dies in the Windows look;
    // its lock is given back without restoring the colour.
    removeResizeCallback(resized, this);
    if (_savedBackground)
        _savedBackground->unLock();
}

// Builds the panel and records its measures. It must run once, before any message is set, because
// the sizes taken here are the lower bounds that fitToString uses later.
void ZamIMessageDialog::initialize(const char* description, ZamIDialogType type)
{
    fill(description ? description : ZamDialogPanels::message);
    if (type == 0)
        if (ZamGraphic* cancel = getObject("cancel"))
            setVisible(cancel, 0, 0);
    // The title is a string list, so without these two steps the message could be selected with
    // the mouse or stop the keyboard focus.
    if (ZamGraphic* title = getObject("title")) {
        setObjectInteractor(title, nullptr);
        if (auto* gadget = dynamic_cast<ZamGadget*>(title))
            gadget->setFocusable(0);
    }
    setDefaultButton(dynamic_cast<ZamButton*>(getObject("apply")), 1);
    ZamRect box;
    boundingBox(box);
    _initialWidth = box.width;
    _initialHeight = box.height;
    ZamRect titleBox;
    ZamRect bitmapBox;
    if (ZamGraphic* title = getObject("title"))
        title->boundingBox(titleBox, nullptr);
    if (ZamGraphic* bitmap = getObject("bitmap"))
        bitmap->boundingBox(bitmapBox, nullptr);
    // Height example: a panel 120 high with a title 40 high gives a vertical margin of 80, and a
    // message 100 high then asks for a dialog 180 high.
    _horizontalMargin = _initialWidth - titleBox.width - bitmapBox.width;
    _verticalMargin = _initialHeight - titleBox.height;
    // Registered before the constructors call fitToString, so the first growth of the dialog
    // already places the button and the icon.
    setResizeCallback(resized, this);
}

// The message.

void ZamIMessageDialog::setString(const char* message)
{
    // The array lives on the stack, hence the copy flag of 1 in the call below: a list that
    // adopted it would be left with a dangling pointer.
    const char* const line[] = {message ? message : ""};
    setString(line, 1, 1);
}

void ZamIMessageDialog::setString(const char* const* lines, unsigned short count, int copy)
{
    auto* title = dynamic_cast<ZamStringList*>(getObject("title"));
    if (!title)
        return;
    // Null lines become one empty line, and count and copy are replaced along with them, as the
    // shared static array must not be adopted. fitToContents then gives the title the box that
    // fitToString reads.
    title->setLabels(lines ? lines : singleLine, lines ? count : 1, lines ? copy : 1);
    title->fitToContents();
}

// Works from the sizes recorded by initialize and not from the current ones, so a short message
// set after a long one lets the dialog shrink back, but not below the panel's size.
void ZamIMessageDialog::fitToString()
{
    ZamGraphic* title = getObject("title");
    if (!title)
        return;
    ZamRect box;
    title->boundingBox(box, nullptr);
    const unsigned int width = std::max(_initialWidth, box.width + _horizontalMargin);
    const unsigned int height = std::max(_initialHeight, box.height + _verticalMargin);
    // The qualified name calls ZamView's resize itself, past any override in a class derived from
    // it.
    ZamView::resize(width, height);
}

void ZamIMessageDialog::setBitmap(ZamBitmap* bitmap)
{
    auto* icon = dynamic_cast<ZamIcon*>(getObject("bitmap"));
    if (!bitmap || !icon)
        return;
    // The mask is computed on the bitmap passed in, not on a copy, so other users of the same
    // bitmap see it too.
    if (bitmap->depth() > 1 && !bitmap->getMask())
        bitmap->computeMask();
    icon->setBitmap(bitmap);
    reDrawObj(icon);
}

// The title carries a background of its own, which would otherwise show as a patch of the old
// colour. changeLook goes through here both to set and to restore the colour.
void ZamIMessageDialog::setBackground(ZamColor* color)
{
    ZamDialog::setBackground(color);
    if (ZamGraphic* title = getObject("title"))
        title->setBackground(color);
}

// Showing.

int ZamIMessageDialog::get(int grab, ZamCursor* cursor)
{
    wait(grab, cursor);
    return getResult();
}

// Adapting before the base class shows the dialog lets it appear at once with the right colours
// and icon.
void ZamIMessageDialog::show()
{
    checkLook();
    ZamDialog::show();
}

// _lastLook starts as Motif, so comparing looks alone would skip the first adaptation on a Motif
// display; _lookAdapted forces it. The constructors leave this to show, since a virtual call from
// the base constructor would not reach ZamIKindDialog::changeLook.
void ZamIMessageDialog::checkLook()
{
    const ZamLookStyle look = getDisplay()->getCurrentLook();
    if (_lookAdapted && look == _lastLook)
        return;
    _lookAdapted = 1;
    _lastLook = look;
    changeLook();
}

void ZamIMessageDialog::changeLook()
{
    ZamDisplay* display = getDisplay();
    const ZamLookStyle look = display->getCurrentLook();
    if (ZamGraphic* line = getObject("line"))
        setVisible(line, look == ZamLookMotif, 0);
    // Both the look and the type of its handler must match, because the window palette is
    // available only from a Windows handler.
    const auto* windows = dynamic_cast<const ZamWindowsLFHandler*>(display->getLookFeelHandler());
    if (look == ZamLookWindows && windows) {
        // Saved only on entering the Windows look. A second call while in that look would
        // otherwise record the Windows colour as the one to restore. The lock keeps the colour
        // alive while the dialog shows another one.
        if (!_savedBackground) {
            _savedBackground = getBackground();
            if (_savedBackground)
                _savedBackground->lock();
        }
        setBackground(windows->getWindowPalette()->getForeground());
    } else if (_savedBackground) {
        // The lock is released only after setBackground has put the colour back in use; releasing
        // it first could destroy the colour while it is still needed. Clearing the member marks
        // that nothing is saved, so the next Windows look saves afresh.
        ZamColor* saved = _savedBackground;
        _savedBackground = nullptr;
        setBackground(saved);
        saved->unLock();
    }
}

// Enter is tried only when the Escape handler returns zero, so one event is not taken by both.
int ZamIMessageDialog::handleKeyDown(ZamEvent& event)
{
    return handleEscapeKeyDown(event) || handleEnterKeyDown(event);
}

int ZamIMessageDialog::handleKeyUp(ZamEvent& event)
{
    return handleEscapeKeyUp(event) || handleEnterKeyUp(event);
}

void ZamIMessageDialog::resized(ZamView*, ZamRect& rect, void* arg)
{
    // The argument is the dialog that initialize registered.
    auto* dialog = static_cast<ZamIMessageDialog*>(arg);
    ZamGraphic* apply = dialog->getObject("apply");
    ZamGraphic* cancel = dialog->getObject("cancel");
    // Only a lone OK is moved; with a visible Cancel both buttons stay where the panel's
    // attachments put them.
    if (apply && dialog->isVisible(apply) && (!cancel || !dialog->isVisible(cancel))) {
        ZamRect box;
        apply->boundingBox(box, nullptr);
        // The halves are made signed before subtracting: in a dialog 400 wide a button 80 wide
        // goes to 200 - 40 = 160, and in one 50 wide to 25 - 40 = -15 rather than to a huge
        // unsigned value.
        const long x = static_cast<long>(rect.width / 2) - static_cast<long>(box.width / 2);
        if (x != box.x) {
            // Redrawn at the old place and again at the new one, so that the button leaves no
            // trace behind.
            dialog->reDrawObj(apply);
            apply->move(x, box.y);
            dialog->reDrawObj(apply);
        }
    }
    ZamGraphic* bitmap = dialog->getObject("bitmap");
    ZamGraphic* title = dialog->getObject("title");
    if (bitmap && title) {
        ZamRect titleBox;
        ZamRect bitmapBox;
        title->boundingBox(titleBox, nullptr);
        bitmap->boundingBox(bitmapBox, nullptr);
        // A title at y 20 and 60 high with an icon 32 high gives 20 + 30 - 16 = 34. The icon's x
        // is left alone.
        const long y = titleBox.y + static_cast<long>(titleBox.height / 2) -
                       static_cast<long>(bitmapBox.height / 2);
        if (y != bitmapBox.y) {
            dialog->reDrawObj(bitmap);
            bitmap->move(bitmapBox.x, y);
            dialog->reDrawObj(bitmap);
        }
    }
}

// The variants.

ZamIKindDialog::ZamIKindDialog(ZamDisplay* display, const char* const* lines,
                               unsigned short count, int copy, const char* description,
                               ZamIDialogType type, void* transientFor, const char* title,
                               const char* kind)
    : ZamIMessageDialog(display, lines, count, copy, description, type, transientFor), _kind(kind)
{
    setTitle(title);
}

// Runs on the first show and after each change of look, and replaces any bitmap a caller has set
// with setBitmap before.
void ZamIKindDialog::changeLook()
{
    ZamIMessageDialog::changeLook();
    setBitmap(SetMessageDialogBitmap(getDisplay(), _kind));
}

ZamIQuestionDialog::ZamIQuestionDialog(ZamDisplay* display, const char* const* lines,
                                       unsigned short count, int copy, const char* description,
                                       ZamIDialogType type, void* transientFor)
    : ZamIKindDialog(display, lines, count, copy, description, type, transientFor,
                     "&QuestionTitle", "question")
{
}

ZamIInformationDialog::ZamIInformationDialog(ZamDisplay* display, const char* const* lines,
                                             unsigned short count, int copy,
                                             const char* description, ZamIDialogType type,
                                             void* transientFor)
    : ZamIKindDialog(display, lines, count, copy, description, type, transientFor,
                     "&InformationTitle", "info")
{
}

ZamIErrorDialog::ZamIErrorDialog(ZamDisplay* display, const char* const* lines,
                                 unsigned short count, int copy, const char* description,
                                 ZamIDialogType type, void* transientFor)
    : ZamIKindDialog(display, lines, count, copy, description, type, transientFor,
                     "&ErrorTitle", "error")
{
}

ZamIWarner::ZamIWarner(ZamDisplay* display, const char* const* lines, unsigned short count,
                       int copy, const char* description, ZamIDialogType type,
                       void* transientFor)
    : ZamIKindDialog(display, lines, count, copy, description, type, transientFor,
                     "&WarnerTitle", "warning")
{
}
