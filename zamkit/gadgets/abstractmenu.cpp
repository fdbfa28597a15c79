#include <zamkit/gadgets/abstractmenu.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamAbstractMenu, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221amenu)
{
    z221gadget();
    ZamAbstractMenu::_classinfo = new ZamPropClassInfo("ZamAbstractMenu", ZamGadget::_classinfo);
}
