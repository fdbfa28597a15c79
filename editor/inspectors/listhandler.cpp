// Every change goes to the page's list first and then to the edited object,
// so that the page always shows what the object holds.  A typed label is
// decoded before anything changes: a label that cannot be (too long, a
// lone quote) rings the bell and changes nothing, as does a bitmap name
// that cannot be read.
#include "editor/inspectors/listhandler.h"

#include "editor/inspectors/callback.h"
#include "editor/inspectors/typedtext.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/menubar.h>

namespace {

// The longest label typed: the toolkit frames it in quotes in a buffer of
// 512 characters.
constexpr std::size_t longestLabel = 509;

// Turns gestures on an inspector page into edits of two parallel things: the page's own list and
// the list, folder or menu bar attached at the time. The constructor wires the gadgets, and each
// callback gets the handler back as an untyped pointer and calls the matching method. Replacing
// and removing use the index picked in the page's list on the attached object too, so both must
// hold the same items in the same order. With nothing attached, item edits change the page's list
// alone.
EdtListHandler* held(void* handler)
{
    return static_cast<EdtListHandler*>(handler);
}

} // namespace

EdtListHandler::EdtListHandler(TavStringList* list, TavReliefLabel* clean, TavReliefLabel* remove,
                               TavReliefLabel* replace, TavReliefLabel* add, TavTextField* label,
                               TavTextField* bitmap, TavTextField* mask, TavTextField* space,
                               TavTextField* select, TavToggle* left, TavToggle* right,
                               TavToggle* exclusive, TavToggle* horizontal, TavToggle* vertical,
                               TavReliefLabel* fit)
    : page_(list), label_(label), bitmap_(bitmap), mask_(mask), left_(left), right_(right)
{
    // The gadget is given a bare pointer while callbacks_ owns the callback, so the handler must
    // live as long as its gadgets can still fire. Growth of the vector moves only the owning
    // pointers, so addresses already handed out stay valid.
    auto bind = [this](TavActor* gadget, EdtCallbackFunction function) {
        if (!gadget)
            return;
        callbacks_.push_back(std::make_unique<EdtCallback>(this, function));
        gadget->setCallback(callbacks_.back().get());
    };
    if (page_) {
        // Picking an item arrives through the list's secondary callback, so this binding cannot go
        // through bind(), which sets the ordinary one.
        callbacks_.push_back(std::make_unique<EdtCallback>(
            this, [](TavActor*, void* h) { held(h)->cloneSelection(); }));
        page_->setSecondaryCallback(callbacks_.back().get());
    }
    bind(clean, [](TavActor*, void* h) { held(h)->clean(); });
    bind(remove, [](TavActor*, void* h) { held(h)->remove(); });
    bind(replace, [](TavActor*, void* h) { held(h)->replace(); });
    bind(add, [](TavActor*, void* h) { held(h)->add(); });
    bind(label, [](TavActor*, void* h) { held(h)->tfdLabel(); });
    bind(bitmap, [](TavActor*, void* h) { held(h)->tfdBitmap(); });
    bind(mask, [](TavActor*, void* h) { held(h)->tfdMask(); });
    bind(space, [](TavActor* field, void* h) {
        held(h)->space(static_cast<TavTextField*>(field)->getIntValue());
    });
    bind(select, [](TavActor* field, void* h) {
        held(h)->selectCallback(static_cast<TavTextField*>(field)->getText());
    });
    bind(left, [](TavActor* t, void* h) { held(h)->sideChosen(static_cast<TavToggle*>(t)); });
    bind(right, [](TavActor* t, void* h) { held(h)->sideChosen(static_cast<TavToggle*>(t)); });
    bind(exclusive, [](TavActor* t, void* h) { held(h)->exclusive(EdtToggleIsOn(t)); });
    bind(horizontal, [](TavActor* t, void* h) { held(h)->scrollbarHorizontal(EdtToggleIsOn(t)); });
    bind(vertical, [](TavActor* t, void* h) { held(h)->scrollbarVertical(EdtToggleIsOn(t)); });
    bind(fit, [](TavActor*, void* h) { held(h)->fitToContents(); });
}

// Defined here because the header only declares EdtCallback, and destroying the unique_ptr
// elements needs the complete type.
EdtListHandler::~EdtListHandler() = default;

long EdtListHandler::picked() const
{
    return page_ ? page_->getFirstSelectedItem() : -1;
}

int EdtListHandler::typedLabel(std::string& label) const
{
    // The limit fills the toolkit's buffer exactly: 509 characters, two quotes and the ending zero
    // make 512.
    if (EdtDecodeText(label_->getText(), longestLabel, label))
        return 1;
    page_->director()->bell(0);
    return 0;
}

TavBitmap* EdtListHandler::typedBitmap() const
{
    return EdtBitmapOfFields(page_->stage(), bitmap_, mask_);
}

void EdtListHandler::clean()
{
    page_->empty();
    if (list_)
        list_->empty();
    if (folder_)
        folder_->empty();
    if (menuBar_)
        menuBar_->empty();
    for (TavTextField* field : {label_, bitmap_, mask_})
        if (field)
            field->setText("");
}

void EdtListHandler::remove()
{
    // The index is read once, before the page's list loses the item and its selection with it. The
    // sign is tested before the casts, since -1 as unsigned would be a huge index.
    long index = picked();
    if (index < 0)
        return;
    page_->removeItem(unsigned(index));
    if (list_)
        list_->removeItem(unsigned(index));
    if (folder_)
        folder_->removeLabel(unsigned(index));
    if (menuBar_)
        menuBar_->removeItem(unsigned(index));
}

void EdtListHandler::replace()
{
    // Unlike add(), this makes no test of its own for an empty label field. Folders and menu bars
    // receive the text alone; the bitmap goes to the lists.
    long index = picked();
    std::string label;
    if (index < 0 || !typedLabel(label))
        return;
    TavBitmap* bitmap = typedBitmap();
    page_->setItem(unsigned(index), label.c_str(), bitmap);
    if (list_)
        list_->setItem(unsigned(index), label.c_str(), bitmap);
    if (folder_)
        folder_->setLabel(unsigned(index), label.c_str());
    if (menuBar_)
        menuBar_->setLabel(unsigned(index), label.c_str());
    // typedBitmap() returned the bitmap locked, so the lock is given back only after both lists
    // have been handed it.
    if (bitmap)
        bitmap->unLock();
}

void EdtListHandler::add()
{
    std::string label;
    // An empty field ends the call silently, before the decoding that could ring the bell. Return
    // in the label field comes here too, through tfdLabel().
    if (!*label_->getText() || !typedLabel(label))
        return;
    TavBitmap* bitmap = typedBitmap();
    page_->addItem(label.c_str(), bitmap);
    if (list_)
        list_->addItem(label.c_str(), bitmap);
    if (folder_)
        folder_->addLabel(label.c_str());
    // Inserting at the current count appends: with 3 items the new one goes in at 3, in step with
    // the end of the page's list.
    if (menuBar_)
        menuBar_->insertItem(long(menuBar_->count()), label.c_str(), nullptr);
    if (bitmap)
        bitmap->unLock();
}

void EdtListHandler::space(long spacing)
{
    // The bounds are those of unsigned short where it has 16 bits; without the test the cast would
    // turn 65536 into 0 and -1 into 65535.
    if (spacing < 0 || spacing > 65535) {
        page_->director()->bell(0);
        return;
    }
    page_->labelBitmapSpace((unsigned short)spacing);
    if (list_)
        list_->labelBitmapSpace((unsigned short)spacing);
}

void EdtListHandler::selectCallback(const char* name)
{
    // An empty name is ignored, so the edited list keeps the callback name it had.
    if (list_ && name && *name)
        list_->setSecondaryCallbackName(TavGetKey(name, 1));
}

void EdtListHandler::position(int side)
{
    page_->labelBitmapPosition(side);
    if (list_)
        list_->labelBitmapPosition(side);
    // Any side other than TavRight shows as left. The pair is set only when both toggles exist.
    if (left_ && right_) {
        left_->setInverted(side != TavRight);
        right_->setInverted(side == TavRight);
    }
}

void EdtListHandler::sideChosen(TavToggle* toggle)
{
    TavToggle* other = toggle == left_ ? right_ : left_;
    // The toggle has already flipped when this runs. Clicking the lit left toggle leaves both off,
    // so it is lit again and the side stays as it was. Clicking right while left is lit puts left
    // out and passes TavRight to position().
    if (!toggle->isInverted()) {
        if (!other || !other->isInverted())
            toggle->setInverted(1);
        return;
    }
    if (other)
        other->setInverted(0);
    position(toggle == right_ ? TavRight : TavLeft);
}

void EdtListHandler::exclusive(unsigned long on)
{
    if (list_)
        list_->setExclusive(on != 0);
}

void EdtListHandler::scrollbarHorizontal(unsigned long on)
{
    // Only the edited list gains or loses the bar; the page's list keeps its own look.
    if (list_)
        on ? list_->showScrollBar(TavHorizontal) : list_->hideScrollBar(TavHorizontal);
}

void EdtListHandler::scrollbarVertical(unsigned long on)
{
    if (list_)
        on ? list_->showScrollBar(TavVertical) : list_->hideScrollBar(TavVertical);
}

void EdtListHandler::fitToContents()
{
    if (list_)
        list_->fitToContents();
    if (folder_)
        folder_->fitToContents();
    if (menuBar_)
        menuBar_->fitToContents();
}

void EdtListHandler::cloneSelection()
{
    long index = picked();
    if (index < 0)
        return;
    // The text is escaped because typedLabel() decodes whatever stands in the field when the item
    // is replaced or added.
    label_->setText(EdtEscapedText(page_->getLabel(unsigned(index))).c_str());
    // An item without a bitmap or mask blanks the matching field, so that a name from the item
    // picked before is not applied to this one.
    if (bitmap_ && mask_) {
        TavBitmap* bitmap = page_->getBitmap(unsigned(index));
        TavBitmap* mask = bitmap ? bitmap->getMask() : nullptr;
        bitmap_->setText(bitmap ? bitmap->getName() : "");
        mask_->setText(mask ? mask->getName() : "");
    }
    if (folder_)
        folder_->setCurrent(index);
}
