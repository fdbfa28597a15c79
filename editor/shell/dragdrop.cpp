// Drops and the theaters of view ports.  A drop copies the dragged actor,
// places the copy and makes it the target's only selection in one drawing
// batch.  A view port on a 2D buffer gets a theater worked by a select
// producer set up as a 3D buffer's, spinning on: a dropped port also gets
// a light, a port read with a panel its world from the port's file, found
// on the search path.  A world is saved under the port's file name as it
// stands, so a world read from the suite's own folder is saved beside the
// user's work, not over the suite's file; only a file the world could not
// be read from is left alone, as the save would replace what it holds
// with an empty world.
#include <editor/shell/dragdrop.h>

#include <editor/buffers/buffer.h>
#include <editor/buffers/sceneviews.h>
#include <editor/shell/editor.h>
#include <editor/shell/toolwindows.h>

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/scene.h>
#include <tav/stage.h>

#include <sys/stat.h>

namespace {

const char* classNameOf(const TavActor* actor)
{
    return actor->classInfo() ? actor->classInfo()->getName() : "TavActor";
}

// Copies the actor for a drop, or reports that its class cannot be copied.
TavActor* copyForDrop(const TavActor* actor)
{
    TavActor* copy = actor->copy();
    if (!copy)
        TavError("EdtEditor : Object of class %s without member copy.\n", classNameOf(actor));
    return copy;
}

bool sameFile(const std::string& one, const std::string& other)
{
    struct stat a, b;
    return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void Edt2dDragDropRole::doIt(TavStage* target, TavActor* actor, const Tav2dPoint& point)
{
    const EdtBuffer* buffer = editor->current;
    if (!buffer || buffer->is3d || target != buffer->stage())
        return;
    Tav2dRect window = target->globalBBox();
    TavActor* copy = copyForDrop(actor);
    if (!copy)
        return;
    auto* copy2d = dynamic_cast<Tav2dActor*>(copy);
    if (!copy2d) {
        delete copy;
        return;
    }
    Tav2dPoint p(point.x - window.x, point.y - window.y);
    if (const Tav2dMatrix* view = target->getTransformer())
        p = view->inverse().apply(p);
    Tav2dRect box = copy2d->bbox2d();
    copy2d->apply2d(p.x - box.x, p.y - box.y);
    copy->setSelected(1);
    target->beginDrawing();
    target->deSelect();
    target->append(copy, 0);
    target->flushDrawing(1);
    editor->dragDrop2d(copy);
}

void Edt3dDragDropRole::doIt(TavTheater* target, const TavScene*, TavActor* actor,
                             const Tav2dPoint&)
{
    const EdtBuffer* buffer = editor->current;
    if (!buffer || !buffer->is3d || target != buffer->theater)
        return;
    TavActor* copy = copyForDrop(actor);
    if (!copy)
        return;
    float s = actor->classInfo() && actor->classInfo()->isA("Tav3dLabel") ? 1.0f : 0.2f;
    copy->build3dMatrix(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 0), 0, 0, 0,
                        Tav3dVector(s, s, s));
    copy->setSelected(1);
    target->beginDrawing();
    target->deSelect();
    target->append(copy, 0);
    target->flushDrawing(1);
}

EdtSceneTheater& EdtEditor::addSceneTheater(TavSceneActor* port)
{
    TavDirector* director = port->director();
    EdtSceneTheater& record = ddScenes[port];
    record.theater = std::make_unique<TavTheater>(director);
    record.theater->connect(port->scene());
    record.producer = std::make_unique<TavSelectProducer>(port->scene(), nullptr);
    EdtOpaqueChain(record.producer.get(), 1);
    EdtMark3dSelections(record.producer.get());
    record.producer->trackBall()->spin(1, director);
    record.theater->setProducer(record.producer.get());
    record.theater->installAccelerators(0);
    return record;
}

void EdtEditor::dragDrop2d(TavActor* actor)
{
    auto* port = dynamic_cast<TavSceneActor*>(actor);
    if (!port || !port->scene())
        return;
    addSceneTheater(port);
    auto* light = new TavSpotLight(TavRGB(1, 1, 1), 1, Tav3dPoint(0, 0, 2),
                                   Tav3dVector(0, 0, -1), 0, 180);
    light->fixed(1);
    port->scene()->add(light);
}

void EdtEditor::createTheaterForScene(TavStage* stage)
{
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++) {
        auto* port = dynamic_cast<TavSceneActor*>(all[i]);
        if (!port || !port->scene() || port->scene()->theater())
            continue;
        EdtSceneTheater& record = addSceneTheater(port);
        if (!*port->getFileName())
            continue;
        if (const char* found = director()->findInPath(port->getFileName())) {
            std::string path = found;
            if (!record.theater->read(path.c_str(), -1))
                record.unreadable = path;
        }
    }
    delete[] all;
}

int EdtEditor::saveScenes(TavStage* stage)
{
    int saved = 1;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++) {
        auto record = ddScenes.find(all[i]);
        auto* port = dynamic_cast<TavSceneActor*>(all[i]);
        if (!port || record == ddScenes.end() || !*port->getFileName())
            continue;
        EdtSceneTheater& world = record->second;
        const char* file = port->getFileName();
        if (!world.unreadable.empty() && sameFile(file, world.unreadable)) {
            TavError("## %s : not saved, the scene's world was not read from it.\n", file);
            director()->bell(0);
            saved = 0;
        } else if (!world.theater->save(file)) {
            saved = 0;
        }
    }
    delete[] all;
    return saved;
}

// The port may still be on its stage, or gone already: the theater lets
// go of the scenes it still shows as it is deleted, so neither the port
// nor its scene is looked at here.
void EdtEditor::removeDDScene(TavActor* actor)
{
    ddScenes.erase(actor);
}

void EdtEditor::removeDDScenes(TavStage* stage, int selectedOnly)
{
    unsigned count = 0;
    TavActor** actors = selectedOnly ? stage->selections(count) : stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        removeDDScene(actors[i]);
    delete[] actors;
}
