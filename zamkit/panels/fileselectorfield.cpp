#include <zamkit/panels/fileselectorfield.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/panels/textfield.h>

ZAM_DEFINE_CLASS_INFO(ZamFileSelectorField, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221filesel)
{
    z221textfd();
    ZamFileSelectorField::_classinfo =
        new ZamPropClassInfo("ZamFileSelectorField", ZamTextField::_classinfo);
}
