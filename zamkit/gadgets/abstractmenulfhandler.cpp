#include <zamkit/gadgets/abstractmenulfhandler.h>

#include <zamkit/gadgets/abstractmenu.h>

ZAM_LOOK_MODULE(z221mlfamenu, z221amenu, ZamAbstractMenu, ZamLookMotif,
                CreateAbstractMenuMLFHandler, ZamAbstractMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfamenu, z221amenu, ZamAbstractMenu, ZamLookWindows,
                CreateAbstractMenuWLFHandler, ZamAbstractMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfamenu, z221amenu, ZamAbstractMenu, ZamLookWindows95,
                CreateAbstractMenuW95LFHandler, ZamAbstractMenuW95LFHandler)
