#include <zamkit/panels/textfield.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamTextField, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221textfd)
{
    z221gadget();
    ZamTextField::_classinfo = new ZamPropClassInfo("ZamTextField", ZamGadget::_classinfo);
}
