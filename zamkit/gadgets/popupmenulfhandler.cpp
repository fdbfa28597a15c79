#include <zamkit/gadgets/popupmenulfhandler.h>

#include <zamkit/gadgets/popupmenu.h>

ZAM_LOOK_MODULE(z221mlfmenu, z221menu, ZamPopupMenu, ZamLookMotif,
                CreatePopupMenuMLFHandler, ZamPopupMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfmenu, z221menu, ZamPopupMenu, ZamLookWindows,
                CreatePopupMenuWLFHandler, ZamPopupMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmenu, z221menu, ZamPopupMenu, ZamLookWindows95,
                CreatePopupMenuW95LFHandler, ZamPopupMenuW95LFHandler)
