// Tav3dInspector: a window that shows a theater of its own in one scene,
// for programs that want a 3D view without a panel file.
#ifndef TAV_INSPECTOR_H
#define TAV_INSPECTOR_H

#include <tav/stage.h>

class TavSceneActor;
class TavScene;
class TavTheater;

class Tav3dInspector : public TavStage
{
public:
    // The trailing arguments are kept for callers that pass them.
    Tav3dInspector(TavDirector* director, const Tav2dRect& rect, const char* title, int, int);
    // Deletes the theater and its actors.
    ~Tav3dInspector() override;

    // Makes the scene, inside a margin of pixels, lit or not, and the
    // theater connected to it.  Once; later calls change nothing.
    void init(int lighting, int margin);
    // Null before init.
    TavScene* scene() const;
    TavTheater* theater() const { return theater_; }

private:
    TavSceneActor* port_ = nullptr;
    TavTheater* theater_ = nullptr;
};

#endif
