// varnokdemo: the terrain viewer.  It opens the display, makes its panels
// and runs the loop that serves the GUI toolkit and the 3D toolkit
// together; the main panel's "Quit" ends it.
//
// A build run from its tree finds its data there: the 3D toolkit's search
// path ends in the source's data/tav, and without a Zamkit home the icons
// come from its data/icon.
#include "varnokdemo.h"

#include <bridge/bridge.h>

#include <zamkit/base/bitmapio.h>
#include <zamkit/base/display.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("ZAMHOME") && !ZamGetDefaultHome())
        ZamSetDefaultHome(VARNOK_HOME_DIR);

    auto* application = new VarnokDemoN("varnokdemo", nullptr, argc, argv);
    if (!application->getDisplay()) {
        delete application;
        return -1;
    }
    ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
    application->realize();
    TavZamPlay();
}
