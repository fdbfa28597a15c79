// Drag and drop from the tool windows into the buffers.  The toolkit's
// roles follow the drag and call doIt on the release; the editor's roles
// put a copy of the dragged actor into the target when it is the stage or
// the theater of the buffer the main window shows: a 2D copy with its
// corner at the drop point, a 3D copy at the world's origin, at a fifth of
// its size unless it is a label.  Both copies end up the target's only
// selection.  A drop anywhere else adds nothing: the tools' windows offer
// actors, and the editor's own windows hold no work.  A view port dropped
// on a stage, read with a panel, pasted or duplicated gets a theater that
// the editor keeps in EdtSceneTheater records: ports of one panel that
// name one file show one world.
#ifndef EDITOR_SHELL_DRAGDROP_H
#define EDITOR_SHELL_DRAGDROP_H

#include <tav/dragdroprole.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>

#include <map>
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

// The world of the view ports of a stage that name one file: the theater
// they show, and what a save of it may write.  A save writes the world
// only when it changed since it was read or last saved, and replaces a
// file only when the file holds what the world last knew of it.
struct EdtPortWorld
{
    explicit EdtPortWorld(TavDirector* director);
    // Reads the world from the file found for its ports; null once read,
    // else why it was not.
    const char* read(const std::string& found);
    // The world as a save writes it, with the view its file kept.
    std::string text() const;
    // Whether the file (a full path) is absent, or holds what the world
    // read from it or saved to it: a save of the world loses nothing
    // there.
    bool mayOverwrite(const std::string& file) const;
    // Whether the world was read from the file, or saved to it.
    bool held(const std::string& file) const { return files.count(file) != 0; }

    TavTheater theater;
    // The file the ports name, as it was found (full path).
    std::string source;
    // What each file that held the world held when the world was read
    // from it or saved to it, by full path.
    std::map<std::string, std::string> files;
    // The world's text when it was read or last saved.
    std::string kept;
    // The colours, cameras and lights the file kept for a view of the
    // world, written back with it as they were read, whatever the ports'
    // own views did meanwhile; null when the file kept none.
    std::unique_ptr<TavScene> fileScene;
};

// A view port's share of its world: the producer that works the port's
// scene.  The world goes with the last port that shows it.
struct EdtSceneTheater
{
    EdtSceneTheater() = default;
    // Takes the port's producer and scene off a world other ports may
    // still show.
    ~EdtSceneTheater();
    EdtSceneTheater(const EdtSceneTheater&) = delete;
    EdtSceneTheater& operator=(const EdtSceneTheater&) = delete;

    std::unique_ptr<TavSelectProducer> producer;
    std::shared_ptr<EdtPortWorld> world;
    TavScene* scene = nullptr;
};

#endif
