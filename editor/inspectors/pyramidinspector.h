// EdtPyramidInspector: the window "Pyramid Inspector" that shows and edits
// the current camera of one 3D buffer's scene.  Its own view draws the
// camera's view volume, line of sight and the buffer's contents (the volume
// actor), turned with the track ball; dragging the actor's handles, or
// typing in the "more" window that its "More ..." label opens, changes the
// buffer's camera at once.  One inspector edits a perspective camera, another
// an orthographic one: the mode is set by the first connection.
//
// Every change goes through lookAt, perspective or orthographic, which
// refuse what no camera can show (the bell, or a dialog for an angle) and
// change nothing then.
#ifndef EDT_PYRAMIDINSPECTOR_H
#define EDT_PYRAMIDINSPECTOR_H

#include <editor/inspectors/cameravolume.h>

#include <tav/stage.h>

#include <vector>

class EdtPyramidActor;
class TavBitmap;
class TavCallback;
class TavProducer;
class TavScene;
class TavTheater;

class EdtPyramidInspector : public TavStage
{
public:
    // A window of the director, titled as given; init builds its contents.
    EdtPyramidInspector(TavDirector* director, const Tav2dRect& rect, const char* title, int, int);
    // Deletes the own theater (and the volume actor) and its producer,
    // the "more" window and the callbacks, then the window.
    ~EdtPyramidInspector() override;

    // Building and connecting.
    virtual void init();
    // Binds the inspector to a buffer's scene once, in perspective (1) or
    // orthographic mode, and gives the scene's camera the mode's defaults;
    // later calls change nothing.
    virtual void connect(TavScene* scene, unsigned long perspective);
    virtual void initOrthographic();
    virtual void initPerspective();
    void initMoreStage();

    // The camera.  Each changes the connected scene's camera first, then
    // the inspector and its drawing.
    void lookAt(const Tav3dPoint& eye, const Tav3dPoint& center, const Tav3dVector& up);
    // From an opening angle in degrees, from 0 to 180.
    void perspective(const double& fovy, const float& aspect, const float& nearDistance,
                     const float& farDistance);
    void perspective(const Tav3dRect& window, const float& nearDistance, const float& farDistance);
    void orthographic(const Tav3dRect& window, const float nearDistance, const float farDistance);
    const EdtCameraVolume& volume() const { return volume_; }
    int computePyramid(unsigned long toWorld, Tav3dPoint corners[8]) const
    {
        return volume_.computePyramid(int(toWorld), corners);
    }

    // What the volume is shown among: the buffer's contents, and the
    // extra volume (the buffer's walls) while one is given.
    void extendContentsBy(const Tav3dBox& volume);
    void doNotExtendContents();
    const Tav3dBox& contents() const { return contents_; }

    // The "more" window: null until connect.
    TavStage* moreStage() const { return moreStage_; }
    // Writes the present values into it while it is on screen (always
    // when forced).
    void updateMoreStage(unsigned long lookAtFields, unsigned long projectionFields,
                         unsigned long force);
    void moreChanged();
    void moreReset();

    // The camera views of a 3D buffer: shows its inspector of the mode
    // (perspective 1 or orthographic 0), making, connecting and keeping it
    // above the editor's window on first use, after hiding the other one
    // and its "more" window; a hidden or iconified inspector shown again
    // takes the walls' volume (null: none) first.  Answers the inspector.
    static EdtPyramidInspector* showFor(TavScene* scene, TavStage* editorWindow,
                                        EdtPyramidInspector* inspector,
                                        EdtPyramidInspector* other, int perspective,
                                        const Tav3dBox* walls);
    // Hides the inspector and its "more" window.
    void hideAll();

    // The own view and theater.
    TavScene* scene() const { return scene_; }
    TavTheater* theater() const { return theater_; }
    TavScene* connectedScene() const { return connectedScene_; }
    EdtPyramidActor* pyramid() const { return pyramid_; }

private:
    // The connected scene's theater, or null.
    TavTheater* connectedTheater() const;
    void redrawConnected(TavTheater* theater);
    void refreshContents(TavTheater* theater);
    // Applies a projection that isShowable accepted, or rings the bell.
    void project(int perspective, const Tav3dRect& window, float nearDistance, float farDistance);
    // The gadgets' callbacks, which the inspector keeps and frees.
    TavCallback* keep(TavCallback* callback);

    TavScene* scene_ = nullptr;
    TavTheater* theater_ = nullptr;
    TavProducer* producer_ = nullptr;
    TavScene* connectedScene_ = nullptr;
    EdtPyramidActor* pyramid_ = nullptr;
    TavStage* moreStage_ = nullptr;
    EdtCameraVolume volume_;
    Tav3dBox contents_;
    Tav3dBox contentsExtension_;
    unsigned long extendContents_ = 0;
    std::vector<TavCallback*> callbacks_;
    // The "More ..." picture's mask, held here (the picture does not).
    TavBitmap* moreMask_ = nullptr;
};

#endif
