// TavMenuBar draws its titles itself, on its relief, and posts the
// TavPopupMenu of a clicked title: the menu opens on the release, so that
// the press and release of one click post it and the next click chooses.
//
// Record, after TavReliefRectangle's:
//   TavMenuBar count
//   title "text" menu       (count times; menu 1 is followed by the
//                            menu's record)
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

namespace {

// Lays titles side by side inside the relief, each holding its text and, if it has one, the popup
// menu it owns. The methods share the list titles_, and widths are worked out from it whenever
// they are needed. titleWidth measures one title and titleBox adds up those before it, so that
// drawing, the hit test and the place of the opened menu agree. The stream constructor reads the
// fields in the order in which write puts them.
constexpr unsigned long largestBar = 100;
// The room around a title's text.
constexpr int titleMargin = 8;

std::string withoutMnemonic(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\x17')
            out += c;
    return out;
}

} // namespace

// The bar takes over the menus it is given. Null titles leave it empty and null menus give titles
// without one; otherwise each array must hold count entries.
TavMenuBar::TavMenuBar(TavDirector* director, const Tav2dRect& rect, unsigned count,
                       const char* const* titles, TavPopupMenu* const* menus)
    : TavReliefRectangle(director, rect, 2)
{
    for (unsigned i = 0; i < count && titles; i++)
        insertItem(-1, titles[i], menus ? menus[i] : nullptr);
}

TavMenuBar::TavMenuBar(TavIStream& in) : TavReliefRectangle(in)
{
    unsigned long count = 0;
    in.expect("TavMenuBar");
    in.getCount(count, largestBar);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        std::string text;
        int hasMenu = 0;
        in.expect("title");
        in.getString(text);
        in.get(hasMenu);
        // Checked before the mark is used, since any value but 0 would start reading a menu's
        // record.
        if (in.ok() && hasMenu != 0 && hasMenu != 1)
            in.fail("menu mark %d is neither 0 nor 1", hasMenu);
        if (!in.ok())
            break;
        // Holds the menu until its record has been read whole: on a failure the menu is deleted
        // and its title left out, while earlier titles stay.
        std::unique_ptr<TavPopupMenu> menu(hasMenu ? new TavPopupMenu(in) : nullptr);
        if (in.ok())
            insertItem(-1, text.c_str(), menu.release());
    }
}

// Each menu is copied too, because a title deletes its menu: two bars sharing one would delete it
// twice.
TavMenuBar::TavMenuBar(const TavMenuBar& other) : TavReliefRectangle(other)
{
    for (const Title& t : other.titles_)
        insertItem(-1, t.text.c_str(),
                   t.menu ? static_cast<TavPopupMenu*>(t.menu->copy()) : nullptr);
}

TavMenuBar::~TavMenuBar() = default;

std::vector<const TavMakeUp*> TavMenuBar::partMakeUps() const
{
    std::vector<const TavMakeUp*> parts;
    for (const Title& t : titles_)
        if (t.menu) {
            parts.push_back(t.menu->makeUp());
            std::vector<const TavMakeUp*> inner = t.menu->partMakeUps();
            parts.insert(parts.end(), inner.begin(), inner.end());
        }
    return parts;
}

void TavMenuBar::write(TavOStream& out) const
{
    TavReliefRectangle::write(out);
    out.word("TavMenuBar").put(unsigned(titles_.size())).newline();
    for (const Title& t : titles_) {
        out.word("title").putString(t.text.c_str()).put(t.menu ? 1 : 0).newline();
        if (t.menu)
            t.menu->write(out);
    }
}

// An index below 0 or past the end appends: with three titles, -1 and 7 both become 3. The bar
// owns the menu from here on.
void TavMenuBar::insertItem(long index, const char* title, TavPopupMenu* menu)
{
    if (index < 0 || index > long(titles_.size()))
        index = long(titles_.size());
    Title t;
    t.text = title ? title : "";
    t.menu.reset(menu);
    titles_.insert(titles_.begin() + index, std::move(t));
    lookChanged();
}

void TavMenuBar::removeItem(unsigned index)
{
    if (index >= titles_.size())
        return;
    titles_.erase(titles_.begin() + index);
    lookChanged();
}

void TavMenuBar::empty()
{
    titles_.clear();
    lookChanged();
}

// The pointer leads into the title's own string, so it holds only until the label is set or titles
// are inserted or removed.
const char* TavMenuBar::getLabel(unsigned index) const
{
    return index < titles_.size() ? titles_[index].text.c_str() : nullptr;
}

void TavMenuBar::setLabel(unsigned index, const char* title)
{
    if (index >= titles_.size())
        return;
    titles_[index].text = title ? title : "";
    lookChanged();
}

TavPopupMenu* TavMenuBar::getMenu(unsigned index) const
{
    return index < titles_.size() ? titles_[index].menu.get() : nullptr;
}

// Without a display or font a character counts as 8 wide, so File takes 4 * 8 + 2 * 8 = 48.
int TavMenuBar::titleWidth(const std::string& text) const
{
    ZamDisplay* display = director()->display();
    ZamFont* font = display ? display->getDefaultPalette()->getFont() : nullptr;
    std::string shown = withoutMnemonic(text);
    int width = font ? font->stringWidth(shown.c_str(), int(shown.size())) : 8 * int(shown.size());
    return width + 2 * titleMargin;
}

void TavMenuBar::fitToContents()
{
    ZamDisplay* display = director()->display();
    ZamFont* font = display ? display->getDefaultPalette()->getFont() : nullptr;
    int inset = std::abs(thickness());
    int width = 0;
    for (const Title& title : titles_)
        width += titleWidth(title.text);
    int height = font ? font->getAscent() + font->getDescent() : 13;
    moveResize2d(Tav2dRect(rect_.x, rect_.y, std::max(1, width + 2 * inset),
                           height + 2 * (inset + titleMargin / 2)));
}

// A title starts where the widths before it end: with the bar at x 10, an inset of 2 and a first
// title 48 wide, the second starts at 60.
Tav2dRect TavMenuBar::titleBox(unsigned index) const
{
    if (index >= titles_.size())
        return Tav2dRect();
    int inset = std::abs(thickness());
    int x = rect_.x + inset;
    for (unsigned i = 0; i < index; i++)
        x += titleWidth(titles_[i].text);
    return Tav2dRect(x, rect_.y + inset, titleWidth(titles_[index].text),
                     std::max(1, rect_.height - 2 * inset));
}

void TavMenuBar::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    TavReliefRectangle::draw2d(port, t, clip);
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    // The title boxes are in stage coordinates; the gadget's transformer
    // places the bar's own rectangle.
    ZamRect bar;
    g->boundingBox(bar, t);
    for (unsigned i = 0; i < titles_.size(); i++) {
        Tav2dRect b = titleBox(i);
        // Shifts the box as the bar itself is shifted: a bar kept at x 10 but drawn at 110 moves a
        // box from 12 to 112.
        ZamRect title(bar.x + (b.x - rect_.x), bar.y + (b.y - rect_.y), unsigned(b.width),
                      unsigned(b.height));
        display->drawMnemonicLabel(port, g->getPalette(), labelText(titles_[i].text).c_str(),
                                   title, clip, ZamPosCenter, hasFlag(TavSensitive));
    }
}

// Press and release over a title are both claimed with 1, though only the release acts; elsewhere,
// or while the bar is insensitive, the answer is 0.
int TavMenuBar::handle2d(ZamEvent& event)
{
    if (!hasFlag(TavSensitive))
        return 0;
    if (event.type != ZamEvButtonDown && event.type != ZamEvButtonUp)
        return 0;
    for (unsigned i = 0; i < titles_.size(); i++)
        if (titleBox(i).contains(event.x, event.y)) {
            if (event.type == ZamEvButtonUp)
                open(i);
            return 1;
        }
    return 0;
}

void TavMenuBar::open(unsigned index)
{
    TavPopupMenu* menu = getMenu(index);
    TavStage* on = stage();
    TavTrace("menu bar \"%s\" title %u", getName(), index);
    // A title without a menu works as a plain button and fires the bar. So does any title while
    // there is no stage window to place a menu on.
    if (!menu || !on || !on->xWindow()) {
        fire(0);
        return;
    }
    menu->showBelow(on, titleBox(index));
}
