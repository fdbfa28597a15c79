// Drag and drop from the tool windows into the buffers.  The toolkit's
// roles follow the drag and call doIt on the release; the editor's roles
// put a copy of the dragged actor into the target when it is the stage or
// the theater of the buffer the main window shows: a 2D copy with its
// corner at the drop point, a 3D copy at the world's origin, at a fifth of
// its size unless it is a label.  Both copies end up the target's only
// selection.  A drop anywhere else adds nothing: the tools' windows offer
// actors, and the editor's own windows hold no work.  A view port dropped
// on a stage, or read with a panel, gets a theater of its own that the
// editor keeps in EdtSceneTheater records.
#ifndef EDITOR_SHELL_DRAGDROP_H
#define EDITOR_SHELL_DRAGDROP_H

#include <tav/dragdroprole.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>

#include <memory>
#include <string>

class EdtEditor;

class Edt2dDragDropRole : public Tav2dDragDropRole
{
public:
    explicit Edt2dDragDropRole(EdtEditor* editor) : editor(editor) {}
    void doIt(TavStage* target, TavActor* actor, const Tav2dPoint& point) override;

    EdtEditor* editor;
};

class Edt3dDragDropRole : public Tav3dDragDropRole
{
public:
    explicit Edt3dDragDropRole(EdtEditor* editor) : editor(editor) {}
    // The scene and the point play no part: the copy goes to the origin.
    void doIt(TavTheater* target, const TavScene* scene, TavActor* actor,
              const Tav2dPoint& point) override;

    EdtEditor* editor;
};

// The theater of a view port on a 2D buffer, with the producer that works
// it and, for a port read from a panel, the file its world failed to read.
struct EdtSceneTheater
{
    // Declared before the theater, so that the theater goes first.
    std::unique_ptr<TavSelectProducer> producer;
    std::unique_ptr<TavTheater> theater;
    // The full path of the port's file when it was found but held no world:
    // that file is never replaced by the empty world.
    std::string unreadable;
};

#endif
