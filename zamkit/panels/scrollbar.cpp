#include <zamkit/panels/scrollbar.h>

#include <zamkit/base/classinfo.h>
#include <zamkit/graphics/gadget.h>

ZAM_DEFINE_CLASS_INFO(ZamScrollBar, ZamPropClassInfo);

ZAM_MODULE_INITIALIZER(z221scrollb)
{
    z221gadget();
    ZamScrollBar::_classinfo = new ZamPropClassInfo("ZamScrollBar", ZamGadget::_classinfo);
}
