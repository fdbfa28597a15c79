// ZamTearOffMenu and its torn-off window.  The window holds a copy of the
// menu without a pop view of its own, driven by the "Popup" interactor
// like a menu in any container: a press or drag highlights, a release
// chooses, cascades post in their own pop views and their choices come
// back up through the copy.  After each choice the copy's highlight is
// cleared, unless the callback took the window away.
#include <zamkit/gadgets/tearoffmenu.h>

#include <zamkit/base/display.h>
#include <zamkit/gadgets/popupmenuinteractor.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>

#include <istream>
#include <utility>

ZAM_DEFINE_CLASS_INFO(ZamTearOffMenu, ZamGraphicClassInfo);

namespace {

// A copy of a menu that lives in another window than a pop view.
class TornOffItems : public ZamPopupMenu
{
public:
    explicit TornOffItems(const ZamPopupMenu& menu) : ZamPopupMenu(menu) { releaseView(); }
};

} // namespace

class ZamTearOffView : public ZamContainer
{
public:
    ZamTearOffView(ZamDisplay* display, ZamPopupMenu* items, const ZamPoint& p,
                   const char* title)
        : ZamContainer(display, "TearOff", title ? title : "ZamTearOffMenu", Place(items, p), 0,
                       1),
          items_(items)
    {
        addObject(items, 0);
        setObjectInteractor(items, CreateViewPopupMenuInteractor());
        const auto* look = static_cast<const ZamPopupMenuLFHandler*>(
            display->getObjectLFHandler(ZamPopupMenu::_classinfo));
        if (look)
            setBackground(look->getBackground(items));
    }
    ~ZamTearOffView() override
    {
        if (deleted_)
            *deleted_ = true;
    }

    void handleInput(ZamEvent& event) override
    {
        // Items are chosen one click at a time, however quick.
        if (event.type == ZamEvDoubleClick || event.type == ZamEvMultiClick)
            event.type = ZamEvButtonDown;
        bool deleted = false;
        deleted_ = &deleted;
        ZamContainer::handleInput(event);
        if (deleted)
            return;
        deleted_ = nullptr;
        const bool chose = event.type == ZamEvButtonUp ||
                           (event.type == ZamEvKeyUp &&
                            (event.data.code == ZamKeyReturn || event.data.code == ' '));
        const short selected = items_->getSelection();
        if (!chose || selected < 0)
            return;
        ZamPopupMenu* cascade = items_->getItem(static_cast<unsigned short>(selected))->_submenu;
        if (cascade && cascade->isShown())
            return;
        items_->setSelection(-1);
        items_->reDrawItem(static_cast<unsigned short>(selected));
    }

    ZamPopupMenu* items() const { return items_; }

private:
    static ZamRect Place(const ZamPopupMenu* items, const ZamPoint& p)
    {
        ZamRect box;
        items->boundingBox(box, nullptr);
        return ZamRect(p.x, p.y, box.width, box.height);
    }

    ZamPopupMenu* items_;
    bool* deleted_ = nullptr;
};

ZamTearOffMenu::ZamTearOffMenu(ZamInputFile& file, ZamPalette* palette)
    : ZamPopupMenu(file, palette)
{
    file.stream() >> _tearOffEnabled;
}

ZamTearOffMenu::ZamTearOffMenu(const ZamTearOffMenu& source)
    : ZamPopupMenu(source), _tearOffEnabled(source._tearOffEnabled)
{
}

ZamTearOffMenu::~ZamTearOffMenu() { removeTearOffMenu(); }

void ZamTearOffMenu::enableTearOff(int on)
{
    _tearOffEnabled = on;
    if (!on)
        removeTearOffMenu();
}

void ZamTearOffMenu::tearOff(const ZamPoint& p, const char* title)
{
    if (!_tearOffEnabled)
        return;
    if (_tearOffView) {
        createTearOffMenu(p, title);
        return;
    }
    _tearOffView = new ZamTearOffView(getDisplay(), new TornOffItems(*this), p, title);
    _tearOffView->setDestroyCallback(Closed, this);
}

void ZamTearOffMenu::createTearOffMenu(const ZamPoint& p, const char*)
{
    if (_tearOffView)
        _tearOffView->move(p);
}

void ZamTearOffMenu::removeTearOffMenu()
{
    delete std::exchange(_tearOffView, nullptr);
}

void ZamTearOffMenu::Closed(ZamView*, void* menu)
{
    static_cast<ZamTearOffMenu*>(menu)->removeTearOffMenu();
}

ZamContainer* ZamTearOffMenu::getTearOffView() const
{
    return _tearOffView;
}

ZamPopupMenu* ZamTearOffMenu::getTornOffItems() const
{
    return _tearOffView ? _tearOffView->items() : nullptr;
}

void ZamTearOffMenu::write(ZamOutputFile& file) const
{
    ZamPopupMenu::write(file);
    file.stream() << ' ' << _tearOffEnabled;
}

ZamGraphic* ZamTearOffMenu::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamTearOffMenu(file, palette);
}
