// Actors and the objects that give them behaviour.  An actor belongs to one
// theater at a time, on a layer; it has a name, a visibility, a make-up,
// user properties, a role that receives the input aimed at it, and drawing
// switches.  TavActor itself draws nothing and has no 3D matrix: the
// inline members below are the defaults that programs' subclasses inherit.
// Tav3dActor adds the matrix that places the actor in the world, or, for
// an invariant actor, in the frame fixed to the view (origin at the
// window's centre, y up, the larger side running from -1 to 1, z towards
// the viewer).  Invariant actors are drawn over the world, except those
// lying wholly at z -1 or farther, which are a backdrop under it.
#ifndef TAV_ACTOR_H
#define TAV_ACTOR_H

#include <tav/classinfo.h>
#include <tav/types.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Tav3dDragger;
class TavActor;
class TavBitmap;
class TavCanvas;
class TavColor;
class TavDirector;
class TavFont;
class TavLineStyle;
class TavMakeUp;
class TavMaterial;
class TavMenuItem;
class TavOStream;
class TavPattern;
class TavPopupMenu;
class TavScene;
class TavStage;
class TavTexture;
class TavTheater;

// A named action: theaters bind callbacks by name for the actors they read.
// The word given at construction is the subclass's to use.
class TavCallback
{
public:
    TavCallback() {}
    explicit TavCallback(TavPointer userData) : _userData(userData) {}
    virtual ~TavCallback() {}
    virtual void activate(TavActor*) {}

protected:
    TavPointer _userData = nullptr;
};

// What an actor does with the input aimed at it.
class TavRole
{
public:
    virtual ~TavRole() {}
    virtual int input2d(TavActor*, const TavEvent&, TavStage*) { return 0; }
    // 1 when the role used the event.
    virtual int input3d(TavActor*, const TavEvent&, TavTheater*, TavScene*) { return 0; }
    virtual const char* className() const { return "TavRole"; }
    virtual int allowPointerMoved() const { return 0; }
    // 1 for a role that drags its actors' handles (see dragger.h), which
    // the theater offers a press before it picks the actors' geometry.
    virtual int dragsHandles() const { return 0; }

    // The button the role answers to.
    unsigned short button = 1;
};

// Roles by name: the registry keeps a role under its class name for the
// program's life, for TavActor::setRole(name) and the actors' default
// roles; a second role of a registered name is ignored (and not deleted).
void TavRegisterRoleInstance(TavRole* role);
// The role registered under the name, or null.
TavRole* TavFindRole(const char* name);

// A theater-wide reaction to one kind of event, whatever actor is under the
// pointer.  The key is an event code (see TavEventCode); a key or
// modifiers of 0 match any.  Modifiers are TavModShift and its fellows,
// or 0x100 for Shift.
class TavAccelerator
{
public:
    TavAccelerator(int type, unsigned long key, unsigned short modifiers)
        : type_(type), key_(key), modifiers_(modifiers) {}
    virtual ~TavAccelerator() {}
    virtual int match(const TavEvent& event) const;
    virtual void input2d(TavStage*, const TavEvent&) {}
    virtual void input3d(TavTheater*, TavScene*, const TavEvent&) {}

    int type() const { return type_; }

private:
    int type_;
    unsigned long key_;
    unsigned short modifiers_;
};

// The code of an event, as accelerators name keys and buttons: a letter
// typed with Control is its control character (Ctrl+A 1 ... Ctrl+Z 26),
// Delete 127, the arrows up 550, left 551, down 552 and right 553, any
// other key its keysym; buttons are bits, 1 left, 2 middle, 4 right.  0
// for other events.
unsigned long TavEventCode(const TavEvent& event);

// How a view marks its selected actors: a square handle of size pixels at
// each corner of each one's box, edged by a line of edge pixels in a
// colour that stands out against the handle's.  Stages and theaters draw
// the marks over their actors, in their own colours, as their producer
// asks; never into files or pictures.
struct TavSelectionMarks
{
    TavSelectionMarks() {}
    // A size of 1 to 64 pixels, an edge of none to half the size.
    TavSelectionMarks(int e, int s) : size(s < 1 ? 1 : s > 64 ? 64 : s)
    {
        edge = e < 0 ? 0 : e > size / 2 ? size / 2 : e;
    }
    int edge = 1;
    int size = 5;
};

// Receives the input of a theater's scenes that no accelerator took, and
// that no actor's role keeps for a drag; producers change the view (see
// TavTrackBallProducer) or make actors.  A press a producer does not use
// (answers 0) goes on to the role of the actor under the pointer.  A
// producer made for a scene works that scene only; the theater keeps one
// producer per scene (see TavTheater::setProducer).
class TavProducer
{
public:
    virtual ~TavProducer() {}
    virtual const char* className() const { return "TavProducer"; }
    // 1 when the producer used the event.
    virtual int input3d(TavTheater*, TavScene*, const TavEvent&) { return 0; }
    // Deferred work, called by TavDispatchToDirector; 1 while work remains.
    virtual int idle(TavTheater*) { return 0; }
    // While it answers 1 the theater draws boxes in place of its actors.
    virtual int drawsBoxes() const { return 0; }
    // The marks of the selected actors of the scenes it works.
    virtual TavSelectionMarks selectionMarks() const { return TavSelectionMarks(); }
    // Draws over the scene, last, what shows the gesture under way (the
    // line being drawn).
    virtual void drawOver(const TavScene*) const {}
    // The actor leaves the theater, maybe in the middle of a drag (a key
    // deletes it): the producer lets go of it.
    virtual void forget(TavActor*) {}

    // The scene the producer works, null for every scene of its theater;
    // and the theater it works in, for a producer lent to one event.
    void setScene(TavScene* scene) { scene_ = scene; }
    TavScene* scene() const { return scene_; }
    void setTheater(TavTheater* theater) { theater_ = theater; }
    TavTheater* theater() const { return theater_; }

protected:
    TavScene* scene_ = nullptr;
    TavTheater* theater_ = nullptr;
};

// Called around each drawing of a scene of the theater it is installed on.
class TavTheaterHook
{
public:
    virtual ~TavTheaterHook() {}
    virtual void beforeDraw(const TavScene*, const Tav2dRegion*) {}
    virtual void afterDraw(const TavScene*, const Tav2dRegion*) {}
    virtual int doNotOptimizeSceneReDraws(const TavScene*) { return 0; }
    // After a change of the theater's actors or of their selection, once
    // the change is drawn.
    virtual void contents() {}
    // The actor is leaving the theater (it may be deleted next).
    virtual void actorRemoved(const TavActor*) {}
    // 1 when the theater deletes the hook with itself.
    virtual int deletedByTheater() const { return 1; }
};

// What keeps actors besides their theater (a stage): it hears of the end
// of each actor it keeps, so that it holds no pointer to a deleted actor.
class TavActorKeeper
{
public:
    virtual void forget(TavActor* actor) = 0;

protected:
    ~TavActorKeeper() = default;
};

class TavSeries;

// What a pick met: a point (1), a line (2), a filled face (3) or the box
// of a label (4).
enum TavPickKind { TavPickNone = 0, TavPickPoint = 1, TavPickLine = 2, TavPickFace = 3,
                   TavPickBox = 4 };

// The point a pick found on an actor: how far along the ray, what it met,
// the face (or segment) and the vertex met, -1 when none, and the geometry
// that holds them, null for actors drawn without a series.
struct TavHit
{
    float distance = 0;
    Tav3dPoint point;
    unsigned long face = 0;
    int kind = TavPickFace;
    long pointIndex = -1;
    const TavSeries* geometry = nullptr;
};

// How faces are drawn: as their corners, their edges, filled, or not at
// all.
enum TavFaceStyle { TavStylePoints = 1, TavStyleLines = 2, TavStyleFilled = 4, TavStyleEmpty = 8 };

// The flags of an actor, in one word that 2D actors' records keep.
enum {
    TavVisible = 0x1,
    TavSelected = 0x2,
    TavSensitive = 0x4,
    TavMoveable = 0x8,
    TavSelectable = 0x10,
    TavResizeable = 0x20,
    TavHighlight = 0x40
};

// The highest layer a file may hold.
const int TavLargestLayer = 10000;

class TavActor
{
public:
    TavActor(TavDirector* director, TavMakeUp* makeUp);
    TavActor(const TavActor& other);
    // Reads the actor's record; the stream keeps any failure.
    explicit TavActor(TavIStream& in);
    virtual ~TavActor();
    TavActor& operator=(const TavActor&) = delete;

    // Persistence.
    virtual TavActor* copy() const { return new TavActor(*this); }
    virtual TavClassInfo* classInfo() const;
    // Writes this class's fields after its base's.
    virtual void write(TavOStream& out) const;
    static TavActor* read(TavIStream& in) { return new TavActor(in); }
    // The actor was copied with others, each of whose serial maps to its
    // copy's: an actor that joins others (a link) joins their copies.
    virtual void joinCopies(const std::map<unsigned long, unsigned long>&) {}
    // The file the actor was read from is read whole, these its actors in
    // the file's order: one whose record named others by their numbers
    // there (a link's ends) joins them.
    virtual void joinFileActors(const std::vector<TavActor*>&) {}
    // Links: whether the actor is drawn from where others it joins lie
    // (a link between two), whether the actor given is one of those it
    // joins now, and whether an end has lost its actor (gone from the
    // stage or theater, or never named), so that it shows no join.
    virtual int followsOthers() const { return 0; }
    virtual int joins(const TavActor*) const { return 0; }
    virtual int lostAnEnd() const { return 0; }

    // Identity and properties.  The serial is the actor's alone, never
    // given again in the process, a copy getting its own: what must find
    // the actor later without holding on to it (a link's ends) keeps it.
    unsigned long serial() const { return serial_; }
    const char* getName() const { return name_.c_str(); }
    void setName(const char* name);
    const char* getCallbackName() const { return callbackName_.c_str(); }
    void setCallbackName(const char* name) { callbackName_ = name ? name : ""; }
    void setUserProperty(TavKey key, void* value);
    // Null when the actor has no such property.
    void* getUserProperty(TavKey key) const;
    // Properties may hold null: these tell and take away the key itself.
    int hasUserProperty(TavKey key) const;
    void removeUserProperty(TavKey key);
    // The callback the actor fires when it is worked (the stage's callback
    // registered under the actor's callback name when it has none); the
    // actor does not own it.
    void setCallback(TavCallback* callback) { callback_ = callback; }
    TavCallback* getCallback() const { return callback_; }
    // Called on a secondary action (a list's pick); without one, the
    // stage's callback registered under the secondary name, if any.
    void setSecondaryCallback(TavCallback* callback) { secondary_ = callback; }
    TavCallback* getSecondaryCallback() const { return secondary_; }
    // Null when the actor has none.
    const char* getSecondaryCallbackName() const;
    void setSecondaryCallbackName(TavKey name) { secondaryName_ = name ? name : ""; }
    // The stage that keeps the actor, or null.
    TavStage* stage() const;
    TavRole* getRole() const { return role_; }
    // The actor does not own its role.
    void setRole(TavRole* role) { role_ = role; }
    // The toolkit's role of that class name ("TavMoveRole"), or the role
    // registered under it; no role for any other name.
    void setRole(const char* name);
    // No role: a bare null would match both forms above.
    void setRole(std::nullptr_t) { setRole(static_cast<TavRole*>(nullptr)); }
    // The class name of the role that suits the actor; empty for none.
    virtual const char* defaultRole() const { return ""; }
    TavDirector* director() const { return director_; }
    TavTheater* theater() const { return theater_; }
    int layer() const { return layer_; }
    // Moves the actor to the layer, kept within 0 to TavLargestLayer.
    virtual void setLayer(int layer);
    // The registered name of the actor's class, and whether the class is
    // the named one or derives from it.
    const char* className() const { return classInfo()->getName(); }
    int isSubtypeOf(const char* name) const { return classInfo()->isA(name); }

    // Flags (TavVisible, TavSensitive ...): each setter below sets one.
    unsigned getFlags() const { return flags_; }
    int hasFlag(unsigned flag) const { return (flags_ & flag) != 0; }
    void setFlag(unsigned flag, int on);
    // Input reaches a sensitive actor only; the move and reshape roles
    // take a moveable or resizeable one; an actor allowed to highlight
    // glows under the pointer (see TavHighlightHelp).
    void setSensitive(int on) { setFlag(TavSensitive, on); }
    int isSensitive() const { return hasFlag(TavSensitive); }
    void setMoveable(int on) { setFlag(TavMoveable, on); }
    int isMoveable() const { return hasFlag(TavMoveable); }
    void setResizeable(int on) { setFlag(TavResizeable, on); }
    int isResizeable() const { return hasFlag(TavResizeable); }
    void allowHighlight(int on) { setFlag(TavHighlight, on); }
    int isHighlightAllowed() const { return hasFlag(TavHighlight); }

    // Help: the balloon shown beside the pointer while it rests on the
    // actor, a text (its lines split at '\n'), a bitmap, or both, the text
    // at the position (TavPosition) from the bitmap, the space between
    // them.  The actor holds the bitmap while it shows it.
    void setBalloonData(const char* label, TavBitmap* bitmap, int position, unsigned short space);
    // Null when the balloon has no text.
    const char* getBalloonLabel() const;
    TavBitmap* getBalloonBitmap() const { return balloonBitmap_; }
    int getBalloonLabelBitmapPosition() const { return balloonPosition_; }
    unsigned short getBalloonLabelBitmapSpace() const { return balloonSpace_; }
    // Called with the pointer's place just before the balloon shows, so
    // that the actor may change it; 0 keeps the balloon from showing.
    virtual int beforeMappingBalloon(const Tav2dPoint&) { return 1; }

    // Appearance.
    int isVisible() const { return hasFlag(TavVisible); }
    virtual void setVisible(int visible) { setFlag(TavVisible, visible); }
    TavMakeUp* makeUp() const { return makeUp_; }
    // Takes a reference on the new make-up and drops the old one.
    void setMakeUp(TavMakeUp* makeUp);
    // Each makes a make-up like the current one with the new part.
    void setForeground(TavColor* color);
    void setForeground(TavMaterial* material);
    // The back of faces, shown while the actor tells the sides apart.
    void setBackground(TavMaterial* material);
    // The colour of the background of 2D actors.
    void setBackground(TavColor* color);
    void setTexture(TavTexture* texture);
    // The stroke font of 3D text.
    void setVectorialFont(TavFont* font);
    // Null draws solid lines or fills solid.
    void setLineStyle(TavLineStyle* style);
    void setPattern(TavPattern* pattern);
    void setLineWidth(unsigned short width);
    // The draw mode and overwrite flag of the make-up the actor holds,
    // changed in place (see TavMakeUp); an actor drawing with several
    // make-ups passes them to each.
    virtual void setMode(TavDrawMode mode);
    virtual void setOverwrite(unsigned long overwrite);
    void lightOn(int on) { lit_ = on != 0; changed(); }
    int isLightOn() const { return lit_; }
    // Culling mode: 0 draws both sides; 1 (the default) culls the back of
    // faces whose corners turn counterclockwise seen from the front; 2 the
    // back of faces that turn clockwise; 3 culls every face, leaving lines
    // and points.  Other values stand for 1.
    void setCull(int mode) { cull_ = mode >= 0 && mode <= 3 ? mode : 1; changed(); }
    int isCulled() const { return cull_; }
    // While on, the back of a face is lit as a side of its own, so that
    // open shapes show their inside; off, only the front is lit.
    void setDistinguish(int on) { distinguish_ = on != 0; changed(); }
    int isDistinguished() const { return distinguish_; }
    void setSmooth(int on) { smooth_ = on != 0; changed(); }
    int isSmooth() const { return smooth_; }
    void textureOn(int on) { textured_ = on != 0; changed(); }
    int isTextureOn() const { return textured_; }
    int isTextured() const { return textured_; }
    // Drawn straight from the geometry, or (0) from the stored picture that
    // takeAPicture refreshes; both show the same pixels.
    void immediate(int on) { immediate_ = on != 0; }
    int isImmediate() const { return immediate_; }
    void setInvariant(int on) { invariant_ = on != 0; changed(); }
    int isInvariant() const { return invariant_; }
    // Face styles (TavFaceStyle) of the front and back faces; filled by
    // default.  Picking follows the front style: an empty front is never
    // picked.
    void setFrontStyle(int style);
    void setBackStyle(int style);
    int frontStyle() const { return frontStyle_; }
    int backStyle() const { return backStyle_; }

    // Selection: picks pass over an actor that is not selectable.
    void setSelectable(int on) { setFlag(TavSelectable, on); }
    int isSelectable() const { return hasFlag(TavSelectable); }
    virtual void setSelected(int on) { setFlag(TavSelected, on); }
    int isSelected() const { return hasFlag(TavSelected); }
    // While on, the track ball turns the actor (with the others that have
    // it on) about the middle of their box, in place of the view.
    void trackBallSelection(int on) { trackBall_ = on != 0; }
    int trackBallSelection() const { return trackBall_; }

    // Off, the actor is drawn without the depth buffer (neither tested nor
    // written), over what was drawn before it and under what follows.
    void setZBuffer(int on) { zBuffer_ = on != 0; changed(); }
    int hasZBuffer() const { return zBuffer_; }
    // Off, the files of its theater or stage leave the actor out: a helper
    // that a program shows but does not want saved.
    void setPersistent(int on) { persistent_ = on != 0; }
    int isPersistent() const { return persistent_; }

    // Drawing batches: changes between beginDrawing and the matching
    // flushDrawing(1) are drawn once, when the theater's outermost batch
    // closes.  A batch left open closes at the theater's next flush.
    void beginDrawing(int);
    void flushDrawing(int draw);
    int openBatches() const { return batches_; }

    // Bounds, in the actor's own coordinates (0) or placed by its matrix
    // (non-zero).  Empty for an actor without geometry.
    virtual Tav3dBox bbox3d(int placed) const;
    // The nearest point where the ray from -> to (world coordinates) meets
    // the actor; 0 when it misses.  Lines and points are met within the
    // tolerance, in world units.
    virtual int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                          TavHit& hit) const;
    // Draws the actor now into the current rendering context.
    virtual void drawImmediate(const TavScene*) const {}

    // The make-ups of the actor's parts besides its own, which the make-up
    // table of a file that holds the actor takes too.
    virtual std::vector<const TavMakeUp*> partMakeUps() const { return {}; }

    // Defaults that subclasses inherit.
    virtual void setDefaultAttachments(long) {}
    virtual void notifyOn3dMatrixChanged() {}
    virtual void notifyOnMakeUpChanged() {}
    // Handles that a dragger role drags (see dragger.h): the points, in the
    // world when placed is non-zero; their markers; and the dragger of the
    // handle under the pointer (pixels of the window), given the world to
    // window matrix and another matrix the dragger keeps.  By default the
    // points are dragged freely and picked within their markers.
    virtual const Tav3dPoint* userDraggerVertex3d(unsigned int& count, unsigned long) const
    {
        count = 0;
        return nullptr;
    }
    virtual void userDraggerDraw3d(const TavScene* scene) const;
    virtual Tav3dDragger* userDragger3d(const Tav2dPoint& pointer, const Tav3dMatrix* toWindow,
                                        const Tav3dMatrix* other);
    // The draggers the toolkit fills for a handle: a free point, and a
    // point kept on a line.  One of each serves every actor.
    static Tav3dDragger* getDefault3dDragger();
    static Tav3dDragger* get3dLineDragger();
    virtual void drawStructure(const TavScene* scene) { drawImmediate(scene); }
    virtual const Tav3dMatrix* to3dWorld() const { return nullptr; }
    virtual void to3dWorld(const Tav3dMatrix*) {}
    virtual void rotateX(const double&, unsigned long) {}
    virtual void rotateY(const double&, unsigned long) {}
    virtual void rotateZ(const double&, unsigned long) {}
    virtual void rotate(const Tav3dPoint&, const Tav3dPoint&, const double&, unsigned long) {}
    virtual void translate(const float&, const float&, const float&, unsigned long) {}
    virtual void scale(const float&, const float&, const float&, unsigned long) {}
    virtual void build3dMatrix(const Tav3dPoint&, const Tav3dVector&, const double&,
                               const double&, const double&, const Tav3dVector&)
    {
    }
    virtual void takeAPicture() {}
    virtual void draw3d(const TavScene*) const {}
    // Draws the actor now as its theater does, with or without the depth
    // buffer, for a hook that draws an actor of its own.
    void render3d(const TavScene* scene) const;

protected:
    // Asks the theater to draw again (at once outside a batch).
    void changed();
    // A flag changed; a 3D actor draws again when it shows or hides or is
    // selected.
    virtual void flagChanged(unsigned flag);
    // The balloon's data changed.
    virtual void balloonChanged() {}
    // The flags as a record holds them, without telling anyone.
    void restoreFlags(unsigned flags) { flags_ = flags; }

private:
    friend class TavTheater;
    friend class TavStage;
    TavDirector* director_;
    TavTheater* theater_ = nullptr;
    TavActorKeeper* keeper_ = nullptr;
    static unsigned long nextSerial();
    const unsigned long serial_ = nextSerial();
    int layer_ = 0;
    std::string name_;
    std::string callbackName_;
    TavMakeUp* makeUp_ = nullptr;
    TavCallback* callback_ = nullptr;
    TavCallback* secondary_ = nullptr;
    TavRole* role_ = nullptr;
    std::vector<std::pair<TavKey, void*>> properties_;
    std::string secondaryName_;
    std::string balloonLabel_;
    TavBitmap* balloonBitmap_ = nullptr;
    int balloonPosition_ = TavRight;
    unsigned short balloonSpace_ = 2;
    int batches_ = 0;
    unsigned flags_ = TavVisible | TavSensitive | TavSelectable;
    bool lit_ = true;
    int cull_ = 1;
    bool distinguish_ = false;
    bool smooth_ = false;
    bool textured_ = false;
    bool immediate_ = true;
    bool invariant_ = false;
    bool trackBall_ = false;
    bool zBuffer_ = true;
    bool persistent_ = true;
    int frontStyle_ = TavStyleFilled;
    int backStyle_ = TavStyleFilled;
};

// An actor placed by a 4 by 4 matrix.  The transform operations take a
// flag: 0 replaces the matrix, 1 composes the new transform after it.
class Tav3dActor : public TavActor
{
public:
    Tav3dActor(TavDirector* director, TavMakeUp* makeUp) : TavActor(director, makeUp) {}
    Tav3dActor(const Tav3dActor& other) = default;
    explicit Tav3dActor(TavIStream& in);

    TavActor* copy() const override { return new Tav3dActor(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dActor(in); }

    const char* defaultRole() const override { return "TavMoveRole"; }
    const Tav3dMatrix* to3dWorld() const override { return &matrix_; }
    void to3dWorld(const Tav3dMatrix* matrix) override;
    void rotateX(const double& degrees, unsigned long compose) override;
    void rotateY(const double& degrees, unsigned long compose) override;
    void rotateZ(const double& degrees, unsigned long compose) override;
    // About the axis through the two points.
    void rotate(const Tav3dPoint& a, const Tav3dPoint& b, const double& degrees,
                unsigned long compose) override;
    void translate(const float& x, const float& y, const float& z,
                   unsigned long compose) override;
    void scale(const float& x, const float& y, const float& z, unsigned long compose) override;
    // About the point: scale, then the rotations about x, y and z in
    // degrees, then the move of the point to point + offset.
    void build3dMatrix(const Tav3dPoint& point, const Tav3dVector& offset, const double& ax,
                       const double& ay, const double& az, const Tav3dVector& scale) override;
    Tav3dBox bbox3d(int placed) const override;

protected:
    void transform(const Tav3dMatrix& m, unsigned long compose);
    Tav3dMatrix matrix_;
};

#endif
