#include <zamkit/gadgets/togglelfhandler.h>

#include <zamkit/gadgets/toggle.h>

ZAM_LOOK_MODULE(z221mlftoggle, z221toggle, ZamToggle, ZamLookMotif,
                CreateToggleMLFHandler, ZamToggleMLFHandler)
ZAM_LOOK_MODULE(z221wlftoggle, z221toggle, ZamToggle, ZamLookWindows,
                CreateToggleWLFHandler, ZamToggleWLFHandler)
ZAM_LOOK_MODULE(z221w95lftoggle, z221toggle, ZamToggle, ZamLookWindows95,
                CreateToggleW95LFHandler, ZamToggleW95LFHandler)
