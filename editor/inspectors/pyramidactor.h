// EdtPyramidActor: the camera-volume inspector's drawing of its camera: the
// view volume (a truncated pyramid, or a box for an orthographic camera),
// the line of sight, the box of the buffer's contents, and twelve handles
// that the role "Pyramid" drags to change the camera.  The actor keeps no
// camera of its own: it reads the inspector's at every drawing.  One read
// back from a file has no inspector: it draws nothing and has no handles.
#ifndef EDT_PYRAMIDACTOR_H
#define EDT_PYRAMIDACTOR_H

#include <tav/actor.h>
#include <tav/dragger.h>

class EdtPyramidInspector;

class EdtPyramidActor : public Tav3dActor
{
public:
    // The make-up may be null.
    EdtPyramidActor(EdtPyramidInspector* inspector, TavMakeUp* makeUp);
    // Shares the inspector and the five make-ups.
    EdtPyramidActor(const EdtPyramidActor& other);
    explicit EdtPyramidActor(TavIStream& in);
    ~EdtPyramidActor() override;

    // Persistence: the 3D actor's record and a comment naming the class.
    TavActor* copy() const override { return new EdtPyramidActor(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new EdtPyramidActor(in); }
    const char* defaultRole() const override { return "Pyramid"; }

    EdtPyramidInspector* inspector() const { return inspector_; }

    // Drawing and bounds, from the inspector's volume.
    void draw3d(const TavScene* scene) const override;
    Tav3dBox bbox3d(int placed) const override;

    // Handles: the twelve points (shared by all volume actors, refilled at
    // each call), their markers, and the dragger of the one under the
    // pointer.
    const Tav3dPoint* userDraggerVertex3d(unsigned int& count, unsigned long placed) const override;
    void userDraggerDraw3d(const TavScene* scene) const override;
    Tav3dDragger* userDragger3d(const Tav2dPoint& pointer, const Tav3dMatrix* toWindow,
                                const Tav3dMatrix* other) override;

private:
    void takeMakeUps();

    EdtPyramidInspector* inspector_ = nullptr;
    TavMakeUp* nearMakeUp_ = nullptr;
    TavMakeUp* farMakeUp_ = nullptr;
    TavMakeUp* nearDottedMakeUp_ = nullptr;
    TavMakeUp* farDottedMakeUp_ = nullptr;
    TavMakeUp* contentsMakeUp_ = nullptr;
};

TAV_REGISTRATION_OBJECT(EdtPyramidActor)

#endif
