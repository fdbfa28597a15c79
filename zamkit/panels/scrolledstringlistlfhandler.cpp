#include <zamkit/panels/scrolledstringlistlfhandler.h>

#include <zamkit/panels/scrolledstringlist.h>

ZAM_LOOK_MODULE(z221mlfsclist, z221sclist, ZamScrolledStringList, ZamLookMotif,
                CreateScrolledStringListMLFHandler, ZamScrolledStringListMLFHandler)
ZAM_LOOK_MODULE(z221wlfsclist, z221sclist, ZamScrolledStringList, ZamLookWindows,
                CreateScrolledStringListWLFHandler, ZamScrolledStringListWLFHandler)
ZAM_LOOK_MODULE(z221w95lfsclist, z221sclist, ZamScrolledStringList, ZamLookWindows95,
                CreateScrolledStringListW95LFHandler, ZamScrolledStringListW95LFHandler)
