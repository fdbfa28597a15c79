// TavComboBox draws itself, a sunken field and a raised button with a
// down arrow, and drops its items down as a popup menu of its own, made
// afresh at each drop so that it always lists the present items.
//
// Record, after TavTextField's:
//   TavComboBox visible
//   TavStringList ...                    (the items, as a list's own part)
// and, in files of the first version:
//   TavComboBox count "item" ... selected visible
#include <tav/combobox.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>

namespace {

// The most items accepted from a record of the first version.
constexpr unsigned long largestCombo = 100000;

} // namespace

// Hands the list's choice to its box.
class TavComboBox::Chosen : public TavCallback
{
public:
    // The box owns this callback through chosen_ and keeps it from one drop to the next, so the
    // plain pointer back does not outlive the box.
    explicit Chosen(TavComboBox* box) : box_(box) {}
    // The menu's index serves as the list's index, because dropDown adds one menu item for each
    // list item in the same order.
    void activate(TavActor* actor) override
    {
        if (auto* menu = dynamic_cast<TavPopupMenu*>(actor))
            box_->setSelectedItem(menu->getChosen(), 1);
    }

private:
    TavComboBox* box_;
};

// The list is only a store for the items, so it gets an empty rectangle. The field starts with no
// text, whatever items are given.
TavComboBox::TavComboBox(TavDirector* director, const Tav2dRect& rect, unsigned count,
                         const char* const* items)
    : TavTextField(director, rect, ""),
      items_(new TavStringList(director, Tav2dRect(), count, items))
{
}

// From version 2 on, the visible count comes before the items; in older records it comes last,
// after the selection.
TavComboBox::TavComboBox(TavIStream& in)
    : TavTextField(in), items_(new TavStringList(in.director, Tav2dRect(), 0, nullptr))
{
    unsigned visible = 0;
    in.expect("TavComboBox");
    if (in.version >= 2) {
        in.get(visible);
        items_->readItems(in);
    } else {
        unsigned long count = 0;
        in.getCount(count, largestCombo);
        std::vector<std::string> labels;
        for (unsigned long i = 0; i < count && in.ok(); i++) {
            labels.emplace_back();
            in.getString(labels.back());
        }
        // The pointers are taken only once all labels are read, as a growing vector moves its
        // strings and would leave earlier pointers dangling.
        std::vector<const char*> texts;
        for (const std::string& l : labels)
            texts.push_back(l.c_str());
        items_->setItems(unsigned(texts.size()), texts.data());
        long selected = -1;
        in.get(selected);
        in.get(visible);
        // -1 stands for no selection, so with 3 items -1 to 2 pass.
        if (in.ok() && (selected < -1 || selected >= long(count)))
            in.fail("selected item %ld is not in the list", selected);
        if (in.ok())
            items_->setSelectedItem(selected, 0);
    }
    // Checked before the cast below, which would turn 65536 into 0.
    if (in.ok() && (visible == 0 || visible > 65535))
        in.fail("%u visible items is out of range", visible);
    visible_ = (unsigned short)visible;
}

// The copy gets a list of its own. The callback and the menu are not copied: a shared callback
// would set the selection of the other box.
TavComboBox::TavComboBox(const TavComboBox& other)
    : TavTextField(other), items_(new TavStringList(*other.items_)), visible_(other.visible_)
{
}

// Defined here because destroying chosen_ needs the whole of Chosen, which the header does not
// have.
TavComboBox::~TavComboBox() = default;

// Writes the version 2 form only, in the order the reading constructor takes it.
void TavComboBox::write(TavOStream& out) const
{
    TavTextField::write(out);
    out.word("TavComboBox").put(unsigned(visible_)).newline();
    items_->writeItems(out);
}

// Passes over TavTextField's gadget, since the box draws itself in draw2d and takes its events in
// handle2d.
ZamGadget* TavComboBox::makeGadget()
{
    return Tav2dActor::makeGadget();
}

void TavComboBox::setItems(unsigned count, const char* const* items)
{
    items_->setItems(count, items);
    lookChanged();
}

void TavComboBox::addItem(const char* text)
{
    items_->addItem(text);
}

void TavComboBox::removeItem(unsigned i)
{
    items_->removeItem(i);
}

// An index out of range is ignored, with no callback. -1 clears the list's selection but leaves
// the field's text. The list is set without firing, so that only the box's own callback runs; that
// call names Tav2dActor because the parameter hides the method.
void TavComboBox::setSelectedItem(long i, int fire)
{
    if (i < -1 || i >= long(count()))
        return;
    items_->setSelectedItem(i, 0);
    if (i >= 0)
        setText(getLabel(unsigned(i)));
    TavTrace("combo \"%s\" item %ld", getName(), i);
    if (fire)
        Tav2dActor::fire(0);
}

// A square as high as the box at its right end: a box of 120 by 24 has it 96 from the left.
Tav2dRect TavComboBox::buttonBox() const
{
    int side = std::max(1, rect_.height);
    return Tav2dRect(rect_.x + rect_.width - side, rect_.y, side, side);
}

// Gives null when the box has no stage or the stage no window. The menu returned stays the box's
// own and is deleted at the next drop.
TavPopupMenu* TavComboBox::dropDown()
{
    TavStage* on = stage();
    if (!on || !on->xWindow())
        return nullptr;
    if (!chosen_)
        chosen_.reset(new Chosen(this));
    // An item with a bitmap shows as a label laid out as the list says.
    list_.reset(new TavPopupMenu(director(), 0, nullptr, 1, nullptr));
    for (unsigned i = 0; i < count(); i++) {
        TavBitmap* bitmap = items_->getBitmap(i);
        if (!bitmap) {
            list_->addItem(new TavMenuItem(getLabel(i)), -1);
            continue;
        }
        auto* shown = new TavReliefLabel(director(), Tav2dRect(), getLabel(i), 0);
        shown->setBitmap(bitmap);
        shown->setLabelPosition(items_->getLabelBitmapPosition());
        shown->setSpacing(items_->getLabelBitmapSpace());
        // Comes after the bitmap, position and spacing, on which the size depends.
        shown->fitToContents();
        list_->addItem(new TavMenuItem(shown), -1);
    }
    list_->setName(getName());
    list_->setCallback(chosen_.get());
    list_->showBelow(on, rect_);
    return list_.get();
}

void TavComboBox::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    ZamRect r;
    g->boundingBox(r, t);
    // Never more than the width, so that the unsigned width of the field cannot wrap below zero.
    unsigned side = std::min(r.height, r.width);
    ZamRect field(r.x, r.y, r.width - side, r.height);
    ZamRect button(r.x + int(r.width - side), r.y, side, side);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_bottomShadowPalette,
                                 g->_topShadowPalette, field, 2, clip);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                 g->_bottomShadowPalette, button, 2, clip);
    // For a side of 24 the arrow runs from 6,7 to 18,7 with its tip at 12,18.
    int a = int(side) / 4;
    ZamPoint arrow[3] = {ZamPoint(button.x + a, button.y + a + 1),
                         ZamPoint(button.x + int(side) - a, button.y + a + 1),
                         ZamPoint(button.x + int(side) / 2, button.y + int(side) - a)};
    display->fillPolyLine(port, g->getPalette(), 3, arrow);
    // Leaves 4 pixels on each side; a narrower field would wrap the unsigned width.
    if (field.width > 8)
        display->drawLabel(port, g->getPalette(), getText(), 0,
                           ZamRect(field.x + 4, field.y, field.width - 8, field.height), clip,
                           ZamPosLeft);
}

// The press is taken without effect; the list drops at the release.
int TavComboBox::handle2d(ZamEvent& event)
{
    if (!hasFlag(TavSensitive))
        return 0;
    if (event.type == ZamEvButtonDown)
        return 1;
    if (event.type != ZamEvButtonUp)
        return 0;
    dropDown();
    return 1;
}
