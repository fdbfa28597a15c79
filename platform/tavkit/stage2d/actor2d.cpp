// The 2D actors and the gadget through which the layer draws the actors
// that no gadget of the GUI toolkit shows.  Records, after TavActor's:
//   Tav2dActor x y width height flags "balloon" "font" [attached (kind value) x 6]
//              [picture "bitmap" position space] [secondary "callback"]
// where the attachments, when the actor has any, follow in the order of
// their positions 1, 2, 4, 8, 32, 64, the balloon's picture and layout
// when they are not the defaults, and the name of the secondary callback
// when the actor has one.
//   TavReliefRectangle thickness
//   TavReliefLabel "text" position "bitmap"
//   TavButton | TavToggle on | TavCluster
//   TavTextField "text"
//   TavStringList count "item" ... selected
//   TavScene
#include "stage2d/balloontip.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>
#include <tav/topscene.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/graphics/container.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>
#include <zamkit/render/view.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221wlfframe);
ZAM_USE_MODULE(z221w95lfframe);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221wlftextfd);
ZAM_USE_MODULE(z221w95lftextfd);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221wlftoggle);
ZAM_USE_MODULE(z221w95lftoggle);
ZAM_USE_MODULE(z221tooltip);

namespace tavkit {

// Draws its actor and hands it the events aimed at it.
class ActorGadget : public ZamGadget
{
public:
    ActorGadget(ZamDisplay* display, Tav2dActor* actor, const Tav2dRect& r)
        : ZamGadget(display, ZamRect(r.x, r.y, unsigned(r.width), unsigned(r.height)), 0,
                    nullptr),
          actor_(actor)
    {
    }
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override
    {
        checkLook();
        actor_->draw2d(port, t, clip);
    }
    int handleEvent(ZamEvent& event) override { return actor_->handle2d(event); }
    // A menu item shows its actor through a copy.
    ZamGraphic* copy() const override { return new ActorGadget(*this); }
    int classFocusable() const override { return actor_->takesFocus(); }

private:
    Tav2dActor* actor_;
};

namespace {

void fireGeneric(ZamGraphic*, void* data)
{
    static_cast<Tav2dActor*>(data)->worked();
}

ZamRect zamRect(const Tav2dRect& r)
{
    return ZamRect(r.x, r.y, unsigned(std::max(1, r.width)), unsigned(std::max(1, r.height)));
}

ZamRect placed(const ZamGadget* gadget, const ZamTransformer* t)
{
    ZamRect r;
    gadget->boundingBox(r, t);
    return r;
}

ZamPosition zamPosition(int position)
{
    return position == 1 ? ZamPosCenter : position == 2 ? ZamPosRight : ZamPosLeft;
}

} // namespace

} // namespace tavkit

using tavkit::ActorGadget;

// Tav2dActor.

Tav2dActor::Tav2dActor(TavDirector* director, const Tav2dRect& rect)
    : TavActor(director, nullptr), rect_(rect)
{
}

Tav2dActor::Tav2dActor(const Tav2dActor& other)
    : TavActor(other), rect_(other.rect_), font_(other.font_), fontName_(other.fontName_)
{
    std::copy(std::begin(other.attachments_), std::end(other.attachments_),
              std::begin(attachments_));
}

Tav2dActor::Tav2dActor(TavIStream& in) : TavActor(in)
{
    in.expect("Tav2dActor");
    in.get(rect_.x);
    in.get(rect_.y);
    in.get(rect_.width);
    in.get(rect_.height);
    unsigned flags = 0;
    std::string balloon;
    in.get(flags);
    in.getString(balloon);
    in.getString(fontName_);
    restoreFlags(flags);
    // Without a server the name is kept for the save.
    if (in.ok() && !fontName_.empty() && in.director && in.director->xDisplay())
        font_ = in.director->rasterFont(fontName_.c_str());
    if (in.ok() && in.accept("attached"))
        for (Attachment& a : attachments_) {
            if (!in.get(a.kind) || !in.get(a.value))
                break;
            if (a.kind < 0 || a.kind > 3 || a.value < 0 || a.value > 100000) {
                in.fail("attachment %d %d is out of range", a.kind, a.value);
                break;
            }
        }
    std::string picture;
    int position = TavRight;
    unsigned space = 2;
    if (in.ok() && in.accept("picture") && in.getString(picture) && in.get(position) &&
        in.get(space) && (space > 65535 || position < 1 || position > TavVertical))
        in.fail("balloon layout %d %u is out of range", position, space);
    TavBitmap* bitmap = in.ok() && !picture.empty() && in.director && in.director->xDisplay()
                            ? TavBitmap::read(in.director, picture.c_str())
                            : nullptr;
    setBalloonData(balloon.c_str(), bitmap, position, (unsigned short)space);
    std::string secondary;
    if (in.ok() && in.accept("secondary") && in.getString(secondary))
        setSecondaryCallbackName(TavGetKey(secondary.c_str(), 1));
    if (in.ok() && (rect_.width < 0 || rect_.height < 0 || rect_.width > 100000 ||
                    rect_.height > 100000))
        in.fail("rectangle %d by %d is out of range", rect_.width, rect_.height);
}

Tav2dActor::~Tav2dActor()
{
    if (stage())
        stage()->remove(this, 0);
    delete gadget_;
}

void Tav2dActor::write(TavOStream& out) const
{
    TavActor::write(out);
    out.word("Tav2dActor").put(rect_.x).put(rect_.y).put(rect_.width).put(rect_.height);
    out.put(getFlags()).putString(getBalloon()).putString(fontName_.c_str());
    if (std::any_of(std::begin(attachments_), std::end(attachments_),
                    [](const Attachment& a) { return a.kind != 0; })) {
        out.word("attached");
        for (const Attachment& a : attachments_)
            out.put(a.kind).put(a.value);
    }
    TavBitmap* picture = getBalloonBitmap();
    if ((picture && *picture->getName()) || getBalloonLabelBitmapPosition() != TavRight ||
        getBalloonLabelBitmapSpace() != 2) {
        out.word("picture").putString(picture ? picture->getName() : "");
        out.put(getBalloonLabelBitmapPosition()).put(unsigned(getBalloonLabelBitmapSpace()));
    }
    if (const char* secondary = getSecondaryCallbackName())
        out.word("secondary").putString(secondary);
    out.newline();
}

namespace {

const int kAttachable[] = {ZamPosLeft, ZamPosRight, ZamPosTop, ZamPosBottom, ZamHorizontal,
                           ZamVertical};

int attachmentIndex(int position)
{
    const int* at = std::find(std::begin(kAttachable), std::end(kAttachable), position);
    return at == std::end(kAttachable) ? -1 : int(at - std::begin(kAttachable));
}

} // namespace

ZamGadget* Tav2dActor::gadget()
{
    if (!gadget_) {
        gadget_ = makeGadget();
        gadget_->addCallback(ZamGraphic::_callbackSymbol, &tavkit::fireGeneric, this);
        gadget_->setActive(hasFlag(TavSensitive));
        if (font_)
            gadget_->setFont(font_->zam());
        // The stage's window shows the tip when the pointer rests on the
        // gadget; it asks the actor what to show each time.
        delete gadget_->setNamedProperty(new tavkit::BalloonTip(this));
        for (int position : kAttachable)
            attachGadget(position);
    }
    return gadget_;
}

const char* Tav2dActor::getBalloon() const
{
    const char* label = getBalloonLabel();
    return label ? label : "";
}

void Tav2dActor::setBalloon(const char* text)
{
    setBalloonData(text, getBalloonBitmap(), getBalloonLabelBitmapPosition(),
                   getBalloonLabelBitmapSpace());
}

ZamGadget* Tav2dActor::makeGadget()
{
    return new ActorGadget(director()->display(), this, rect_);
}

void Tav2dActor::redraw() const
{
    if (stage())
        stage()->changed(rect_);
}

void Tav2dActor::move2d(int x, int y)
{
    moveResize2d(Tav2dRect(x, y, rect_.width, rect_.height));
}

void Tav2dActor::apply2d(int dx, int dy)
{
    place(Tav2dRect(rect_.x + dx, rect_.y + dy, rect_.width, rect_.height));
}

void Tav2dActor::moveResize2d(const Tav2dRect& rect)
{
    place(rect);
    if (stage())
        stage()->contentsChanged();
}

void Tav2dActor::place(const Tav2dRect& rect)
{
    TavStage* on = stage();
    if (on)
        on->beginDrawing();
    redraw();
    rect_ = rect;
    if (gadget_) {
        gadget_->move(rect.x, rect.y);
        gadget_->resize(unsigned(std::max(1, rect.width)), unsigned(std::max(1, rect.height)));
    }
    moved();
    redraw();
    if (on)
        on->flushDrawing(1);
}

void Tav2dActor::flagChanged(unsigned flag)
{
    if (gadget_ && (flag & TavSensitive))
        gadget_->setActive(hasFlag(TavSensitive));
    if (stage() && (flag & TavVisible))
        stage()->updateVisibility(this);
    redraw();
}

void Tav2dActor::setFont(TavRasterFont* font)
{
    font_ = font;
    fontName_ = font ? font->getName() : "";
    if (gadget_ && font)
        gadget_->setFont(font->zam());
    redraw();
}

void Tav2dActor::setAttachment(int position, int kind, int value)
{
    const int i = attachmentIndex(position);
    if (i < 0 || kind < 0 || kind > 3)
        return;
    attachments_[i].kind = kind;
    attachments_[i].value = kind ? std::max(0, value) : 0;
    if (gadget_)
        attachGadget(position);
}

int Tav2dActor::getAttachment(int position) const
{
    const int i = attachmentIndex(position);
    return i < 0 ? 0 : attachments_[i].kind;
}

int Tav2dActor::getAttachmentDistance(int position) const
{
    const int i = attachmentIndex(position);
    return i < 0 ? 0 : attachments_[i].value;
}

// The GUI toolkit computes the new place from the gadget's attachments.
void Tav2dActor::attachGadget(int position)
{
    const Attachment& a = attachments_[attachmentIndex(position)];
    ZamSetAttachment(gadget_, ZamPosition(position), a.kind, unsigned(a.value));
}

void Tav2dActor::followResize(const Tav2dRect& from, const Tav2dRect& to)
{
    ZamRect r(rect_.x, rect_.y, unsigned(rect_.width), unsigned(rect_.height));
    if (ZamApplyAttachments(gadget(), r, ZamRect(0, 0, unsigned(from.width), unsigned(from.height)),
                            ZamRect(0, 0, unsigned(to.width), unsigned(to.height))))
        moveResize2d(Tav2dRect(r.x, r.y, int(r.width), int(r.height)));
}

void Tav2dActor::fire(int secondary)
{
    TavTrace("callback %s\"%s\"", secondary ? "secondary " : "", getName());
    TavCallback* cb = secondary ? getSecondaryCallback() : getCallback();
    const char* name = secondary ? getSecondaryCallbackName() : getCallbackName();
    if (!cb && name && *name && stage())
        cb = stage()->callback(name);
    if (cb)
        cb->activate(this);
}

void Tav2dActor::draw2d(ZamPort*, const ZamTransformer*, const ZamRegion*) const {}

int Tav2dActor::handle2d(ZamEvent&)
{
    return 0;
}

std::string Tav2dActor::labelText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\x17')
            out += '^';
        else if (c == '^' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

// TavReliefRectangle.

TavReliefRectangle::TavReliefRectangle(TavDirector* director, const Tav2dRect& rect,
                                       int thickness)
    : Tav2dActor(director, rect), thickness_(thickness)
{
}

TavReliefRectangle::TavReliefRectangle(TavIStream& in) : Tav2dActor(in), thickness_(0)
{
    in.expect("TavReliefRectangle");
    in.get(thickness_);
}

void TavReliefRectangle::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavReliefRectangle").put(thickness_).newline();
}

void TavReliefRectangle::draw2d(ZamPort* port, const ZamTransformer* t,
                                const ZamRegion* clip) const
{
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    const ZamPalette* light = thickness_ >= 0 ? g->_topShadowPalette : g->_bottomShadowPalette;
    const ZamPalette* dark = thickness_ >= 0 ? g->_bottomShadowPalette : g->_topShadowPalette;
    // The face takes the background colour, as the toolkit's gadgets do.
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, light, dark,
                                 tavkit::placed(g, t),
                                 (unsigned short)std::abs(thickness_), clip);
}

// TavReliefLabel.

TavReliefLabel::TavReliefLabel(TavDirector* director, const Tav2dRect& rect, const char* text,
                               int position)
    : Tav2dActor(director, rect), text_(text ? text : ""), position_(position)
{
    if (rect_.width <= 0)
        fit();
}

TavReliefLabel::TavReliefLabel(TavIStream& in) : Tav2dActor(in)
{
    in.expect("TavReliefLabel");
    in.getString(text_);
    in.get(position_);
    in.getString(bitmapName_);
    if (in.ok() && !bitmapName_.empty() && in.director) {
        bitmap_ = TavBitmap::read(in.director, bitmapName_.c_str());
        if (bitmap_)
            bitmap_->lock();
    }
}

TavReliefLabel::TavReliefLabel(const TavReliefLabel& other)
    : Tav2dActor(other), text_(other.text_), position_(other.position_), bitmap_(other.bitmap_),
      bitmapName_(other.bitmapName_)
{
    if (bitmap_)
        bitmap_->lock();
}

TavReliefLabel::~TavReliefLabel()
{
    if (bitmap_)
        bitmap_->unLock();
}

void TavReliefLabel::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavReliefLabel").putString(text_.c_str()).put(position_);
    out.putString(bitmapName_.c_str()).newline();
}

ZamGadget* TavReliefLabel::makeGadget()
{
    if (bitmap_)
        return Tav2dActor::makeGadget();
    auto* label = new ZamMessageLabel(director()->display(), labelText(text_).c_str(),
                                      tavkit::zamRect(rect_), tavkit::zamPosition(position_));
    return label;
}

void TavReliefLabel::draw2d(ZamPort* port, const ZamTransformer* t,
                            const ZamRegion* clip) const
{
    if (bitmap_)
        director()->display()->drawBitmap(port, gadget_->getPalette(), bitmap_->zam(),
                                          tavkit::placed(gadget_, t), clip, ZamPosCenter, 1);
}

void TavReliefLabel::setText(const char* text)
{
    text_ = text ? text : "";
    if (auto* label = dynamic_cast<ZamMessageLabel*>(gadget_))
        label->getLabel().setName(labelText(text_).c_str(), 1);
    TavTrace("text \"%s\" \"%s\"", getName(), text_.c_str());
    redraw();
}

void TavReliefLabel::setBitmap(TavBitmap* bitmap)
{
    if (bitmap)
        bitmap->lock();
    if (bitmap_)
        bitmap_->unLock();
    bitmap_ = bitmap;
    bitmapName_ = bitmap ? bitmap->getName() : "";
    if (auto* button = dynamic_cast<ZamButton*>(gadget_))
        button->setBitmap(bitmap ? bitmap->zam() : nullptr);
    TavTrace("bitmap \"%s\" \"%s\"", getName(), bitmapName_.c_str());
    redraw();
}

void TavReliefLabel::fit()
{
    ZamFont* font = director()->display()->getDefaultPalette()->getFont();
    int width = 8, height = 8;
    if (bitmap_) {
        width = bitmap_->width() + 8;
        height = bitmap_->height() + 8;
    } else if (font) {
        std::string shown = labelText(text_);
        width = director()->display()->mnemonicLabelSize(shown.c_str(), font) + 12;
        height = font->getAscent() + font->getDescent() + 8;
    }
    moveResize2d(Tav2dRect(rect_.x, rect_.y, width, height));
}

// TavButton.

TavButton::TavButton(TavDirector* director, const Tav2dRect& rect, const char* text)
    : TavReliefLabel(director, rect, text, 1)
{
}

TavButton::TavButton(TavIStream& in) : TavReliefLabel(in)
{
    in.expect("TavButton");
}

void TavButton::write(TavOStream& out) const
{
    TavReliefLabel::write(out);
    out.word("TavButton").newline();
}

ZamGadget* TavButton::makeGadget()
{
    ZamDisplay* display = director()->display();
    if (bitmap_)
        return new ZamButton(display, bitmap_->zam(), tavkit::zamRect(rect_));
    return new ZamButton(display, labelText(text_).c_str(), tavkit::zamRect(rect_));
}

// TavCluster.

TavCluster::TavCluster(TavDirector* director, const Tav2dRect& rect, const char* title)
    : TavReliefLabel(director, rect, title, 0)
{
    setFlag(TavSelectable, 0);
}

TavCluster::TavCluster(TavIStream& in) : TavReliefLabel(in)
{
    in.expect("TavCluster");
}

void TavCluster::write(TavOStream& out) const
{
    TavReliefLabel::write(out);
    out.word("TavCluster").newline();
}

ZamGadget* TavCluster::makeGadget()
{
    return new ZamFrame(director()->display(), labelText(text_).c_str(), tavkit::zamRect(rect_));
}

// TavToggle.

TavToggle::TavToggle(TavDirector* director, const Tav2dRect& rect, const char* text, int on)
    : TavReliefLabel(director, rect, text, 0), on_(on != 0)
{
}

TavToggle::TavToggle(TavIStream& in) : TavReliefLabel(in)
{
    in.expect("TavToggle");
    in.get(on_);
    on_ = on_ != 0;
}

void TavToggle::write(TavOStream& out) const
{
    TavReliefLabel::write(out);
    out.word("TavToggle").put(on_).newline();
}

ZamGadget* TavToggle::makeGadget()
{
    auto* toggle = new ZamToggle(director()->display(), labelText(text_).c_str(),
                                 tavkit::zamRect(rect_));
    toggle->setState(on_);
    return toggle;
}

void TavToggle::worked()
{
    on_ = static_cast<ZamToggle*>(gadget_)->getState();
    fire(0);
}

int TavToggle::isInverted() const
{
    return on_;
}

void TavToggle::setInverted(int on)
{
    on_ = on != 0;
    if (gadget_)
        static_cast<ZamToggle*>(gadget_)->setState(on_);
    redraw();
}
