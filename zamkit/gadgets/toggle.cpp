#include <zamkit/gadgets/toggle.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamToggle, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221toggle)
{
    z221gadget();
    ZamToggle::_classinfo = new ZamPropClassInfo("ZamToggle", ZamGadget::_classinfo);
}
