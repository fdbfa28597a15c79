// The main panel's behaviour.  The molecule display does the 3D work and
// reports its state; this side only translates gadgets into its calls and
// puts the controls back in step where a call changes what they should
// show ("Opaque" after a change of mode, all three after a load).  A
// molecule that fails to load leaves the menu on the molecule shown.
#include "mainpaneln.h"

#include <feedbackaccelerator.h>

#include <tav/theater.h>

#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/selector.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/panels/application.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/panels/viewrectangle.h>
#include <zamkit/render/mainloop.h>

#include <cstring>

ZAM_USE_MODULE(z221rectview);

namespace {

const char* const firstMolecule = "benzene";

// Writes the read-out into the panel's field.
class InfoFeedback : public FeedbackAccelerator
{
public:
    explicit InfoFeedback(MainpanelN* panel)
        : FeedbackAccelerator(TavEvPointerMoved, 0, 0), panel_(panel)
    {
    }
    void show(const char* text) override { panel_->showInfo(text); }

private:
    MainpanelN* panel_;
};

template <typename T>
T* Object(const ZamContainer* panel, const char* name)
{
    return dynamic_cast<T*>(panel->getObject(name));
}

} // namespace

int MainpanelN::init(ZamDisplay* display)
{
    auto* area = new ZamViewRectangle(display, ZamRect(2, 2, 464, 494), nullptr);
    ZamSetAttachment(area, ZamPosLeft, 1, 2);
    ZamSetAttachment(area, ZamPosRight, 1, 185);
    ZamSetAttachment(area, ZamPosTop, 1, 2);
    ZamSetAttachment(area, ZamPosBottom, 1, 2);
    ZamSetAttachment(area, ZamVertical, 2, 0);
    ZamSetAttachment(area, ZamHorizontal, 2, 0);
    addObject(area, 0);
    area->makeView(this, nullptr);
    ZamView* window = area->getView();
    if (!window)
        return 0;

    molecules_ = std::make_unique<MoleculeView>();
    if (!molecules_->init(display->getXDisplay(), window->getSystemView(), firstMolecule))
        return 0;
    setTitle(molecules_->title().c_str());
    molecules_->theater()->add(new InfoFeedback(this));
    return 1;
}

void MainpanelN::showInfo(const char* text)
{
    auto* info = Object<ZamTextField>(this, "info");
    if (!info || std::strcmp(info->getLabel(), text) == 0)
        return;
    info->setLabel(text, 0);
    bufferedDraw(info);
}

void MainpanelN::showOpaque(int redraw)
{
    auto* toggle = Object<ZamToggle>(this, "opaque");
    if (!toggle)
        return;
    toggle->setState(!molecules_->opaqueSwitch());
    if (redraw)
        bufferedDraw(toggle);
}

void MainpanelN::mode(ZamGraphic* graphic)
{
    auto* selector = dynamic_cast<ZamSelector*>(graphic);
    if (!selector)
        return;
    molecules_->mode(int(selector->getSelectedIndex()));
    showOpaque(1);
}

void MainpanelN::highquality(ZamGraphic* graphic)
{
    auto* toggle = dynamic_cast<ZamToggle*>(graphic);
    if (!toggle)
        return;
    molecules_->highQuality(toggle->getState());
    showOpaque(1);
}

// The layer and switch toggles invert what they stand for at each press,
// whatever they show.
void MainpanelN::spin(ZamGraphic*) { molecules_->flipSpin(); }
void MainpanelN::opaque(ZamGraphic*) { molecules_->flipOpaque(); }
void MainpanelN::carbon(ZamGraphic*) { molecules_->flipLayer(0); }
void MainpanelN::oxygen(ZamGraphic*) { molecules_->flipLayer(1); }
void MainpanelN::hydrogen(ZamGraphic*) { molecules_->flipLayer(2); }
void MainpanelN::others(ZamGraphic*) { molecules_->flipOthers(); }

void MainpanelN::molecule(ZamGraphic* graphic)
{
    auto* menu = dynamic_cast<ZamOptionMenu*>(graphic);
    const char* label = menu ? menu->getLabel() : nullptr;
    if (!label)
        return;
    if (!molecules_->load(label)) {
        // Back to the item of the molecule still shown.
        for (short i = 0; menu->getLabel(static_cast<unsigned short>(i)); i++)
            if (molecules_->moleculeName() == menu->getLabel(static_cast<unsigned short>(i))) {
                if (i != menu->getSelected()) {
                    menu->setSelected(i, 0);
                    bufferedDraw(menu);
                }
                break;
            }
        return;
    }
    auto* selector = Object<ZamSelector>(this, "mode");
    if (ZamLink* lines = selector ? selector->getObjects().first() : nullptr) {
        selector->setSelected(static_cast<ZamGraphic*>(lines->value));
        bufferedDraw(selector);
    }
    showOpaque(1);
    if (auto* quality = Object<ZamToggle>(this, "highquality")) {
        quality->setState(0);
        bufferedDraw(quality);
    }
    setTitle(molecules_->title().c_str());
}

void MainpanelN::about(ZamGraphic*)
{
    ZamApplication* application = getApplication();
    ZamGadgetContainer* panel = application ? application->getPanel("About") : nullptr;
    if (!panel)
        return;
    panel->moveToMouse(ZamPosCenter, 0, 0, 1);
    application->showPanel("About");
}

void MainpanelN::quit(ZamGraphic*)
{
    QuitViewer(getApplication(), std::move(molecules_));
}

void QuitViewer(ZamApplication* application, std::unique_ptr<MoleculeView> view)
{
    view.reset();
    delete application;
    ZamExit(0);
}
