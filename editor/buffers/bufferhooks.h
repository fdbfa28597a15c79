// The hooks a buffer installs on its theater (3D) or its stage (2D) at
// its first show: whenever the actors change, by a drag, a reshape, an
// edit or a shortcut, the editor's info panel, its actor inspector and the
// make-up palette of the buffer's kind show the selected actor again.
// The buffer owns its hook, installed or not.
#ifndef EDITOR_BUFFERS_BUFFERHOOKS_H
#define EDITOR_BUFFERS_BUFFERHOOKS_H

#include <tav/actor.h>
#include <tav/stage.h>

class EdtEditor;

class EdtBuffer3dHook : public TavTheaterHook
{
public:
    explicit EdtBuffer3dHook(EdtEditor* editor) : editor_(editor) {}
    void contents() override;
    int deletedByTheater() const override { return 0; }

private:
    EdtEditor* editor_;
};

class EdtBuffer2dHook : public TavStageHook
{
public:
    explicit EdtBuffer2dHook(EdtEditor* editor) : editor_(editor) {}
    void contents() override;
    int deletedByStage() const override { return 0; }

private:
    EdtEditor* editor_;
};

#endif
