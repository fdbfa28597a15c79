// The inspector's window: the panel "edtempty.tav" with its folder of tabs,
// replaced at start-up by an EdtFolder that shows each tab's class in a
// balloon, and the pages, each a layer of the window that shows while its
// tab is chosen.  A page's layer record is that of its anchor gadget; the
// pages of the actor shown are kept in chain order, so that tab N shows
// page N.
#include "editor/inspectors/actorinspector.h"

#include "editor/inspectors/callback.h"
#include "editor/inspectors/edtfolder.h"
#include "editor/inspectors/listhandler.h"
#include "editor/inspectors/menuhandler.h"
#include "editor/shell/editor.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/stage.h>

#include <cstdio>

namespace {

EdtActorInspector* held(void* inspector)
{
    return static_cast<EdtActorInspector*>(inspector);
}

void folderChosen(TavActor*, void* inspector)
{
    held(inspector)->selectFolderIndex();
}

void makeUpPressed(TavActor*, void* inspector)
{
    EdtEditor* editor = held(inspector)->editor;
    editor->showMakeUpEditor(editor->showMakeUpEditor() ? 0 : 1);
}

// The window manager closed the window: the editor's inspector command
// takes it down, and the main window's inspector toggle follows.
// Closed by the window manager, or destroyed by another program: either
// way it goes, where the toggle's own command would show a destroyed one
// again at once.
void windowClosed(TavView*, void* inspector)
{
    EdtEditor* editor = held(inspector)->editor;
    editor->closeInspector();
    if (auto* toggle = dynamic_cast<TavToggle*>(editor->stage->object("inspector")))
        toggle->setInverted(!toggle->isInverted());
}

// A layer shown or hidden is drawn only where the stage is asked to draw:
// the pages fill the window, so the whole of it is.
void redrawWhole(TavStage* window)
{
    Tav2dRect area = window->bbox();
    window->changed(Tav2dRect(0, 0, area.width, area.height));
}

// The folder that shows each tab's class: a copy of the panel's, in its
// place and with its attachments.
EdtFolder* replaceFolder(TavStage* window, TavFolder* old, std::vector<std::string>* names)
{
    auto* folder = new EdtFolder(*old);
    for (int position : {TavLeft, TavRight, TavTop, TavBottom, TavVertical, TavHorizontal})
        folder->setAttachment(position, old->getAttachment(position),
                              old->getAttachmentDistance(position));
    folder->setName(old->getName());
    int layer = old->layer();
    window->remove(old, 1);
    window->append(folder, layer);
    folder->classNames = names;
    folder->leaveLayers(1);
    return folder;
}

} // namespace

EdtActorInspector::EdtActorInspector(EdtEditor* editor) : editor(editor) {}

EdtActorInspector::~EdtActorInspector()
{
    stringListHandler_.reset();
    comboBoxHandler_.reset();
    folderHandler_.reset();
    menuBarHandler_.reset();
    menuHandler_.reset();
    delete window;
}

EdtCallback* EdtActorInspector::keep(void* data, EdtCallbackFunction function)
{
    callbacks_.push_back(std::make_unique<EdtCallback>(data, function));
    return callbacks_.back().get();
}

void EdtActorInspector::init()
{
    TavDirector* director = editor->stage->director();
    Tav2dRect rect(100, 100, 170, 270);
    window = new TavStage(director, rect, "Object Inspector", 0, 0);
    EdtGiveIcon(window);
    window->setTopMost(editor->stage);
    window->onQuit(&windowClosed, this);

    if (window->read("edtempty.tav", rect, layerBase_++) && rect.width && rect.height)
        window->moveResize(rect);
    if (TavActor* back = window->object("back"))
        back->setVisible(0);
    auto* found = dynamic_cast<TavFolder*>(window->object("folder"));
    if (!found) {
        director->bell(0);
        TavError("EdtActorInspector::EdtActorInspector : File not found.\n");
        return;
    }
    EdtFolder* folder = replaceFolder(window, found, &classNames_);
    folder->setCallback(keep(this, &folderChosen));

    window->beginDrawing();
    initActorClass();
    init3dActorClass();
    initReliefRectangleClass();
    initReliefLabelClass();
    initClusterClass();
    initTextFieldClass();
    initStringListClass();
    initComboBoxClass();
    initSliderClass();
    initScrollBarClass();
    initThumbWheelClass();
    initDecorClass();
    initFrameClass();
    initSceneClass();
    initFolderClass();
    initMenuBarClass();
    init2dPolylineClass();
    initPopupMenuClass();
    init3dShapeClass();
    init3dCylinderClass();
    init3dConeClass();
    initLinkImageClass();
    init3dLinkImageClass();
    init3dFaceSetClass();
    init3dLabelClass();
    init3dTextFieldClass();
    initToggleClass();
    init3dTriangleStripSet();
    for (TavStageLayer* page : pages_)
        hidePage(page);
    if (TavActor* makeUp = window->object("makeup"))
        makeUp->setCallback(keep(this, &makeUpPressed));
    window->flushDrawing(1);
}

void EdtActorInspector::hidePage(TavStageLayer* page)
{
    page->setVisible(0);
}

void EdtActorInspector::showPage(TavStageLayer* page)
{
    page->setVisible(1);
}

void EdtActorInspector::show(TavActor* shown)
{
    // While the window is off, the actor shown last may go without the
    // inspector hearing of it: it is forgotten, so that the next show
    // fills the pages again.
    if (!active) {
        actor = nullptr;
        stale_ = true;
        return;
    }
    if (shown == actor && !stale_)
        return;
    actor = shown;
    stale_ = false;
    auto* folder = dynamic_cast<EdtFolder*>(window->object("folder"));
    window->beginDrawing();
    window->setFocus(nullptr);
    for (TavStageLayer* page : pages_)
        hidePage(page);
    shownPages_.clear();
    classNames_.clear();
    TavActor* dino = window->object("dino");
    TavActor* back = window->object("back");
    currentPage_ = nullptr;
    if (shown) {
        if (dino)
            dino->setVisible(0);
        if (back)
            back->setVisible(1);
        callUpdate(shown);
        if (!shownPages_.empty()) {
            currentPage_ = shownPages_.back();
            showPage(currentPage_);
        }
    } else {
        if (dino)
            dino->setVisible(1);
        if (back)
            back->setVisible(0);
    }
    if (folder) {
        std::size_t n = shownPages_.size();
        while (folder->count() > n)
            folder->removeLabel(folder->count() - 1);
        for (std::size_t i = folder->count(); i < n; i++)
            folder->addLabel(std::to_string(i).c_str());
        if (n == 0) {
            folder->addLabel("0");
            folder->setCurrent(0);
        } else {
            folder->setCurrent(long(n - 1));
        }
    }
    redrawWhole(window);
    window->flushDrawing(1);
    std::string title = "Actor inspector (";
    title += shown ? shown->className() : "None";
    window->setTitle((title + ")").c_str());
}

void EdtActorInspector::selectFolderIndex()
{
    auto* folder = dynamic_cast<EdtFolder*>(window->object("folder"));
    if (!folder)
        return;
    long index = folder->getCurrent();
    TavStageLayer* page = index >= 0 && std::size_t(index) < shownPages_.size()
                              ? shownPages_[std::size_t(index)]
                              : nullptr;
    if (page == currentPage_)
        return;
    window->beginDrawing();
    if (currentPage_)
        hidePage(currentPage_);
    currentPage_ = page;
    if (page)
        showPage(page);
    redrawWhole(window);
    window->flushDrawing(1);
}

void EdtActorInspector::addClassName(const char* name)
{
    classNames_.insert(classNames_.begin(), name ? name : "");
}
