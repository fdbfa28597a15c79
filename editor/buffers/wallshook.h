// EdtWallsHook: the theater hook of a 3D buffer that draws walls around
// the buffer's scene and, on them, the shadow of the selected actor.
#ifndef EDITOR_BUFFERS_WALLSHOOK_H
#define EDITOR_BUFFERS_WALLSHOOK_H

#include <tav/actor.h>

class EdtBuffer;
class Tav3dWalls;

class EdtWallsHook : public TavTheaterHook
{
public:
    explicit EdtWallsHook(EdtBuffer* buffer) : buffer_(buffer) {}

    // The actor whose shadow the walls show; null for none.
    void shadow(const TavActor* actor) { shadowed_ = actor; }
    const TavActor* shadowed() const { return shadowed_; }
    // The walls actor; null until the hook has built it.
    Tav3dWalls* walls() const { return walls_; }

private:
    [[maybe_unused]] EdtBuffer* buffer_;
    const TavActor* shadowed_ = nullptr;
    Tav3dWalls* walls_ = nullptr;
};

#endif
