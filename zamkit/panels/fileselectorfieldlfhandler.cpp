#include <zamkit/panels/fileselectorfieldlfhandler.h>

#include <zamkit/panels/fileselectorfield.h>

ZAM_LOOK_MODULE(z221mlffilesel, z221filesel, ZamFileSelectorField, ZamLookMotif,
                CreateFileSelectorFieldMLFHandler, ZamFileSelectorFieldMLFHandler)
ZAM_LOOK_MODULE(z221wlffilesel, z221filesel, ZamFileSelectorField, ZamLookWindows,
                CreateFileSelectorFieldWLFHandler, ZamFileSelectorFieldWLFHandler)
ZAM_LOOK_MODULE(z221w95lffilesel, z221filesel, ZamFileSelectorField, ZamLookWindows95,
                CreateFileSelectorFieldW95LFHandler, ZamFileSelectorFieldW95LFHandler)
