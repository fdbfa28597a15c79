// The editor's two tool windows, from which ready-made actors are dragged
// into the buffers: "2d Tool", a panel of 2D actors read from
// "tav2dtool.tav", and "3d Tool", a scene of 3D actors read from
// "tav3dtool.tav".  The editor builds both once, marks their draggable
// actors with its drag-and-drop roles, and opens or closes them with its
// door commands; closing a tool from the window manager runs the same
// command and turns its toggle on the main window back.
#ifndef EDITOR_SHELL_TOOLWINDOWS_H
#define EDITOR_SHELL_TOOLWINDOWS_H

class EdtEditor;
class TavScene;
class TavStage;
class TavTheater;

class Edt2dTool
{
public:
    explicit Edt2dTool(EdtEditor* editor);
    ~Edt2dTool();
    Edt2dTool(const Edt2dTool&) = delete;
    Edt2dTool& operator=(const Edt2dTool&) = delete;

    EdtEditor* editor;
    // Shows the panel's view port "TavScene"; null when the panel has
    // none.
    TavTheater* theater = nullptr;
    TavStage* stage = nullptr;
};

class Edt3dTool
{
public:
    explicit Edt3dTool(EdtEditor* editor);
    ~Edt3dTool();
    Edt3dTool(const Edt3dTool&) = delete;
    Edt3dTool& operator=(const Edt3dTool&) = delete;

    EdtEditor* editor;
    // Holds the actors read from the file.
    TavTheater* theater = nullptr;
    // The view port filling the window, held by the stage.
    TavScene* scene = nullptr;
    TavStage* stage = nullptr;
};

#endif
