// The six interactors of the container module, registered by z221contint:
// "Button" (runs the graphic's Generic callbacks on a click released on
// it, or on space or Return), "RButton" (runs them on the press and then
// every period until the release), "Toggle" (each click inverts the
// graphic for good and runs them), "Move" (first button drags the
// graphic), "Reshape" (second button resizes it about its centre) and
// "MoveReshape" (both).  Inverting a graphic is its invert(0), followed by
// a redraw; move and reshape show an exclusive-or ghost until the release.
#ifndef ZAMKIT_GRAPHICS_VIEWINTERACTORS_H
#define ZAMKIT_GRAPHICS_VIEWINTERACTORS_H

#include <zamkit/base/point.h>
#include <zamkit/graphics/viewinteractor.h>
#include <zamkit/render/rect.h>

class ZamView;

using ZamViewButtonProc = void (*)(ZamGraphic* graphic, ZamContainer* container, void* arg);

class ZamViewButtonInteractor : public ZamViewObjectInteractor
{
public:
    // Without a procedure, doIt runs the graphic's Generic callbacks.
    explicit ZamViewButtonInteractor(ZamViewButtonProc proc = nullptr, void* arg = nullptr)
        : _proc(proc), _arg(arg) {}

    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Button"; }
    virtual void doIt(ZamGraphic* graphic, ZamContainer* container);

    // Whether the event's point is on the graphic.
    static int objContains(ZamGraphic* graphic, ZamEvent& event, const ZamTransformer* t);

protected:
    ZamViewButtonProc _proc;
    void* _arg;
};

class ZamViewRepeatButtonInteractor : public ZamViewButtonInteractor
{
public:
    explicit ZamViewRepeatButtonInteractor(int period = 200) : _period(period) {}

    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "RButton"; }
    int getPeriod() const { return _period; }

protected:
    int _period;
};

class ZamViewToggleInteractor : public ZamViewButtonInteractor
{
public:
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Toggle"; }
};

class ZamViewMoveInteractor : public ZamViewObjectInteractor
{
public:
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Move"; }
    // Moves the graphic's corner to p (object coordinates).
    virtual void doIt(ZamContainer* container, ZamGraphic* graphic, ZamPoint& p,
                      ZamTransformer* t);
    // A hook to correct the proposed corner (object coordinates).
    virtual void validate(ZamContainer*, ZamGraphic*, ZamPoint&, ZamTransformer*) {}
    virtual void drawGhost(ZamView* view, ZamGraphic* graphic, long dx, long dy,
                           const ZamTransformer* t);
};

class ZamViewReshapeInteractor : public ZamViewObjectInteractor
{
public:
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Reshape"; }
    virtual void doIt(ZamContainer* container, ZamGraphic* graphic, ZamRect& rect);
    // A hook to correct the proposed rectangle (object coordinates).
    virtual void validate(ZamContainer*, ZamGraphic*, ZamRect&) {}
    virtual void drawGhost(ZamRect& rect, ZamContainer* container);
};

class ZamViewMoveReshapeInteractor : public ZamViewObjectInteractor
{
public:
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "MoveReshape"; }

protected:
    ZamViewMoveInteractor _move;
    ZamViewReshapeInteractor _reshape;
};

// For ZamContainer::applyToObject: translate by a ZamPoint, and move and
// resize to a ZamRect.
void TranslateObjectAction(ZamGraphic* graphic, void* point);
void MoveResizeObjectAction(ZamGraphic* graphic, void* rect);

// Ends every interaction that names the graphic (or any graphic of the
// container when the graphic is null): the repeat timer stops and the move
// and reshape state is cleared.  Containers call it when a graphic leaves
// them and when they are destroyed.
void ZamForgetViewInteraction(const ZamGraphic* graphic, const ZamContainer* container);

int z221contint();

#endif
