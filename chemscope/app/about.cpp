// The About panel's layout is compiled in, so the program needs no panel
// file; only its icon comes from the display's search path (and stays
// blank when it is missing).
#include "about.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/error.h>

#include <sstream>

// Builds the panel from a text description and turns its button press into a virtual call. The
// description gives the button the callback name "close", initialize binds that name to
// AboutCloseCB, and the callback finds the panel that holds the button and calls its close(). The
// same route therefore only prints for About and hides the panel for AboutN.
ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221icon);

namespace {

const char* const description = R"panel(// Zam Version: 2.2
// File generated: Wed Sep 11 10:02:41 1996
// Creator class: ZamGadgetManagerOutput
Palettes 4
0 "Light Gray" "Black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
"ZamStMenu" 3 "lightgrey" "black" "-adobe-helvetica-bold-r-*-*-12-*-*-*-*-*-*-*" 0 solid solid 0 0 0
1 "Light Gray" "Black" "bold" "%helvetica-12-B" 0 solid solid 0 0 0
2 "Gray" "Black" "%helvetica-14-B" 0 solid solid 0 0 0
ZamObjects 5
1 { 0 0 ZamGadget 1 1 297 72 2 } 0 0
1 { 1 1 ZamButton 1 75 297 23 F1 2 16 Y "Close" } 0 4 "close"
1 { 2 2 ZamMessageLabel 129 20 155 22 0 "2D Graphics (Zamkit)" 1 } 0 0
1 { 3 3 ZamTransparentIcon 9 12 zerk.gif } 0 0
1 { 4 2 ZamMessageLabel 128 40 154 22 0 "3D Graphics (Tavkit)" 1 } 0 0
Size 300 100
Background "grey75"
)panel";

void AboutCloseCB(ZamGraphic* graphic, void*)
{
    // The cast yields null when the container is not an About, and the press is then ignored.
    if (auto* panel = dynamic_cast<About*>(ZamContainer::getContainer(graphic)))
        panel->close(graphic);
}

} // namespace

void About::initialize()
{
    std::istringstream in(description);
    read(in);
    // Must stay equal to the callback name that ends the ZamButton entry of the description.
    registerCallback("close", AboutCloseCB);
}

void About::close(ZamGraphic* graphic)
{
    ZamPrint(" %s : close method ...", graphic ? graphic->getClassInfo()->getName() : "");
}

void AboutN::close(ZamGraphic*)
{
    hide();
}
