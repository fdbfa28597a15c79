#include <zamkit/gadgets/messagelabellfhandler.h>

#include <zamkit/gadgets/messagelabel.h>

ZAM_LOOK_MODULE(z221mlfmsglabel, z221msglabel, ZamMessageLabel, ZamLookMotif,
                CreateMessageLabelMLFHandler, ZamMessageLabelMLFHandler)
ZAM_LOOK_MODULE(z221wlfmsglabel, z221msglabel, ZamMessageLabel, ZamLookWindows,
                CreateMessageLabelWLFHandler, ZamMessageLabelWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmsglabel, z221msglabel, ZamMessageLabel, ZamLookWindows95,
                CreateMessageLabelW95LFHandler, ZamMessageLabelW95LFHandler)
