// The working copy lives on the inspector's window and belongs to the
// handler, which takes it off (and frees its callback) before it shows
// another or goes itself.  Its items are all made sensitive and writable
// so that every item can be picked; the flags the user sets go to the
// inspected menu, and the check mark to the copy too, so that the copy
// shows it.
#include "editor/inspectors/menuhandler.h"

#include "editor/inspectors/callback.h"
#include "editor/inspectors/typedtext.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/stage.h>

namespace {

// The longest label typed: the toolkit frames it in quotes in a buffer of
// 524 characters.
constexpr std::size_t longestLabel = 521;

// The bound callbacks carry the handler as a plain pointer. It was an EdtMenuHandler pointer when
// it was handed over, so it is cast back to that same type.
EdtMenuHandler* held(void* handler)
{
    return static_cast<EdtMenuHandler*>(handler);
}

} // namespace

EdtMenuHandler::EdtMenuHandler(TavReliefLabel* insert, TavReliefLabel* separator,
                               TavReliefLabel* remove, TavTextField* label, TavTextField* bitmap,
                               TavTextField* mask, TavTextField* callback, TavToggle* checked,
                               TavToggle* readOnly, TavToggle* sensitive, TavReliefLabel* fit)
    : label_(label), bitmap_(bitmap), mask_(mask), callback_(callback), checked_(checked),
      readOnly_(readOnly), sensitive_(sensitive)
{
    // Binds one gadget to a lambda without captures; the handler reaches it as the data pointer.
    // The gadget is given a raw pointer, which stays good while the vector grows because each
    // callback is a heap object of its own. An absent gadget is skipped, so optional ones may be
    // null.
    auto bind = [this](TavActor* gadget, EdtCallbackFunction function) {
        if (!gadget)
            return;
        callbacks_.push_back(std::make_unique<EdtCallback>(this, function));
        gadget->setCallback(callbacks_.back().get());
    };
    bind(insert, [](TavActor*, void* h) { held(h)->insert(); });
    bind(separator, [](TavActor*, void* h) { held(h)->separator(); });
    bind(remove, [](TavActor*, void* h) { held(h)->remove(); });
    bind(label, [](TavActor*, void* h) { held(h)->tfdLabel(); });
    bind(bitmap, [](TavActor*, void* h) { held(h)->tfdBitmap(); });
    bind(mask, [](TavActor*, void* h) { held(h)->tfdMask(); });
    // The field passed in is the gadget this was bound to, hence the static cast. Its text goes on
    // unchanged, an empty one included.
    bind(callback, [](TavActor* field, void* h) {
        held(h)->callback(static_cast<TavTextField*>(field)->getText());
    });
    bind(fit, [](TavActor*, void* h) { held(h)->fitToContents(); });
    bind(checked, [](TavActor* t, void* h) { held(h)->checked(EdtToggleIsOn(t)); });
    bind(readOnly, [](TavActor* t, void* h) { held(h)->readOnly(EdtToggleIsOn(t)); });
    bind(sensitive, [](TavActor* t, void* h) { held(h)->sensitive(EdtToggleIsOn(t)); });
}

EdtMenuHandler::~EdtMenuHandler()
{
    // A copy on a stage is taken off through that stage; one without a stage is deleted directly.
    // This happens in the body because the members, among them the copy's role and callback, are
    // destroyed after it, so both outlive the copy.
    if (copy_) {
        if (TavStage* on = copy_->stage())
            on->remove(copy_, 1);
        else
            delete copy_;
    }
}

void EdtMenuHandler::setMenu(TavStage* window, TavPopupMenu* menu, int layer)
{
    window->beginDrawing();
    // The old copy goes before its callback is freed, so that it never points at a dead one. The
    // pointer is cleared as well, because picked() and addToBoth() take a null copy to mean that
    // none is shown.
    if (copy_) {
        window->remove(copy_, 1);
        copy_ = nullptr;
        copyCallback_.reset();
    }
    // Leaving here keeps menu_ as it was. With no copy picked() gives -1, so removing and flag
    // changes do nothing, while insert() and separator() still add to menu_.
    if (!menu) {
        window->flushDrawing(1);
        return;
    }
    if (!role_)
        role_ = std::make_unique<EdtPopupMenuRole>();
    copy_ = static_cast<TavPopupMenu*>(menu->copy());
    copy_->setVisible(1);
    // The copy must have its final size before its box is read. The shift is the wanted corner
    // less the present one: a box at (15, 30) is moved by (25, -20).
    copy_->fitToContents();
    Tav2dRect box = copy_->bbox2d();
    copy_->apply2d(Tav2dMatrix(1, 0, 0, 1, float(40 - box.x), float(10 - box.y)));
    copy_->setName("menu");
    copyCallback_ = std::make_unique<EdtCallback>(
        this, [](TavActor*, void* h) { held(h)->cloneSelection(); });
    copy_->setCallback(copyCallback_.get());
    copy_->setRole(role_.get());
    // Cleared on the copy alone. The inspected menu keeps its real flags, which is why
    // cloneSelection() reads them from there.
    for (unsigned i = 0; i < copy_->count(); i++) {
        copy_->setItemFlag(i, TavMenuInsensitive, 0);
        copy_->setItemFlag(i, TavMenuReadOnly, 0);
    }
    window->append(copy_, layer);
    emptyFields();
    window->flushDrawing(1);
    menu_ = menu;
}

long EdtMenuHandler::picked() const
{
    return copy_ ? copy_->getSelected() : -1;
}

void EdtMenuHandler::emptyFields()
{
    for (TavTextField* field : {label_, mask_, bitmap_})
        if (field)
            field->setText("");
    for (TavToggle* toggle : {checked_, sensitive_, readOnly_})
        toggle->setInverted(0);
}

// The copy keeps fitted to its items, so that every one can be picked.
void EdtMenuHandler::addToBoth(const TavMenuItem& item, long index)
{
    // Each menu gets an item of its own, since the caller's is a temporary. Adding at the same
    // index in both keeps the two menus in step, and the other methods rely on that when they use
    // the copy's picked index on menu_.
    if (copy_) {
        copy_->addItem(item.copy(), index);
        copy_->fitToContents();
    }
    if (menu_)
        menu_->addItem(item.copy(), index);
}

void EdtMenuHandler::insert()
{
    long index = picked();
    // A typed label wins over the bitmap fields, which are read when the label is empty. Text that
    // cannot be decoded within the limit rings the bell and changes neither menu.
    if (*label_->getText()) {
        std::string text;
        if (!EdtDecodeText(label_->getText(), longestLabel, text)) {
            label_->director()->bell(0);
            return;
        }
        addToBoth(TavMenuItem(text.c_str()), index);
        for (TavTextField* field : {bitmap_, mask_})
            if (field)
                field->setText("");
        return;
    }
    TavBitmap* bitmap = EdtBitmapOfFields(label_->stage(), bitmap_, mask_);
    if (!bitmap)
        return;
    addToBoth(TavMenuItem(bitmap), index);
    // Called last, once both menus have their items and the temporary item built on the bitmap is
    // gone.
    bitmap->unLock();
}

void EdtMenuHandler::separator()
{
    addToBoth(TavMenuItem(), picked());
}

void EdtMenuHandler::remove()
{
    long index = picked();
    // This test also covers a missing copy, since picked() then gives -1; copy_ can be used below
    // without a check.
    if (index < 0)
        return;
    copy_->removeItem(unsigned(index));
    copy_->fitToContents();
    if (menu_)
        menu_->removeItem(unsigned(index));
}

void EdtMenuHandler::callback(const char* name)
{
    long index = picked();
    if (index < 0)
        return;
    for (TavPopupMenu* menu : {copy_, menu_})
        if (menu)
            menu->setItemCallbackName(unsigned(index), name);
}

long EdtMenuHandler::flagTarget(unsigned long on, TavToggle* toggle) const
{
    long index = picked();
    TavMenuItem* item = index >= 0 ? copy_->getItem(unsigned(index)) : nullptr;
    // Separators can be picked on the copy but take no flags. For them, or with nothing picked, a
    // toggle just switched on is put back, so that it does not show a flag no item has.
    if (item && !item->isSeparator())
        return index;
    if (on)
        toggle->setInverted(0);
    return -1;
}

void EdtMenuHandler::checked(unsigned long on)
{
    long index = flagTarget(on, checked_);
    if (index < 0)
        return;
    for (TavPopupMenu* menu : {copy_, menu_})
        if (menu)
            menu->setItemFlag(unsigned(index), TavMenuChecked, on != 0);
}

void EdtMenuHandler::sensitive(unsigned long on)
{
    long index = flagTarget(on, sensitive_);
    // The toggle says sensitive and the flag says insensitive, so the value is turned round: on
    // clears the flag. The copy is left alone, as its items must stay pickable.
    if (index >= 0 && menu_)
        menu_->setItemFlag(unsigned(index), TavMenuInsensitive, on == 0);
}

void EdtMenuHandler::readOnly(unsigned long on)
{
    long index = flagTarget(on, readOnly_);
    if (index >= 0 && menu_)
        menu_->setItemFlag(unsigned(index), TavMenuReadOnly, on != 0);
}

void EdtMenuHandler::fitToContents()
{
    if (copy_)
        copy_->fitToContents();
    if (menu_)
        menu_->fitToContents();
}

void EdtMenuHandler::cloneSelection()
{
    long index = picked();
    // The inspected menu is read first because the copy's insensitive and read-only flags were
    // cleared in setMenu(). The index fits both menus as long as they are changed together.
    TavPopupMenu* from = menu_ ? menu_ : copy_;
    TavMenuItem* item = index >= 0 && from ? from->getItem(unsigned(index)) : nullptr;
    if (!item || item->isSeparator()) {
        emptyFields();
        if (callback_)
            callback_->setText("");
        return;
    }
    if (callback_)
        callback_->setText(item->getCallbackName());
    checked_->setInverted(item->isChecked());
    sensitive_->setInverted(!(item->getFlags() & TavMenuInsensitive));
    readOnly_->setInverted((item->getFlags() & TavMenuReadOnly) != 0);
    if (TavBitmap* bitmap = item->getBitmap()) {
        label_->setText("");
        TavBitmap* mask = bitmap->getMask();
        if (bitmap_)
            bitmap_->setText(bitmap->getName());
        if (mask_)
            mask_->setText(mask ? mask->getName() : "");
        return;
    }
    // An item drawn by an actor has no label to show. Other text is escaped, the reverse of the
    // decoding in insert(), and the temporary string lives until setText() returns.
    label_->setText(item->getActor() ? "" : EdtEscapedText(item->getText()).c_str());
    for (TavTextField* field : {mask_, bitmap_})
        if (field)
            field->setText("");
}
