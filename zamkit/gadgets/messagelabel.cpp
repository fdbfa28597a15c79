#include <zamkit/gadgets/messagelabel.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamMessageLabel, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221msglabel)
{
    z221gadget();
    ZamMessageLabel::_classinfo = new ZamPropClassInfo("ZamMessageLabel", ZamGadget::_classinfo);
}
