#include <zamkit/panels/textfieldlfhandler.h>

#include <zamkit/panels/textfield.h>

ZAM_LOOK_MODULE(z221mlftextfd, z221textfd, ZamTextField, ZamLookMotif,
                CreateTextFieldMLFHandler, ZamTextFieldMLFHandler)
ZAM_LOOK_MODULE(z221wlftextfd, z221textfd, ZamTextField, ZamLookWindows,
                CreateTextFieldWLFHandler, ZamTextFieldWLFHandler)
ZAM_LOOK_MODULE(z221w95lftextfd, z221textfd, ZamTextField, ZamLookWindows95,
                CreateTextFieldW95LFHandler, ZamTextFieldW95LFHandler)
