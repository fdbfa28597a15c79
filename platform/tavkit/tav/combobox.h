// TavComboBox: a text field showing one of a list of items, with a button
// at its right.  A click drops the list down below the box; choosing an
// item puts its text in the box, selects it and fires the callback.  The
// items are those of a string list the box keeps (labels, bitmaps and
// their layout), shown as the items of the menu the box drops.
#ifndef TAV_COMBOBOX_H
#define TAV_COMBOBOX_H

#include <tav/actor2d.h>

#include <memory>
#include <string>
#include <vector>

class TavPopupMenu;

class TavComboBox : public TavTextField
{
public:
    TavComboBox(TavDirector* director, const Tav2dRect& rect, unsigned count,
                const char* const* items);
    explicit TavComboBox(TavIStream& in);
    // The copy drops a list of its own.
    TavComboBox(const TavComboBox& other);
    ~TavComboBox() override;
    TavActor* copy() const override { return new TavComboBox(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavComboBox(in); }

    // Items.
    TavStringList* getList() const { return items_.get(); }
    unsigned count() const { return items_->count(); }
    // Null past the last item.
    const char* getLabel(unsigned i) const { return items_->getLabel(i); }
    void setItems(unsigned count, const char* const* items);
    void addItem(const char* text);
    void removeItem(unsigned i);
    // The selected index, -1 when none.
    long getFirstSelectedItem() const { return items_->getFirstSelectedItem(); }
    // Shows the item's text; -1 clears the selection and keeps the text.
    void setSelectedItem(long i, int fire);
    // How many items the dropped list shows at once (kept for the editor).
    unsigned short getVisibleItems() const { return visible_; }
    void setVisibleItems(unsigned short count) { visible_ = count ? count : 1; }

    // Drops the list down below the box; it is the list that input then
    // drives.  Null before the box is on a stage with a window.
    TavPopupMenu* dropDown();
    TavPopupMenu* list() const { return list_.get(); }
    // The button's place in the stage's window.
    Tav2dRect buttonBox() const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;
    // The box takes no typing: its text comes from the list.
    int takesFocus() const override { return 0; }

protected:
    ZamGadget* makeGadget() override;

private:
    class Chosen;
    std::unique_ptr<TavStringList> items_;
    unsigned short visible_ = 8;
    std::unique_ptr<Chosen> chosen_;
    std::unique_ptr<TavPopupMenu> list_;
};

#endif
