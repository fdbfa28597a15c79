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
#include "stage2d/clippedfill.h"
#include "core/textlines.h"
#include "stage2d/actorgadget.h"
#include "stage2d/balloontip.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>
#include <tav/topscene.h>

#include <zamkit/base/bitmap.h>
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

// Implements actors that hold their own state and build a toolkit gadget to show it when one is
// first asked for. Setters store the state, hand it to the gadget if there is one, and ask the
// stage to repaint. Painting runs the other way: the gadget's draw calls the actor's draw2d, which
// takes its box from the gadget. A user's action reaches worked through the gadget's callback and
// goes on to fire. Each class writes its record after its base's, and the reading constructors
// take them in that same order.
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

namespace {

// The actor drawn for the gadget: in place for its own gadget or its
// companion; for a copy, where its own gadget lies moved to the copy.
void drawActor(const ZamGadget* shown, Tav2dActor* actor, ZamPort* port, const ZamTransformer* t,
               const ZamRegion* clip)
{
    ZamGadget* own = actor->gadget();
    if (shown == own || shown == actor->companion()) {
        actor->draw2d(port, t, clip);
        return;
    }
    // Both boxes are taken without a transformer, so their difference is a plain shift, to which t
    // is then added. With the own gadget at (10, 20) and the copy at (110, 50) the shift is (100,
    // 30). draw2d measures its own gadget through this transformer and so lands on the copy.
    ZamRect mine, theirs;
    shown->boundingBox(mine, nullptr);
    own->boundingBox(theirs, nullptr);
    ZamTransformer moved(ZamPoint(mine.x - theirs.x, mine.y - theirs.y));
    if (t)
        moved.compose(*t);
    actor->draw2d(port, &moved, clip);
}

} // namespace

void ActorGadget::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    drawActor(this, actor_, port, t, clip);
}

void ButtonGadget::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    drawActor(this, actor_, port, t, clip);
}

namespace {

// The data is the pointer that Tav2dActor::gadget registers, passed there as a Tav2dActor*. The
// cast back must name that same class, whatever class the actor really is.
void fireGeneric(ZamGraphic*, void* data)
{
    static_cast<Tav2dActor*>(data)->worked();
}

// Raises each side to at least 1 before the cast, since a negative width turned unsigned would
// become enormous: 0 by -5 gives 1 by 1.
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

} // namespace

} // namespace tavkit

using tavkit::ActorGadget;

// Tav2dActor.

Tav2dActor::Tav2dActor(TavDirector* director, const Tav2dRect& rect)
    : TavActor(director, nullptr), rect_(rect)
{
}

// The copy takes the description of the look and not the gadget, whose callback carries the
// address of the actor it was made for. The copy gets its own from gadget().
Tav2dActor::Tav2dActor(const Tav2dActor& other)
    : TavActor(other), rect_(other.rect_), font_(other.font_), fontName_(other.fontName_)
{
    std::copy(std::begin(other.attachments_), std::end(other.attachments_),
              std::begin(attachments_));
    // The qualified calls run TavActor's own versions, with the flags this actor already has.
    TavActor::setSelected(hasFlag(TavSelected));
    TavActor::setVisible(hasFlag(TavVisible));
}

// Reads the fields in the order in which write puts them. The three optional parts each start with
// a word that accept tests for, so a record without one keeps the defaults, but those present must
// come as attached, picture, secondary.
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
    // What was selected when a file was saved is no part of what it holds:
    // a panel a program reads shows no selection.
    restoreFlags(flags & ~unsigned(TavSelected));
    // Without a server the name is kept for the save.
    if (in.ok() && !fontName_.empty() && in.director && in.director->xDisplay())
        font_ = in.director->rasterFont(fontName_.c_str());
    if (in.ok() && in.accept("attached"))
        for (Attachment& a : attachments_) {
            if (!in.get(a.kind) || !in.get(a.value))
                break;
            // The kinds are the same 0 to 3 that setAttachment lets in.
            if (a.kind < 0 || a.kind > 3 || a.value < 0 || a.value > 100000) {
                in.fail("attachment %d %d is out of range", a.kind, a.value);
                break;
            }
        }
    std::string picture;
    // Right and 2 are the layout for a record with no picture part. write leaves the part out for
    // just these values, so the two places must change together.
    int position = TavRight;
    // Read as a full unsigned and checked before it is narrowed: 70000 is reported here, where a
    // cast to unsigned short would quietly give 4464.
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
    TavActor::setSelected(hasFlag(TavSelected));
    TavActor::setVisible(hasFlag(TavVisible));
}

// The actor leaves the stage first, while its gadgets still exist. Either gadget may be null,
// which delete accepts.
Tav2dActor::~Tav2dActor()
{
    if (stage())
        stage()->remove(this, 0);
    delete gadget_;
    delete companion_;
}

void Tav2dActor::write(TavOStream& out) const
{
    TavActor::write(out);
    out.word("Tav2dActor").put(rect_.x).put(rect_.y).put(rect_.width).put(rect_.height);
    out.put(getFlags() & ~unsigned(TavSelected));
    out.putString(getBalloon()).putString(fontName_.c_str());
    // One attachment of a kind other than 0 is enough to write them all, the unused ones as 0 0,
    // because the reader takes a pair for every entry. With kind 1 at distance 10 on the left
    // alone, the record reads attached 1 10 0 0 and so on.
    if (std::any_of(std::begin(attachments_), std::end(attachments_),
                    [](const Attachment& a) { return a.kind != 0; })) {
        out.word("attached");
        for (const Attachment& a : attachments_)
            out.put(a.kind).put(a.value);
    }
    TavBitmap* picture = getBalloonBitmap();
    // The part is written when any of its three values differs from the default, so a picture name
    // may be empty here, as when just the spacing was changed.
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

// The order here is the order of attachments_ and so that of the pairs in a saved record. Moving
// an entry would give the distances in existing files to other sides.
const int kAttachable[] = {ZamPosLeft, ZamPosRight, ZamPosTop, ZamPosBottom, ZamHorizontal,
                           ZamVertical};

// Gives -1 for a position outside the table, such as two sides combined. Callers that take a
// position from outside must test for it before indexing.
int attachmentIndex(int position)
{
    const int* at = std::find(std::begin(kAttachable), std::end(kAttachable), position);
    return at == std::end(kAttachable) ? -1 : int(at - std::begin(kAttachable));
}

} // namespace

// Builds the gadget on the first call and returns the same one later. Setters skip a gadget that
// does not exist yet, so what they stored before is picked up here, by makeGadget or by the steps
// below.
ZamGadget* Tav2dActor::gadget()
{
    if (!gadget_) {
        gadget_ = makeGadget();
        gadget_->setFocusable(takesFocus());
        gadget_->addCallback(ZamGraphic::_callbackSymbol, &tavkit::fireGeneric, this);
        gadget_->setActive(hasFlag(TavSensitive));
        if (font_)
            gadget_->setFont(font_->zam());
        // The stage's window shows the tip when the pointer rests on the
        // gadget; it asks the actor what to show each time.
        delete gadget_->setNamedProperty(new tavkit::BalloonTip(this));
        // gadget_ must be set by now, as attachGadget works on it. Positions with kind 0 are
        // passed on too.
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

// Derived actors override this to show themselves through a toolkit gadget. The caller, gadget(),
// adds the callback, font, sensitivity and attachments, so an override leaves those out.
ZamGadget* Tav2dActor::makeGadget()
{
    return new ActorGadget(director()->display(), this, rect_);
}

// The common end of the setters: passLook brings an existing gadget up to date before the repaint
// is asked for. Without a gadget there is nothing to pass.
void Tav2dActor::lookChanged()
{
    if (gadget_)
        passLook();
    redraw();
}

void Tav2dActor::redraw() const
{
    if (stage())
        stage()->actorChanged(this);
}

void Tav2dActor::move2d(int x, int y)
{
    moveResize2d(Tav2dRect(x, y, rect_.width, rect_.height));
}

// Goes straight to place, so unlike move2d it does not tell the stage that its contents changed.
void Tav2dActor::apply2d(int dx, int dy)
{
    place(Tav2dRect(rect_.x + dx, rect_.y + dy, rect_.width, rect_.height));
}

// An actor's rectangle stays upright, so the result is the smallest upright box round the four
// transformed corners. A quarter turn taking (x, y) to (-y, x) moves a 10 by 4 box at the origin
// to x from -4 to 0 and y from 0 to 10, which is 4 by 10 at (-4, 0). Two opposite corners would
// not do for a turn by another angle.
void Tav2dActor::apply2d(const Tav2dMatrix& m)
{
    const int right = rect_.x + rect_.width, bottom = rect_.y + rect_.height;
    const Tav2dPoint corners[] = {m.apply(Tav2dPoint(rect_.x, rect_.y)),
                                  m.apply(Tav2dPoint(right, rect_.y)),
                                  m.apply(Tav2dPoint(rect_.x, bottom)),
                                  m.apply(Tav2dPoint(right, bottom))};
    int x1 = corners[0].x, y1 = corners[0].y, x2 = x1, y2 = y1;
    for (const Tav2dPoint& p : corners) {
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    moveResize2d(Tav2dRect(x1, y1, x2 - x1, y2 - y1));
}

// Joins the window's name and the actor's, with kind standing in for an empty name: an unnamed
// actor of kind "list" in window "main" gives "main/list". Two unnamed actors of one kind in a
// window get the same name, and without a stage the result starts with the slash.
std::string Tav2dActor::innerWindowName(const char* kind) const
{
    const char* outer = stage() ? stage()->window()->getName() : "";
    return std::string(outer) + "/" + (*getName() ? getName() : kind);
}

void Tav2dActor::setLayer(int layer)
{
    // The new layer is stored before the stage is asked to work out the visibility again.
    TavActor::setLayer(layer);
    if (stage())
        stage()->updateVisibility(this);
    redraw();
}

// Adds to place the notice that the stage's contents changed.
void Tav2dActor::moveResize2d(const Tav2dRect& rect)
{
    place(rect);
    if (stage())
        stage()->contentsChanged();
}

// Every change of place made here ends in this method, which keeps rect_ and the gadget in step.
// The stage's drawing is held from beginDrawing to flushDrawing, so the old place, the new place
// and the followers appear together.
void Tav2dActor::place(const Tav2dRect& rect)
{
    TavStage* on = stage();
    if (on)
        on->beginDrawing();
    // This repaint must come before rect_ and the gadget change, as it covers the place being
    // left. The one after moved() covers the new place.
    redraw();
    // Worked out before rect_ is overwritten. Followers hear of real changes alone, so placing an
    // actor where it already stands does not set them going.
    const bool same = rect.x == rect_.x && rect.y == rect_.y && rect.width == rect_.width &&
                      rect.height == rect_.height;
    rect_ = rect;
    if (gadget_) {
        // The gadget is kept at least 1 by 1 while rect_ holds the size as given, so the two may
        // differ for an empty actor.
        gadget_->move(rect.x, rect.y);
        gadget_->resize(unsigned(std::max(1, rect.width)), unsigned(std::max(1, rect.height)));
    }
    // Runs after the gadget has been given the full rectangle, so that an override can correct it,
    // as TavToggle does for its margin.
    moved();
    redraw();
    // In the same batch, so that what follows the actor is drawn with it.
    if (on && !same)
        on->tellFollowers(this);
    if (on)
        on->flushDrawing(1);
}

// Sensitivity goes to the gadget and visibility to the stage. Any other flag just leads to the
// repaint, since an actor may look different for it.
void Tav2dActor::flagChanged(unsigned flag)
{
    if (gadget_ && (flag & TavSensitive))
        gadget_->setActive(hasFlag(TavSensitive));
    if (stage() && (flag & TavVisible))
        stage()->updateVisibility(this);
    lookChanged();
}

void Tav2dActor::setFont(TavRasterFont* font)
{
    font_ = font;
    fontName_ = font ? font->getName() : "";
    if (gadget_ && font)
        gadget_->setFont(font->zam());
    lookChanged();
}

// Ignores an unknown position or kind. A negative distance becomes 0, and kind 0 clears the
// distance as well: kind 2 with -5 is stored as 2 and 0, kind 0 with 30 as 0 and 0.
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
    // An unknown position answers 0, the same as a side that is not attached.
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
    // The index is used unchecked, so the position must be one of kAttachable, and gadget_ must
    // exist.
    const Attachment& a = attachments_[attachmentIndex(position)];
    ZamSetAttachment(gadget_, ZamPosition(position), a.kind, unsigned(a.value));
}

// Computes the actor's place after its surroundings go from one size to the other. The attachments
// live on the gadget, so gadget() makes it if need be. Both surroundings start at 0, 0, so their
// sizes count and their positions do not. r is changed in place, and the actor moves when the call
// says so.
void Tav2dActor::followResize(const Tav2dRect& from, const Tav2dRect& to)
{
    ZamRect r(rect_.x, rect_.y, unsigned(rect_.width), unsigned(rect_.height));
    if (ZamApplyAttachments(gadget(), r, ZamRect(0, 0, unsigned(from.width), unsigned(from.height)),
                            ZamRect(0, 0, unsigned(to.width), unsigned(to.height))))
        moveResize2d(Tav2dRect(r.x, r.y, int(r.width), int(r.height)));
}

// A callback set on the actor wins over one found by name. The name is looked up at each firing,
// so a callback registered with the stage after the actor was made or read is still found. With
// neither, nothing happens.
void Tav2dActor::fire(int secondary)
{
    TavTrace("callback %s\"%s\"", secondary ? "secondary " : "", getName());
    TavCallback* cb = secondary ? getSecondaryCallback() : getCallback();
    const char* name = secondary ? getSecondaryCallbackName() : getCallbackName();
    if (!cb && name && *name && stage())
        cb = stage()->callback(name);
    // Nothing of the actor is used after this call. Keep it last, since the callback is free to
    // change the actor.
    if (cb)
        cb->activate(this);
}

void Tav2dActor::draw2d(ZamPort*, const ZamTransformer*, const ZamRegion*) const {}

int Tav2dActor::handle2d(ZamEvent&)
{
    return 0;
}

// Turns an actor's text into the toolkit's notation, in which a bare ^ marks the mnemonic. The
// byte 0x17 becomes that mark, and a ^ or backslash of the text gets a backslash so that it shows
// as itself: a, 0x17, b, ^, c becomes a^b\^c. Apply it once, as a second pass would escape the
// marks.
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

namespace {

// Limits the absolute value. The sign of a thickness is kept apart from its size: below 0 the
// relief is sunken.
constexpr int largestThickness = 1000;
// The room between a label's relief and its contents.
constexpr int labelPadX = 6, labelPadY = 4;

int readFlag(TavIStream& in, const char* what)
{
    int flag = 0;
    if (in.get(flag) && flag != 0 && flag != 1)
        in.fail("%s flag %d is neither 0 nor 1", what, flag);
    return flag;
}

// The places a label's text may take beside its picture. At TavCenter the two lie over each other.
int knownPosition(int position)
{
    return position == TavLeft || position == TavRight || position == TavTop ||
           position == TavBottom || position == TavCenter;
}

// Before the gadget exists the display's default palette stands in, so a label can be measured
// early. The display may be null just when a gadget is given. The result is null when there is no
// palette.
ZamFont* fontOf(const ZamGadget* gadget, ZamDisplay* display)
{
    const ZamPalette* palette = gadget ? gadget->getPalette() : display->getDefaultPalette();
    return palette ? palette->getFont() : nullptr;
}

} // namespace

TavReliefRectangle::TavReliefRectangle(TavDirector* director, const Tav2dRect& rect,
                                       int thickness)
    : TavReliefRectangle(director, rect, thickness, 1)
{
}

TavReliefRectangle::TavReliefRectangle(TavDirector* director, const Tav2dRect& rect,
                                       int thickness, int border)
    : Tav2dActor(director, rect), thickness_(thickness), border_(border != 0)
{
}

TavReliefRectangle::TavReliefRectangle(TavIStream& in) : Tav2dActor(in), thickness_(0)
{
    readRecord(in);
}

// For derived readers. With laterVersions set, a file before version 2 is taken to have no relief
// record, and the thickness and border passed in stand. The label's reader passes 1 with 0 and 0,
// so an old label comes out without relief.
TavReliefRectangle::TavReliefRectangle(TavIStream& in, int laterVersions, int thickness,
                                       int border)
    : Tav2dActor(in), thickness_(thickness), border_(border)
{
    if (!laterVersions || in.version >= 2)
        readRecord(in);
}

void TavReliefRectangle::readRecord(TavIStream& in)
{
    in.expect("TavReliefRectangle");
    in.get(thickness_);
    // The border flag joined the record with version 2; reading it from an older file would
    // swallow the next field.
    if (in.version >= 2)
        border_ = readFlag(in, "border");
    if (in.ok() && std::abs(thickness_) > largestThickness)
        in.fail("relief thickness %d is out of range", thickness_);
}

void TavReliefRectangle::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavReliefRectangle").put(thickness_).put(border_).newline();
}

// Sets the size and keeps the direction: 5 on a relief of -2 gives -5. Zero has no sign, so a
// thickness set after it is raised.
void TavReliefRectangle::setThickness(unsigned short thickness)
{
    // No wider than a panel file may hold, so that what is saved reads.
    int width = std::min(int(thickness), largestThickness);
    thickness_ = thickness_ < 0 ? -width : width;
    lookChanged();
}

void TavReliefRectangle::border(int on)
{
    border_ = on != 0;
    lookChanged();
}

// A relief below 0 swaps the two shadow palettes, which makes it look sunken, and is drawn with
// its absolute thickness. The palettes come from gadget_, so the gadget must exist, as it does
// when draw2d is reached through it.
void TavReliefRectangle::drawRelief(ZamPort* port, const ZamRect& box,
                                    const ZamRegion* clip) const
{
    if (!border_ || !thickness_)
        return;
    const ZamGadget* g = gadget_;
    const ZamPalette* light = thickness_ >= 0 ? g->_topShadowPalette : g->_bottomShadowPalette;
    const ZamPalette* dark = thickness_ >= 0 ? g->_bottomShadowPalette : g->_topShadowPalette;
    // The face takes the background colour, as the toolkit's gadgets do.
    director()->display()->drawReliefRectangle(port, nullptr, g->_invertedPalette, light, dark,
                                               box, (unsigned short)std::abs(thickness_), clip);
}

void TavReliefRectangle::draw2d(ZamPort* port, const ZamTransformer* t,
                                const ZamRegion* clip) const
{
    ZamRect box = tavkit::placed(gadget_, t);
    if (border_)
        drawRelief(port, box, clip);
    else
        tavkit::fillInside(director()->display(), port, gadget_->_invertedPalette, box, clip);
}

// TavReliefLabel.

TavReliefLabel::TavReliefLabel(TavDirector* director, const Tav2dRect& rect, const char* text,
                               int alignment)
    : TavReliefLabel(director, rect, text, alignment, 0, 0)
{
}

TavReliefLabel::TavReliefLabel(TavDirector* director, const Tav2dRect& rect, const char* text,
                               int alignment, int thickness, int border)
    : TavReliefRectangle(director, rect, thickness, border), text_(text ? text : ""),
      alignment_(alignment)
{
    // A width of 0 or less asks for the size of the contents, and the height given is then
    // replaced too. With no font to measure by and no relief this leaves the padding alone, 12 by
    // 8.
    if (rect_.width <= 0)
        fitToContents();
}

TavReliefLabel::TavReliefLabel(TavIStream& in) : TavReliefLabel(in, 0, 0, 0) {}

TavReliefLabel::TavReliefLabel(TavIStream& in, int laterVersions, int thickness, int border)
    : TavReliefRectangle(in, 1, thickness, border)
{
    // A derived reader whose old records had no label part gets the defaults and reads nothing
    // here.
    if (laterVersions && in.version < 2)
        return;
    unsigned space = spacing_;
    in.expect("TavReliefLabel");
    in.getString(text_);
    in.get(alignment_);
    in.getString(bitmapName_);
    // Older records end at the bitmap's name; the layout fields keep their defaults for them.
    if (in.version >= 2) {
        in.get(labelPosition_);
        in.get(space);
        background_ = readFlag(in, "background");
        attached_ = readFlag(in, "attach");
    }
    if (in.ok() && (!knownPosition(labelPosition_) || space > 65535))
        in.fail("label layout %d %u is out of range", labelPosition_, space);
    spacing_ = (unsigned short)space;
    // The name stays in bitmapName_ even when the bitmap cannot be read, and write uses it, so
    // saving does not lose it. A bitmap that was read is locked for as long as the label holds it.
    if (in.ok() && !bitmapName_.empty() && in.director) {
        bitmap_ = TavBitmap::read(in.director, bitmapName_.c_str());
        if (bitmap_)
            bitmap_->lock();
    }
}

TavReliefLabel::TavReliefLabel(const TavReliefLabel& other)
    : TavReliefRectangle(other), text_(other.text_), alignment_(other.alignment_),
      bitmap_(other.bitmap_), bitmapName_(other.bitmapName_),
      labelPosition_(other.labelPosition_), spacing_(other.spacing_),
      background_(other.background_), attached_(other.attached_)
{
    // Both labels show the same bitmap, and each holds its own lock, which its destructor gives
    // back.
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
    TavReliefRectangle::write(out);
    out.word("TavReliefLabel").putString(getText()).put(alignment_);
    out.putString(bitmapName_.c_str()).put(labelPosition_).put(unsigned(spacing_));
    out.put(background_).put(attached_).newline();
}

// Measures text and picture together without the padding. Text of 40 by 14, a picture of 16 by 16
// and a spacing of 4 need 60 by 16 side by side, 40 by 34 one above the other, and 40 by 16 when
// centred. drawContents lays the parts out by the same rules, so change both together.
void TavReliefLabel::contentsSize(int& width, int& height) const
{
    width = height = 0;
    ZamDisplay* display = director()->display();
    ZamFont* font = display ? fontOf(gadget_, display) : nullptr;
    int textWidth = 0, textHeight = 0;
    // An empty text beside a picture takes no room, but without a picture it is still measured.
    if (font && (!text_.empty() || !bitmap_))
        for (const std::string& line : tavkit::linesOf(text_)) {
            textWidth = std::max(textWidth, display->mnemonicLabelSize(labelText(line).c_str(), font));
            textHeight += font->getAscent() + font->getDescent();
        }
    int bw = bitmap_ ? bitmap_->width() : 0, bh = bitmap_ ? bitmap_->height() : 0;
    // The spacing counts just when there is something on both sides of it.
    int space = bitmap_ && textWidth ? spacing_ : 0;
    bool across = labelPosition_ == TavLeft || labelPosition_ == TavRight;
    bool along = labelPosition_ == TavTop || labelPosition_ == TavBottom;
    width = across ? textWidth + space + bw : std::max(textWidth, bw);
    height = along ? textHeight + space + bh : std::max(textHeight, bh);
}

void TavReliefLabel::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamGadget* g = gadget_;
    ZamRect box = tavkit::placed(g, t);
    // The face is filled before the relief and contents, which would otherwise be painted over.
    // Without the background, what lies behind the label shows through.
    if (background_)
        tavkit::fillInside(director()->display(), port, g->_invertedPalette, box, clip);
    drawRelief(port, box, clip);
    drawContents(port, box, g->getPalette(), clip);
}

void TavReliefLabel::drawContents(ZamPort* port, const ZamRect& box, const ZamPalette* palette,
                                  const ZamRegion* clip) const
{
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    int width = 0, height = 0;
    contentsSize(width, height);
    // The contents as a block, aligned across the box and centred down it.
    int inset = (hasBorder() ? std::abs(thickness()) : 0) + labelPadX;
    // 1 centres, 2 sets to the right and any other value to the left. The inset keeps the contents
    // off the relief at the sides; centred contents do not use it.
    int x = alignment_ == 1 ? box.x + (int(box.width) - width) / 2
            : alignment_ == 2 ? box.x + int(box.width) - inset - width
                              : box.x + inset;
    int y = box.y + (int(box.height) - height) / 2;
    std::vector<std::string> lines = tavkit::linesOf(text_);
    ZamFont* font = fontOf(g, display);
    int lineHeight = font ? font->getAscent() + font->getDescent() : 0;
    // A height of 0 also serves below as the sign that there is no text to draw, either because a
    // picture stands alone or because there is no font.
    int textWidth = 0, textHeight = text_.empty() && bitmap_ ? 0 : lineHeight * int(lines.size());
    for (const std::string& line : lines)
        textWidth = font ? std::max(textWidth, display->mnemonicLabelSize(labelText(line).c_str(), font))
                         : textWidth;
    int bw = bitmap_ ? bitmap_->width() : 0, bh = bitmap_ ? bitmap_->height() : 0;
    int space = bitmap_ && textHeight ? spacing_ : 0;
    int tx = x + (width - textWidth) / 2, ty = y + (height - textHeight) / 2;
    int bx = x + (width - bw) / 2, by = y + (height - bh) / 2;
    // The label position says where the text goes, the picture taking the other side. In a 100 by
    // 30 box at the origin, centred contents of 60 by 16 start at (20, 7). With the text on the
    // left, 40 wide, and a spacing of 4, the text is at x 20 and the picture at 64. The direction
    // not set here keeps the centring from above.
    switch (labelPosition_) {
    case TavLeft: tx = x, bx = x + textWidth + space; break;
    case TavRight: bx = x, tx = x + bw + space; break;
    case TavTop: ty = y, by = y + textHeight + space; break;
    case TavBottom: by = y, ty = y + bh + space; break;
    default: break;
    }
    if (bitmap_) {
        // The colour a picture's file leaves out shows the face, as on the
        // GUI toolkit's buttons.
        ZamBitmap* picture = bitmap_->zam();
        // A mask is computed just for a picture that has several planes and no mask yet, as the
        // tests stop at the first that holds.
        int transparent = picture->depth() == 1 || picture->getMask() || picture->computeMask();
        display->drawBitmap(port, palette, picture,
                            ZamRect(bx, by, unsigned(std::max(1, bw)), unsigned(std::max(1, bh))),
                            clip, ZamPosCenter, transparent);
    }
    if (!textHeight)
        return;
    // Each line's box reaches a little above and below the line, with the
    // same baseline, so that a mnemonic's underline is not clipped.
    for (const std::string& line : lines) {
        display->drawMnemonicLabel(port, palette, labelText(line).c_str(),
                                   ZamRect(tx, ty - 2, unsigned(std::max(1, textWidth)),
                                           unsigned(std::max(1, lineHeight + 4))),
                                   clip, ZamPosLeft, 1);
        // Steps by the line and not by its taller box, so neighbouring boxes overlap by 4.
        ty += lineHeight;
    }
}

// For changes that may alter the size. An attached label is fitted first, so the gadget has its
// new box before passLook and the last repaint.
void TavReliefLabel::contentsChanged()
{
    if (attached_)
        fitToContents();
    lookChanged();
}

// A gadget that is no message label makes the cast null and needs nothing, and so does a missing
// one.
void TavReliefLabel::passLook()
{
    if (auto* label = dynamic_cast<ZamMessageLabel*>(gadget_))
        label->getLabel().setName(labelText(text_).c_str(), 1);
}

void TavReliefLabel::setText(const char* text)
{
    text_ = text ? text : "";
    TavTrace("text \"%s\" \"%s\"", getName(), text_.c_str());
    contentsChanged();
}

void TavReliefLabel::setBitmap(TavBitmap* bitmap)
{
    // The new bitmap is locked before the old one is released. Setting the bitmap the label
    // already has would otherwise give up what may be its last lock.
    if (bitmap)
        bitmap->lock();
    if (bitmap_)
        bitmap_->unLock();
    bitmap_ = bitmap;
    bitmapName_ = bitmap ? bitmap->getName() : "";
    TavTrace("bitmap \"%s\" \"%s\"", getName(), bitmapName_.c_str());
    contentsChanged();
}

void TavReliefLabel::setLabelPosition(int position)
{
    // Unknown positions are dropped, which keeps the label within what the reader accepts.
    if (!knownPosition(position))
        return;
    labelPosition_ = position;
    contentsChanged();
}

void TavReliefLabel::setSpacing(unsigned short spacing)
{
    spacing_ = spacing;
    contentsChanged();
}

void TavReliefLabel::showBackground(int on)
{
    background_ = on != 0;
    // The background takes no room, so the label is not fitted again.
    lookChanged();
}

void TavReliefLabel::attach(int on)
{
    attached_ = on != 0;
    // Turning it on fits the label at once; turning it off leaves the size as it is.
    contentsChanged();
}

// Keeps the top left corner and adds relief and padding on both sides: contents of 60 by 16 with a
// relief of 2 give 60 + 2 * (2 + 6) = 76 by 16 + 2 * (2 + 4) = 28.
void TavReliefLabel::fitToContents()
{
    int width = 0, height = 0;
    contentsSize(width, height);
    int relief = hasBorder() ? std::abs(thickness()) : 0;
    moveResize2d(Tav2dRect(rect_.x, rect_.y, width + 2 * (relief + labelPadX),
                           height + 2 * (relief + labelPadY)));
}

// TavButton.

TavButton::TavButton(TavDirector* director, const Tav2dRect& rect, const char* text)
    : TavReliefLabel(director, rect, text, 1, 2, 1)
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
    return new tavkit::ButtonGadget(director()->display(), this, labelText(text_).c_str(),
                                    tavkit::zamRect(rect_));
}

// The face and relief are the GUI toolkit's button's, sunken while it is
// pressed, whatever relief the label's own record gives; the contents stay
// inside the relief.
void TavButton::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    // The cast relies on makeGadget above making a button; an override that makes another gadget
    // must replace draw2d too.
    const auto* button = static_cast<const ZamButton*>(gadget_);
    ZamRect box = tavkit::placed(button, t);
    const unsigned relief = button->getThickness();
    director()->display()->drawReliefRectangle(
        port, button->getPalette(), button->_invertedPalette, button->_topShadowPalette,
        button->_bottomShadowPalette, box, (unsigned short)relief, clip);
    // The sizes are unsigned, so the subtraction below would wrap round for a box no larger than
    // its two reliefs. With a relief of 2, a box 4 wide has no inside and stops here.
    if (box.width <= 2 * relief || box.height <= 2 * relief)
        return;
    // A copy is narrowed, leaving the caller's clip as it was. With no clip the box itself is the
    // start.
    ZamRegion inside(clip ? *clip : ZamRegion(box));
    inside.intersection(ZamRect(box.x + int(relief), box.y + int(relief), box.width - 2 * relief,
                                box.height - 2 * relief));
    drawContents(port, box,
                 button->isSensitive() ? button->getPalette() : button->_insensitivePalette,
                 &inside);
}

// TavCluster.

TavCluster::TavCluster(TavDirector* director, const Tav2dRect& rect, const char* title)
    : TavReliefLabel(director, rect, title, 0)
{
    // A cluster made by a program starts out not selectable; one read from a file has the flags of
    // its record.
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

namespace {

// A toggle's margin and check size, as panel files may hold them.
constexpr unsigned largestToggleSize = 1000;

// TavRight and any value not listed come out as the right side.
ZamPosition zamSide(int position)
{
    switch (position) {
    case TavLeft: return ZamPosLeft;
    case TavTop: return ZamPosTop;
    case TavBottom: return ZamPosBottom;
    case TavCenter: return ZamPosCenter;
    default: return ZamPosRight;
    }
}

} // namespace

TavToggle::TavToggle(TavDirector* director, const Tav2dRect& rect, const char* text, int on)
    : TavReliefLabel(director, rect, text, 0), on_(on != 0)
{
}

TavToggle::TavToggle(TavIStream& in) : TavReliefLabel(in)
{
    unsigned margin = 0;
    in.expect("TavToggle");
    in.get(on_);
    // Any value but 0 counts as on here, while the diamond flag must be exactly 0 or 1.
    on_ = on_ != 0;
    if (in.version >= 2) {
        diamond_ = readFlag(in, "diamond");
        in.get(margin);
        in.get(checkSize_);
    }
    if (in.ok() && (margin > largestToggleSize || checkSize_ > largestToggleSize))
        in.fail("toggle margin %u or check size %lu is out of range", margin, checkSize_);
    margin_ = (unsigned short)margin;
}

void TavToggle::write(TavOStream& out) const
{
    TavReliefLabel::write(out);
    out.word("TavToggle").put(on_).put(diamond_).put(unsigned(margin_)).put(checkSize_);
    out.newline();
}

// The toggle's part of the rectangle, with the margin cut from its left. At least 1 of the width
// is left if there is any: a margin of 10 leaves 90 of 100, but in a width of 8 it is held to 7
// and leaves 1.
Tav2dRect TavToggle::markRect() const
{
    int margin = std::min(int(margin_), std::max(0, rect_.width - 1));
    return Tav2dRect(rect_.x + margin, rect_.y, rect_.width - margin, rect_.height);
}

ZamGadget* TavToggle::makeGadget()
{
    ZamDisplay* display = director()->display();
    ZamRect r = tavkit::zamRect(markRect());
    auto* toggle = bitmap_ ? new tavkit::ToggleGadget(display, bitmap_->zam(), r)
                           : new tavkit::ToggleGadget(display, labelText(text_).c_str(), r);
    // The constructor that takes a bitmap gets no text, so a toggle with both is given its label
    // here.
    if (bitmap_ && !text_.empty())
        toggle->setLabel(labelText(text_).c_str());
    toggle->setState(on_);
    toggle->setRadio(diamond_);
    toggle->setLabelPosition(zamSide(labelPosition_));
    // A size of 0 leaves the check as the toolkit makes it.
    if (checkSize_)
        toggle->setCheckSize(unsigned(checkSize_));
    // Placed after the label, picture and check size are set, so that the box is the actor's
    // whatever those calls did to it.
    toggle->place(r);
    return toggle;
}

// Tav2dActor::place has just given the gadget the whole rectangle; this takes the margin off
// again. Before the gadget exists the cast gives null and nothing is done.
void TavToggle::moved()
{
    if (auto* toggle = dynamic_cast<tavkit::ToggleGadget*>(gadget_))
        toggle->place(tavkit::zamRect(markRect()));
}

// The toggle draws its own label, picture and mark, in all of its box
// whatever height they give it.
void TavToggle::passLook()
{
    auto* toggle = dynamic_cast<ZamToggle*>(gadget_);
    if (!toggle)
        return;
    toggle->setBitmap(bitmap_ ? bitmap_->zam() : nullptr);
    const std::string label = labelText(text_);
    // The label is set when it really differs, a null label counting as an empty one.
    if (label != (toggle->getLabel() ? toggle->getLabel() : ""))
        toggle->setLabel(label.c_str());
    toggle->setRadio(diamond_);
    toggle->setLabelPosition(zamSide(labelPosition_));
    if (toggle->getCheckSize(1) != checkSize_)
        toggle->setCheckSize(unsigned(checkSize_));
    // The calls above may have changed the toggle's size, so it is put back into its box.
    moved();
}

void TavToggle::useDiamond(int on)
{
    diamond_ = on != 0;
    lookChanged();
}

void TavToggle::margin(unsigned short margin)
{
    // Held to the limit the reader checks, so that a saved toggle can be read again.
    margin_ = (unsigned short)std::min(unsigned(margin), largestToggleSize);
    moved();
    lookChanged();
}

void TavToggle::setCheckSize(unsigned long size)
{
    checkSize_ = std::min(size, (unsigned long)largestToggleSize);
    lookChanged();
}

void TavToggle::worked()
{
    // The state is copied before the callback fires, so that a callback asking isInverted gets the
    // new state.
    on_ = static_cast<ZamToggle*>(gadget_)->getState();
    fire(0);
}

int TavToggle::isInverted() const
{
    return on_;
}

// The state is the gadget's while the user works it (worked reads it
// back), so only this setter gives it.
void TavToggle::setInverted(int on)
{
    // Stored first, so that a gadget made later starts in this state through makeGadget. An
    // existing gadget is told directly.
    on_ = on != 0;
    if (gadget_)
        static_cast<ZamToggle*>(gadget_)->setState(on_);
    lookChanged();
}
