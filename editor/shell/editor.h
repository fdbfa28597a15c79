// EdtEditor: the scene editor's application object.  One instance, made by
// main, owns the director, the main window "Brondel" read from its panel
// file, the editing buffers, the actor inspector, the make-up palettes, the
// event player, the selection poller and the getting-started window.
//
// Every command goes through the table of virtual operations below: the
// named callbacks of the main window, a buffer's menu and the inspector's
// "back" button call them there, so a program may derive and replace any.
// A refused or failed action is told to the user by the director's bell,
// by a question box over the main window, or in the field "message".
#ifndef EDITOR_SHELL_EDITOR_H
#define EDITOR_SHELL_EDITOR_H

#include <editor/shell/dragdrop.h>

#include <tav/eventplayer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Edt2dDragDropRole;
class Edt2dPaletteTool;
class Edt2dTool;
class Edt3dDragDropRole;
class Edt3dPaletteTool;
class Edt3dTool;
class EdtActorInspector;
class EdtBrondelCodeGeneration;
class EdtBuffer;
class EdtCallback;
class EdtLogoEnter;
class EdtLogoLoadToons;
class EdtSelectionTimer;
struct EdtStageMenu;
class EdtToonTimer;
class TavActor;
class TavCallback;
class TavDirector;
class TavExitCallback;
class TavFileSelector;
class TavMakeUp;
class TavPopupMenu;
class TavScene;
class TavSelectProducer;
class TavTexture;
class TavTimer;
class TavSceneActor;
class TavStage;
class TavTheater;

class EdtEditor
{
public:
    // The whole start-up: the director, the main window, and (unless the
    // welcome animation is to run first) the editor's contents.
    EdtEditor(int argc, char** argv);
    virtual ~EdtEditor();
    EdtEditor(const EdtEditor&) = delete;
    EdtEditor& operator=(const EdtEditor&) = delete;

    // Buffers, files and programs.
    virtual void create2dBuffer(const char* name);
    // kind non-zero asks for a buffer whose theater the caller supplies.
    virtual void create3dBuffer(const char* name, unsigned long kind);
    virtual void read2dFile();
    virtual void read3dFile();
    virtual void readVrmlFile();
    virtual void selectFolderIndex();
    virtual void threeDeeDoor();
    virtual void twoDeeDoor();
    virtual void playCartoon();
    virtual void selectMode();
    virtual void testMode(unsigned long on);
    virtual void setProducer(const char* name);
    virtual void selectInspector();
    // Hides the inspector and the make-up palettes it opened, whether its
    // window shows or another program destroyed it.
    void closeInspector();
    // Starts the program of the number (1 to 10) in the background.
    virtual void launchDemo(unsigned short number);
    virtual void insert();
    virtual void save();
    virtual void saveAs();
    virtual void print();
    virtual void cpp();

    // Editing, layers, help and the event player.
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual void empty();
    virtual void selectAll();
    virtual void showLayer();
    virtual void hideLayer();
    virtual void mainBuffer();
    virtual void authors();
    virtual void version();
    virtual void accelerators();
    virtual void playerStart();
    virtual void playerStop();
    virtual void playerPlay();
    virtual void playerDelay();
    virtual void playerOpen();
    virtual void playerSave();

    // Applies the edit of the info field of the letter: 'x', 'y', 'z',
    // 'w', 'h', 'd', 'n' (name), 'c' (callback), 'l' (layer), 'r' (role).
    virtual void callbackInfo(unsigned char field);

    // Start-up and windows.
    // Fills and shows the main window; cartoon non-zero keeps the "fun"
    // button.  Ends the program when the main panel cannot be read.
    void createEditor(unsigned long cartoon);
    // The welcome animation, whose buttons call createEditor.
    void showLogo();
    // Starts the welcome movie on the screen actor with the frames, each
    // of which the movie timer holds a reference to.
    void createMovieTimer(TavTheater* theater, TavActor* screen, TavScene* scene,
                          TavStage* window, const std::vector<TavMakeUp*>& frames);
    // Takes the welcome window off the screen for good; 1 when its
    // getting-started toggle was on.  The window itself is deleted by
    // disposeLogo, once the button's callback that left it is over.
    int leaveLogo();
    void disposeLogo();
    // Makes the getting-started window once; shows it when show is set.
    void showGS(unsigned long show);
    // Closing the stage's window quits the editor.
    void onQuit(TavStage* stage);
    TavDirector* director() const;

    // The current buffer: null, or the buffer of folder tab n (n - 1 in
    // buffers); tab 0 stands for none.
    void currentBuffer(EdtBuffer* buffer, unsigned short tab);
    void currentBuffer(unsigned short tab);
    unsigned short currentBufferIndex() const;

    // The message field; the same text twice writes it once, null clears.
    void setMessage(const char* text);

    // The selection and the info panel.
    void currentSelection(TavActor* actor);
    void updateInfo();
    void update2dInfo();
    void update3dInfo();
    void updateCommon();
    void emptyInfo();
    // Shows (non-zero) or hides the make-up palette of the current
    // buffer's kind, and tells whether it is on the screen.
    void showMakeUpEditor(unsigned long on);
    int showMakeUpEditor() const;
    // View ports on 2D buffers and their theaters.  A port dropped on a
    // stage gets a lit theater; the ports that a panel read or a duplicate
    // put on a stage get theaters holding the worlds of their files, one
    // for the ports that name one file, and the message field names the
    // command and each port file that could not be read, with the reason;
    // pasted ports get the same, or else the worlds they took to the
    // clipboard, before their files are read.  Saving writes each world
    // that changed under its ports' file names with the view its file
    // kept, asking before it replaces a file that does not hold what the
    // world last knew of it; it answers which port files it did not write
    // and why, empty when none.  Removing a port's record deletes its
    // theater once no other port shows it.
    void dragDrop2d(TavActor* actor);
    void createTheaterForScene(TavStage* stage, const char* command);
    void pasteDDScenes(TavStage* stage);
    std::string saveScenes(TavStage* stage);
    void removeDDScene(TavActor* actor);
    // The same for the ports among the stage's actors, or its selected
    // ones, before they are cut or deleted.
    void removeDDScenes(TavStage* stage, int selectedOnly);
    // Before the stage's selection is cut (cut 1) or copied: the worlds of
    // the ports among it go to the clipboard with them, unsaved edits and
    // all, for a paste to show; a cut also removes the ports' records.
    void clipDDScenes(TavStage* stage, int cut);
    // Gives the stage a grid and a popup menu posted by Shift with the
    // right button, whose items save the stage and show the grid.
    void addMenuAccelerator(TavStage* stage);

    // Binding of the main window's named callbacks and info fields.
    void registerCallbacks();
    void registerMenuBarCallbacks();
    void setInfoCallbacks();

    // Fields, in the order the buffers and inspectors know them.
    TavStage* stage = nullptr;
    TavFileSelector* fileSelector = nullptr;
    std::vector<TavPopupMenu*> popupMenus;
    std::vector<EdtBuffer*> buffers;
    EdtBuffer* current = nullptr;
    Edt3dTool* tool3d = nullptr;
    Edt2dTool* tool2d = nullptr;
    Edt2dDragDropRole* dragDropRole2d = nullptr;
    Edt3dDragDropRole* dragDropRole3d = nullptr;
    unsigned long testing = 0;
    EdtToonTimer* toonTimer = nullptr;
    EdtActorInspector* inspector = nullptr;
    TavActor* selection = nullptr;
    EdtSelectionTimer* selectionTimer = nullptr;
    Edt3dPaletteTool* palette3d = nullptr;
    Edt2dPaletteTool* palette2d = nullptr;
    TavEventPlayer player;
    // The replay's delay: 0 fast, 1000 the recorded pace.
    int replayDelay = 1000;
    // Scene actors and the theaters made for them.
    std::map<TavActor*, EdtSceneTheater> ddScenes;
    // The worlds of the ports that the clipboard holds.
    std::vector<std::shared_ptr<EdtPortWorld>> clipboardWorlds;
    EdtBrondelCodeGeneration* codePanel = nullptr;
    TavStage* gsStage = nullptr;
    // The welcome window, its theater and timers; null once it is gone.
    TavStage* logoStage = nullptr;
    TavTheater* logoTheater = nullptr;
    TavTimer* logoTimer = nullptr;
    TavTimer* movieTimer = nullptr;
    // What the welcome screen showed before the movie.
    TavTexture* screenTexture = nullptr;
    // Set once a welcome button opened the editor.
    int logoLeft = 0;
    // What the info panel shows now, so that a refresh writes only the
    // fields whose value changed.
    struct Info2d
    {
        int x = 0, y = 0, w = 0, h = 0;
    } info2d;
    struct Info3d
    {
        float x = 0, y = 0, z = 0, w = 0, h = 0, d = 0;
    } info3d;
    std::string infoName, infoCallback, infoRole, lastMessage;
    // 65535 when no layer is shown.
    unsigned short infoLayer = 0;
    unsigned long buildMode = 0;

    // Numbers the folder labels "b0", "b1" ...; never reused in a run.
    static unsigned short _bufferCount;

private:
    // Builds the tool windows and the drag-and-drop roles, and gives the
    // roles to the tools' draggable actors.
    void createTools();
    void markDraggableActors();
    // Shows the world in the port's scene, worked by a producer of its own.
    void addSceneTheater(TavSceneActor* port, std::shared_ptr<EdtPortWorld> world);
    // Gives the stage's ports that have no theater one: the world of
    // another port on their file, else one of the clipped worlds on it,
    // else their file's.
    void showPortWorlds(TavStage* stage, const char* command,
                        const std::vector<std::shared_ptr<EdtPortWorld>>& clipped);
    // Opens the tool window at the pointer, or closes it when it is open.
    void toggleTool(TavStage* tool);
    // Appends a buffer that was made, with its folder tab, and makes it
    // current; deletes one that was not, with the bell.
    void addBuffer(EdtBuffer* buffer);
    // The selection when it still lies in the current buffer; a selected
    // actor deleted by other means is forgotten first.
    TavActor* liveSelection();
    // The file selector's answer for the filter, or null.
    const char* chooseFile(const char* filter, int saving);
    // A panel or scene file to open; empty, with the bell, when none.
    std::string choosePanelToOpen();
    // The bell and the message in the info panel.
    void complain(const char* message);
    // 1 when the file may be written: a new one, the buffer's own file
    // (null for none), or another that the user agrees to replace.
    int mayReplace(const char* own, const std::string& file);
    // Asks whether to replace the file, the question's first line saying
    // what is wrong with it; 1 on yes.
    int askToReplace(const char* what, const std::string& file);
    // The target of the editing commands, or a question box and null.
    int needBuffer();
    void switchLayer(int visible);
    // Writes the current buffer to the file, a 3D one with its scene's
    // colours, cameras and lights, a 2D one with its ports' worlds; the
    // bell and the message field tell what could not be written.  0 when
    // the buffer's own file could not.
    int saveBuffer(const char* file);
    void showPlayerMenu(int recording);

    std::vector<std::unique_ptr<EdtCallback>> callbacks_;
    std::unique_ptr<TavExitCallback> gsExit_;
    std::unique_ptr<EdtLogoEnter> logoEnter_;
    std::unique_ptr<EdtLogoLoadToons> logoToons_;
    std::unique_ptr<TavSelectProducer> logoProducer_;
    std::unique_ptr<TavTimer> logoDisposal_;
    std::unique_ptr<TavCallback> gsClose_;
    std::vector<std::unique_ptr<EdtStageMenu>> stageMenus_;
};

// Quits the editor: deletes it and its director and ends the program.
[[noreturn]] void EdtQuit(EdtEditor* editor);

#endif
