#include <zamkit/gadgets/framelfhandler.h>

#include <zamkit/gadgets/frame.h>

ZAM_LOOK_MODULE(z221mlfframe, z221frame, ZamFrame, ZamLookMotif,
                CreateFrameMLFHandler, ZamFrameMLFHandler)
ZAM_LOOK_MODULE(z221wlfframe, z221frame, ZamFrame, ZamLookWindows,
                CreateFrameWLFHandler, ZamFrameWLFHandler)
ZAM_LOOK_MODULE(z221w95lfframe, z221frame, ZamFrame, ZamLookWindows95,
                CreateFrameW95LFHandler, ZamFrameW95LFHandler)
