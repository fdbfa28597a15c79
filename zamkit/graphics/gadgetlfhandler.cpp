#include <zamkit/graphics/gadgetlfhandler.h>

#include <zamkit/graphics/gadget.h>

ZAM_LOOK_MODULE(z221mlfgadget, z221gadget, ZamGadget, ZamLookMotif,
                CreateGadgetMLFHandler, ZamGadgetMLFHandler)
ZAM_LOOK_MODULE(z221wlfgadget, z221gadget, ZamGadget, ZamLookWindows,
                CreateGadgetWLFHandler, ZamGadgetWLFHandler)
ZAM_LOOK_MODULE(z221w95lfgadget, z221gadget, ZamGadget, ZamLookWindows95,
                CreateGadgetW95LFHandler, ZamGadgetW95LFHandler)
