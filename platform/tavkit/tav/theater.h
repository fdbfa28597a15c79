// TavTheater: the actors of a 3D view, by layer, shown in the scenes it is
// connected to.  It owns its actors, routes the input of its scenes to
// accelerators, roles and the producer, runs its hooks around each
// drawing, picks on the CPU with the matrices that drawing used, and reads
// and saves .tav files.
//
// Drawing: every change asks for a redraw; inside a batch (beginDrawing ..
// flushDrawing(1), nested, actors' batches included) the redraw waits for
// the outermost flush, so a batch draws each scene once.
#ifndef TAV_THEATER_H
#define TAV_THEATER_H

#include <tav/actor.h>
#include <tav/types.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

class TavAccelerator;
class TavActor;
class TavCallback;
class TavDirector;
class TavProducer;
class TavScene;
class TavTheaterHook;
class TavRole;

// One layer of a theater: its visibility in each scene.
class TavTheaterLayer
{
public:
    // Visible in a scene unless hidden there.
    int isVisible(const TavScene* scene) const;
    void setVisible(const TavScene* scene, int visible);

private:
    std::vector<const TavScene*> hidden_;
};

class TavTheater
{
public:
    explicit TavTheater(TavDirector* director);
    // Deletes the actors and the hooks that ask for it; accelerators and
    // producers stay the program's.
    virtual ~TavTheater();
    TavTheater(const TavTheater&) = delete;
    TavTheater& operator=(const TavTheater&) = delete;

    TavDirector* director() const { return director_; }

    // Scenes.
    void connect(TavScene* scene);
    void disconnect(TavScene* scene);
    const std::vector<TavScene*>& scenes() const { return scenes_; }

    // Actors.  The theater owns what is appended; remove with dispose 1
    // deletes the actor, with 0 gives it back to the caller.
    void append(TavActor* actor, int layer = 0);
    void remove(TavActor* actor, int dispose);
    // The first actor of the name, or null.
    TavActor* object(const char* name) const;
    // The actor of the serial (TavActor::serial), or null.
    TavActor* actorOfSerial(unsigned long serial) const;
    // A new array of the actors, which the caller frees with delete[]; null
    // when there are none.
    TavActor** objects(unsigned& count) const;
    unsigned count() const { return static_cast<unsigned>(actors_.size()); }
    unsigned cardinal() const { return count(); }
    void empty(int dispose);
    // Calls the function on each actor, in drawing order; it may remove
    // or delete the actor it is given.
    void apply(void (*function)(TavActor*, void*), void* data);

    // Focus: the actor outlined in each scene's focus make-up, or null.
    // An actor that leaves the theater loses it.
    void setFocus(TavActor* actor);
    TavActor* getFocus() const { return focus_; }

    // Selection: the n-th selected actor (from 0), or null.
    TavActor* selection(unsigned n) const;
    // A new array of the selected actors in drawing order, which the
    // caller frees with delete[]; null (count 0) when none is selected.
    TavActor** selections(unsigned& count) const;
    // Removes the actors of the array that are the theater's, deleting
    // them when dispose is 1, and draws once.
    void remove(TavActor* const* actors, unsigned count, int dispose);
    // Clears the selected flag of every actor.
    void deSelect();

    // The clipboard, which the theaters of a director share: cut and copy
    // put copies of the selected actors there (cut then deletes them; with
    // none selected both change nothing), paste appends copies of what it
    // holds, each on its layer, selected when select is set: the middle of
    // their box lies at the point, and they keep their places among
    // themselves.
    void cut();
    void copy();
    void paste(const Tav3dPoint& point, int select);
    // The contents: the actors that show in the world (visible, not
    // invariant) and that the theater's files keep, not a helper that a
    // program shows among them.  Their box, placed, empty when none.
    static int isContents(const TavActor& actor);
    Tav3dBox contentsBBox(int) const;

    // Layers: null for a layer no actor used unless create is non-zero.
    TavTheaterLayer* layer(unsigned n, int create);
    // One past the highest layer used, 0 when none.
    unsigned layersCardinal() const { return static_cast<unsigned>(layers_.size()); }

    // Drawing.
    void beginDrawing();
    // Closes a batch; the outermost draws when asked and something changed,
    // and closes the batches actors left open.
    void flushDrawing(int draw);
    // Closes every batch without drawing.
    void abortDrawing();
    int isDrawingOpen() const { return batches_ > 0; }
    // Draws the scene now (every scene for null).
    void drawAll(TavScene* scene, const Tav2dRegion* region, int);
    // Asks for a redraw: at once outside a batch, at its end inside one.
    void changed();
    // Draws one pass of the visible actors into the current rendering
    // context and answers how many it drew; scenes call it.  Pass 0 draws
    // the world's actors; 1 the invariant actors, over the world; 2 the
    // invariant actors that lie wholly at the far side of their frame
    // (z of -1 or less): a backdrop, under the world.  Boxes stand for the
    // world's actors while the producer asks for them.  The selected
    // actors of the pass are marked over it as the scene's producer asks
    // (TavProducer::selectionMarks).
    int drawActors(const TavScene* scene, int pass) const;
    int hasInvariantActors() const;
    // Runs the hooks before (0) or after (1) a scene's drawing; after
    // them, what the scene's producer draws over it (TavProducer::drawOver).
    void runHooks(const TavScene* scene, int after) const;

    // Picking: the topmost actor at the pixel of the scene (invariant
    // actors lie above the others, a backdrop below them), its face and
    // world point kept in the scene.  Null, leaving the scene's last pick
    // cleared, over nothing.
    TavActor* contains(const Tav2dPoint& point, TavScene* scene, int, const char*, int);
    // The nearest selectable, visible actor that the ray from -> to (world
    // coordinates, not invariant actors) meets, with what it met; null
    // when it meets none.  Strokes are met within the tolerance.
    TavActor* contains3d(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                         TavHit& hit) const;

    // Input.  An accelerator receives the input of every scene from the
    // moment it is added.
    void add(TavAccelerator* accelerator);
    void remove(TavAccelerator* accelerator);
    // keys non-zero installs "f", which fits the current camera to the
    // contents.
    void installAccelerators(int keys = 0);
    // Takes every accelerator away, deleting them when dispose is 1, and
    // "f" with them.
    void removeAccelerators(int dispose);
    unsigned acceleratorsCardinal() const { return unsigned(accelerators_.size()); }
    void install(TavTheaterHook* hook);
    void remove(TavTheaterHook* hook);
    // Tells the hooks that the contents changed, without drawing.
    void contentsChanged();
    // Producers: one per scene.  A producer works the scene it was made
    // for (its scene()), or, made for none, every scene that has no
    // producer of its own; it replaces the one of the same scene.  Null
    // takes every producer away.
    void setProducer(TavProducer* producer);
    void remove(TavProducer* producer);
    // The producer of the first scene.
    TavProducer* producer() const;
    // The producer working the scene's input, or null.
    TavProducer* getProducer(const TavScene* scene) const;
    // Runs the input of a scene's window: to the role that keeps a drag,
    // else to the accelerators, else to the scene's producer, and a press
    // that none of them used to the actors (dispatchToActors); 1 when
    // something used it.
    int input(TavScene* scene, const TavEvent& event);
    // Hands a press to the actors: it goes to the role (its own, or the
    // one its default role names) of the actor whose handle, or else whose
    // geometry, lies under the pointer, which then keeps the input until
    // the release.  1 when a role used it.
    int dispatchToActors(TavScene* scene, const TavEvent& event);
    // Roles that drag keep the input until the button is released.
    void grab(TavActor* actor) { grabbed_ = actor; }
    void ungrab() { grabbed_ = nullptr; }
    // Deferred work of the producer; 1 while some remains.
    int idle();

    // Named callbacks for the actors read from files.
    void registerCallback(const char* name, TavCallback* callback);
    TavCallback* callback(const char* name) const;

    // .tav files: read adds the file's actors, all or none, and answers
    // non-zero on success; save answers non-zero when the file is written.
    int read(const char* path);
    int save(const char* path) const;
    // The file as named when it is there, else the one the director's path
    // finds; its actors each on its stored layer for layer -1, else on the
    // layer given.  With a scene, the scene also takes the colours,
    // cameras and lights that the file keeps.
    int read(const char* file, int layer);
    TavBoolean read(const char* file, TavScene* scene, TavInt layer);
    // The same, and sceneRead tells whether the scene took the file's
    // colours, cameras and lights: a file that keeps none leaves it as it
    // was.
    int read(const char* file, TavScene* scene, int layer, int& sceneRead);
    // Keeps the scene's colours, cameras and lights with the actors.
    virtual int save(const char* path, const TavScene* scene) const;
    // What that save writes, so that a program can tell whether a file
    // already holds it.
    std::string fileText(const TavScene* scene) const;
    // The name generated code derives from.
    virtual const char* className() const { return "TavTheater"; }

private:
    friend class TavActor;
    // The file as named when it is there, else the one the path finds.
    std::string locate(const char* file) const;
    int readFile(const char* path, TavScene* scene, int layer, int* sceneRead);
    void forget(TavActor* actor);
    // The hooks hear that the actor leaves, and the producers let go of it.
    void tellRemoved(TavActor* actor) const;
    void drawActor(const TavActor* actor, const TavScene* scene, bool boxes) const;
    // The actor's role, or the registered one its default role names.
    static TavRole* roleOf(TavActor* actor);
    void closeActorBatch();
    bool layerVisible(unsigned layer, const TavScene* scene) const;
    TavActor* nearest(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance, int pass,
                      const TavScene* scene, TavHit& hit) const;
    TavActor* pick(const Tav2dPoint& point, TavScene* scene, TavHit& hit);

    TavDirector* director_;
    std::vector<TavScene*> scenes_;
    std::vector<TavActor*> actors_;
    // A deque, so that layers handed out stay where they are.
    std::deque<TavTheaterLayer> layers_;
    std::vector<TavAccelerator*> accelerators_;
    std::vector<TavTheaterHook*> hooks_;
    std::map<std::string, TavCallback*> callbacks_;
    std::vector<TavProducer*> producers_;
    TavActor* grabbed_ = nullptr;
    TavActor* focus_ = nullptr;
    int batches_ = 0;
    int actorBatches_ = 0;
    bool dirty_ = false;
    // Set while the theater draws or runs its hooks; mutable, so that
    // the const hook runner can set it too.
    mutable bool drawing_ = false;
    bool fitKey_ = false;
};

#endif
