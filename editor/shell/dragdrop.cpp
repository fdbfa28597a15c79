// Drops and the theaters of view ports.  A drop copies the dragged actor,
// places the copy and makes it the target's only selection in one drawing
// batch.  A view port on a 2D buffer gets a theater worked by a select
// producer set up as a 3D buffer's, spinning on: a dropped port also gets
// a light, a port read with a panel the world of the port's file, as
// named when it is there, else found on the search path.  The ports of a
// panel that name one file show one world, so that a save writes what was
// edited through any of them; a port pasted or duplicated shows the world
// of the other ports on its file, or the one its port took to the
// clipboard, before its file is read.  A world is saved under the port's
// file name as it stands, with the colours, cameras and lights its file
// kept for a view of it: a world read from the suite's own folder is
// saved beside the user's work, not over the suite's file.  A world that
// did not change since it was read or last saved is not written, so that
// what another buffer or program wrote into its file meanwhile stays; a
// file that does not hold what the world last knew of it (one written
// since, or one the world was not read from) is replaced only when the
// user says so.
#include <editor/shell/dragdrop.h>

#include <editor/buffers/buffer.h>
#include <editor/buffers/sceneviews.h>
#include <editor/shell/editor.h>
#include <editor/shell/toolwindows.h>

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/savefile.h>
#include <tav/scene.h>
#include <tav/stage.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <unistd.h>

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

// The file's bytes; false, with errno set, when it cannot be read.
bool readBytes(const std::string& file, std::string& bytes)
{
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char block[65536];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(block, std::size_t(n));
    }
    int reason = errno;
    close(fd);
    errno = reason;
    return n == 0;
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

// One failure of a port's file for the message field: its name and why.
void addFailure(std::string& failures, const char* name, const char* why)
{
    failures += std::string(failures.empty() ? "" : " ") + name + " : " + why + ".";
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

EdtPortWorld::EdtPortWorld(TavDirector* director) : theater(director)
{
    kept = text();
}

const char* EdtPortWorld::read(const std::string& found)
{
    std::string bytes;
    const bool seen = readBytes(found, bytes);
    const int reason = errno;
    // A scene of no window keeps what the file holds for a view.
    auto view = std::make_unique<TavScene>(nullptr);
    int sceneRead = 0;
    const bool isWorld = theater.read(found.c_str(), view.get(), -1, sceneRead);
    if (isWorld && sceneRead)
        fileScene = std::move(view);
    // The bytes come first: a file that changes under the theater's read
    // then counts as changed since, and is asked about before a save
    // replaces it.
    if (isWorld && seen)
        files[source] = bytes;
    kept = text();
    return isWorld ? nullptr : seen ? "Bad file" : std::strerror(reason);
}

std::string EdtPortWorld::text() const
{
    return theater.fileText(fileScene.get());
}

// A file that cannot be read for another reason than its absence may
// hold anything.
bool EdtPortWorld::mayOverwrite(const std::string& file) const
{
    std::string now;
    if (!readBytes(file, now))
        return errno == ENOENT;
    auto held = files.find(file);
    return held != files.end() && held->second == now;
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

void EdtEditor::createTheaterForScene(TavStage* stage, const char* command)
{
    showPortWorlds(stage, command, {});
}

void EdtEditor::pasteDDScenes(TavStage* stage)
{
    showPortWorlds(stage, "Paste", clipboardWorlds);
}

void EdtEditor::showPortWorlds(TavStage* stage, const char* command,
                               const std::vector<std::shared_ptr<EdtPortWorld>>& clipped)
{
    std::string unread;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++) {
        auto* port = dynamic_cast<TavSceneActor*>(all[i]);
        if (!port || !port->scene() || port->scene()->theater())
            continue;
        const char* name = port->getFileName();
        const std::string found = *name ? director()->locate(name) : "";
        const std::string source = *name ? fullPath(found) : "";
        std::shared_ptr<EdtPortWorld> world;
        if (!source.empty()) {
            world = worldOf(ddScenes, all, count, source);
            for (std::size_t c = 0; !world && c < clipped.size(); c++)
                if (clipped[c]->source == source)
                    world = clipped[c];
        }
        if (world) {
            addSceneTheater(port, world);
            continue;
        }
        world = std::make_shared<EdtPortWorld>(port->director());
        world->source = source;
        addSceneTheater(port, world);
        if (source.empty())
            continue;
        if (const char* why = world->read(found))
            addFailure(unread, name, why);
    }
    delete[] all;
    if (!unread.empty())
        complain((std::string(command) + " ... : " + unread).c_str());
}

std::string EdtEditor::saveScenes(TavStage* stage)
{
    std::string failures;
    // The ports of one world ask once.
    std::set<const EdtPortWorld*> done;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++) {
        auto record = ddScenes.find(all[i]);
        auto* port = dynamic_cast<TavSceneActor*>(all[i]);
        if (!port || record == ddScenes.end() || !*port->getFileName() ||
            !done.insert(record->second.world.get()).second)
            continue;
        EdtPortWorld& world = *record->second.world;
        const std::string text = world.text();
        if (text == world.kept)
            continue;
        const char* name = port->getFileName();
        const std::string file = fullPath(name);
        if (!world.mayOverwrite(file) &&
            !askToReplace(world.held(file) ? "This file has changed since it was read or saved :"
                                           : "This file already exists :",
                          file)) {
            addFailure(failures, name, "Not replaced");
        } else if (!TavSaveFile(name, text)) {
            addFailure(failures, name, std::strerror(errno));
        } else {
            world.files[file] = text;
            world.kept = text;
        }
    }
    delete[] all;
    return failures;
}

// The port may still be on its stage, or gone already: the theater lets
// go of the scenes it still shows as it is deleted, so neither the port
// nor its scene is looked at here.
void EdtEditor::removeDDScene(TavActor* actor)
{
    ddScenes.erase(actor);
}

void EdtEditor::clipDDScenes(TavStage* stage, int cut)
{
    unsigned count = 0;
    TavActor** selected = stage->selections(count);
    if (count) {
        clipboardWorlds.clear();
        for (unsigned i = 0; i < count; i++) {
            auto record = ddScenes.find(selected[i]);
            if (record != ddScenes.end())
                clipboardWorlds.push_back(record->second.world);
        }
    }
    delete[] selected;
    if (cut)
        removeDDScenes(stage, 1);
}

void EdtEditor::removeDDScenes(TavStage* stage, int selectedOnly)
{
    unsigned count = 0;
    TavActor** actors = selectedOnly ? stage->selections(count) : stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        removeDDScene(actors[i]);
    delete[] actors;
}
