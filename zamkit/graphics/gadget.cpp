#include <zamkit/graphics/gadget.h>

#include <zamkit/base/classinfo.h>

ZAM_DEFINE_CLASS_INFO(ZamGadget, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221gadget)
{
    ZamGadget::_classinfo = new ZamPropClassInfo("ZamGadget", nullptr);
}
