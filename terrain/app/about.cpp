// The About panel reads its layout from a description compiled in here, so
// the program needs no panel file; only its two icons come from the
// display's search path (and stay blank when they are missing).
#include "about.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/error.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/graphics/icon.h>

#include <sstream>

// Builds a small fixed panel from a text description and turns its one button into a virtual call.
// The constructor just hands its arguments on, so the panel has no gadgets until initialize() has
// parsed the description. The button's callback name then leads to AboutCloseCB, which finds the
// panel around the button and calls close() on it.
ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221icon);

namespace {

// The count after ZamObjects covers the entries below it, numbered 0 to 6, so adding a gadget
// means raising both. The quoted "close" on the button is the name initialize() registers. Size
// repeats the header's default rectangle, 300 by 152.
const char* const description =
    "// Zam Version: 2.21\n"
    "// File generated: Tue Jul  2 17:23:18 1996\n"
    "// Creator class: ZamGadgetManagerOutput\n"
    "Palettes 3\n"
    "0 \"Light Gray\" \"Black\" \"normal\" \"%helvetica-12-\" 0 solid solid 0 0 0\n"
    "\"ZamStMenu\" 2 \"lightgrey\" \"black\" \"-adobe-helvetica-bold-r-*-*-12-*-*-*-*-*-*-*\" 0 "
    "solid solid 0 0 0\n"
    "1 \"Gray\" \"Black\" \"%helvetica-14-B\" 0 solid solid 0 0 0\n"
    "ZamObjects 7\n"
    "1 { 0 0 ZamGadget 2 2 297 126 2 } 0 0\n"
    "1 { 1 0 ZamButton 2 128 297 23 F1 2 16 Y \"Close\" } 0 4 \"close\"\n"
    "1 { 2 1 ZamMessageLabel 132 21 40 22 0 \"Data\" 1 } 0 0\n"
    "1 { 3 1 ZamMessageLabel 133 71 155 22 0 \"2D Graphics (Zamkit)\" 1 } 0 0\n"
    "1 { 4 2 ZamTransparentIcon 12 10 varnok.gif } 0 0\n"
    "1 { 5 2 ZamTransparentIcon 13 63 zerk.gif } 0 0\n"
    "1 { 6 1 ZamMessageLabel 132 91 154 22 0 \"3D Graphics (Tavkit)\" 1 } 0 0\n"
    "Size 300 152\n"
    "Background \"grey75\"\n";

// A container that is no About gives a null cast and the press is dropped. The call is virtual, so
// an AboutN hides itself here.
void AboutCloseCB(ZamGraphic* graphic, void*)
{
    if (auto* panel = dynamic_cast<About*>(ZamContainer::getContainer(graphic)))
        panel->close(graphic);
}

} // namespace

About::About(ZamDisplay* display, const char* name, const char* title, const ZamRect& rect,
             unsigned long properties, int useAccelerators, int visible, void* transientFor)
    : ZamGadgetContainer(display, name, title, rect, properties, useAccelerators, visible,
                         transientFor)
{
}

void About::initialize()
{
    std::istringstream in(description);
    read(in);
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
