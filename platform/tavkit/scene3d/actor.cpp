// TavActor and Tav3dActor: identity, properties, make-ups, batches and the
// matrix transforms, and their .tav records.  An actor's record is its
// class's keyword followed by its fields, after its base's record:
//   TavActor "name" "callback" "role" layer visible lit cull smooth
//            textured immediate invariant make-up
//   Tav3dActor m00 m01 ... m33 frontStyle backStyle selectable
// The make-up is a number in the file's table, -1 for none.  Files of the
// first version hold no styles and selectable flag: their actors are
// filled and selectable.
#include "scene3d/sharedroles.h"

#include <tav/actor.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>
#include <tav/theater.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

// Keeps the state that actors share, such as names, flags, user properties, layer and make-up, and
// the matrix of 3D actors. Setters such as setLayer() end in changed(), which tells the theatre if
// there is one. Colour, texture and font setters get a make-up from the director, based on the
// current one, and pass it to setMakeUp(), which swaps the references. The stream constructors
// read fields in the order the write() methods put them, base record first, so both sides must
// change together. Serial numbers start at 1 and rise by one per call, without locking.
unsigned long TavActor::nextSerial()
{
    static unsigned long last = 0;
    return ++last;
}

TavActor::TavActor(TavDirector* director, TavMakeUp* makeUp) : director_(director)
{
    setMakeUp(makeUp);
}

// A copy is not selected.
TavActor::TavActor(const TavActor& other)
    : director_(other.director_), name_(other.name_), callbackName_(other.callbackName_),
      callback_(other.callback_), secondary_(other.secondary_), role_(other.role_),
      properties_(other.properties_), secondaryName_(other.secondaryName_),
      balloonLabel_(other.balloonLabel_), balloonBitmap_(other.balloonBitmap_),
      balloonPosition_(other.balloonPosition_), balloonSpace_(other.balloonSpace_),
      flags_(other.flags_ & ~TavSelected), lit_(other.lit_), cull_(other.cull_),
      distinguish_(other.distinguish_), smooth_(other.smooth_), textured_(other.textured_),
      immediate_(other.immediate_), invariant_(other.invariant_), trackBall_(other.trackBall_),
      zBuffer_(other.zBuffer_), persistent_(other.persistent_), frontStyle_(other.frontStyle_),
      backStyle_(other.backStyle_)
{
    // The destructor unlocks the bitmap, so the copy needs a lock of its own.
    if (balloonBitmap_)
        balloonBitmap_->lock();
    // Goes through setMakeUp() so that the copy holds its own reference. The theatre and keeper
    // are not taken over from the other actor.
    setMakeUp(other.makeUp_);
}

TavActor::TavActor(TavIStream& in) : director_(in.director)
{
    std::string role;
    int flags[7] = {};
    long makeUp = -1;
    in.expect("TavActor");
    in.getString(name_);
    in.getString(callbackName_);
    in.getString(role);
    in.get(layer_);
    for (int& f : flags)
        in.get(f);
    in.get(makeUp);
    // The values are checked only if all of them could be read.
    if (!in.ok())
        return;
    if (layer_ < 0 || layer_ > TavLargestLayer)
        in.fail("layer %d is out of range", layer_);
    // Guards the table lookup below: with three make-ups in the file, -1 to 2 are accepted.
    if (makeUp < -1 || makeUp >= long(in.makeUps.size()))
        in.fail("make-up %ld is not in the table", makeUp);
    // Both checks above come before this test, so a record with a bad layer or make-up leaves the
    // flags, make-up and role unset.
    if (!in.ok())
        return;
    // The culling flag carries the culling mode and, in its bit 4, the
    // distinguish flag.
    restoreFlags(flags[0] ? flags_ | TavVisible : flags_ & ~TavVisible);
    lit_ = flags[1], smooth_ = flags[3];
    // The low two bits are the mode, so a stored 6 means mode 2 with the distinguish flag set.
    cull_ = flags[2] & 3;
    distinguish_ = (flags[2] & 4) != 0;
    textured_ = flags[4], immediate_ = flags[5], invariant_ = flags[6];
    // Actors with the same number share one make-up object, each holding its own reference.
    if (makeUp >= 0)
        setMakeUp(in.makeUps[makeUp]);
    // Roles are the program's, except the toolkit's own.
    if (!role.empty())
        setRole(role.c_str());
}

// The toolkit's shared roles win over a registered role of the same name. A name found in neither
// leaves the role null, and write() then stores an empty string.
void TavActor::setRole(const char* name)
{
    role_ = tavkit::SharedRoles::find(name);
    if (!role_)
        role_ = TavFindRole(name);
}

namespace {

// Made on the first call, so static constructors in any source file can register roles whatever
// their order. The map is never deleted and so stays usable while the program exits.
std::map<std::string, TavRole*>& roles()
{
    static auto* registered = new std::map<std::string, TavRole*>;
    return *registered;
}

} // namespace

// The first role registered under a name stays; emplace() ignores later ones. The map holds the
// bare pointer, so the role must outlive its use here.
void TavRegisterRoleInstance(TavRole* role)
{
    if (role && role->className())
        roles().emplace(role->className(), role);
}

TavRole* TavFindRole(const char* name)
{
    // Tested first because a std::string key cannot be made from a null pointer.
    if (!name || !*name)
        return nullptr;
    auto place = roles().find(name);
    return place == roles().end() ? nullptr : place->second;
}

// Destructors of derived classes have already run by now, so forget() must treat the actor as a
// plain TavActor. Both owners are told before the make-up and bitmap are released.
TavActor::~TavActor()
{
    if (theater_)
        theater_->forget(this);
    if (keeper_)
        keeper_->forget(this);
    if (makeUp_)
        makeUp_->unref();
    if (balloonBitmap_)
        balloonBitmap_->unLock();
}

namespace {

// Any value that is not a known style becomes filled; 3, for instance, is no style and gives
// TavStyleFilled.
int faceStyle(int style)
{
    return style == TavStylePoints || style == TavStyleLines || style == TavStyleEmpty
               ? style
               : TavStyleFilled;
}

} // namespace

void TavActor::setFrontStyle(int style)
{
    frontStyle_ = faceStyle(style);
    changed();
}

void TavActor::setBackStyle(int style)
{
    backStyle_ = faceStyle(style);
    changed();
}

// The argument may combine several bits. Nothing is reported when the flags stay the same, and
// flagChanged() runs after the store, so it sees the new flags.
void TavActor::setFlag(unsigned flag, int on)
{
    unsigned flags = on ? flags_ | flag : flags_ & ~flag;
    if (flags == flags_)
        return;
    flags_ = flags;
    flagChanged(flag);
}

// Only visibility and selection ask for a redraw here; other flags change silently.
void TavActor::flagChanged(unsigned flag)
{
    if (flag & (TavVisible | TavSelected))
        changed();
}

const char* TavActor::getSecondaryCallbackName() const
{
    return secondaryName_.empty() ? nullptr : secondaryName_.c_str();
}

void TavActor::setBalloonData(const char* label, TavBitmap* bitmap, int position,
                              unsigned short space)
{
    // The new bitmap is locked before the old one is unlocked, so passing the current bitmap again
    // never drops its last lock.
    if (bitmap)
        bitmap->lock();
    if (balloonBitmap_)
        balloonBitmap_->unLock();
    balloonLabel_ = label ? label : "";
    balloonBitmap_ = bitmap;
    balloonPosition_ = position;
    balloonSpace_ = space;
    balloonChanged();
}

const char* TavActor::getBalloonLabel() const
{
    return balloonLabel_.empty() ? nullptr : balloonLabel_.c_str();
}

// The lookup runs once and its result is kept for good, so the type must be registered before the
// first call.
TavClassInfo* TavActor::classInfo() const
{
    static TavClassInfo* info = TavFindType("TavActor");
    return info;
}

void TavActor::write(TavOStream& out) const
{
    // A make-up absent from the stream's table is written as -1, so the table must be filled
    // before the actors are written.
    long makeUp = -1;
    if (makeUp_) {
        auto place = out.makeUps.find(makeUp_);
        if (place != out.makeUps.end())
            makeUp = place->second;
    }
    out.word("TavActor").putString(name_.c_str()).putString(callbackName_.c_str());
    out.putString(role_ ? role_->className() : "");
    out.put(layer_);
    // The reverse of the reader's split: mode 2 with distinguish is written as 6. The mode must
    // stay within 0 to 3, or it would run into the distinguish bit.
    out.put(isVisible()).put(int(lit_)).put(cull_ | (distinguish_ ? 4 : 0)).put(int(smooth_));
    out.put(int(textured_)).put(int(immediate_)).put(int(invariant_)).put(makeUp).newline();
}

void TavActor::setName(const char* name)
{
    name_ = name ? name : "";
}

// Replaces the value of an existing key, so a key occurs at most once. The old pointer is dropped,
// not freed; its memory stays the caller's concern.
void TavActor::setUserProperty(TavKey key, void* value)
{
    for (auto& p : properties_)
        if (p.first == key) {
            p.second = value;
            return;
        }
    properties_.emplace_back(key, value);
}

// Null can mean either a missing key or a stored null; hasUserProperty() tells them apart.
void* TavActor::getUserProperty(TavKey key) const
{
    for (const auto& p : properties_)
        if (p.first == key)
            return p.second;
    return nullptr;
}

int TavActor::hasUserProperty(TavKey key) const
{
    for (const auto& p : properties_)
        if (p.first == key)
            return 1;
    return 0;
}

void TavActor::removeUserProperty(TavKey key)
{
    properties_.erase(std::remove_if(properties_.begin(), properties_.end(),
                                     [key](const auto& p) { return p.first == key; }),
                      properties_.end());
}

void TavActor::setLayer(int layer)
{
    // Out-of-range layers are pulled to the nearest end, -3 to 0 for example, whereas the stream
    // constructor rejects them.
    layer_ = std::clamp(layer, 0, TavLargestLayer);
    if (theater_)
        theater_->layer(unsigned(layer_), 1);
    changed();
}

// The actor holds one reference to its current make-up, which the destructor gives back. Setting
// the same make-up again changes no count and notifies nobody.
void TavActor::setMakeUp(TavMakeUp* makeUp)
{
    if (makeUp == makeUp_)
        return;
    if (makeUp)
        makeUp->ref();
    if (makeUp_)
        makeUp_->unref();
    // Stored before the notification, so whoever is notified reads the new make-up.
    makeUp_ = makeUp;
    notifyOnMakeUpChanged();
    changed();
}

// The current make-up may be shared with other actors, so it is not edited here; the director
// supplies the one to use. Without a director the call does nothing.
void TavActor::setForeground(TavColor* color)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, color));
}

void TavActor::setForeground(TavMaterial* material)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, material));
}

void TavActor::setBackground(TavMaterial* material)
{
    if (director_)
        setMakeUp(director_->backMakeUp(makeUp_, material));
}

void TavActor::setBackground(TavColor* color)
{
    if (!director_)
        return;
    // The field is set on the director's copy before the actor takes it, so the change
    // notification already sees the final background.
    TavMakeUp* m = director_->copyMakeUp(makeUp_);
    m->background = color;
    setMakeUp(m);
}

void TavActor::setTexture(TavTexture* texture)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, texture));
}

// An actor off the depth buffer neither hides nor is hidden by what was
// drawn before it.
void TavActor::render3d(const TavScene* scene) const
{
    if (zBuffer_) {
        draw3d(scene);
        return;
    }
    // The depth test goes back to the state found here, but the write mask is simply turned on
    // afterwards, so callers should expect depth writes to be enabled on return.
    GLboolean tested = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    // OpenGL writes no depth while the test is off; the mask also covers a draw3d() that turns the
    // test on itself.
    glDepthMask(GL_FALSE);
    draw3d(scene);
    glDepthMask(GL_TRUE);
    if (tested)
        glEnable(GL_DEPTH_TEST);
}

void TavActor::setVectorialFont(TavFont* font)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, font));
}

void TavActor::setLineStyle(TavLineStyle* style)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, style));
}

void TavActor::setPattern(TavPattern* pattern)
{
    if (director_)
        setMakeUp(director_->makeUp(makeUp_, pattern));
}

void TavActor::setLineWidth(unsigned short width)
{
    if (!director_)
        return;
    TavMakeUp* m = director_->copyMakeUp(makeUp_);
    m->lineWidth = width;
    setMakeUp(m);
}

// Unlike the setters above, this edits the current make-up in place, so every actor sharing it is
// affected.
void TavActor::setMode(TavDrawMode mode)
{
    if (makeUp_)
        makeUp_->setMode(mode);
}

void TavActor::setOverwrite(unsigned long overwrite)
{
    if (makeUp_)
        makeUp_->setOverwrite(overwrite);
}

// Batches nest: each call adds one here and one in the theatre, and needs its own flushDrawing().
void TavActor::beginDrawing(int)
{
    batches_++;
    if (theater_)
        theater_->actorBatches_++;
}

void TavActor::flushDrawing(int draw)
{
    // A flush without a matching begin is ignored, which keeps the count from wrapping below zero.
    if (batches_ == 0)
        return;
    batches_--;
    if (theater_)
        theater_->closeActorBatch();
    // The redraw request comes after the batch has been closed on both the actor and the theatre.
    if (draw)
        changed();
}

void TavActor::changed()
{
    if (theater_)
        theater_->changed();
}

Tav3dBox TavActor::bbox3d(int) const
{
    return Tav3dBox();
}

// A plain actor is never hit; classes that can be picked must override this.
int TavActor::intersect(const Tav3dPoint&, const Tav3dPoint&, float, TavHit&) const
{
    return 0;
}

Tav3dActor::Tav3dActor(TavIStream& in) : TavActor(in)
{
    in.expect("Tav3dActor");
    in.get(matrix_);
    if (in.version < 2)
        return;
    int front = 0, back = 0, selectable = 0;
    in.get(front), in.get(back), in.get(selectable);
    if (!in.ok())
        return;
    // Checked here because setFrontStyle() and setBackStyle() would quietly turn an unknown style
    // into filled.
    for (int style : {front, back})
        if (style != TavStylePoints && style != TavStyleLines && style != TavStyleFilled &&
            style != TavStyleEmpty)
            in.fail("face style %d is not 1, 2, 4 or 8", style);
    if (selectable != 0 && selectable != 1)
        in.fail("selectable flag %d is not 0 or 1", selectable);
    if (!in.ok())
        return;
    setFrontStyle(front);
    setBackStyle(back);
    setSelectable(selectable);
}

TavClassInfo* Tav3dActor::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dActor");
    return info;
}

void Tav3dActor::write(TavOStream& out) const
{
    TavActor::write(out);
    out.word("Tav3dActor").put(matrix_);
    // The reader takes these three fields only from version 2 on, so the file's version must
    // match.
    out.put(frontStyle()).put(backStyle()).put(isSelectable()).newline();
}

void Tav3dActor::transform(const Tav3dMatrix& m, unsigned long compose)
{
    // A composed matrix acts after the current one: an actor moved 1 along x and then scaled by 2
    // has its origin at 2, not 1. With compose 0 the old matrix is replaced.
    matrix_ = compose ? m * matrix_ : m;
    notifyOn3dMatrixChanged();
    changed();
}

void Tav3dActor::to3dWorld(const Tav3dMatrix* matrix)
{
    transform(matrix ? *matrix : Tav3dMatrix(), 0);
}

// The axis passes through the origin, so a composed turn also swings an actor that was moved away
// from it.
void Tav3dActor::rotateX(const double& degrees, unsigned long compose)
{
    transform(Tav3dMatrix::rotation(Tav3dVector(1, 0, 0), degrees), compose);
}

void Tav3dActor::rotateY(const double& degrees, unsigned long compose)
{
    transform(Tav3dMatrix::rotation(Tav3dVector(0, 1, 0), degrees), compose);
}

void Tav3dActor::rotateZ(const double& degrees, unsigned long compose)
{
    transform(Tav3dMatrix::rotation(Tav3dVector(0, 0, 1), degrees), compose);
}

void Tav3dActor::rotate(const Tav3dPoint& a, const Tav3dPoint& b, const double& degrees,
                        unsigned long compose)
{
    // Read from right to left: a is moved to the origin, the turn is made about the direction from
    // a to b, and a is moved back. Points on the line through a and b stay put, so the two points
    // must differ to give an axis.
    Tav3dMatrix m = Tav3dMatrix::translation(a.x, a.y, a.z) *
                    Tav3dMatrix::rotation(Tav3dVector(b.x - a.x, b.y - a.y, b.z - a.z), degrees) *
                    Tav3dMatrix::translation(-a.x, -a.y, -a.z);
    transform(m, compose);
}

void Tav3dActor::translate(const float& x, const float& y, const float& z, unsigned long compose)
{
    transform(Tav3dMatrix::translation(x, y, z), compose);
}

void Tav3dActor::scale(const float& x, const float& y, const float& z, unsigned long compose)
{
    transform(Tav3dMatrix::scaling(x, y, z), compose);
}

void Tav3dActor::build3dMatrix(const Tav3dPoint& point, const Tav3dVector& offset,
                               const double& ax, const double& ay, const double& az,
                               const Tav3dVector& s)
{
    // About the point: a label made at the point stays there, its text
    // scaled and turned around it, then moved by the offset.
    Tav3dMatrix m;
    m.build(point, offset, ax, ay, az, s);
    // Compose is 0, so earlier moves and turns are discarded.
    transform(m, 0);
}

Tav3dBox Tav3dActor::bbox3d(int) const
{
    return Tav3dBox();
}
