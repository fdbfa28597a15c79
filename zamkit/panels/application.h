// ZamApplication: the top object of a program built on the toolkit.  It
// opens (or adopts) the display, keeps the program's panels registered
// under their view names and deletes them with itself, builds them once on
// demand (makePanels, which programs override), can show a small exit
// panel, and runs the toolkit's main loop.
//
// Programs that also run another toolkit's loop call realize and take the
// events themselves; run is the shell's own start for programs that use
// this toolkit alone.
#ifndef ZAMKIT_PANELS_APPLICATION_H
#define ZAMKIT_PANELS_APPLICATION_H

#include <string>
#include <vector>

class ZamDisplay;
class ZamGadgetContainer;
class ZamGraphic;
class ZamView;

class ZamApplication
{
public:
    // Opens the display (null or "" for the default one).  When it cannot
    // be opened, "Couldn't create display" is reported and getDisplay()
    // answers null.
    ZamApplication(const char* name, const char* displayName, int argc, char** argv);
    // Adopts a display; the lowest bit of ownsDisplay says whether the
    // application deletes it.
    ZamApplication(ZamDisplay* display, const char* name, int ownsDisplay);
    // Deletes the registered panels, then the display when it owns it.
    virtual ~ZamApplication();
    ZamApplication(const ZamApplication&) = delete;
    ZamApplication& operator=(const ZamApplication&) = delete;

    // realize, beforeRunning, the exit panel when wanted, then the main
    // loop; never returns.
    virtual void run();
    virtual void mainLoop();
    // Empty here: programs make and register their panels in makePanels.
    virtual void makePanels() {}
    virtual void beforeRunning() {}
    // A panel with one "Exit <name>" button centred on the pointer, or
    // null for none.
    virtual ZamGadgetContainer* makeExitPanel();

    // Runs makePanels the first time only.
    void realize();
    int isRealized() const { return _realized; }

    // The panels, found by view name (the first registered wins).
    ZamGadgetContainer* getPanel(const char* name) const;
    // A panel already registered stays registered once.
    void addPanel(ZamGadgetContainer* panel);
    // Deletes the panel too when destroy is non-zero, registered or not.
    void removePanel(ZamGadgetContainer* panel, int destroy);
    void showPanel(const char* name);
    void hidePanel(const char* name);
    void raisePanel(const char* name);
    int isViewable(const char* name) const;
    // Closing the named panel's window hides it, or ends the program.
    void hideWhenDestroyed(const char* name, int hide);
    void exitWhenDestroyed(const char* name, int exit);

    ZamDisplay* getDisplay() const { return _display; }
    const char* getName() const { return _name.c_str(); }
    int isUsingExitPanel() const { return _exitPanel; }
    void useExitPanel(int use) { _exitPanel = use != 0; }

protected:
    void init(ZamDisplay* display, const char* name);

    std::string _name;
    ZamDisplay* _display = nullptr;
    std::vector<ZamGadgetContainer*> _panels;
    unsigned int _ownsDisplay : 1;
    unsigned int _realized : 1;
    unsigned int _exitPanel : 1;
};

// Destroy callbacks of panels: hide the view; delete the application (the
// argument, when not null) and end the process with status 0.
void ZamAppHidePanel(ZamView* view, void* arg);
[[noreturn]] void ZamAppExit(ZamView* view, void* application);
// The exit panel's button: deletes the panel's application and ends the
// process with status 0.
[[noreturn]] void ExitPanelCB(ZamGraphic* graphic, void* arg);

#endif
