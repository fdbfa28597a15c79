// chemscope: the molecule viewer.  It opens the display, makes its panels
// and runs one loop for the GUI toolkit and the 3D toolkit: every event
// goes to both, and a 10 ms timer lets the 3D director do its pending
// work (a spinning molecule goes on turning without input).  The main
// panel's "Quit" ends it.
//
// A build run from its tree finds its data there: the 3D toolkit's search
// path ends in the source's data/tav, where the molecules are, and without
// a Zamkit home the About icon comes from its data/icon.
#include "chemscope.h"

#include <tav/director.h>

#include <zamkit/base/bitmapio.h>
#include <zamkit/base/display.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/timer.h>

#include <cstdlib>

namespace {

void DirectorTimerCB(ZamTimer*, void*)
{
    TavDispatchToDirector();
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("ZAMHOME") && !ZamGetDefaultHome())
        ZamSetDefaultHome(CHEMSCOPE_HOME_DIR);

    auto* application = new ChemscopeN("chemscope", nullptr, argc, argv);
    if (!application->getDisplay()) {
        delete application;
        return -1;
    }
    ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
    application->realize();

    ZamTimer director(application->getDisplay(), 0, 10, DirectorTimerCB, nullptr);
    director.run();
    for (;;) {
        XEvent event;
        if (!ZamNextEvent(&event))
            ZamExit(1);
        ZamDispatchEvent(&event);
        TavDispatchEvent(&event);
    }
}
