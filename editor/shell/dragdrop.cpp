// Drops and the theaters of view ports.  A drop copies the dragged actor,
// places the copy and makes it the target's only selection in one drawing
// batch.  A view port on a 2D buffer gets a theater worked by a select
// producer set up as a 3D buffer's, spinning on: a dropped port also gets
// a light, a port read with a panel the world of the port's file, as
// named when it is there, else found on the search path.  The ports of a
// panel that name one file show one world, so that a save writes what was
// edited through any of them.  A world is saved under the port's file name
// as it stands, with the colours, cameras and lights its file kept for a
// view of it: a world read from the suite's own folder is saved beside
// the user's work, not over the suite's file.  A save replaces only a file
// that holds the world, the one it was read from or one it was saved to:
// never a file the world could not be read from, or did not find, whose
// contents the save would lose.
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

#include <algorithm>
#include <filesystem>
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

// The file's full path, whether it is there or not, its links followed:
// the same text for every name of one file.
std::string fullPath(const std::string& name)
{
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(name, failed);
    if (!failed)
        path = std::filesystem::weakly_canonical(path, failed);
    return failed ? name : path.string();
}

bool exists(const std::string& file)
{
    struct stat s;
    return stat(file.c_str(), &s) == 0;
}

// The world a port among the actors shows from the file, or null.
std::shared_ptr<EdtPortWorld> worldOf(const std::map<TavActor*, EdtSceneTheater>& ports,
                                      TavActor* const* actors, unsigned count,
                                      const std::string& source)
{
    for (unsigned i = 0; i < count; i++) {
        auto record = ports.find(actors[i]);
        if (record != ports.end() && record->second.world->source == source)
            return record->second.world;
    }
    return nullptr;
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

bool EdtPortWorld::holds(const std::string& file) const
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

EdtSceneTheater::~EdtSceneTheater()
{
    if (!world)
        return;
    world->theater.remove(producer.get());
    // A scene deleted with its port has left the theater already.
    const std::vector<TavScene*>& shown = world->theater.scenes();
    if (std::find(shown.begin(), shown.end(), scene) != shown.end())
        world->theater.disconnect(scene);
}

void EdtEditor::addSceneTheater(TavSceneActor* port, std::shared_ptr<EdtPortWorld> world)
{
    TavDirector* director = port->director();
    EdtSceneTheater& record = ddScenes[port];
    record.world = std::move(world);
    record.scene = port->scene();
    TavTheater& theater = record.world->theater;
    theater.connect(record.scene);
    record.producer = std::make_unique<TavSelectProducer>(record.scene, nullptr);
    EdtOpaqueChain(record.producer.get(), 1);
    EdtMark3dSelections(record.producer.get());
    record.producer->trackBall()->spin(1, director);
    theater.setProducer(record.producer.get());
    theater.installAccelerators(0);
}

void EdtEditor::dragDrop2d(TavActor* actor)
{
    auto* port = dynamic_cast<TavSceneActor*>(actor);
    if (!port || !port->scene())
        return;
    addSceneTheater(port, std::make_shared<EdtPortWorld>(port->director()));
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
        std::string found, source;
        if (*port->getFileName()) {
            found = director()->locate(port->getFileName());
            source = fullPath(found);
            if (std::shared_ptr<EdtPortWorld> shown = worldOf(ddScenes, all, count, source)) {
                addSceneTheater(port, shown);
                continue;
            }
        }
        auto world = std::make_shared<EdtPortWorld>(port->director());
        world->source = source;
        addSceneTheater(port, world);
        if (source.empty())
            continue;
        // A scene of no window keeps what the file holds for a view.
        auto kept = std::make_unique<TavScene>(nullptr);
        int sceneRead = 0;
        if (world->theater.read(found.c_str(), kept.get(), -1, sceneRead)) {
            world->files.push_back(source);
            if (sceneRead)
                world->fileScene = std::move(kept);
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
        EdtPortWorld& world = *record->second.world;
        const char* name = port->getFileName();
        std::string file = fullPath(name);
        if (exists(file) && !world.holds(file)) {
            TavError("## %s : not saved, the scene's world was not read from it.\n", name);
            director()->bell(0);
            saved = 0;
        } else if (!world.theater.save(name, world.fileScene.get())) {
            saved = 0;
        } else if (!world.holds(file)) {
            world.files.push_back(file);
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
