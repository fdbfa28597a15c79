// Drops and the theaters of view ports.  A drop copies the dragged actor,
// places the copy and makes it the target's only selection in one drawing
// batch.  A view port on a 2D buffer gets a theater worked by a select
// producer set up as a 3D buffer's, spinning on: a dropped port also gets
// a light, a port read with a panel its world from the port's file.  The
// editor saves a read world only back to the .tav file it came from, and
// a dropped port's world only to a .tav file not yet there, so that no
// file is ever replaced by a world that was not read from it.
#include <editor/shell/dragdrop.h>

#include <editor/shell/editor.h>
#include <editor/shell/toolwindows.h>

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/scene.h>
#include <tav/stage.h>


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

bool endsWithTav(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tav") == 0;
}

} // namespace

void Edt2dDragDropRole::doIt(TavStage* target, TavActor* actor, const Tav2dPoint& point)
{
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
    for (TavSubProducer* sub : {record.producer->getMoveProducer(),
                                record.producer->getReshapeProducer(),
                                record.producer->getPolylineProducer(),
                                record.producer->getTrackBallProducer(),
                                record.producer->getRotationProducer()})
        sub->opaque = 1;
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
            if (record.theater->read(path.c_str(), -1))
                record.readFrom = path;
            else
                record.readFailed = true;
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
        // A world not read from anywhere may start a file of its own.
        std::string file = world.readFrom;
        if (file.empty() && !world.readFailed && !director()->findInPath(port->getFileName()))
            file = port->getFileName();
        if (file.empty() || !endsWithTav(file)) {
            TavError("## %s : not saved, the scene's world was not read from it.\n",
                     port->getFileName());
            director()->bell(0);
            saved = 0;
        } else if (world.theater->save(file.c_str())) {
            world.readFrom = file;
        } else {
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
