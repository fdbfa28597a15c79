#include <zamkit/gadgets/button.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/gadgets/messagelabel.h>

ZAM_DEFINE_CLASS_INFO(ZamButton, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221button)
{
    z221msglabel();
    ZamButton::_classinfo = new ZamPropClassInfo("ZamButton", ZamMessageLabel::_classinfo);
}
