#include <zamkit/panels/scrolledstringlist.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/panels/stringlist.h>

ZAM_DEFINE_CLASS_INFO(ZamScrolledStringList, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221sclist)
{
    z221slist();
    ZamScrolledStringList::_classinfo =
        new ZamPropClassInfo("ZamScrolledStringList", ZamStringList::_classinfo);
}
