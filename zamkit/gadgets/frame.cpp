#include <zamkit/gadgets/frame.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/gadgets/messagelabel.h>

ZAM_DEFINE_CLASS_INFO(ZamFrame, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221frame)
{
    z221msglabel();
    ZamFrame::_classinfo = new ZamPropClassInfo("ZamFrame", ZamMessageLabel::_classinfo);
}
