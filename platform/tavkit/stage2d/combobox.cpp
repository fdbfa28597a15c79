// TavComboBox draws itself, a sunken field and a raised button with a
// down arrow, and drops its items down as a popup menu of its own, made
// afresh at each drop so that it always lists the present items.
//
// Record, after TavTextField's:
//   TavComboBox count "item" ... selected visible
#include <tav/combobox.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>

namespace {

constexpr unsigned long largestCombo = 100000;

} // namespace

// Hands the list's choice to its box.
class TavComboBox::Chosen : public TavCallback
{
public:
    explicit Chosen(TavComboBox* box) : box_(box) {}
    void activate(TavActor* actor) override
    {
        if (auto* menu = dynamic_cast<TavPopupMenu*>(actor))
            box_->setSelectedItem(menu->getChosen(), 1);
    }

private:
    TavComboBox* box_;
};

TavComboBox::TavComboBox(TavDirector* director, const Tav2dRect& rect, unsigned count,
                         const char* const* items)
    : TavTextField(director, rect, "")
{
    setItems(count, items);
}

TavComboBox::TavComboBox(TavIStream& in) : TavTextField(in)
{
    unsigned long count = 0;
    in.expect("TavComboBox");
    in.getCount(count, largestCombo);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        std::string item;
        in.getString(item);
        items_.push_back(item);
    }
    unsigned visible = 0;
    in.get(selected_);
    in.get(visible);
    if (in.ok() && (selected_ < -1 || selected_ >= long(items_.size())))
        in.fail("selected item %ld is not in the list", selected_);
    if (in.ok() && (visible == 0 || visible > 65535))
        in.fail("%u visible items is out of range", visible);
    visible_ = (unsigned short)visible;
}

TavComboBox::TavComboBox(const TavComboBox& other)
    : TavTextField(other), items_(other.items_), selected_(other.selected_),
      visible_(other.visible_)
{
}

TavComboBox::~TavComboBox() = default;

void TavComboBox::write(TavOStream& out) const
{
    TavTextField::write(out);
    out.word("TavComboBox").put(unsigned(items_.size()));
    for (const std::string& item : items_)
        out.putString(item.c_str());
    out.put(selected_).put(unsigned(visible_)).newline();
}

ZamGadget* TavComboBox::makeGadget()
{
    return Tav2dActor::makeGadget();
}

const char* TavComboBox::getLabel(unsigned i) const
{
    return i < items_.size() ? items_[i].c_str() : nullptr;
}

void TavComboBox::setItems(unsigned count, const char* const* items)
{
    items_.clear();
    for (unsigned i = 0; i < count && items; i++)
        items_.emplace_back(items[i] ? items[i] : "");
    selected_ = -1;
    redraw();
}

void TavComboBox::addItem(const char* text)
{
    items_.emplace_back(text ? text : "");
}

void TavComboBox::removeItem(unsigned i)
{
    if (i >= items_.size())
        return;
    items_.erase(items_.begin() + i);
    if (selected_ == long(i))
        selected_ = -1;
    else if (selected_ > long(i))
        selected_--;
}

void TavComboBox::setSelectedItem(long i, int fire)
{
    if (i < -1 || i >= long(items_.size()))
        return;
    selected_ = i;
    if (i >= 0)
        setText(items_[std::size_t(i)].c_str());
    TavTrace("combo \"%s\" item %ld", getName(), i);
    if (fire)
        Tav2dActor::fire(0);
}

Tav2dRect TavComboBox::buttonBox() const
{
    int side = std::max(1, rect_.height);
    return Tav2dRect(rect_.x + rect_.width - side, rect_.y, side, side);
}

TavPopupMenu* TavComboBox::dropDown()
{
    TavStage* on = stage();
    if (!on || !on->xWindow())
        return nullptr;
    std::vector<const char*> labels;
    for (const std::string& item : items_)
        labels.push_back(item.c_str());
    if (!chosen_)
        chosen_.reset(new Chosen(this));
    list_.reset(new TavPopupMenu(director(), unsigned(labels.size()), labels.data(), 1, nullptr));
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
    unsigned side = std::min(r.height, r.width);
    ZamRect field(r.x, r.y, r.width - side, r.height);
    ZamRect button(r.x + int(r.width - side), r.y, side, side);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_bottomShadowPalette,
                                 g->_topShadowPalette, field, 2, clip);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                 g->_bottomShadowPalette, button, 2, clip);
    int a = int(side) / 4;
    ZamPoint arrow[3] = {ZamPoint(button.x + a, button.y + a + 1),
                         ZamPoint(button.x + int(side) - a, button.y + a + 1),
                         ZamPoint(button.x + int(side) / 2, button.y + int(side) - a)};
    display->fillPolyLine(port, g->getPalette(), 3, arrow);
    if (field.width > 8)
        display->drawLabel(port, g->getPalette(), getText(), 0,
                           ZamRect(field.x + 4, field.y, field.width - 8, field.height), clip,
                           ZamPosLeft);
}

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
