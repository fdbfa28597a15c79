// The tool windows.  The 2D tool is a panel read from its file, with a
// theater behind its view port so that the port shows a world; the 3D tool
// is a window filled by one view port, lit and framed by a fixed camera,
// whose theater holds the actors read from its file.  Neither file is
// checked: a missing one leaves its window empty.  The user only drags
// from the tools, which take no keys: a drag leaves them with the main
// window.  The window manager's close goes through the editor's door
// command, which finds the window open and hides it, and turns the tool's
// toggle on the main window back.
#include <editor/shell/toolwindows.h>

#include <editor/shell/dragdrop.h>
#include <editor/shell/editor.h>
#include <editor/shell/editorwindows.h>

#include <tav/actor2d.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/scene.h>
#include <tav/stage.h>
#include <tav/theater.h>

namespace {

void invertToggle(EdtEditor* editor, const char* name)
{
    if (auto* toggle = dynamic_cast<TavToggle*>(editor->stage->object(name)))
        toggle->setInverted(!toggle->isInverted());
}

// Closed by the window manager, or destroyed by another program: the tool
// goes either way, where its door would show a destroyed one again at once.
void closeTool(TavView* view, EdtEditor* editor, const char* toggle)
{
    view->hide();
    invertToggle(editor, toggle);
}

void _Edt_Quit2dTool(TavView* view, void* tool)
{
    closeTool(view, static_cast<Edt2dTool*>(tool)->editor, "2dstage");
}

void _Edt_Quit3dTool(TavView* view, void* tool)
{
    closeTool(view, static_cast<Edt3dTool*>(tool)->editor, "3dscene");
}

} // namespace

Edt2dTool::Edt2dTool(EdtEditor* editor) : editor(editor)
{
    TavDirector* director = editor->director();
    stage = new TavStage(director, Tav2dRect(100, 100, 285, 370), "2d Tool", 0, 0);
    stage->installAccelerators(0);
    Tav2dRect stored;
    stage->read("tav2dtool.tav", stored, -1);
    EdtGiveIcon(stage);
    stage->setTopMost(editor->stage);
    stage->setTakesKeyboard(0);
    if (auto* port = dynamic_cast<TavSceneActor*>(stage->object("TavScene"))) {
        theater = new TavTheater(director);
        theater->connect(port->scene());
    }
    stage->onQuit(_Edt_Quit2dTool, this);
}

Edt2dTool::~Edt2dTool()
{
    delete theater;
    delete stage;
}

Edt3dTool::Edt3dTool(EdtEditor* editor) : editor(editor)
{
    TavDirector* director = editor->director();
    stage = new TavStage(director, Tav2dRect(100, 100, 170, 270), "3d Tool", 0, 0);
    EdtGiveIcon(stage);
    stage->setTopMost(editor->stage);
    stage->setTakesKeyboard(0);

    auto* port = new TavSceneActor(director, Tav2dRect(10, 10, 150, 250));
    port->setDefaultAttachments(10);
    stage->append(port, 0);
    scene = port->scene();
    scene->setBackground(director->color("midnightblue", 0));
    scene->setForeground(director->color("yellow", 0));
    TavCamera* camera = scene->currentCamera();
    camera->setOrthographic(-1, -1, 2, 2, -20, 20);
    camera->zoom(7.46f);
    camera->setView(Tav3dPoint(0, 0, 10), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));

    theater = new TavTheater(director);
    theater->installAccelerators(0);
    theater->connect(scene);
    stage->onQuit(_Edt_Quit3dTool, this);

    auto* light = new TavSpotLight(TavRGB(0.9f, 0.9f, 0.9f), 1, Tav3dPoint(0, 0, 5),
                                   Tav3dVector(0, 0, -1), 0, 180);
    light->fixed(1);
    scene->add(light);
    scene->allowLighting(1);
    scene->useDoubleBuffer(1);
    theater->read("tav3dtool.tav", -1);
}

Edt3dTool::~Edt3dTool()
{
    delete stage;
    delete theater;
}

void EdtEditor::createTools()
{
    tool3d = new Edt3dTool(this);
    tool2d = new Edt2dTool(this);
    dragDropRole2d = new Edt2dDragDropRole(this);
    dragDropRole3d = new Edt3dDragDropRole(this);
    markDraggableActors();
}

void EdtEditor::markDraggableActors()
{
    unsigned count = 0;
    TavActor** all = tool2d->stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (TavRole* role = all[i]->getRole())
            if (std::string(role->className()) == "DragDrop2d")
                all[i]->setRole(dragDropRole2d);
    delete[] all;
    all = tool3d->theater->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (TavRole* role = all[i]->getRole())
            if (std::string(role->className()) == "DragDrop3d")
                all[i]->setRole(dragDropRole3d);
    delete[] all;
}

void EdtEditor::toggleTool(TavStage* tool)
{
    if (tool->isShown() || tool->isIconified())
        tool->hide();
    else
        _Edt_Show(tool);
}

void EdtEditor::threeDeeDoor()
{
    if (tool3d)
        toggleTool(tool3d->stage);
}

void EdtEditor::twoDeeDoor()
{
    if (tool2d)
        toggleTool(tool2d->stage);
}
