// The editor object: start-up, the switching of the current buffer, the
// selection and the message field, and the end.  The constructor makes the
// director and the main window; createEditor then reads the main panel
// into the window, binds its callbacks, makes the windows the commands
// use and shows the whole centred on the screen.  The commands live in
// buffercommands.cpp and editcommands.cpp, the info panel in
// infopanel.cpp, the named callbacks in callbacks.cpp.
#include "editor/shell/editor.h"

#include "editor/buffers/buffer.h"
#include "editor/inspectors/actorinspector.h"
#include "editor/inspectors/callback.h"
#include "editor/inspectors/palettetool.h"
#include "editor/shell/cartoon.h"
#include "editor/shell/codegeneration.h"
#include "editor/shell/editorwindows.h"
#include "editor/shell/mainaccelerator.h"
#include "editor/shell/selectiontimer.h"
#include "editor/shell/toolwindows.h"
#include "editor/shell/welcome.h"

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/menu.h>
#include <tav/theater.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

unsigned short EdtEditor::_bufferCount = 0;

namespace {

// The selection poller's period.
const int pollMilliseconds = 100;

// The "close" button of the getting-started window hides it.
class _EdtGSCloseCallback : public TavCallback
{
public:
    explicit _EdtGSCloseCallback(TavStage* window) : window_(window) {}
    // Hidden, not deleted: gsStage keeps pointing to the window, and showGS() can bring it back.
    void activate(TavActor*) override { window_->hide(); }

private:
    TavStage* window_;
};

// So does the window manager's close.
class _EdtGSExitCallback : public TavExitCallback
{
public:
    void exit(TavStage* stage) override { stage->hide(); }
};

void quitFromWindow(TavView*, void* editor)
{
    // The pointer must be the EdtEditor* that onQuit() registered, since the cast from void*
    // checks nothing. EdtQuit() doesn't return, so nothing may follow it here.
    EdtQuit(static_cast<EdtEditor*>(editor));
}

// Null when the stage has no object of that name or when it is of another class, so the callers
// test the result before using it.
template <class Actor>
Actor* objectOf(TavStage* stage, const char* name)
{
    return dynamic_cast<Actor*>(stage->object(name));
}

} // namespace

EdtEditor::EdtEditor(int argc, char** argv)
{
    // Not kept in a field: director() reaches it through the stage, and EdtQuit() deletes it after
    // the editor.
    auto* director = new TavDirector("Brondel", nullptr, argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        TavExit(1);
    // The size is a placeholder; createEditor() resizes the window after reading the panel.
    stage = new TavStage(director, Tav2dRect(100, 100, 100, 100), "Brondel", 0, 0);
    stage->setBackground(director->color("#008080", 0));
    stage->setUserData(this);
    EdtGiveIcon(stage);
    if (director->resource("TavPanelBuild", nullptr))
        buildMode = 1;
    onQuit(stage);
    // Only the first argument may ask for no welcome, the first or the
    // second for the build panel, and the resource counts without any.
    bool logo = true;
    // Order matters: "-nologo -lt_build" does both, while "-lt_build -nologo" still shows the
    // welcome, because the second argument is compared with "-lt_build" alone. Any argument at all
    // keeps the TavPanelNoLogo resource from being looked up.
    if (argc > 1) {
        if (std::strcmp(argv[1], "-nologo") == 0)
            logo = false;
        if (std::strcmp(argv[1], "-lt_build") == 0 ||
            (argc > 2 && std::strcmp(argv[2], "-lt_build") == 0))
            buildMode = 1;
    } else if (director->resource("TavPanelNoLogo", nullptr))
        logo = false;
    // With the welcome, the main window stays unfilled until one of its buttons calls
    // createEditor().
    if (logo)
        showLogo();
    else
        createEditor(0);
}

EdtEditor::~EdtEditor()
{
    TavCurrentEventPlayer(nullptr);
    // The timers go early, so that none can fire into an editor whose buffers and tools are
    // already deleted.
    delete selectionTimer;
    delete logoTimer;
    logoTimer = nullptr;
    // Cancels a disposal that is still pending, since the next line does that work directly.
    logoDisposal_.reset();
    disposeLogo();
    delete toonTimer;
    // The window goes while its two callbacks still exist: gsClose_ and gsExit_ are members,
    // destroyed after this body has run.
    if (gsStage) {
        gsStage->hide();
        delete gsStage;
        gsStage = nullptr;
    }
    // The ports' theaters go before the buffers' stages delete the ports.
    ddScenes.clear();
    clipboardWorlds.clear();
    for (TavPopupMenu* menu : popupMenus)
        delete menu;
    popupMenus.clear();
    for (EdtBuffer* buffer : buffers)
        delete buffer;
    buffers.clear();
    current = nullptr;
    delete fileSelector;
    delete codePanel;
    delete palette3d;
    delete palette2d;
    delete inspector;
    delete tool2d;
    delete tool3d;
    // Copies dropped into the buffers carry the roles too.
    delete dragDropRole2d;
    delete dragDropRole3d;
    // Last of the windows, because director() is answered through it.
    delete stage;
}

void EdtQuit(EdtEditor* editor)
{
    // Must be fetched first: director() reads the editor's stage, which the next line deletes. The
    // director itself goes after all the windows made on it.
    TavDirector* director = editor->director();
    delete editor;
    delete director;
    TavExit(0);
}

TavDirector* EdtEditor::director() const
{
    return stage->director();
}

void EdtEditor::onQuit(TavStage* window)
{
    window->onQuit(&quitFromWindow, this);
}

void EdtEditor::createEditor(unsigned long cartoon)
{
    TavDirector* director = this->director();
    // Answers whether the welcome's getting-started toggle was on; the window that it asks for is
    // made further down.
    int gettingStarted = leaveLogo();
    if (cartoon)
        toonTimer = new EdtToonTimer(this);
    Tav2dRect rect(100, 100, 100, 100);
    // The panel must hold an object "frame", as that is where the buffers are shown. Without the
    // file or that object the program ends here, before any tool is made.
    if (!stage->read(buildMode ? "tavpanel2.tav" : "tavpanel.tav", rect, -1) ||
        !stage->object("frame")) {
        TavError("## Can't find file 'tavpanel.tav' !.\n");
        TavError("## Check your TAVHOME (or TAVPATH) variable.\n");
        delete stage;
        stage = nullptr;
        delete director;
        TavExit(0);
    }
    emptyInfo();
    setMessage("");
    // toonTimer exists only when cartoon was non-zero, so the "fun" button goes when there is
    // nothing for it to play.
    if (!toonTimer)
        if (TavActor* fun = stage->object("fun"))
            stage->remove(fun, 1);
    if (rect.width && rect.height)
        stage->moveResize(rect);
    registerCallbacks();

    // The work area takes the folder's colour, so that a buffer's window
    // lies on the same ground as the folder's tabs.
    if (auto* frame = objectOf<TavFrame>(stage, "frame")) {
        // Each link may be missing: without a folder, a make-up or a background colour in it, the
        // frame falls back to light grey.
        TavActor* folder = stage->object("folder");
        TavColor* ground = folder && folder->makeUp() && folder->makeUp()->background
                               ? folder->makeUp()->background
                               : director->color("lightgrey", 0);
        frame->setBackground(ground);
        if (TavStage* area = frame->getView())
            area->drawAll(nullptr, 1);
    }

    fileSelector = new TavFileSelector(director, nullptr, nullptr);
    // When TAVHOME isn't set, the selector keeps the directory it started with.
    if (const char* home = std::getenv("TAVHOME"))
        fileSelector->setDirectory((std::string(home) + "/data/tav").c_str(), 0);
    fileSelector->stage()->setTopMost(stage);
    EdtGiveIcon(fileSelector->stage());

    inspector = new EdtActorInspector(this);
    inspector->init();
    selectionTimer = new EdtSelectionTimer(director, 0, pollMilliseconds, this);
    selectionTimer->run(0, pollMilliseconds);
    registerMenuBarCallbacks();
    palette2d = new Edt2dPaletteTool(this);
    setInfoCallbacks();
    createTools();

    if (gettingStarted)
        showGS(0);
    int cx = director->screenWidth() / 2, cy = director->screenHeight() / 2;
    Tav2dRect box = stage->bbox();
    int x = cx - box.width / 2;
    // Keeps the main window at least 50 pixels right of the getting-started window's left edge. On
    // a screen 1024 wide, a window of 800 would start at 512 - 400 = 112; with the other window at
    // 100, it starts at 150 instead.
    if (gsStage)
        x = std::max(gsStage->bbox().x + 50, x);
    stage->move(x, cy - box.height / 2);
    stage->show();
    if (gsStage)
        gsStage->show();
}

void EdtEditor::showGS(unsigned long show)
{
    if (!gsStage) {
        TavDirector* director = this->director();
        gsStage = new TavStage(director, Tav2dRect(0, 0, 350, 320),
                               "Editor Quick Getting Started", 0, 0);
        Tav2dRect rect;
        gsStage->read("gs.tav", rect, -1);
        gsStage->setBackground(director->color("lightgrey", 0));
        gsStage->setTopMost(stage);
        // The stage gets a raw pointer, so the editor owns the callback for as long as the window
        // lives.
        gsExit_ = std::make_unique<_EdtGSExitCallback>();
        gsStage->setExitCallback(gsExit_.get());
        if (TavActor* close = gsStage->object("close")) {
            gsClose_ = std::make_unique<_EdtGSCloseCallback>(gsStage);
            close->setCallback(gsClose_.get());
        }
        if (rect.width && rect.height)
            gsStage->moveResize(rect);
    }
    if (show)
        gsStage->show();
}

void EdtEditor::currentBuffer(EdtBuffer* buffer, unsigned short tab)
{
    if (buffer == current)
        return;
    // Test mode is left while the old buffer is still current. The toggle is then flipped by hand,
    // so that the button agrees with the mode.
    if (testing) {
        testMode(0);
        if (auto* test = objectOf<TavToggle>(stage, "test"))
            test->setInverted(!test->isInverted());
    }
    // Hiding the old buffer, showing the new one and changing the tab are drawn together at the
    // flush. current is switched between the hide and the show.
    stage->beginDrawing();
    if (current)
        current->hide();
    current = buffer;
    auto* frame = objectOf<TavFrame>(stage, "frame");
    if (buffer) {
        buffer->show();
        if (frame) {
            if (TavStage* area = frame->getView())
                area->drawAll(nullptr, 1);
            frame->setVisible(1);
        }
    } else if (frame)
        frame->setVisible(0);
    if (auto* folder = objectOf<TavFolder>(stage, "folder"))
        folder->setCurrent(tab);
    stage->flushDrawing(1);
    if (!buffer)
        if (auto* producer = objectOf<TavTextField>(stage, "producer"))
            producer->setText("None");
}

void EdtEditor::currentBuffer(unsigned short tab)
{
    // Tabs count from 1 and buffers from 0, so tab 3 gives buffers[2]. Tab 0 or one past the last
    // buffer gives null.
    EdtBuffer* buffer = tab && tab <= buffers.size() ? buffers[tab - 1] : nullptr;
    currentBuffer(buffer, tab);
}

// Counts from 0, one less than the tab number. 0 answers for the first buffer and for none alike,
// so a caller that must tell them apart tests current.
unsigned short EdtEditor::currentBufferIndex() const
{
    if (!current)
        return 0;
    auto place = std::find(buffers.begin(), buffers.end(), current);
    if (place == buffers.end()) {
        TavError("EdtEditor::currentBuffer : Internal error.\n");
        return 0;
    }
    return (unsigned short)(place - buffers.begin());
}

void EdtEditor::setMessage(const char* text)
{
    auto* field = objectOf<TavTextField>(stage, "message");
    if (text) {
        // The empty() test lets createEditor()'s first setMessage("") reach the field, although
        // lastMessage is empty too. A repeated non-empty text is skipped.
        if (lastMessage.empty() || lastMessage != text) {
            if (field)
                field->setText(text);
            lastMessage = text;
        }
    } else if (!lastMessage.empty()) {
        if (field)
            field->setText("");
        lastMessage.clear();
    }
}

void EdtEditor::currentSelection(TavActor* actor)
{
    if (actor == selection)
        return;
    // Stored before the panel is refreshed, so that the refresh works from the new selection.
    selection = actor;
    if (actor)
        updateInfo();
    else
        emptyInfo();
}

// Looks for the selection's address among the current buffer's actors without dereferencing it,
// since the actor may be deleted already. With no current buffer, the selection is forgotten.
TavActor* EdtEditor::liveSelection()
{
    if (!selection)
        return nullptr;
    bool alive = false;
    if (current) {
        unsigned count = 0;
        TavActor** all = nullptr;
        if (TavStage* own = current->stage())
            all = own->objects(count);
        else if (current->theater)
            all = current->theater->objects(count);
        alive = all && std::find(all, all + count, selection) != all + count;
        // The array from objects() is the caller's to free, the actors in it are not; deleting a
        // null array does nothing.
        delete[] all;
    }
    if (!alive) {
        selection = nullptr;
        emptyInfo();
    }
    return selection;
}

