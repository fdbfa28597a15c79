#include <zamkit/gadgets/optionmenu.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamOptionMenu, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221optmenu)
{
    z221gadget();
    ZamOptionMenu::_classinfo = new ZamPropClassInfo("ZamOptionMenu", ZamGadget::_classinfo);
}
