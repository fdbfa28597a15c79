// The editing buffer.  Its window is built at construction; showing the
// buffer puts its decor and its frame (or view port) into the work area,
// hiding it takes them out again, and the frame's stage or the port's
// scene waits off the screen with all it holds.
// A 3D buffer's scene comes with its view port, so the scene's camera,
// lights and colours are set at the first show, and a scene file named at
// construction is read then, its own colours, cameras and lights taking
// the place of those; the producers too wait for the stage or the scene
// they work on.
#include "editor/buffers/buffer.h"

#include "editor/buffers/bufferhooks.h"
#include "editor/buffers/fly.h"
#include "editor/buffers/itemcallback.h"
#include "editor/buffers/sceneviews.h"
#include "editor/buffers/subview.h"
#include "editor/buffers/wallshook.h"
#include "editor/inspectors/pyramidinspector.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/decor.h>
#include <tav/decorrole.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/makeproducers.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>

#include <cstring>

namespace {

// Where a window goes in a work area too small to hold it with a margin.
const Tav2dRect defaultBufferRect(0, 0, 200, 200);

TavTextField* producerField(const EdtEditor* editor)
{
    return dynamic_cast<TavTextField*>(editor->stage->object("producer"));
}

// The producers a buffer can make, by the name the main window gives;
// a null maker: the select producer stands for it in that kind of buffer.
template <class Producer>
TavMakeProducer* onStage(TavStage* stage)
{
    return new Producer(stage, nullptr);
}
template <class Producer>
TavMakeProducer* inScene(TavScene* scene)
{
    return new Producer(scene, nullptr);
}
struct ProducerKind
{
    const char* name;
    TavMakeProducer* (*make2d)(TavStage*);
    TavMakeProducer* (*make3d)(TavScene*);
};
const ProducerKind producerKinds[] = {
    {"Select", nullptr, nullptr},
    {"MakeLink", &onStage<TavMakeLinkProducer>, &inScene<TavMakeLinkProducer>},
    {"MakeMenu", &onStage<TavMenuProducer>, nullptr},
    {"MakePolyline", &onStage<TavMakePolylineProducer>, &inScene<TavMakePolylineProducer>},
    {"MakeRectanglePolyline", &onStage<TavMakePolylineRectangleProducer>,
     &inScene<TavMakePolylineRectangleProducer>},
    {"Make3dSplinePath", &onStage<TavMakeSplinePathProducer>,
     &inScene<TavMakeSplinePathProducer>},
};

const ProducerKind* producerKind(const char* name)
{
    for (const ProducerKind& kind : producerKinds)
        if (name && std::strcmp(kind.name, name) == 0)
            return &kind;
    return nullptr;
}

} // namespace

EdtBuffer::EdtBuffer(EdtEditor* editor, unsigned short kind, const char* name) : editor(editor)
{
    is3d = kind == 2 ? 0 : 1;
    if (kind != 0 && kind != 2)
        return;
    if (name) {
        fileName = name;
        valid = 1;
        hasFileName = 1;
    } else
        readBufferName();
    if (!valid)
        return;
    if (kind == 2)
        create2dBuffer();
    else
        create3dBuffer(name);
}

EdtBuffer::~EdtBuffer()
{
    // The sub views leave the theater before it goes.
    subViewDisposal_.reset();
    closedSubViews_.clear();
    subViews.clear();
    removeMenu();
    delete flyTimer;
    delete perspectiveInspector;
    delete orthographicInspector;
    // Views keep their accelerators without deleting them.
    if (TavStage* own = stage())
        own->removeAccelerators(1);
    if (theater) {
        theater->removeAccelerators(1);
        theater->remove(producer);
        theater->remove(theaterHook);
        if (wallsHook)
            theater->remove(wallsHook);
        if (flyHook_)
            theater->remove(flyHook_.get());
        if (scene)
            theater->disconnect(scene);
    }
    if (TavStage* own = stage()) {
        own->remove(stageProducer);
        own->remove(stageHook);
    }
    delete theaterHook;
    delete stageHook;
    made_.reset();
    delete selectProducer;
    delete wallsHook;
    delete theater;
    if (decor)
        decor->setInner(nullptr);
    // The view port deletes the scene with its window.
    for (Tav2dActor* window : {static_cast<Tav2dActor*>(frame),
                               static_cast<Tav2dActor*>(view), static_cast<Tav2dActor*>(decor)}) {
        if (window && window->stage())
            window->stage()->remove(window, 1);
        else
            delete window;
    }
    delete decorMenu;
}

TavDirector* EdtBuffer::director() const
{
    return editor->stage->director();
}

TavStage* EdtBuffer::workArea() const
{
    auto* frame = dynamic_cast<TavFrame*>(editor->stage->object("frame"));
    return frame ? frame->getView() : nullptr;
}

TavStage* EdtBuffer::stage() const
{
    return frame ? frame->getView() : nullptr;
}

void EdtBuffer::readBufferName()
{
    TavPromptString prompt(director(), is3d ? "3d Buffer name :" : "2d Buffer name :", nullptr,
                           nullptr);
    prompt.setTitle("Buffer name");
    prompt.stage()->setTopMost(editor->stage);
    const char* answer = prompt.get(0, 1);
    if (answer && *answer) {
        fileName = answer;
        valid = 1;
    }
}

namespace {

Tav2dRect windowRect(const TavStage* area)
{
    Tav2dRect box = area ? area->bbox() : Tav2dRect();
    if (box.width < 10 || box.height < 10)
        return defaultBufferRect;
    return Tav2dRect(10, 10, box.width - 20, box.height - 20);
}

TavDecor* makeDecor(TavDirector* director, const Tav2dRect& rect, const std::string& title,
                    const char* color)
{
    auto* decor = new TavDecor(director, rect);
    decor->showDecoration(7);
    decor->showTitleBar(title.c_str(), 22);
    decor->setDecorationColor(director->color(color, 0));
    return decor;
}

} // namespace

void EdtBuffer::create2dBuffer()
{
    decor = makeDecor(director(), windowRect(workArea()), fileName, "goldenrod");
    decor->icon(makeBufferIcon(fileName.c_str(), workArea()));
    frame = new TavFrame(director(), decor->interior(), 1);
    decor->setInner(frame);
    frame->setBackground(director()->color("lightgrey", 0));
    // Its window is known by this name to recorded events.
    frame->setName(fileName.c_str());
}

void EdtBuffer::create3dBuffer(const char* file)
{
    theater = new TavTheater(director());
    installDefaultAccelerators(theater);
    installAccelerators(theater);
    viewAccelerators = 1;
    if (file)
        sceneFile_ = file;
    decor = makeDecor(director(), windowRect(workArea()), fileName, "lightgrey");
    decor->icon(makeBufferIcon(fileName.c_str(), workArea()));
    view = new TavSceneActor(director(), decor->interior());
    decor->setInner(view);
    view->setName(fileName.c_str());
    showWalls(1);
}

void EdtBuffer::setUpScene()
{
    TavDirector* d = director();
    scene->setBackground(d->color("black", 0));
    scene->setForeground(d->color("yellow", 0));
    EdtDefaultCameraAndLights(scene, -1);
    scene->setDetailLevel(0.1f);
}

// A file that does not read as a scene leaves the buffer empty and
// without a file name, so that a save asks where to write rather than
// overwriting the file with nothing.
void EdtBuffer::readSceneFile()
{
    if (sceneFile_.empty())
        return;
    // Kept before the read, as a 2D buffer's file is.
    files.remember(sceneFile_);
    if (!theater->read(sceneFile_.c_str(), scene, -1)) {
        files.forget(sceneFile_);
        hasFileName = 0;
    }
    sceneFile_.clear();
}

void EdtBuffer::show()
{
    TavStage* area = workArea();
    if (editor->current != this || !area)
        return;
    Tav2dActor* window = is3d ? static_cast<Tav2dActor*>(view) : frame;
    area->beginDrawing();
    area->append(decor, 0);
    area->append(window, 0);
    decor->setVisible(1);
    // A window closed into its icon stays so until the icon is clicked.
    window->setVisible(!decor->isIconified());
    area->flushDrawing(1);
    if (is3d && !scene) {
        scene = view->scene();
        setUpScene();
        readSceneFile();
        theater->connect(scene);
    }
    if (!decorMenu)
        createDecorMenu();
    if (!selectProducer)
        makeSelectProducer();
    installProducer();
    if (TavTextField* field = producerField(editor))
        field->setText(producerName());
    installHook();
    showMenu();
}

void EdtBuffer::hide()
{
    if (editor->current != this)
        return;
    removeMenu();
    setFlyOff();
    decor->setVisible(0);
    (is3d ? static_cast<Tav2dActor*>(view) : frame)->setVisible(0);
    if (TavStage* area = workArea())
        area->empty(0);
}

void EdtBuffer::makeSelectProducer()
{
    if (is3d) {
        selectProducer = new TavSelectProducer(scene, nullptr);
        EdtMark3dSelections(selectProducer);
        producer = selectProducer;
    } else {
        selectProducer = new TavSelectProducer(stage(), nullptr);
        stageProducer = selectProducer;
        installDefaultAccelerators(stage());
    }
    EdtOpaqueChain(selectProducer, int(opaque));
}

void EdtBuffer::installHook()
{
    if (is3d && !theaterHook) {
        theaterHook = new EdtBuffer3dHook(editor);
        theater->install(theaterHook);
    } else if (!is3d && !stageHook) {
        stageHook = new EdtBuffer2dHook(editor);
        stage()->install(stageHook);
    }
}

// In test mode the producer stays off, so that input reaches the roles.
void EdtBuffer::installProducer()
{
    if (is3d) {
        if (editor->testing)
            theater->remove(producer);
        else
            theater->setProducer(producer);
    } else if (TavStage* own = stage()) {
        if (editor->testing)
            own->remove(stageProducer);
        else
            own->setProducer(stageProducer);
    }
}

// A name the table does not know leaves the present producer in place
// (the panel's list of names may hold one this buffer cannot make).  A
// made producer leaves its stage or theater before it is deleted, so that
// no event reaches it afterwards.
void EdtBuffer::setProducer(const char* name)
{
    if (!selectProducer)
        return;
    const ProducerKind* kind = producerKind(name);
    if (!kind) {
        director()->bell(0);
        return;
    }
    if (std::strcmp(producerName(), name) == 0)
        return;
    if (made_) {
        if (is3d)
            theater->remove(producer);
        else if (TavStage* own = stage())
            own->remove(stageProducer);
        made_.reset();
    }
    TavStage* own = stage();
    if (is3d && kind->make3d)
        made_.reset(kind->make3d(scene));
    else if (!is3d && kind->make2d && own)
        made_.reset(kind->make2d(own));
    if (is3d)
        producer = made_ ? static_cast<TavProducer*>(made_.get()) : selectProducer;
    else
        stageProducer = made_ ? static_cast<TavStageProducer*>(made_.get()) : selectProducer;
    installProducer();
    if (TavTextField* field = producerField(editor))
        field->setText(producerName());
}

int EdtBuffer::hasProducer() const
{
    return (is3d ? static_cast<const void*>(producer) : stageProducer) != nullptr;
}

const char* EdtBuffer::producerName() const
{
    if (is3d)
        return producer ? producer->className() : "None";
    return stageProducer ? stageProducer->className() : "None";
}

void EdtBuffer::showWalls(unsigned long on)
{
    on = on ? 1 : 0;
    if (on == wallsShown)
        return;
    wallsShown = unsigned(on);
    if (!theater)
        return;
    if (on && !wallsHook)
        wallsHook = new EdtWallsHook(this);
    if (on)
        theater->install(wallsHook);
    else
        theater->remove(wallsHook);
    theater->contentsChanged();
    theater->drawAll(nullptr, nullptr, 1);
}

const char* EdtBuffer::getFileName() const
{
    return hasFileName ? fileName.c_str() : nullptr;
}

void EdtBuffer::fitWindow(int width, int height)
{
    decor->iconify(0);
    Tav2dRect outer = decor->bbox2d();
    Tav2dRect inner = decor->interior();
    // Inside the decor's border, the frame draws its own around the stage.
    int border = is3d ? 0 : 2 * frame->thickness();
    decor->moveResize2d(Tav2dRect(5, 5, width + outer.width - inner.width + border,
                                  height + outer.height - inner.height + border));
    (is3d ? static_cast<Tav2dActor*>(view) : frame)->moveResize2d(decor->interior());
}

void EdtBuffer::setFileName(const char* name)
{
    if (!name)
        return;
    if (decor)
        decor->showTitleBar(name, 22);
    hasFileName = 1;
    fileName = name;
}
