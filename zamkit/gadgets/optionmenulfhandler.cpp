#include <zamkit/gadgets/optionmenulfhandler.h>

#include <zamkit/gadgets/optionmenu.h>

ZAM_LOOK_MODULE(z221mlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookMotif,
                CreateOptionMenuMLFHandler, ZamOptionMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows,
                CreateOptionMenuWLFHandler, ZamOptionMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows95,
                CreateOptionMenuW95LFHandler, ZamOptionMenuW95LFHandler)
