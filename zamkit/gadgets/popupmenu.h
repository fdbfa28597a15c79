// ZamPopupMenu: a menu posted in a window of its own, and the cascades
// that items open.  A cascade knows the menu it opens from and the item
// of that menu.
#ifndef ZAMKIT_GADGETS_POPUPMENU_H
#define ZAMKIT_GADGETS_POPUPMENU_H

#include <zamkit/gadgets/abstractmenu.h>

class ZamPopupMenu : public ZamAbstractMenu
{
public:
    using ZamAbstractMenu::ZamAbstractMenu;

    ZamAbstractMenu* getParentMenu() const override { return _parentMenu; }
    // Set when the parent menu links its cascades.
    void setParentMenu(ZamAbstractMenu* parent, short index)
    {
        _parentMenu = parent;
        _indexInParent = index;
    }
    short getIndexInParent() const { return _indexInParent; }

    // The margins of an item, each side.
    static unsigned int getItemXMargin() { return 5; }
    static unsigned int getItemYMargin() { return 1; }

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

protected:
    ZamAbstractMenu* _parentMenu = nullptr;
    short _indexInParent = -1;
};

int z221menu();

#endif
