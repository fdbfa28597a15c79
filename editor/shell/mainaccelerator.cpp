// The popup menu accelerator, and the stage menu the editor can give a
// stage.  Events reach the accelerator in the coordinates of the view they
// happened in; the menu takes them in those of the window it is posted in,
// so each is moved through its place on the screen.
//
// The stage's accelerators belong to the stage once added, as the buffers'
// do: whoever takes them away disposes of them.
#include "editor/shell/mainaccelerator.h"

#include "editor/buffers/itemcallback.h"
#include "editor/shell/editor.h"

#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/rasterfont.h>
#include <tav/stage.h>
#include <tav/stagegrid.h>

int EdtMainAccelerator::match(const TavEvent& event) const
{
    return menu_->isShown() || TavAccelerator::match(event);
}

void EdtMainAccelerator::input(const TavEvent& event)
{
    if (!menu_->isShown()) {
        menu_->show(event.globalPoint(), 0);
        return;
    }
    Tav2dRect posted = menu_->postedBox();
    TavEvent moved = event;
    moved.x = event.globalX - float(posted.x);
    moved.y = event.globalY - float(posted.y);
    menu_->handleEvent(moved);
}

void EdtMainAccelerator::input2d(TavStage*, const TavEvent& event)
{
    input(event);
}

void EdtMainAccelerator::input3d(TavTheater*, TavScene*, const TavEvent& event)
{
    input(event);
}

namespace {

enum { SaveItem = 3, GridItem = 5 };
// Shift with the right button.
const unsigned long rightButton = 4;
const unsigned short shift = 0x100;

// Saves the stage into a file chosen with the editor's file selector; the
// bell when none is chosen, and when the file cannot be written the bell
// and the editor's message, as its own Save gives.  The selector asks for
// a file to save, which need not be there yet.
void EdtPopupSaveCB(TavPopupMenu*, TavMenuItem*, void* data)
{
    auto* menu = static_cast<EdtStageMenu*>(data);
    TavStage* stage = menu->stage;
    const char* file = menu->editor->fileSelector->get(1, 1);
    if (file && stage->save(file))
        return;
    stage->director()->bell(0);
    if (file)
        menu->editor->setMessage("Save ... : Something wrong has occurred.");
}

// The item is a check item, which the menu has just turned: the grid
// follows it.
void EdtPopupGridCB(TavPopupMenu*, TavMenuItem* item, void* data)
{
    auto* menu = static_cast<EdtStageMenu*>(data);
    menu->grid->show(item->isChecked());
    menu->stage->drawAll(nullptr, 1);
}

} // namespace

void EdtEditor::addMenuAccelerator(TavStage* target)
{
    TavDirector* director = target->director();
    auto parts = std::make_unique<EdtStageMenu>();
    parts->editor = this;
    parts->stage = target;
    parts->grid = new TavStageGrid(director->defaultMakeUp(), Tav2dPoint(0, 0), 5, 5, 1, 1, 1, 0);
    target->install(parts->grid);

    static const char* const labels[] = {"New",  "Open ...",    "Append ...",
                                         "Save", "Save as ...", "Grid"};
    auto* menu = new TavPopupMenu(director, 6, labels, 2, nullptr);
    if (TavRasterFont* font = director->rasterFont("%helvetica-14-IB"))
        menu->setFont(font);
    menu->getItem(GridItem)->setFlag(TavMenuCheck, 1);
    parts->save = std::make_unique<EdtItemCallback>(parts.get(), EdtPopupSaveCB);
    menu->getItem(SaveItem)->setCallback(parts->save.get());
    parts->gridSwitch = std::make_unique<EdtItemCallback>(parts.get(), EdtPopupGridCB);
    menu->getItem(GridItem)->setCallback(parts->gridSwitch.get());
    target->add(new EdtMainAccelerator(TavEvButtonDown, rightButton, shift, menu));

    popupMenus.push_back(menu);
    stageMenus_.push_back(std::move(parts));
}
