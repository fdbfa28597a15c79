// EdtWallsHook: the theater hook of a 3D buffer that draws walls around
// the buffer's scene and, on the walls the viewer looks at from inside,
// the shadow of the selected actor.  The walls follow the box of the
// theater's contents, never smaller than the box from -1 to 1.
#ifndef EDITOR_BUFFERS_WALLSHOOK_H
#define EDITOR_BUFFERS_WALLSHOOK_H

#include <tav/actor.h>

class EdtBuffer;
class Tav3dWalls;
class TavMakeUp;

class EdtWallsHook : public TavTheaterHook
{
public:
    explicit EdtWallsHook(EdtBuffer* buffer);
    ~EdtWallsHook() override;
    EdtWallsHook(const EdtWallsHook&) = delete;
    EdtWallsHook& operator=(const EdtWallsHook&) = delete;

    // The actor whose shadow the walls show; null for none.  The shadow's
    // make-up is derived again only when the actor changes.
    void shadow(const TavActor* actor);
    const TavActor* shadowed() const { return shadowed_; }
    // Shadows on (non-zero) or off; the caller redraws.
    void showShadow(unsigned long on) { showShadow_ = on != 0; }
    unsigned long isShadowShown() const { return showShadow_; }
    Tav3dWalls* walls() const { return walls_; }

    // The hook's part of the theater's drawing and changes.
    void beforeDraw(const TavScene* scene, const Tav2dRegion* region) override;
    void contents() override;
    void actorRemoved(const TavActor* actor) override;
    int doNotOptimizeSceneReDraws(const TavScene* scene) override;
    // The buffer deletes the hook, installed or not.
    int deletedByTheater() const override { return 0; }

private:
    void initMaterials();
    void updateShadowMakeUps();
    void drawShadow(const TavScene* scene) const;

    Tav3dWalls* walls_;
    EdtBuffer* buffer_;
    const TavActor* shadowed_ = nullptr;
    TavMakeUp* shadowMakeUp_ = nullptr;
    unsigned showShadow_ = 0;
    unsigned forceFullRedraw_ = 1;
};

#endif
