// The text field on the GUI toolkit's, with its title beside it, and the
// 2D actors that the layer draws itself: the view port of a scene and the
// folder of tabs.
#include "stage2d/actorgadget.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/stream.h>
#include <tav/topscene.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>
#include <zamkit/render/view.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

ZamRect boxOf(const ZamGadget* gadget, const ZamTransformer* t)
{
    ZamRect r;
    gadget->boundingBox(r, t);
    return r;
}

} // namespace

// TavTextField.

namespace {

// The room between a text field's title and its field.
constexpr int titleGap = 6;

} // namespace

TavTextField::TavTextField(TavDirector* director, const Tav2dRect& rect, const char* text)
    : TavReliefLabel(director, rect, text, 0, 2, 1)
{
}

// A field of the first version's files holds its text on its own line.
TavTextField::TavTextField(TavIStream& in) : TavReliefLabel(in, 1, 2, 1)
{
    in.expect("TavTextField");
    if (in.version < 2) {
        in.getString(text_);
        return;
    }
    in.getString(title_);
    in.get(titlePosition_);
    in.get(readOnly_);
    // Unknown positions and flags are refused here because the drawing treats whatever is not
    // TavRight as left.
    if (in.ok() && ((titlePosition_ != TavLeft && titlePosition_ != TavRight) ||
                    (readOnly_ != 0 && readOnly_ != 1)))
        in.fail("title position %d or read-only flag %d is not known", titlePosition_,
                readOnly_);
}

void TavTextField::write(TavOStream& out) const
{
    TavReliefLabel::write(out);
    out.word("TavTextField").putString(title_.c_str()).put(titlePosition_).put(readOnly_);
    out.newline();
}

// The toolkit's field holds what the user has typed, so it is asked first. text_ answers while
// there is no gadget, or when the gadget is of another kind.
const char* TavTextField::getText() const
{
    if (auto* field = dynamic_cast<const ZamTextField*>(gadget_))
        return field->getLabel() ? field->getLabel() : "";
    return text_.c_str();
}

void TavTextField::setText(const char* text)
{
    // Copied before the gadget's label changes, so text may be the very pointer that getText
    // returned. Without a gadget the text waits here until makeGadget passes it on.
    text_ = text ? text : "";
    if (auto* field = dynamic_cast<ZamTextField*>(gadget_))
        field->setLabel(text_.c_str(), 0);
    TavTrace("text \"%s\" \"%s\"", getName(), text_.c_str());
    lookChanged();
}

// Reads the number at the start and ignores the rest: "12 mm" gives 12, and a text without a
// leading number gives 0.
long TavTextField::getIntValue() const
{
    return std::strtol(getText(), nullptr, 10);
}

double TavTextField::getFloatValue() const
{
    return std::strtod(getText(), nullptr);
}

void TavTextField::setValue(int value)
{
    setText(std::to_string(value).c_str());
}

void TavTextField::setValue(float value, const char* format)
{
    // Only a format of one floating conversion is used as given.
    std::string f = format ? format : "%g";
    int conversions = 0;
    bool floating = false;
    // Counts the conversions, passing over "%%". From each percent sign it skips flags, width and
    // precision to the conversion letter. A star or a length letter is not among the skipped
    // characters, so "%*f" and "%lf" do not count as floating.
    for (std::size_t i = 0; i < f.size(); i++)
        if (f[i] == '%' && i + 1 < f.size()) {
            if (f[i + 1] == '%') {
                i++;
                continue;
            }
            conversions++;
            std::size_t end = f.find_first_not_of("0123456789.-+ #", i + 1);
            floating = end != std::string::npos &&
                       std::string("eEfgG").find(f[end]) != std::string::npos;
        }
    // Any other format could make snprintf read an argument that is not there or of the wrong
    // type. "%.2f mm" is kept and turns 3.14159 into "3.14 mm", while "%d" and "%s" give way to
    // "%g".
    if (conversions != 1 || !floating)
        f = "%g";
    // The first call only measures and the second writes, with one more character for the closing
    // zero: "3.14 mm" needs 7 and gets 8. This way no width in the format can overrun the buffer.
    std::vector<char> text(std::size_t(std::snprintf(nullptr, 0, f.c_str(), double(value))) + 1);
    std::snprintf(text.data(), text.size(), f.c_str(), double(value));
    setText(text.data());
}

// Splits the actor's rectangle between title and field. At a width of 200, a title of 40 pixels
// takes 46 with the gap, which leaves 154 for the field.
Tav2dRect TavTextField::fieldRect() const
{
    if (title_.empty())
        return rect_;
    ZamDisplay* display = director()->display();
    const ZamPalette* palette = display ? display->getDefaultPalette() : nullptr;
    ZamFont* font = palette ? palette->getFont() : nullptr;
    // Without a display, palette or font the title cannot be measured and gets no room.
    int room = font ? display->mnemonicLabelSize(labelText(title_).c_str(), font) + titleGap : 0;
    // At least one pixel stays with the field when the title is too long: at a width of 30 the
    // title gets 29 at most.
    room = std::min(room, std::max(0, rect_.width - 1));
    return titlePosition_ == TavRight
               ? Tav2dRect(rect_.x, rect_.y, rect_.width - room, rect_.height)
               : Tav2dRect(rect_.x + room, rect_.y, rect_.width - room, rect_.height);
}

// Sizes are raised to 1 before they become unsigned, as a negative width would turn into a huge
// one.
ZamGadget* TavTextField::makeGadget()
{
    Tav2dRect field = fieldRect();
    auto* gadget = new ZamTextField(director()->display(), text_.c_str(),
                                    ZamRect(field.x, field.y, unsigned(std::max(1, field.width)),
                                            unsigned(std::max(1, field.height))));
    gadget->setEditable(!readOnly_);
    // The title is drawn by a gadget of the layer's own beside the field.
    companion_ = new tavkit::ActorGadget(director()->display(), this, titleRect());
    return gadget;
}

// Places both gadgets anew from the actor's rectangle. setTitle and setTitlePosition use it too,
// because the title's length and side decide where the field begins.
void TavTextField::moved()
{
    // A kind of field that draws itself (a combo box) has no title gadget.
    if (!gadget_ || !companion_)
        return;
    Tav2dRect field = fieldRect();
    gadget_->move(field.x, field.y);
    gadget_->resize(unsigned(std::max(1, field.width)), unsigned(std::max(1, field.height)));
    Tav2dRect title = titleRect();
    companion_->move(title.x, title.y);
    companion_->resize(unsigned(std::max(1, title.width)), unsigned(std::max(1, title.height)));
}

// What fieldRect leaves over, on the title's side. With an empty title the width is 0.
Tav2dRect TavTextField::titleRect() const
{
    Tav2dRect field = fieldRect();
    int room = rect_.width - field.width;
    return Tav2dRect(titlePosition_ == TavRight ? field.x + field.width : rect_.x, rect_.y, room,
                     rect_.height);
}

// Draws the title alone, in the companion's box; the text itself belongs to the toolkit's field.
void TavTextField::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (title_.empty())
        return;
    const ZamGadget* g = companion_;
    ZamRect box;
    g->boundingBox(box, t);
    int room = int(box.width) - titleGap;
    // The gap lies on the side facing the field: a title on the right starts 6 pixels in, one on
    // the left stops 6 pixels short.
    int x = titlePosition_ == TavRight ? box.x + titleGap : box.x;
    director()->display()->drawMnemonicLabel(
        port, g->getPalette(), labelText(title_).c_str(),
        ZamRect(x, box.y, unsigned(std::max(1, room)), box.height), clip, ZamPosLeft,
        hasFlag(TavSensitive));
}

void TavTextField::setTitle(const char* title)
{
    title_ = title ? title : "";
    moved();
    lookChanged();
}

void TavTextField::setTitlePosition(int position)
{
    if (position != TavLeft && position != TavRight)
        return;
    titlePosition_ = position;
    moved();
    lookChanged();
}

void TavTextField::setReadOnly(int on)
{
    readOnly_ = on != 0;
    lookChanged();
}

// makeGadget sets the same state on a new field; this passes on a read-only flag changed since.
void TavTextField::passLook()
{
    if (auto* field = dynamic_cast<ZamTextField*>(gadget_))
        field->setEditable(!readOnly_);
}

void TavTextField::worked()
{
    TavTrace("text \"%s\" \"%s\"", getName(), getText());
    fire(0);
}

// TavSceneActor.

class TavSceneActor::Port
{
public:
    // Builds the window in the stage's own and a scene inside it. The scene is shown at once, but
    // it can be seen only when the view is.
    Port(TavStage* stage, const Tav2dRect& r)
        : director(stage->director()),
          view(stage->window(), ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                                        unsigned(std::max(1, r.height))),
               1),
          scene(new TavTopScene(director, view.getSystemView()))
    {
        scene->show();
    }
    // The director frees the scenes still alive when it goes first.
    ~Port()
    {
        const auto& alive = director->scenes();
        if (std::find(alive.begin(), alive.end(), scene) != alive.end())
            delete scene;
    }
    // The order of these members matters. They are initialised from top to bottom, and the scene
    // needs both the director and the view's system view. On the way out the destructor's body
    // deletes the scene while the view still stands.
    TavDirector* director;
    ZamView view;
    TavTopScene* scene;
};

TavSceneActor::TavSceneActor(TavDirector* director, const Tav2dRect& rect)
    : Tav2dActor(director, rect)
{
}

TavSceneActor::TavSceneActor(TavIStream& in) : Tav2dActor(in)
{
    in.expect("TavScene");
    // Panels written before ports kept a world's file have no such field.
    if (in.accept("file"))
        in.getString(fileName_);
}

// The port is not shared with the copy, since each port is deleted by the one actor that owns it.
TavSceneActor::TavSceneActor(const TavSceneActor& other)
    : Tav2dActor(other), fileName_(other.fileName_)
{
}

// The actor leaves the stage before its port is deleted, so that the stage does not hold an actor
// whose window is gone.
TavSceneActor::~TavSceneActor()
{
    if (stage())
        stage()->remove(this, 0);
    delete port_;
}

void TavSceneActor::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavScene");
    // The word is written only when there is a name, which is why the reading constructor asks for
    // it with accept and not expect.
    if (!fileName_.empty())
        out.word("file").putString(fileName_.c_str());
    out.newline();
}

// Null until the actor is first put on a stage, since attached makes the port.
TavScene* TavSceneActor::scene() const
{
    return port_ ? port_->scene : nullptr;
}

// Makes the port on the first stage and reuses it on later ones, so that the scene and its
// contents outlive a change of stage.
void TavSceneActor::attached(TavStage* stage)
{
    if (port_)
        port_->view.reparent(stage->window(), ZamPoint(rect_.x, rect_.y));
    else
        port_ = new Port(stage, rect_);
    port_->view.setName(innerWindowName("scene").c_str());
    // The reparenting gives a place but no size, and the rectangle may have changed while the
    // actor was off a stage.
    moved();
    // What the port's world leaves of a press reaches the actor's role on
    // the stage, so that a port can be dragged as a whole.
    port_->scene->handOn(stage);
    // detached left the view hidden, so it is shown again here if both the actor and its layer are
    // visible.
    shown(hasFlag(TavVisible) && stage->isLayerVisible(layer()));
}

void TavSceneActor::shown(int on)
{
    if (!port_)
        return;
    if (on)
        port_->view.show();
    else
        port_->view.hide();
}

void TavSceneActor::moved()
{
    if (port_)
        port_->view.moveResize(ZamRect(rect_.x, rect_.y, unsigned(std::max(1, rect_.width)),
                                       unsigned(std::max(1, rect_.height))));
}

// The port keeps its scene off a stage, with its window unmapped (a mapped
// child of the root window would be a window of its own on the screen)
// and out of the stage's, which may go meanwhile.
void TavSceneActor::detached()
{
    if (!port_)
        return;
    port_->view.hide();
    port_->view.reparent(nullptr, ZamPoint(0, 0));
    // The scene must not go on handing events to a stage it has left.
    port_->scene->handOn(nullptr);
}

// TavFolder.

namespace {

constexpr int tabHeight = 24;
// The room on either side of a tab's label.
constexpr int tabPad = 8;
// Holds for the tabs read from a file and for those added by addLabel alike.
constexpr unsigned long largestFolder = 1000;

} // namespace

// Tab i belongs to layer firstLayer + i of the stage: with a first layer of 5, three tabs stand
// for layers 5, 6 and 7. A null label becomes an empty one, and a null list gives no tabs.
TavFolder::TavFolder(TavDirector* director, const Tav2dRect& rect, unsigned count,
                     const char* const* tabs, int firstLayer)
    : TavReliefRectangle(director, rect, 2, 1), firstLayer_(firstLayer)
{
    for (unsigned i = 0; i < count && tabs; i++)
        tabs_.push_back(tabs[i] ? tabs[i] : "");
}

// Files of the first version hold no relief and neither the layer mode nor
// the tabs' width in characters.
TavFolder::TavFolder(TavIStream& in) : TavReliefRectangle(in, 1, 2, 1)
{
    unsigned long count = 0;
    in.expect("TavFolder");
    in.getCount(count, largestFolder);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        std::string tab;
        in.getString(tab);
        tabs_.push_back(tab);
    }
    in.get(firstLayer_);
    in.get(current_);
    unsigned long characters = 0;
    if (in.version >= 2) {
        in.get(leaveLayers_);
        in.get(characters);
    }
    // Tab 0 is accepted even in a folder without tabs, as that is the current tab of an empty
    // folder.
    if (in.ok() && (firstLayer_ < 0 || firstLayer_ > 10000 ||
                    (current_ != 0 && (current_ < 0 || current_ >= long(tabs_.size())))))
        in.fail("tab %ld or layer %d is out of range", current_, firstLayer_);
    // The width is tested while still a long, since the conversion to unsigned short below would
    // cut off larger numbers.
    if (in.ok() && (leaveLayers_ < 0 || leaveLayers_ > 1 || characters > 65535))
        in.fail("folder mode %d or tab width %lu is out of range", leaveLayers_, characters);
    maxIndexChar_ = (unsigned short)characters;
}

void TavFolder::write(TavOStream& out) const
{
    TavReliefRectangle::write(out);
    out.word("TavFolder").put(unsigned(tabs_.size()));
    for (const std::string& tab : tabs_)
        out.putString(tab.c_str());
    out.put(firstLayer_).put(current_).put(leaveLayers_).put(unsigned(maxIndexChar_)).newline();
}

void TavFolder::addLabel(const char* text)
{
    // A folder with more tabs could be written but not read back.
    if (tabs_.size() >= largestFolder)
        return;
    tabs_.push_back(text ? text : "");
    TavStage* on = stage();
    // The size has already grown, hence the 1 taken off: a third tab with first layer 5 hides
    // layer 7. With leaveLayers_ set the folder does not touch the stage's layers.
    if (on && !leaveLayers_)
        on->hideLayer(firstLayer_ + int(tabs_.size()) - 1);
    lookChanged();
}

const char* TavFolder::getTab(unsigned i) const
{
    return i < tabs_.size() ? tabs_[i].c_str() : nullptr;
}

// All tabs are equally wide, and the pixels left by the division belong to none. At a width of
// 200, three tabs get 66 each and the last 2 pixels stay free. The index test also keeps an empty
// folder from dividing by zero.
Tav2dRect TavFolder::tabBox(unsigned i) const
{
    if (i >= tabs_.size())
        return Tav2dRect();
    int width = rect_.width / int(tabs_.size());
    return Tav2dRect(rect_.x + int(i) * width, rect_.y, width, tabHeight);
}

// Answers -1 for the page below the tabs and for the pixels left over on the right.
long TavFolder::pointToPosition(int x, int y) const
{
    for (unsigned i = 0; i < tabs_.size(); i++)
        if (tabBox(i).contains(x, y))
            return long(i);
    return -1;
}

// Shows the layer of tab i and hides those of the others. worked() is not called, so a program can
// change the page quietly; handle2d calls it for the user.
void TavFolder::setCurrent(long i)
{
    if (i < 0 || i >= long(tabs_.size()))
        return;
    current_ = i;
    TavStage* on = stage();
    if (on && !leaveLayers_) {
        // The layers change between beginDrawing and flushDrawing, with a single drawAll once all
        // of them are set.
        on->beginDrawing();
        for (long page = 0; page < long(tabs_.size()); page++) {
            if (page == i)
                on->showLayer(firstLayer_ + int(page));
            else
                on->hideLayer(firstLayer_ + int(page));
        }
        on->drawAll(nullptr, 1);
        on->flushDrawing(1);
    }
    lookChanged();
}

void TavFolder::removeLabel(unsigned i)
{
    if (i >= tabs_.size())
        return;
    tabs_.erase(tabs_.begin() + long(i));
    // Tabs after the removed one move down by one, and the current index follows. With four tabs
    // and tab 2 current, removing tab 0 makes it 1; removing tab 2 leaves 2, now the next tab. If
    // the last tab was current, the one before it takes over, and 0 is the least.
    if (current_ > long(i) || current_ >= long(tabs_.size()))
        current_ = current_ > 0 ? current_ - 1 : 0;
    lookChanged();
}

void TavFolder::setLabel(unsigned i, const char* label)
{
    if (i >= tabs_.size())
        return;
    tabs_[i] = label ? label : "";
    lookChanged();
}

void TavFolder::empty()
{
    tabs_.clear();
    current_ = 0;
    lookChanged();
}

void TavFolder::maxIndexChar(unsigned short count)
{
    maxIndexChar_ = count;
    lookChanged();
}

// The label as drawn and measured, cut to maxIndexChar_ characters, where 0 means no limit. The
// index is not checked, so the caller must pass one of an existing tab.
std::string TavFolder::shownLabel(unsigned i) const
{
    std::string text = labelText(tabs_[i]);
    if (maxIndexChar_ && text.size() > maxIndexChar_)
        text.resize(maxIndexChar_);
    return text;
}

void TavFolder::fitToContents()
{
    const ZamGadget* g = gadget_;
    ZamFont* font = g && g->getPalette() ? g->getPalette()->getFont() : nullptr;
    // The font comes from the gadget, so an actor without one keeps its size.
    if (!font || tabs_.empty())
        return;
    int widest = 0;
    for (unsigned i = 0; i < tabs_.size(); i++)
        widest = std::max(widest, int(director()->display()->mnemonicLabelSize(
                                          shownLabel(i).c_str(), font)));
    // tabBox gives every tab the same width, so all must be as wide as the widest needs. A label
    // of 50 pixels and three tabs make (50+16)*3 = 198. The folder grows to that but does not
    // shrink if it is already wider.
    int width = (widest + 2 * tabPad) * int(tabs_.size());
    moveResize2d(Tav2dRect(rect_.x, rect_.y, std::max(width, rect_.width), rect_.height));
}

void TavFolder::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect r = boxOf(g, t);
    // In a folder no higher than its tabs the unsigned subtraction would wrap round, so the page
    // gets 1 pixel.
    unsigned pageHeight = r.height > unsigned(tabHeight) ? r.height - tabHeight : 1;
    ZamRect page(r.x, r.y + tabHeight, r.width, pageHeight);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                 g->_bottomShadowPalette, page, 2, clip);
    for (unsigned i = 0; i < tabs_.size(); i++) {
        Tav2dRect b = tabBox(i);
        // The other tabs sit 3 pixels lower than the current one, which makes it stand out. With
        // the folder at y 100 the page starts at 124, the current tab covers 100 to 123 and the
        // others 103 to 126, over the edge of the page drawn before them.
        ZamRect tab(b.x, b.y + (long(i) == current_ ? 0 : 3), unsigned(b.width),
                    unsigned(tabHeight));
        // Drawn into an off-screen copy of a part of the window, as the
        // page is.
        if (t)
            t->apply(tab);
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                     g->_bottomShadowPalette, tab, 2, clip);
        display->drawMnemonicLabel(port, g->getPalette(), shownLabel(i).c_str(), tab, clip,
                                   ZamPosCenter, 1);
    }
}

int TavFolder::handle2d(ZamEvent& event)
{
    // A quick press on another tab is a press all the same.
    if (!hasFlag(TavSensitive) || (event.type != ZamEvButtonDown &&
                                   event.type != ZamEvDoubleClick &&
                                   event.type != ZamEvMultiClick))
        return 0;
    long i = pointToPosition(event.x, event.y);
    if (i < 0)
        return 0;
    // A press on the current tab is taken but reports no work. On another tab the page changes
    // first, so that worked() finds the new tab current.
    if (i != current_) {
        setCurrent(i);
        TavTrace("folder \"%s\" tab %ld", getName(), i);
        worked();
    }
    return 1;
}
