#include <zamkit/panels/stringlist.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamStringList, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221slist)
{
    z221gadget();
    ZamStringList::_classinfo = new ZamPropClassInfo("ZamStringList", ZamGadget::_classinfo);
}
