// The view module's initialiser: the process's application context, made
// before any display, and the class records of the two view classes.
#include <zamkit/render/appcontext.h>
#include <zamkit/render/view.h>

ZAM_MODULE_INITIALIZER(z221view)
{
    ZamGetApplicationContext();
    ZamAbstractView::_classinfo = new ZamPropClassInfo("ZamAbstractView", nullptr);
    ZamView::_classinfo = new ZamPropClassInfo("ZamView", ZamAbstractView::_classinfo);
}
