// EdtBuffer::EdtSubView: a further view of a 3D buffer's theater, in a
// window of its own titled "3d sub view" read from "edt3dv.tav".  It shows
// the buffer's actors through a scene and camera of its own, and has a
// select mode, in which its own select producer edits what it shows, and
// a test mode, in which that producer is off so that the actors can be
// tried.  The buffer's accelerators serve it too: they belong to the
// theater, which hands each of them the scene the input came from.
#ifndef EDITOR_BUFFERS_SUBVIEW_H
#define EDITOR_BUFFERS_SUBVIEW_H

#include "editor/buffers/buffer.h"

#include <tav/director.h>

#include <memory>

class EdtCallback;
class TavActor;
class TavBitmap;

class EdtBuffer::EdtSubView
{
public:
    // Builds and shows the window.  A 2D buffer's sub view stays empty;
    // one whose panel has no "scene" rings the bell, says so in the
    // editor's message field and shows nothing.
    explicit EdtSubView(EdtBuffer* buffer);
    // Leaves the theater (scene and producer) before the window goes.
    ~EdtSubView();
    EdtSubView(const EdtSubView&) = delete;
    EdtSubView& operator=(const EdtSubView&) = delete;

    // The panel's mode objects.
    TavActor* select() const;
    TavActor* test() const;
    // The theater's producer for the sub view's scene: null in test mode.
    TavProducer* hasSelectProducer() const;
    // Test mode (non-zero) or select mode; the present mode changes
    // nothing.
    void test(unsigned long on);
    // Takes the sub view out of the theater at once, so that nothing
    // reaches it while it waits to be deleted.
    void leaveTheater();
    // Null when the panel has none.
    TavScene* scene() const { return scene_; }

    TavStage* stage = nullptr;
    TavSelectProducer* selectProducer = nullptr;
    EdtBuffer* buffer;
    TavBitmap* pselBitmap = nullptr;
    TavBitmap* psel2Bitmap = nullptr;
    TavBitmap* test2Bitmap = nullptr;
    TavBitmap* test1Bitmap = nullptr;

private:
    void setUpScene();
    void makeBitmaps();
    void setCallbacks();

    TavScene* scene_ = nullptr;
    std::unique_ptr<EdtCallback> close_, select_, test_;
};

// Deletes the buffer's closed sub views when it runs, which is after the
// dispatch that closed them has returned.
class EdtBuffer::SubViewDisposal : public TavTimer
{
public:
    explicit SubViewDisposal(EdtBuffer* buffer)
        : TavTimer(buffer->director(), 0, 0), buffer_(buffer)
    {
    }
    void activate() override { buffer_->closedSubViews_.clear(); }

private:
    EdtBuffer* buffer_;
};

#endif
