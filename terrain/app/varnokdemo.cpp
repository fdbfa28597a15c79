// Making the viewer's panels.  The main panel comes first, so that the
// About panel can be made transient for it.
#include "varnokdemo.h"

#include "about.h"
#include "mainpaneln.h"

#include <bridge/bridge.h>

#include <cstdlib>

void VarnokDemo::makePanels()
{
    auto* about = new About(getDisplay(), "About", "About", ZamRect(0, 0, 500, 500));
    about->initialize();
    addPanel(about);
    auto* main = new Mainpanel(getDisplay(), "Mainpanel", "Mainpanel", ZamRect(0, 0, 500, 500));
    main->initialize();
    addPanel(main);
    main->show();
    useExitPanel(0);
}

void VarnokDemoN::makePanels()
{
    auto* main = new MainpanelN(getDisplay(), "Mainpanel", "Terrain Visualization",
                                ZamRect(0, 0, 680, 633));
    main->initialize();
    // Without its first relief the viewer has nothing to show; the relief
    // has said why.
    if (!main->init(getDisplay()))
        std::exit(1);
    main->setApplication(this);
    addPanel(main);
    main->show();

    auto* about = new AboutN(getDisplay(), "About", "About", ZamRect(0, 0, 300, 152));
    about->initialize();
    FixedSizeAndTransient(about, 300, 152, getPanel("Mainpanel"));
    about->setApplication(this);
    addPanel(about);
    useExitPanel(0);
}
