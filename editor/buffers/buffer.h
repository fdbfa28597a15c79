// EdtBuffer: one document of the scene editor, a 2D buffer (a panel being
// edited, on the inner stage of a frame) or a 3D buffer (a theater shown in
// a scene).  Its window is a decor with the buffer's name on its title bar
// around the frame or the scene's view port; the buffer puts it into the
// editor's work area (the inner stage of the main window's "frame") while
// it is the current buffer, with its menu third in the main menu bar and
// its producer installed.
#ifndef EDITOR_BUFFERS_BUFFER_H
#define EDITOR_BUFFERS_BUFFER_H

#include "editor/buffers/knownfiles.h"

#include <memory>
#include <string>
#include <vector>

class EdtBuffer2dHook;
class EdtBuffer3dHook;
class EdtEditor;
class EdtFlyHook;
class EdtFlyTimer;
class EdtMobile;
class EdtItemCallback;
class EdtPyramidInspector;
class EdtWallsHook;
class TavDecor;
class TavDecorRole;
class TavDirector;
class TavFrame;
class TavMakeProducer;
class TavMenuBar;
class TavPopupMenu;
class TavStageGrid;
class TavProducer;
class TavReliefLabel;
class TavScene;
class TavSceneActor;
class TavSelectProducer;
class TavStage;
class TavStageProducer;
class TavTheater;
class Tav3dSplinePath;

class EdtBuffer
{
public:
    class EdtSubView;

    // Kind 0: a 3D buffer that reads the named scene file at its first
    // show, once it has its scene; kind 2: a 2D buffer; any other kind
    // makes nothing.  A null name is asked for; when
    // none is given valid stays 0 and the caller deletes the buffer.  A
    // given name is also the buffer's file name.
    EdtBuffer(EdtEditor* editor, unsigned short kind, const char* name);
    ~EdtBuffer();
    EdtBuffer(const EdtBuffer&) = delete;
    EdtBuffer& operator=(const EdtBuffer&) = delete;

    TavDirector* director() const;
    // The inner stage of the main window's "frame", or null.
    TavStage* workArea() const;
    // The 2D buffer's stage (its frame's inner one), or null.
    TavStage* stage() const;

    // Both act only on the editor's current buffer: show puts the window
    // into the work area, the menu into the menu bar and installs the
    // producer; hide takes them away again.
    void show();
    void hide();

    // Makes the producer of the name current: "Select", "MakeLink",
    // "MakeMenu" (on a stage; the select producer in a scene),
    // "MakePolyline", "MakeRectanglePolyline" or "Make3dSplinePath".  It
    // is installed unless the editor is testing, and the main window's
    // "producer" field shows its class name.  Another name rings the bell.
    void setProducer(const char* name);
    int hasProducer() const;
    // The class name of the buffer's producer, "None" without one.
    const char* producerName() const;

    // Null while the buffer has no file name (a name typed at the prompt
    // is none).
    const char* getFileName() const;
    // Shows the name on the title bar and makes it the file name.
    void setFileName(const char* name);
    // Sizes the window so that the 2D buffer's stage is of that size, near
    // the work area's corner: the size a panel file stores.
    void fitWindow(int width, int height);

    // The camera-volume inspectors of a 3D buffer's view: each shows its
    // own, made and connected to the scene on first use, and hides the
    // other one (the argument is the menu's and goes unused).  On 0
    // showPyramidInspector hides both, otherwise it shows both that exist;
    // either way their "more" windows close.
    void showPerspective(unsigned long);
    void showOrthographic(unsigned long);
    void showPyramidInspector(unsigned long on);

    // The select producer's opaque mode: the moves, reshapes and turns of
    // its sub-producers follow the pointer (1) or jump on release (0).
    void opaqueProducer(unsigned long on);
    // The walls around a 3D buffer's contents, drawn by its walls hook
    // (made the first time they show, kept while they are off).
    void showWalls(unsigned long on);

    // The shortcuts (see accelerators.h): the editing set every view has,
    // and the view set that switchAccelerators puts on (1) or takes off.
    void installDefaultAccelerators(TavStage* stage);
    void installDefaultAccelerators(TavTheater* theater);
    void installAccelerators(TavStage* stage);
    void installAccelerators(TavTheater* theater);
    void switchAccelerators(unsigned long on);

    // The scene's transparency: 0 off, 1 blended, 2 opaque actors first,
    // 3 blended back to front; the Transparency menu marks it.
    void setTransparency(unsigned long type);

    // Flying along the spline path selected first in a 3D buffer (see
    // fly.h): the mobile travels along it seen through the scene's camera
    // (Mobile) or carrying the camera the scene looks through (Observer).
    // Without such a path a warning says so and nothing changes.  Off
    // stops it; a fly started again goes on from where it stopped.
    void setFlyMobile();
    void setFlyObserver();
    void setFlyOff();
    // 0 off, 1 mobile, 2 observer.
    unsigned flyMode() const;

    // Further views of a 3D buffer's theater, each in a window of its own
    // (see subview.h); the buffer owns them.  remove takes one off the
    // screen and out of the theater at once and deletes it once the
    // present dispatch has returned, as it is closed from its own window.
    void create3dSubView();
    void remove(EdtSubView* subView);

    EdtEditor* editor;
    unsigned is3d = 1;
    std::string fileName;
    unsigned valid = 0;
    // Made at the first show, so that the info panel follows every
    // change of the actors (see bufferhooks.h).
    EdtBuffer3dHook* theaterHook = nullptr;
    EdtBuffer2dHook* stageHook = nullptr;
    TavTheater* theater = nullptr;
    EdtWallsHook* wallsHook = nullptr;
    // Whether the walls are shown; the camera inspectors take in their
    // volume while they are.
    unsigned wallsShown = 0;
    // Null until the buffer is first shown: the view port makes it.
    TavScene* scene = nullptr;
    TavFrame* frame = nullptr;
    // The window around the frame or the scene's view port: its decoration
    // menu (Main menu, Close into the icon) is made at the first show.
    TavDecor* decor = nullptr;
    TavPopupMenu* decorMenu = nullptr;
    TavSceneActor* view = nullptr;
    // The 3D buffer's producer, and the 2D buffer's.
    TavProducer* producer = nullptr;
    TavStageProducer* stageProducer = nullptr;
    TavSelectProducer* selectProducer = nullptr;
    unsigned hasFileName = 0;
    // What the buffer's files held when it read them or saved to them.
    EdtKnownFiles files;
    // Null until first shown; the buffer deletes them.
    EdtPyramidInspector* perspectiveInspector = nullptr;
    EdtPyramidInspector* orthographicInspector = nullptr;
    // 1: the select producer's moves follow the pointer.
    unsigned long opaque = 1;
    // 1 while the view set of shortcuts is on.
    unsigned long viewAccelerators = 0;
    // The Transparency sub-menu while the Scene menu is in the bar.
    TavPopupMenu* transparencyMenu = nullptr;
    std::vector<std::unique_ptr<EdtSubView>> subViews;
    // Made at the first fly: the mobile is the theater's, the timer the
    // buffer's.
    EdtMobile* mobile = nullptr;
    EdtFlyTimer* flyTimer = nullptr;
    // The Fly sub-menu while the Scene menu is in the bar.
    TavPopupMenu* flyMenu = nullptr;

private:
    void readBufferName();
    void create2dBuffer();
    void create3dBuffer(const char* file);
    // Puts the scene's camera, lights and colours on a new scene.
    void setUpScene();
    // Reads the scene file named at construction with the scene.
    void readSceneFile();
    // The window's icon: the editor's picture over the name.
    TavReliefLabel* makeBufferIcon(const char* name, TavStage* stage) const;
    void createDecorMenu();
    void makeSelectProducer();
    void installProducer();
    void installHook();
    // The Stage or Scene menu, put into the main menu bar at each show.
    void showMenu();
    void removeMenu();
    void create2dStageMenu(TavMenuBar* bar);
    void create3dSceneMenu(TavMenuBar* bar);
    void markTransparency();
    // The path the fly takes, or null after the warning, which leaves the
    // mode and its marks as they were.
    Tav3dSplinePath* flownPath();
    void startFly(Tav3dSplinePath* path, int observer);
    void markFly();
    friend class EdtBufferItems;

    // The decoration menu's role and callbacks, freed with the buffer.
    std::unique_ptr<TavDecorRole> decorRole_;
    std::vector<std::unique_ptr<EdtItemCallback>> decorCallbacks_;
    // The callbacks of the menu in the bar, freed with it.
    std::vector<std::unique_ptr<EdtItemCallback>> menuCallbacks_;
    TavPopupMenu* barMenu_ = nullptr;
    // The 2D buffer's grid, which its stage keeps.
    TavStageGrid* grid_ = nullptr;
    // The producer made for the present name, null while the select
    // producer is current.
    std::unique_ptr<TavMakeProducer> made_;
    // Sub views closed and waiting for the dispatch to return, and the
    // timer that then deletes them.
    class SubViewDisposal;
    std::vector<std::unique_ptr<EdtSubView>> closedSubViews_;
    std::unique_ptr<SubViewDisposal> subViewDisposal_;
    std::unique_ptr<EdtFlyHook> flyHook_;
    // The scene file still to be read, until the first show.
    std::string sceneFile_;
};

#endif
