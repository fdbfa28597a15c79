// ZamTearOffMenu: a popup menu that can also be torn off into a window of
// its own, which stays open beside the application's windows.  Panel files
// store whether tearing off is enabled.  The torn-off window is a titled
// top-level window holding a copy of the menu whose items choose as the
// posted menu's do; the menu owns it, and closing it from the window
// manager removes it.
#ifndef ZAMKIT_GADGETS_TEAROFFMENU_H
#define ZAMKIT_GADGETS_TEAROFFMENU_H

#include <zamkit/gadgets/popupmenu.h>

class ZamTearOffView;

class ZamTearOffMenu : public ZamPopupMenu
{
public:
    using ZamPopupMenu::ZamPopupMenu;
    // The popup menu, then the tear-off flag.
    ZamTearOffMenu(ZamInputFile& file, ZamPalette* palette);
    // The flag too; the copy has no torn-off window.
    ZamTearOffMenu(const ZamTearOffMenu& source);
    // Removes the torn-off window.
    ~ZamTearOffMenu() override;
    ZamTearOffMenu& operator=(const ZamTearOffMenu&) = delete;

    // Turning tearing off off removes the torn-off window.
    void enableTearOff(int on);
    int isTearOffEnabled() const { return _tearOffEnabled; }
    // Opens the torn-off window with its top-left corner at the point (on
    // the screen), the title a message key; nothing while tearing off is
    // disabled; an open one only moves there.
    void tearOff(const ZamPoint& p, const char* title);
    // Moves the torn-off window to the point; nothing without one.  The
    // title is not used.
    void createTearOffMenu(const ZamPoint& p, const char* title);
    void removeTearOffMenu();
    // The torn-off window, or null.
    ZamContainer* getTearOffView() const;
    // The copy of the menu it shows, or null.
    ZamPopupMenu* getTornOffItems() const;

    ZamGraphic* copy() const override { return new ZamTearOffMenu(*this); }
    // The popup menu, then the tear-off flag.
    void write(ZamOutputFile& file) const override;
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

private:
    static void Closed(ZamView* view, void* menu);

    ZamTearOffView* _tearOffView = nullptr;
    int _tearOffEnabled = 0;
};

#endif
