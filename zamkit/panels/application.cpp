// The application shell.  Panels leave the application's list from their
// own destructor, so deleting the first panel until none is left deletes
// each once, whatever the panels' destructors do to the list meanwhile.
#include <zamkit/panels/application.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/render/mainloop.h>

#include <algorithm>
#include <cstring>

// Owns a program's panels and, if told to, its display, and carries the program from start-up to
// exit. Both constructors end in init, except when the display cannot be opened: then _display
// stays null and no exit panel is wanted. run builds the panels through realize, calls
// beforeRunning, shows the exit panel and enters the main loop. Panels are looked up by view name,
// and the destroy callbacks end the program by deleting the application, which deletes its panels.
ZamApplication::ZamApplication(const char* name, const char* displayName, int argc, char** argv)
    : _ownsDisplay(1), _realized(0), _exitPanel(0)
{
    _panels.reserve(8);
    if (displayName && !*displayName)
        displayName = nullptr;
    auto* display = new ZamDisplay(name, displayName, argc, argv);
    if (!display->getXDisplay()) {
        ZamFatalError("Couldn't create display");
        delete display;
        return;
    }
    init(display, name);
}

ZamApplication::ZamApplication(ZamDisplay* display, const char* name, int ownsDisplay)
    : _ownsDisplay(ownsDisplay & 1), _realized(0), _exitPanel(0)
{
    _panels.reserve(8);
    init(display, name);
}

// Panels are not built here: a virtual call from a constructor would reach the empty makePanels of
// this class, not the program's override. That waits for realize.
void ZamApplication::init(ZamDisplay* display, const char* name)
{
    _display = display;
    _name = name ? name : "";
    _realized = 0;
    _exitPanel = 1;
}

ZamApplication::~ZamApplication()
{
    while (!_panels.empty()) {
        ZamGadgetContainer* panel = _panels.front();
        // Its destructor takes it out of the list; a panel whose
        // application was changed behind our back must still leave it.
        _panels.erase(_panels.begin());
        panel->setApplication(nullptr);
        delete panel;
    }
    // Last, because the panels were deleted above while their display still existed.
    if (_ownsDisplay)
        delete _display;
}

void ZamApplication::run()
{
    realize();
    beforeRunning();
    // Tested after realize and beforeRunning, so either may still call useExitPanel.
    if (_exitPanel)
        if (ZamGadgetContainer* panel = makeExitPanel())
            panel->show();
    mainLoop();
}

void ZamApplication::mainLoop()
{
    ZamMainLoop();
}

void ZamApplication::realize()
{
    if (_realized)
        return;
    makePanels();
    // Set after makePanels returns, so isRealized answers 0 while the panels are being built.
    _realized = 1;
}

ZamGadgetContainer* ZamApplication::makeExitPanel()
{
    const std::string label = "Exit " + _name;
    const ZamFont* font = _display->getDefaultPalette()->getFont();
    const int width = font ? font->stringWidth(label.c_str(), -1) : 0;
    const int height = font ? font->stringHeight(label.c_str(), -1) : 0;
    // The label plus 16 each way: a label measuring 54 by 13 gives a panel of 70 by 29, and
    // without a font it is 16 by 16.
    const ZamRect rect(0, 0, static_cast<unsigned int>(width + 16),
                       static_cast<unsigned int>(height + 16));
    auto* panel = new ZamGadgetContainer(_display, getName(), getName(), rect, 0, 0);
    auto* button = new ZamButton(_display, label.c_str(), rect, 2, _display->getDefaultPalette());
    button->setCallback(ZamGraphic::_callbackSymbol, ExitPanelCB);
    button->resize(rect.width, rect.height);
    panel->addObject(button, 0);
    // Registered like any other panel, so the destructor deletes it. It bears the application's
    // name, but a panel registered earlier under that name is found first.
    addPanel(panel);
    panel->setDestroyCallback(ZamAppExit, this);
    panel->moveToMouse(ZamPosCenter, 0, 0, 1);
    return panel;
}

ZamGadgetContainer* ZamApplication::getPanel(const char* name) const
{
    // Null for a null or unknown name, which makes the methods that take a name do nothing.
    if (!name)
        return nullptr;
    for (ZamGadgetContainer* panel : _panels)
        if (std::strcmp(panel->getName(), name) == 0)
            return panel;
    return nullptr;
}

void ZamApplication::addPanel(ZamGadgetContainer* panel)
{
    if (!panel)
        return;
    // From here on the application owns the panel and deletes it, so it must come from new.
    panel->setApplication(this);
    // Registered twice, the panel would be deleted twice.
    if (std::find(_panels.begin(), _panels.end(), panel) == _panels.end())
        _panels.push_back(panel);
}

void ZamApplication::removePanel(ZamGadgetContainer* panel, int destroy)
{
    auto at = std::find(_panels.begin(), _panels.end(), panel);
    if (at != _panels.end()) {
        _panels.erase(at);
        // A panel that has since been given to another application keeps that link.
        if (panel->getApplication() == this)
            panel->setApplication(nullptr);
    }
    if (destroy && panel)
        delete panel;
}

void ZamApplication::showPanel(const char* name)
{
    if (ZamGadgetContainer* panel = getPanel(name))
        panel->show();
}

void ZamApplication::hidePanel(const char* name)
{
    if (ZamGadgetContainer* panel = getPanel(name))
        panel->hide();
}

void ZamApplication::raisePanel(const char* name)
{
    if (ZamGadgetContainer* panel = getPanel(name))
        panel->raise();
}

int ZamApplication::isViewable(const char* name) const
{
    ZamGadgetContainer* panel = getPanel(name);
    return panel ? panel->isViewable() : 0;
}

void ZamApplication::hideWhenDestroyed(const char* name, int hide)
{
    ZamGadgetContainer* panel = getPanel(name);
    if (!panel)
        return;
    // Setting and removing pass the same function and argument, so only this callback is
    // addressed.
    if (hide)
        panel->setDestroyCallback(ZamAppHidePanel, nullptr);
    else
        panel->removeDestroyCallback(ZamAppHidePanel, nullptr);
}

void ZamApplication::exitWhenDestroyed(const char* name, int exit)
{
    ZamGadgetContainer* panel = getPanel(name);
    if (!panel)
        return;
    // ZamAppExit deletes its argument, so an application used this way must have been created with
    // new.
    if (exit)
        panel->setDestroyCallback(ZamAppExit, this);
    else
        panel->removeDestroyCallback(ZamAppExit, this);
}

void ZamAppHidePanel(ZamView* view, void*)
{
    view->hide();
}

void ZamAppExit(ZamView*, void* application)
{
    // This deletes the registered panels too, possibly the one whose callback is running; ZamExit
    // does not return, so control never goes back to it.
    delete static_cast<ZamApplication*>(application);
    ZamExit(0);
}

void ExitPanelCB(ZamGraphic* graphic, void*)
{
    // The cast gives null when the button sits in another kind of container; the process then ends
    // without deleting an application.
    auto* panel = dynamic_cast<ZamGadgetContainer*>(ZamContainer::getContainer(graphic));
    if (panel && panel->getApplication())
        delete panel->getApplication();
    ZamExit(0);
}
