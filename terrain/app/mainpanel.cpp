// The main panel's layout is compiled in, in the panel description format,
// with the guide handlers that keep the controls along the bottom and the
// 3D area's frame stretching when the window is resized.
#include "mainpanel.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/error.h>
#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/gadgets/selector.h>
#include <zamkit/gadgets/toggle.h>

#include <sstream>

// Lays out the main window from a text description and binds each callback name in it to a virtual
// member. A gadget's callback runs an instance of Route, which finds the panel around the gadget
// and calls the member that instance was made for. The bodies here just report the call, so the
// real work is in whatever overrides them. The constructor creates no gadgets; initialize() has to
// run before a gadget can be looked up by name or a callback can arrive.
ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221wlftoggle);
ZAM_USE_MODULE(z221w95lftoggle);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221wlfframe);
ZAM_USE_MODULE(z221w95lfframe);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221wlfoptmenu);
ZAM_USE_MODULE(z221w95lfoptmenu);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221graphset);
ZAM_USE_MODULE(z221selector);
ZAM_USE_MODULE(z221vexclint);
ZAM_USE_MODULE(z221amenu);
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221optmenu);

namespace {

// Everything between the parentheses is text for the panel reader, its // lines included, so no
// source comment can be added inside. ZamObjects counts the entries, numbered 0 to 25, and both
// geometry tables hold one line for each. In a geometry line the space before the object, its size
// and the space after it add up to the panel's: the Scene frame, object 7, has 4 + 118 + 558 = 680
// across and 517 + 97 + 19 = 633 down. Moving or resizing a gadget means changing its entry and
// both of its lines. MainpanelN uses item positions, so menu order matters too.
const char* const description = R"panel(// Zam Version: 2.21
// File generated: Thu Sep  5 11:16:09 1996
// Creator class: ZamGadgetManagerOutput
Palettes 3
1 "Light Gray" "Black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
0 "Gray" "Black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
2 "lightgrey" "black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
ZamObjects 26
1 { 0 0 ZamMessageLabel 130 533 38 22 0 "Res." 2 } 0 0
1 { 1 1 ZamGadget 3 3 675 512 2 } 32 "backrect" 0
1 { 2 1 ZamOptionMenu 179 561 90 20 2 5 0
"nice"
"monde"
"mesim"
"cratere"
"fractal" } 32 "data" 6148 "datafile" "ColoredToggle_3" "OptionMenu_1"
1 { 3 0 ZamMessageLabel 129 561 39 22 0 "File" 2 } 0 0
1 { 4 0 ZamMessageLabel 374 542 54 22 0 "Colormap" 2 } 0 0
1 { 5 1 ZamOptionMenu 437 543 101 20 2 2 0
"default"
"mountain" } 32 "colormap" 6148 "colormap" "OptionMenu_4" "ColoredToggle_5"
1 { 6 1 ZamFrame 130 517 145 97 0 "Data" 1 } 0 0
1 { 7 1 ZamFrame 4 517 118 97 0 "Scene" 1 } 0 0
1 { 8 1 ZamFrame 282 517 265 97 0 "Colorization" 1 } 0 0
1 { 9 0 ZamMessageLabel 374 584 54 22 0 "Image" 2 } 0 0
1 { 10 1 ZamOptionMenu 437 585 101 20 2 2 0
"default"
"levels" } 32 "image" 6148 "image" "Button_1" "OptionMenu_3"
1 { 11 1 ZamFrame 551 517 125 97 0 "Session" 1 } 0 0
1 { 12 1 ZamButton 560 561 108 21 F1 2 16 Y "About" } 32 "about" 6148 "about" "Button_2" "OptionMenu_4"
1 { 13 1 ZamButton 560 587 108 21 F1 2 16 Y "Quit" } 32 "quit" 6148 "quit" "ColoredToggle_1" "Button_1"
1 { 14 1 ZamOptionMenu 179 534 90 21 2 5 4
"1"
"2"
"5"
"10"
"20" } 32 "resolution" 6148 "resolution" "OptionMenu_2" "ColoredToggle_2"
1 { 15 1 ZamColoredToggle 33 534 82 17 F1073741825 2 1 1 0 0 0 Y "Use Light" 65280 0 0  } 32 "light" 10244 "light" "ColoredToggle_2"
1 { 16 1 ZamColoredToggle 9 561 106 17 F1073741825 2 1 1 0 0 0 Y "Opaque Mode" 65280 0 0  } 32 "wireframe" 6148 "wireframe" "OptionMenu_1" "ColoredToggle_1"
1 { 17 0 ZamMessageLabel 559 532 32 22 0 "Look" 2 } 0 0
1 { 18 1 ZamOptionMenu 598 534 69 20 2 3 1
"NT"
"Motif"
"95" } 32 "look" 4 "look"
1 { 19 0 ZamMessageLabel 547 613 54 22 0 "Altitude :" 2 } 0 0
1 { 20 0 ZamMessageLabel 604 616 27 19 0 "" 2 } 32 "alt" 0
1 { 21 0 ZamMessageLabel 622 613 54 22 0 "meters" 2 } 32 "meters" 0
1 { 22 0 ZamSelector 0 3
1 ZamColoredToggle 293 535 73 17 F1 2 2 1 1 0 0 Y "Altitude" 65280 0 0  
1 ZamColoredToggle 299 558 67 17 F1 2 2 1 1 0 0 Y "Slope" 65535 0 0  
1 ZamColoredToggle 292 587 74 17 F1 2 2 1 1 0 0 Y "Texture" 65280 0 0  
 } 96 "mode" "Selector" 4 "mode"
1 { 23 1 ZamColoredToggle 24 588 91 17 F1 2 1 1 0 0 0 Y "Show Lamp" 65280 0 0  } 32 "lamp" 4 "lamp"
1 { 24 1 ZamButton 147 587 122 21 F1 2 16 Y "Remove Bad Data" } 32 "nobaddata" 4 "nobaddata"
1 { 25 2 ZamMessageLabel 7 613 523 22 0 "Drag right mouse button to rotate the relief in the 3D display area" 1 } 32 "status" 0
Size 680 633
Background "grey75"
GeometryHandlers
1 100 0 680 0 680 0
26 3 0 0 4  0 0 118 7  558 0 558 0
 3 0 0 33  0 0 82 15  565 0 565 0
 3 0 0 9  0 0 106 16  565 0 565 0
 3 0 0 130  0 0 145 6  405 0 405 0
 3 0 0 130  0 0 38 0  512 0 512 0
 3 0 0 129  0 0 39 3  512 0 512 0
 3 0 0 179  0 0 90 2  411 0 411 0
 3 0 0 179  0 0 90 14  411 0 411 0
 3 0 0 282  0 0 265 8  133 0 133 0
 3 0 0 374  0 0 54 4  252 0 252 0
 3 0 0 374  0 0 54 9  252 0 252 0
 3 0 0 437  0 0 101 10  142 0 142 0
 3 0 0 437  0 0 101 5  142 0 142 0
 3 551 0 551  0 0 125 11  4 0 4 0
 3 560 0 560  0 0 108 12  0 0 12 0
 3 560 0 560  0 0 108 13  0 0 12 0
 3 0 0 3  675 0 675 1  0 0 2 0
 3 598 0 598  0 0 69 18  0 0 13 0
 3 559 0 559  0 0 32 17  0 0 89 0
 3 622 0 622  0 0 54 21  0 0 4 0
 3 604 0 604  0 0 27 20  0 0 49 0
 3 547 0 547  0 0 54 19  0 0 79 0
 3 0 0 292  0 0 74 22  314 0 314 0
 3 0 0 24  0 0 91 23  565 0 565 0
 3 0 0 147  0 0 122 24  411 0 411 0
 3 0 0 7  523 0 523 25  0 0 150 0
1 100 0 633 0 633 0
26 3 534 0 534  0 0 17 15  0 0 82 0
 3 561 0 561  0 0 17 16  0 0 55 0
 3 517 0 517  0 0 97 7  0 0 19 0
 3 517 0 517  0 0 97 8  0 0 19 0
 3 533 0 533  0 0 22 0  0 0 78 0
 3 561 0 561  0 0 22 3  0 0 50 0
 3 561 0 561  0 0 20 2  0 0 52 0
 3 534 0 534  0 0 21 14  0 0 78 0
 3 542 0 542  0 0 22 4  0 0 69 0
 3 584 0 584  0 0 22 9  0 0 27 0
 3 543 0 543  0 0 20 5  0 0 70 0
 3 585 0 585  0 0 20 10  0 0 28 0
 3 517 0 517  0 0 97 11  0 0 19 0
 3 561 0 561  0 0 21 12  0 0 51 0
 3 587 0 587  0 0 21 13  0 0 25 0
 3 0 0 3  512 0 512 1  0 0 118 0
 3 517 0 517  0 0 97 6  0 0 19 0
 3 534 0 534  0 0 20 18  0 0 79 0
 3 532 0 532  0 0 22 17  0 0 79 0
 3 613 0 613  0 0 22 19  0 -2 -2 0
 3 616 0 616  0 0 19 20  0 -2 -2 0
 3 613 0 613  0 0 22 21  0 -2 -2 0
 3 535 0 535  0 0 69 22  0 0 29 0
 3 588 0 588  0 0 17 23  0 0 28 0
 3 587 0 587  0 0 21 24  0 0 25 0
 3 613 0 613  0 0 22 25  0 -2 -2 0
)panel";

// Each callback name reaches the member of the same name of the panel that
// holds the graphic.
template <void (Mainpanel::*member)(ZamGraphic*)>
void Route(ZamGraphic* graphic, void*)
{
    // The template gives one plain function per member, which fits a callback that takes a graphic
    // and a data pointer. Calling through a pointer to a virtual member still picks the override,
    // so Route<&Mainpanel::quit> on a MainpanelN ends in MainpanelN::quit. A graphic held by
    // another kind of container is ignored.
    if (auto* panel = dynamic_cast<Mainpanel*>(ZamContainer::getContainer(graphic)))
        (panel->*member)(graphic);
}

// A null graphic prints an empty class name, so a handler called by hand without a gadget can
// still report.
void Report(const char* member, const ZamGraphic* graphic)
{
    ZamPrint(" %s : %s method ...", graphic ? graphic->getClassInfo()->getName() : "", member);
}

} // namespace

// The default rectangle in the header, 680 by 633, equals the description's Size and the totals of
// its geometry tables; the three have to change together.
Mainpanel::Mainpanel(ZamDisplay* display, const char* name, const char* title,
                     const ZamRect& rect, unsigned long properties, int useAccelerators,
                     int visible, void* transientFor)
    : ZamGadgetContainer(display, name, title, rect, properties, useAccelerators, visible,
                         transientFor)
{
}

// Each string registered here has to match, letter for letter, the callback name that a gadget in
// the description carries. A new control needs an entry there, a virtual member and a line here.
void Mainpanel::initialize()
{
    // The stream works on its own copy of the text, so the constant stays as it is and another
    // panel can be read from it.
    std::istringstream in(description);
    read(in);
    registerCallback("wireframe", Route<&Mainpanel::wireframe>);
    registerCallback("about", Route<&Mainpanel::about>);
    registerCallback("mode", Route<&Mainpanel::mode>);
    registerCallback("lamp", Route<&Mainpanel::lamp>);
    registerCallback("nobaddata", Route<&Mainpanel::nobaddata>);
    registerCallback("resolution", Route<&Mainpanel::resolution>);
    // Here the gadget's name and its callback name differ: the menu is found as "data" but calls
    // back as "datafile". The other eleven controls use one name for both.
    registerCallback("datafile", Route<&Mainpanel::datafile>);
    registerCallback("look", Route<&Mainpanel::look>);
    registerCallback("light", Route<&Mainpanel::light>);
    registerCallback("image", Route<&Mainpanel::image>);
    registerCallback("quit", Route<&Mainpanel::quit>);
    registerCallback("colormap", Route<&Mainpanel::colormap>);
}

// These twelve bodies are what runs when a derived class leaves a member alone. The gadget then
// still answers, with a printed line giving its class and the member's name, and nothing else
// changes: on a plain Mainpanel the "Quit" button prints its line and the program goes on.
void Mainpanel::wireframe(ZamGraphic* graphic) { Report("wireframe", graphic); }
void Mainpanel::about(ZamGraphic* graphic) { Report("about", graphic); }
void Mainpanel::mode(ZamGraphic* graphic) { Report("mode", graphic); }
void Mainpanel::lamp(ZamGraphic* graphic) { Report("lamp", graphic); }
void Mainpanel::nobaddata(ZamGraphic* graphic) { Report("nobaddata", graphic); }
void Mainpanel::resolution(ZamGraphic* graphic) { Report("resolution", graphic); }
void Mainpanel::datafile(ZamGraphic* graphic) { Report("datafile", graphic); }
void Mainpanel::look(ZamGraphic* graphic) { Report("look", graphic); }
void Mainpanel::light(ZamGraphic* graphic) { Report("light", graphic); }
void Mainpanel::image(ZamGraphic* graphic) { Report("image", graphic); }
void Mainpanel::quit(ZamGraphic* graphic) { Report("quit", graphic); }
void Mainpanel::colormap(ZamGraphic* graphic) { Report("colormap", graphic); }
