// Making the viewer's panels.  The main panel comes first, so that the
// About panel can be made transient for it.
#include "chemscope.h"

#include "about.h"
#include "mainpaneln.h"

#include <bridge/bridge.h>

#include <zamkit/render/mainloop.h>

// Makes the main and About panels and hands both to the application, each initialised from its
// description before it is added. Chemscope shows its two plain panels at once; ChemscopeN shows
// only the main panel, and only after its 3D part has started.
void Chemscope::makePanels()
{
    auto* main = new Mainpanel(getDisplay(), "Mainpanel", "Mainpanel", ZamRect(0, 0, 500, 500), 0,
                               0, 0, nullptr);
    main->initialize();
    addPanel(main);
    main->show();
    auto* about = new About(getDisplay(), "About", "About", ZamRect(0, 0, 500, 500), 0, 0, 0,
                            nullptr);
    about->initialize();
    addPanel(about);
    about->show();
    useExitPanel(0);
}

void ChemscopeN::makePanels()
{
    auto* main = new MainpanelN(getDisplay(), "Mainpanel", "Molecule Viewer",
                                ZamRect(0, 0, 653, 500), 0, 0, 0, nullptr);
    main->initialize();
    if (!main->init(getDisplay()))
        ZamExit(1);
    main->setApplication(this);
    addPanel(main);
    main->show();

    auto* about = new AboutN(getDisplay(), "About", "About", ZamRect(0, 0, 300, 100), 0, 0);
    about->initialize();
    // The owner is looked up by the panel's name, not by its title "Molecule Viewer", so
    // addPanel(main) has to come first: the owner must not be null.
    FixedSizeAndTransient(about, 300, 100, getPanel("Mainpanel"));
    about->setApplication(this);
    addPanel(about);
    useExitPanel(0);
}
