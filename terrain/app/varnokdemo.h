// The terrain viewer's application: VarnokDemo makes the two panels as
// laid out; VarnokDemoN, the one the program runs, makes the working main
// panel with its 3D view and the About panel, fixed in size and transient
// for the main panel.
#ifndef TERRAIN_APP_VARNOKDEMO_H
#define TERRAIN_APP_VARNOKDEMO_H

#include <zamkit/panels/application.h>

class VarnokDemo : public ZamApplication
{
public:
    using ZamApplication::ZamApplication;
    void makePanels() override;
    void beforeRunning() override {}
};

class VarnokDemoN : public VarnokDemo
{
public:
    using VarnokDemo::VarnokDemo;
    // Also ends the program with status 1 when the first relief cannot be
    // shown.
    void makePanels() override;
};

#endif
