#include <zamkit/gadgets/popupmenu.h>

ZAM_DEFINE_CLASS_INFO(ZamPopupMenu, ZamGraphicClassInfo);

ZAM_MODULE_INITIALIZER(z221menu)
{
    z221amenu();
    ZamPopupMenu::_classinfo =
        new ZamGraphicClassInfo("ZamPopupMenu", ZamAbstractMenu::_classinfo, nullptr);
}
