#include <zamkit/panels/scrollbarlfhandler.h>

#include <zamkit/panels/scrollbar.h>

ZAM_LOOK_MODULE(z221mlfscrollb, z221scrollb, ZamScrollBar, ZamLookMotif,
                CreateScrollBarMLFHandler, ZamScrollBarMLFHandler)
ZAM_LOOK_MODULE(z221wlfscrollb, z221scrollb, ZamScrollBar, ZamLookWindows,
                CreateScrollBarWLFHandler, ZamScrollBarWLFHandler)
ZAM_LOOK_MODULE(z221w95lfscrollb, z221scrollb, ZamScrollBar, ZamLookWindows95,
                CreateScrollBarW95LFHandler, ZamScrollBarW95LFHandler)
