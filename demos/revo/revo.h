// tavrevo: a profile drawn as a 2D line in a frame of the window is turned
// about a vertical axis into a surface shown in the 3D scene beside it.
// The panel "tavrevo.tav" holds the scene, the frame and the gadgets for
// how far the profile turns, into how many sides, in three- or four-sided
// faces, how the surface is drawn, whether it spins and shows its normals,
// and for saving the scene or quitting.  The surface is rebuilt as soon as the profile or any setting
// changes.
//
// The axis is the frame's line x = 20, one frame pixel is 0.002 scene
// units, and the profile's top point lies at height 0.
#ifndef DEMOS_REVO_REVO_H
#define DEMOS_REVO_REVO_H

#include <tav/actor2d.h>
#include <tav/all3d.h>
#include <tav/frame.h>
#include <tav/selectproducer.h>
#include <tav/stage.h>
#include <tav/theater.h>

#include <memory>
#include <vector>

class RevoStageHook;

// Everything the program works with; the callbacks share it.
struct RevoHandler
{
    TavTheater* theater = nullptr;
    TavScene* scene = nullptr;
    TavStage* stage = nullptr;
    TavFrame* frame = nullptr;
    TavStage* profileStage = nullptr;
    Tav2dPolyline* profile = nullptr;
    TavSelectProducer* stageProducer = nullptr;
    TavSelectProducer* sceneProducer = nullptr;
    RevoStageHook* hook = nullptr;
    // Null until the first build.
    Tav3dShape* shape = nullptr;
    float angle = 360;
    unsigned sides = 20;
    int triangles = 0;
    // The gadgets' callbacks, kept for the handler's life.
    std::vector<std::unique_ptr<TavCallback>> callbacks;

    // Builds the surface from the profile again; nothing without a profile.
    void update3d();
    // Shows the faces' normals when they are hidden, hides them when shown.
    void normals();
    // Writes the theater; 0 when it cannot, the old file then kept.
    int save(const char* path) const;
};

// Draws the axis under the profile and keeps the profile right of it.
class RevoStageHook : public TavStageHook
{
public:
    explicit RevoStageHook(RevoHandler* handler);
    ~RevoStageHook() override;
    RevoStageHook(const RevoStageHook&) = delete;
    RevoStageHook& operator=(const RevoStageHook&) = delete;

    // The axis, dashed red, from (20, 20) to (20, h - 40) two pixels wide;
    // none on a canvas lower than 40.
    void beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*) override;
    // A profile moved left of the axis comes back to touch it; then the
    // surface is built again.
    void contents() override;

private:
    RevoHandler* handler_;
    TavMakeUp* axis_;
};

// The callbacks of the panel's gadgets, each holding the handler.
class RevoCallback : public TavCallback
{
public:
    explicit RevoCallback(RevoHandler* handler) : handler_(handler) {}

protected:
    RevoHandler* handler_;
};

#define REVO_CALLBACK(Name)                                                    \
    class Name : public RevoCallback                                           \
    {                                                                          \
    public:                                                                    \
        using RevoCallback::RevoCallback;                                      \
        void activate(TavActor* actor) override;                               \
    };
// "style": the chosen text, "Wireframe" (lines), "Points" or any other
// (filled), for both sides of the faces.
REVO_CALLBACK(CbDrawStyle)
// "angle": the turning angle is 360 less the thumb wheel's angle.
REVO_CALLBACK(CbAngle)
// "spinning": the view starts or stops spinning.
REVO_CALLBACK(CbSpinning)
// "sides": 1 to 1000 sides; 0 or the present count changes nothing, any
// other number rings the bell.
REVO_CALLBACK(CbSides)
// "quit": revoQuit.
REVO_CALLBACK(CbQuit)
// "triangles" and "quads": a radio pair; the set one stays set when
// clicked.
REVO_CALLBACK(CbTriangles)
REVO_CALLBACK(CbQuads)
// "save": the theater to a file chosen in a file selector; the bell when
// cancelled, and when the file cannot be written the bell and a message
// box that says why.
REVO_CALLBACK(CbSave)
// "normals": normals().
REVO_CALLBACK(CbNormals)
#undef REVO_CALLBACK

// Builds the window from "tavrevo.tav", the profile, the first surface and
// the lights, and binds the gadgets, not yet shown.  Null, after saying
// why, when the panel is missing or lacks "scene" or "frame"; a missing
// gadget is reported and left out.
RevoHandler* revoMake(TavDirector* director);
// Takes the hook and the producers from the stages that hold them, deletes
// them, the window and the handler.
void revoDelete(RevoHandler* handler);
// The window's close and "quit": revoDelete, then the director, and the
// program ends with status 0.
[[noreturn]] void revoQuit(TavView* view, void* handler);

#endif
