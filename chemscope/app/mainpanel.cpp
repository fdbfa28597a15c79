// The main panel's layout is compiled in, in the panel description format,
// with the guide handlers that keep the right-hand column at the right
// edge, "About" and "Quit" at the bottom and the 3D area stretching when
// the window is resized.  The viewer's panels come in the Motif look only,
// so only that look's handlers are registered for its gadgets.
#include "mainpanel.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/error.h>

#include <sstream>

// Turns a text description into the panel's gadgets and connects their callback names to virtual
// members. Mainpanel::initialize reads the description and registers one Route instance for each
// name; when a gadget fires, Route finds the panel that holds it and calls the member. The members
// here print through Report, and MainpanelN overrides them with the real work. Object names,
// callback names and the order of items in the description are thus relied on by code elsewhere.
ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221contint);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221vtfinter);
ZAM_USE_MODULE(z221graphset);
ZAM_USE_MODULE(z221selector);
ZAM_USE_MODULE(z221vexclint);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221amenu);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221optmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221voptmint);

namespace {

// MainpanelN finds "info", "opaque", "mode" and "highquality" by object name, passes the menu's
// labels to load as molecule names, and passes the index of the chosen toggle in "mode" to the
// display, so the order of those six toggles matters. In the geometry rows, start, length and
// remainder add up to the panel's size: the "Molecule" frame has 471 + 174 + 8 = 653 across and 2
// + 45 + 453 = 500 down. Moving a gadget therefore means changing its object entry and both of its
// rows. The 464 by 494 of "drawarea" is repeated in MainpanelN::init.
const char* const description = R"panel(// Zam Version: 2.21
// File generated: Wed Sep 11 10:02:41 1996
// Creator class: ZamGadgetManagerOutput
Palettes 4
"ZamStMenu" 2 "lightgrey" "black" "-adobe-helvetica-bold-r-*-*-12-*-*-*-*-*-*-*" 0 solid solid 0 0 0
3 "Gray" "Black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
1 "Gray" "Black" "bold" "%helvetica-12-B" 0 solid solid 0 0 0
0 "Dim Gray" "Dim Gray" "fixed" 0 solid solid 0 0 0
ZamObjects 19
1 { 0 0 ZamFilledRectangle 3 3 464 494 } 32 "drawarea" 0
1 { 1 1 ZamFrame 471 2 174 45 0 "Molecule" 1 } 0 0
1 { 2 1 ZamFrame 471 46 174 64 0 "Interaction" 1 } 0 0
1 { 3 1 ZamFrame 471 110 174 114 0 "Layer" 1 } 0 0
1 { 4 1 ZamFrame 471 224 174 152 0 "Representation mode" 1 } 0 0
1 { 5 1 ZamFrame 471 376 174 44 0 "Rendering" 1 } 0 0
1 { 6 2 ZamOptionMenu 482 19 153 20 2 7 0
"benzene"
"asprin"
"alanin"
"cranbin"
"bio110d"
"bio116d"
"macropro" } 32 "molecule" 4 "molecule"
1 { 7 3 ZamColoredToggle 483 62 153 17 F1073741825 2 1 1 0 0 0 Y "Opaque" 0 0 65535 } 32 "opaque" 4 "opaque"
1 { 8 3 ZamColoredToggle 483 86 153 17 F1 2 1 1 0 0 0 Y "Spin" 0 0 65535 } 32 "spin" 4 "spin"
1 { 9 3 ZamColoredToggle 482 131 153 17 F1073741825 2 1 1 0 0 0 Y "Carbon" 0 0 65535 } 32 "carbon" 4 "carbon"
1 { 10 3 ZamColoredToggle 482 153 153 17 F1073741825 2 1 1 0 0 0 Y "Hydrogen" 0 0 65535 } 32 "hydrogen" 4 "hydrogen"
1 { 11 3 ZamColoredToggle 482 175 153 17 F1073741825 2 1 1 0 0 0 Y "Oxygen" 0 0 65535 } 32 "oxygen" 4 "oxygen"
1 { 12 3 ZamColoredToggle 482 197 153 17 F1073741825 2 1 1 0 0 0 Y "Others" 0 0 65535 } 32 "others" 4 "others"
1 { 13 3 ZamColoredToggle 483 395 153 17 F1 2 1 1 0 0 0 Y "High quality" 0 0 65535 } 32 "highquality" 4 "highquality"
1 { 14 1 ZamMessageLabel 471 423 45 22 0 "Info" 1 } 0 0
1 { 15 3 ZamTextField 500 423 145 22 F7 2 1 -1 0 "No information available" } 32 "info" 0
1 { 16 1 ZamButton 471 448 174 23 F1 2 16 Y "About" } 32 "about" 4 "about"
1 { 17 1 ZamButton 471 474 174 23 F1 2 16 Y "Quit" } 32 "quit" 4 "quit"
1 { 18 0 ZamSelector 0 6
1 ZamColoredToggle 481 242 153 17 F1 2 1 1 1 0 0 Y "Lines" 0 10078 0
1 ZamColoredToggle 481 264 153 17 F1 2 1 1 1 0 0 Y "Lines + Labels" 0 10078 0
1 ZamColoredToggle 481 286 153 17 F1 2 1 1 1 0 0 Y "Spheres" 0 10078 0
1 ZamColoredToggle 481 308 153 17 F1 2 1 1 1 0 0 Y "Sticks" 0 10078 0
1 ZamColoredToggle 481 330 153 17 F1 2 1 1 1 0 0 Y "Sticks + Spheres" 0 10078 0
1 ZamColoredToggle 481 352 153 17 F1 2 1 1 1 0 0 Y "Sticks + Cubes" 0 10078 0
 } 96 "mode" "Selector" 4 "mode"
Size 653 500
Background "grey75"
GeometryHandlers
1 100 0 653 0 653 0
19 3 3 0 3  464 0 464 0  0 0 186 0
 3 471 0 471  0 0 174 1  0 0 8 0
 3 471 0 471  0 0 174 2  0 0 8 0
 3 471 0 471  0 0 174 3  0 0 8 0
 3 471 0 471  0 0 174 4  0 0 8 0
 3 471 0 471  0 0 174 5  0 0 8 0
 3 482 0 482  0 0 153 6  0 0 18 0
 3 483 0 483  0 0 153 7  0 0 17 0
 3 483 0 483  0 0 153 8  0 0 17 0
 3 482 0 482  0 0 153 9  0 0 18 0
 3 482 0 482  0 0 153 10  0 0 18 0
 3 482 0 482  0 0 153 11  0 0 18 0
 3 482 0 482  0 0 153 12  0 0 18 0
 3 483 0 483  0 0 153 13  0 0 17 0
 3 471 0 471  0 0 45 14  0 0 137 0
 3 500 0 500  0 0 145 15  0 0 8 0
 3 471 0 471  0 0 174 16  0 0 8 0
 3 471 0 471  0 0 174 17  0 0 8 0
 3 481 0 481  0 0 153 18  0 0 19 0
1 100 0 500 0 500 0
19 3 0 0 3  494 0 494 0  0 0 3 0
 3 0 0 2  0 0 45 1  453 0 453 0
 3 0 0 46  0 0 64 2  390 0 390 0
 3 0 0 110  0 0 114 3  276 0 276 0
 3 0 0 224  0 0 152 4  124 0 124 0
 3 0 0 376  0 0 44 5  80 0 80 0
 3 0 0 19  0 0 20 6  461 0 461 0
 3 0 0 62  0 0 17 7  421 0 421 0
 3 0 0 86  0 0 17 8  397 0 397 0
 3 0 0 131  0 0 17 9  352 0 352 0
 3 0 0 153  0 0 17 10  330 0 330 0
 3 0 0 175  0 0 17 11  308 0 308 0
 3 0 0 197  0 0 17 12  286 0 286 0
 3 0 0 395  0 0 17 13  88 0 88 0
 3 0 0 423  0 0 22 14  55 0 55 0
 3 0 0 423  0 0 22 15  55 0 55 0
 3 448 0 448  0 0 23 16  0 0 29 0
 3 474 0 474  0 0 23 17  0 0 3 0
 3 0 0 242  0 0 127 18  131 0 131 0
)panel";

// Each callback name reaches the member of the same name of the panel that
// holds the graphic.
template <void (Mainpanel::*member)(ZamGraphic*)>
void Route(ZamGraphic* graphic, void*)
{
    // A call through a pointer to a virtual member still dispatches on the panel's real type, so
    // Route<&Mainpanel::spin> runs MainpanelN::spin in the working window. A graphic whose
    // container is not a Mainpanel is ignored.
    if (auto* panel = dynamic_cast<Mainpanel*>(ZamContainer::getContainer(graphic)))
        (panel->*member)(graphic);
}

void Report(const char* member, const ZamGraphic* graphic)
{
    // The class name comes from the gadget at run time; a null graphic prints an empty name
    // instead of being dereferenced.
    ZamPrint(" %s : %s method ...", graphic ? graphic->getClassInfo()->getName() : "", member);
}

} // namespace

void Mainpanel::initialize()
{
    std::istringstream in(description);
    read(in);
    // These strings must match the callback names in the description, whatever the order of the
    // calls. The member is a template argument, so each name gets a plain function of its own and
    // needs no user data to tell the controls apart. "drawarea" and "info" are object names
    // without a callback and so do not appear here.
    registerCallback("others", Route<&Mainpanel::others>);
    registerCallback("spin", Route<&Mainpanel::spin>);
    registerCallback("highquality", Route<&Mainpanel::highquality>);
    registerCallback("carbon", Route<&Mainpanel::carbon>);
    registerCallback("hydrogen", Route<&Mainpanel::hydrogen>);
    registerCallback("opaque", Route<&Mainpanel::opaque>);
    registerCallback("molecule", Route<&Mainpanel::molecule>);
    registerCallback("quit", Route<&Mainpanel::quit>);
    // In the description this name belongs to the selector as a whole, not to its six toggles.
    // MainpanelN::mode relies on that: it casts the graphic to a ZamSelector and does nothing if
    // the cast fails.
    registerCallback("mode", Route<&Mainpanel::mode>);
    registerCallback("about", Route<&Mainpanel::about>);
    registerCallback("oxygen", Route<&Mainpanel::oxygen>);
}

// The string repeats the member's name by hand, so renaming a member means changing both, along
// with its registration above.
void Mainpanel::others(ZamGraphic* graphic) { Report("others", graphic); }
void Mainpanel::spin(ZamGraphic* graphic) { Report("spin", graphic); }
void Mainpanel::highquality(ZamGraphic* graphic) { Report("highquality", graphic); }
void Mainpanel::carbon(ZamGraphic* graphic) { Report("carbon", graphic); }
void Mainpanel::hydrogen(ZamGraphic* graphic) { Report("hydrogen", graphic); }
void Mainpanel::opaque(ZamGraphic* graphic) { Report("opaque", graphic); }
void Mainpanel::molecule(ZamGraphic* graphic) { Report("molecule", graphic); }
// Does not end the program in a plain Mainpanel; the shutdown is in MainpanelN::quit.
void Mainpanel::quit(ZamGraphic* graphic) { Report("quit", graphic); }
void Mainpanel::mode(ZamGraphic* graphic) { Report("mode", graphic); }
void Mainpanel::about(ZamGraphic* graphic) { Report("about", graphic); }
void Mainpanel::oxygen(ZamGraphic* graphic) { Report("oxygen", graphic); }
