#include <zamkit/gadgets/buttonlfhandler.h>

#include <zamkit/gadgets/button.h>

ZAM_LOOK_MODULE(z221mlfbutton, z221button, ZamButton, ZamLookMotif,
                CreateButtonMLFHandler, ZamButtonMLFHandler)
ZAM_LOOK_MODULE(z221wlfbutton, z221button, ZamButton, ZamLookWindows,
                CreateButtonWLFHandler, ZamButtonWLFHandler)
ZAM_LOOK_MODULE(z221w95lfbutton, z221button, ZamButton, ZamLookWindows95,
                CreateButtonW95LFHandler, ZamButtonW95LFHandler)
