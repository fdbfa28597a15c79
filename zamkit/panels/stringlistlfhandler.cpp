#include <zamkit/panels/stringlistlfhandler.h>

#include <zamkit/panels/stringlist.h>

ZAM_LOOK_MODULE(z221mlfslist, z221slist, ZamStringList, ZamLookMotif,
                CreateStringListMLFHandler, ZamStringListMLFHandler)
ZAM_LOOK_MODULE(z221wlfslist, z221slist, ZamStringList, ZamLookWindows,
                CreateStringListWLFHandler, ZamStringListWLFHandler)
ZAM_LOOK_MODULE(z221w95lfslist, z221slist, ZamStringList, ZamLookWindows95,
                CreateStringListW95LFHandler, ZamStringListW95LFHandler)
