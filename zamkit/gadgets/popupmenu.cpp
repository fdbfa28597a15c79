#include <zamkit/gadgets/popupmenu.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/gadgets/abstractmenu.h>

ZAM_DEFINE_CLASS_INFO(ZamPopupMenu, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221menu)
{
    z221amenu();
    ZamPopupMenu::_classinfo = new ZamPropClassInfo("ZamPopupMenu", ZamAbstractMenu::_classinfo);
}
