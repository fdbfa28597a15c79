// TavStage: a 2D panel that fills a view's window with 2D actors
// (gadgets, labels, view ports on scenes), read from and saved to .tav
// panel files with the window's rectangle.
//
// Drawing: every change asks for a redraw of the actor's place; inside a
// batch (beginDrawing .. flushDrawing(1), nested) the places gather until
// the outermost flush, which redraws them once.
#ifndef TAV_STAGE_H
#define TAV_STAGE_H

#include <tav/actor.h>
#include <tav/types.h>
#include <tav/view.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Tav2dActor;
class TavBitmap;
class TavCanvas;
class TavColor;
class TavDirector;
class TavProducer;
class TavStage;
class ZamPort;

// Drawn under a stage's actors, and told of the stage's changes.
class TavStageHook
{
public:
    virtual ~TavStageHook() {}
    // Before and after the actors, on the window's canvas.
    virtual void beforeDraw(TavCanvas*, const Tav2dMatrix*, const Tav2dRegion*) {}
    virtual void afterDraw(TavCanvas*, const Tav2dMatrix*, const Tav2dRegion*) {}
    // The stage's view moved or zoomed.
    virtual void transformer(TavStage*) {}
    virtual void stageResized(TavStage*) {}
    // After actors were added, removed, moved or reshaped.
    virtual void contents() {}
    virtual int deletedByStage() const { return 1; }
};

// The input a stage's actors and roles did not take.
class TavStageProducer
{
public:
    virtual ~TavStageProducer() {}
    virtual const char* className() const { return "TavStageProducer"; }
    // 1 when the producer used the event.
    virtual int input2d(TavStage*, const TavEvent&) { return 0; }
    // The marks of the stage's selected actors.
    virtual TavSelectionMarks selectionMarks() const { return TavSelectionMarks(); }
    // Draws over the stage, last, in the window's pixels, what shows the
    // gesture under way (the line being drawn).
    virtual void drawOver(TavCanvas*) const {}
    // The actor leaves the stage, maybe in the middle of a drag (a key
    // deletes it): the producer lets go of it.
    virtual void forget(TavActor*) {}
};

typedef void (*TavActorFunction)(TavActor* actor, void* data);

// One layer of a stage: whether its actors show.
class TavStageLayer
{
public:
    int isVisible() const;
    // Shows or hides the layer's actors; the stage draws them at its next
    // drawing.
    void setVisible(int visible);

private:
    friend class TavStage;
    TavStageLayer(TavStage* stage, int number) : stage_(stage), number_(number) {}
    TavStage* stage_;
    int number_;
};

class TavStage : public TavView, public TavActorKeeper
{
public:
    // The two trailing arguments are kept for callers that pass 0.
    TavStage(TavDirector* director, const Tav2dRect& rect, const char* title, int, int);
    // A stage in a window inside the parent's, deleted before the parent.
    TavStage(TavView* parent, const Tav2dRect& rect);
    // Deletes the actors, the hooks that ask for it and the window.
    ~TavStage() override;

    // Panel files, found through the director's path.  The first gives the
    // window rectangle the file stores (0 0 0 0 when it stores none); both
    // append the file's actors, all or none, each on its stored layer when
    // layer is -1 and on that layer otherwise.  0 when the file is missing
    // or bad, with a message.
    int read(const char* file, Tav2dRect& rect, int layer);
    int read(const char* file, int layer);
    // Writes the window rectangle and the actors; 0 on failure, the old
    // file then left as it was.
    int save(const char* file) const;

    // Actors.  The stage owns what is appended; remove with dispose 1
    // deletes the actor, with 0 hands it back.
    void append(TavActor* actor, int layer);
    void remove(TavActor* actor, int dispose);
    void empty(int dispose);
    // The first actor of the name, or null.
    TavActor* object(const char* name) const;
    // The actor of the serial (TavActor::serial), or null.
    TavActor* actorOfSerial(unsigned long serial) const;
    // A new array of the actors, which the caller frees with delete[];
    // null when there are none.
    TavActor** objects(unsigned& count) const;
    unsigned cardinal() const { return unsigned(actors_.size()); }
    void apply(TavActorFunction function, void* data);
    // The topmost actor shown at the point of the window, or null.
    TavActor* contains(const Tav2dPoint& point, void*) const;
    // The selected actor whose handle (see TavSelectionMarks) is drawn at
    // the point of the window, the topmost first, and which of its
    // corners the handle marks: 0 top left, 1 top right, 2 bottom left,
    // 3 bottom right.  Null when no handle is there.
    Tav2dActor* handleAt(const Tav2dPoint& point, int& corner) const;

    // Layers: hidden layers' actors are neither drawn nor hit.
    void showLayer(int layer);
    void hideLayer(int layer);
    int isLayerVisible(int layer) const;
    // The layer's record, kept by the stage; null for a layer that no actor
    // uses unless create is set.
    TavStageLayer* layer(unsigned n, int create);

    // Selection: the n-th selected actor (from 0), or null.
    TavActor* selection(unsigned n) const;
    // A new array of the selected actors, which the caller frees with
    // delete[]; null when none is selected.
    TavActor** selections(unsigned& count) const;
    // Removes each actor of the array, in one drawing batch.
    void remove(TavActor* const* actors, unsigned count, int dispose);
    void deSelect();
    // The clipboard, which the stages of a director share: cut and copy
    // put copies of the selected actors there (cut then deletes them; with
    // none selected both change nothing), paste appends copies of what it
    // holds, each on its layer, selected when select is set: the top-left
    // corner of their box lies at the point of the window (in the stage,
    // under the stage's transformation), and they keep their places among
    // themselves.
    void cut();
    void copy();
    void paste(const Tav2dPoint& point, int select);

    // Drawing.
    void beginDrawing();
    void flushDrawing(int draw);
    void abortDrawing();
    int isDrawingOpen() const { return batches_ > 0; }
    // Draws the rectangle (the whole window for null) now.
    void drawAll(const Tav2dRect* rect, int);
    // Asks for a redraw of the rectangle: at once outside a batch.
    void changed(const Tav2dRect& rect);
    void useDoubleBuffer(int on);
    int hasDoubleBuffer() const;
    // Draws what the window shows from the point on (its background and
    // actors, through the view's matrix) into the bitmap, the point at the
    // bitmap's corner; the hooks, the marks of the selection and the
    // windows of view ports are left out.  For composing a picture over
    // the window off the screen.
    void bufferedDraw(TavBitmap* bitmap, const Tav2dPoint& point);
    // Moves and scales the view so that every actor shows.
    void fitTransformerToContents();
    // The view's transformation, from the stage's coordinates to the
    // window's pixels.  bboxVisible is the part of the stage the window
    // shows; translate moves the drawing by pixels of the window; zoom
    // scales it about a point of the stage, which stays in place;
    // addTransformer applies the matrix after the present transformation.
    // Each redraws and tells the hooks.
    Tav2dRect bboxVisible() const;
    void translate(int dx, int dy);
    void zoom(const Tav2dPoint& centre, float sx, float sy);
    void addTransformer(const Tav2dMatrix& matrix);
    // The view's matrix from the stage's coordinates to the window's
    // pixels; null while the view is neither moved nor zoomed.  Setting
    // one (null for none) tells the hooks and redraws the window.
    const Tav2dMatrix* getTransformer() const;
    void setTransformer(const Tav2dMatrix* matrix);

    // Named callbacks, for the keys the file's actors carry.
    void registerCallback(const char* name, TavCallback* callback);
    TavCallback* callback(const char* name) const;

    // An accelerator receives the stage's input from the moment it is
    // added; installAccelerators is kept for programs that call it.
    void add(TavAccelerator* accelerator);
    void remove(TavAccelerator* accelerator);
    void installAccelerators(int);
    // Takes every accelerator away, deleting them when dispose is 1.
    void removeAccelerators(int dispose);
    unsigned acceleratorsCardinal() const { return unsigned(accelerators_.size()); }

    // Producers, hooks and focus.  While a producer works on the stage,
    // the actors that their program posts on demand and otherwise keeps
    // hidden (popup menus) stand in place there, so that the producer can
    // reach them; they hide again when it goes.
    void setProducer(TavStageProducer* producer);
    void remove(TavStageProducer* producer);
    TavStageProducer* getProducer() const { return producer_; }
    void install(TavStageHook* hook);
    void remove(TavStageHook* hook);
    // Tells the hooks that the contents changed.
    void contentsChanged();
    TavActor* getFocus() const { return focus_; }
    TavActor* getHighlighted() const { return highlighted_; }
    // The focus takes the keys typed in the window until another actor is
    // pressed, as if it had been pressed itself.
    void setFocus(TavActor* actor);
    // The program's exit: called when the window closes without a quit
    // handler.
    virtual void onExit() {}

    // Event path, for the window: accelerators first, then the producer,
    // then the role of the actor under the pointer (or of the one a drag
    // keeps); what none of them used goes on to the gadgets.  1 when used.
    int input(const TavEvent& event) override;
    // The window's size changed from one rectangle to the other: the 2D
    // actors follow by their attachments, then the hooks hear of it.
    void resized(const Tav2dRect& from, const Tav2dRect& to) override;
    // Drawing path, for the window: the hooks under (0) and over (1) the
    // actors, and over everything the marks of the selected actors, as
    // the producer asks (TavStageProducer::selectionMarks), and what the
    // producer draws over (TavStageProducer::drawOver).
    void runHooks(TavCanvas* canvas, int after) override;
    // The window of the largest view port shown, whose scene takes the
    // keys that reach the stage from outside; 0 without one.
    Window keysWindow() const override;
    // Roles that drag keep the input until the button is released.
    void grab(TavActor* actor) { grabbed_ = actor; }
    void ungrab() { grabbed_ = nullptr; }

protected:
    void quit() override;

private:
    friend class Tav2dActor;
    void forget(TavActor* actor) override;
    void forgetPointers(TavActor* actor);
    void updateLayer(int layer);
    void updateVisibility(Tav2dActor* actor);
    // Whether the actor shows now: by its flag, or standing in place while
    // a producer works on the stage; and by its layer.
    bool shows(const Tav2dActor* actor) const;
    // The actors that follow others hear that the actor moved, came or
    // went.
    void tellFollowers(const Tav2dActor* actor);
    void transformed();
    // Asks for a redraw of the actor's box, as the window shows it, with
    // the marks and what the actor draws beyond its box around it.
    void actorChanged(const Tav2dActor* actor);
    TavSelectionMarks selectionMarks() const;
    // Whether the actor shows its marks, and where, in the window.
    bool showsMarks(const Tav2dActor* actor) const;
    std::array<Tav2dRect, 4> handles(const Tav2dActor* actor, int size) const;
    void drawSelectionMarks(ZamPort* port) const;
    int readFile(const char* file, Tav2dRect* rect, int layer);

    std::vector<TavActor*> actors_;
    // The actors drawn from others' places (TavActor::followsOthers).
    std::vector<Tav2dActor*> followers_;
    std::vector<int> hiddenLayers_;
    std::map<unsigned, std::unique_ptr<TavStageLayer>> layers_;
    std::vector<TavAccelerator*> accelerators_;
    std::vector<TavStageHook*> hooks_;
    std::map<std::string, TavCallback*> callbacks_;
    TavStageProducer* producer_ = nullptr;
    TavActor* focus_ = nullptr;
    TavActor* highlighted_ = nullptr;
    TavActor* grabbed_ = nullptr;
    int batches_ = 0;
    bool dirty_ = false;
    Tav2dRect dirtyArea_;
    // What getTransformer answers, refreshed from the window on each call.
    mutable Tav2dMatrix view_;
};

#endif
