// Menus: TavPopupMenu posts a column of items in a window of its own (the
// GUI toolkit's popup menu) and TavMenuItem is one item: a text, a bitmap,
// a 2D actor or a separator, with check, sensitive and read-only flags, a
// callback key and an optional sub-menu.  Choosing an item runs its item
// callback, or the callback registered under its key on the menu's stage,
// or the menu's own callback; each gets the menu that holds the item,
// whose chosen index is then readable.  Panels hold menus: the record of a
// menu lists its items, each sub-menu's record nested after its item.
#ifndef TAV_MENU_H
#define TAV_MENU_H

#include <tav/actor2d.h>

#include <memory>
#include <string>
#include <vector>

class TavBitmap;
class TavIStream;
class TavMakeUp;
class TavOStream;
class TavMenuItem;
class TavPopupMenu;
class ZamPopupMenu;
class ZamTearOffMenu;

class TavMenuItemCallback : public TavCallback
{
public:
    void activate(TavActor*) override {}
    virtual void activate(TavPopupMenu*, TavMenuItem*) {}
};

// Flags of menu items.
enum { TavMenuCheck = 0x1, TavMenuChecked = 0x2, TavMenuInsensitive = 0x4, TavMenuReadOnly = 0x8 };

class TavMenuItem
{
public:
    // A copy shares the bitmap, the callback and the sub-menu.
    TavMenuItem* copy() const;
    // A separator.
    TavMenuItem() {}
    explicit TavMenuItem(const char* text, const char* callbackName = nullptr);
    explicit TavMenuItem(TavBitmap* bitmap);
    // Shows the actor, which the item owns.
    explicit TavMenuItem(Tav2dActor* actor);
    ~TavMenuItem();
    TavMenuItem(const TavMenuItem&) = delete;
    TavMenuItem& operator=(const TavMenuItem&) = delete;

    const char* getText() const { return text_.c_str(); }
    TavBitmap* getBitmap() const { return bitmap_; }
    // The bitmap's file, kept when the bitmap could not be read.
    const char* getBitmapName() const { return bitmapName_.c_str(); }
    Tav2dActor* getActor() const { return actor_; }
    int isSeparator() const
    {
        return text_.empty() && !bitmap_ && bitmapName_.empty() && !actor_;
    }
    unsigned getFlags() const { return flags_; }
    int isChecked() const { return (flags_ & TavMenuChecked) != 0; }
    void setFlag(unsigned flag, int on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    const char* getCallbackName() const { return callbackName_.c_str(); }
    void setCallbackName(const char* name) { callbackName_ = name ? name : ""; }
    // Not owned.
    void setCallback(TavMenuItemCallback* callback) { callback_ = callback; }
    TavMenuItemCallback* getCallback() const { return callback_; }
    // Shown as a cascade; owned when asked (the item's copy then copies
    // it), else shared.
    void setSubMenu(TavPopupMenu* menu, int owned = 0);
    TavPopupMenu* getSubMenu() const { return subMenu_; }
    // The menu that holds the item.
    TavPopupMenu* menu() const { return menu_; }

    // The item's record in its menu's.  Reading fails on a malformed one
    // and leaves null.
    void write(TavOStream& out) const;
    static TavMenuItem* read(TavIStream& in);

private:
    friend class TavPopupMenu;
    std::string text_;
    TavBitmap* bitmap_ = nullptr;
    std::string bitmapName_;
    Tav2dActor* actor_ = nullptr;
    unsigned flags_ = 0;
    std::string callbackName_;
    TavMenuItemCallback* callback_ = nullptr;
    TavPopupMenu* subMenu_ = nullptr;
    bool ownsSubMenu_ = false;
    TavPopupMenu* menu_ = nullptr;
};

class TavPopupMenu : public Tav2dActor
{
public:
    // Items of the labels; thickness of the relief; the make-up's server
    // font when it has one.
    TavPopupMenu(TavDirector* director, unsigned count, const char* const* labels,
                 unsigned thickness, TavMakeUp* makeUp);
    explicit TavPopupMenu(TavIStream& in);
    // The actor as it is (place, flags, name, callback) with copies of the
    // items; not posted, nothing chosen or selected.
    TavPopupMenu(const TavPopupMenu& other);
    ~TavPopupMenu() override;
    TavActor* copy() const override { return new TavPopupMenu(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavPopupMenu(in); }
    // The make-ups of the items' actors and sub-menus, which the menu's
    // record names.
    std::vector<const TavMakeUp*> partMakeUps() const override;

    unsigned count() const { return unsigned(items_.size()); }
    // The menu owns the item; index -1 appends.
    void addItem(TavMenuItem* item, long index);
    void removeItem(unsigned index);
    // Null past the last item.
    TavMenuItem* getItem(unsigned index) const;
    // The index of the item chosen last, -1 before any.
    long getChosen() const { return chosen_; }
    // Names are resolved on this stage; when null, on the menu's own, or
    // on that of the menu whose item shows this one as a cascade.
    void setStage(TavStage* stage) { from_ = stage; }
    TavStage* namesStage() const;

    // Posts the menu with its corner at the point of the screen.
    void show(const Tav2dPoint& point, int grab);
    // Posts the menu with the grab below the rectangle of the stage's
    // window, naming callbacks on that stage: how bars and combo boxes
    // drop their menus down.
    void showBelow(TavStage* stage, const Tav2dRect& rect);
    void hide();
    int isShown() const;
    // The window the menu is posted in, and where an item lies in it.
    Window xWindow() const;
    Tav2dRect itemBox(unsigned index) const;
    // Where that window lies on the screen; empty while the menu is down.
    Tav2dRect postedBox() const;
    // Input for the posted menu that reached another window: a menu
    // posted without a grab by a press elsewhere is driven by that press's
    // drag and release.  The event's position is taken in the posted
    // window.  1 when the menu used it, 0 while it is down.
    int handleEvent(const TavEvent& event);

    // Tearing off: a titled top-level window of its own that stays open
    // beside the program's, its items choosing as the posted menu's do.
    // Turning tearing off off closes that window.
    void enableTearOff(int on);
    int isTearOffEnabled() const { return tearOff_; }
    // Opens the window with its corner at the point of the screen, or
    // moves the open one there; nothing while tearing off is off.
    void tearOff(const Tav2dPoint& point);
    int isTornOff() const;
    Window tornOffWindow() const;
    Tav2dRect tornOffItemBox(unsigned index) const;
    int isAMenu() const { return 1; }

    // The toolkit's menu chose the item.
    void chosen(long index);

    // In place: a menu that shows on a stage (visible, or standing there
    // while the stage is edited) draws its items there, in a column inside
    // its relief, and a TavPopupMenuRole lets the user pick one, which
    // becomes the selected item.  Fitting sizes the menu to its items, its
    // corner kept; a menu that comes to show without a size is fitted.
    int isPostedOnDemand() const override { return 1; }
    void shown(int on) override;
    void fitToContents();
    // Where the item lies on the stage; empty past the last.
    Tav2dRect placedItemBox(unsigned index) const;
    // The item at the point of the stage, -1 for none.
    long placedItemAt(const Tav2dPoint& point) const;
    // The selected item, -1 for none; it follows its item as items come
    // and go, and goes with it.
    long getSelected() const { return selected_; }
    void select(long index);
    // Changes of an item that show at once, in place and posted.
    void setItemFlag(unsigned index, unsigned flag, int on);
    void setItemCallbackName(unsigned index, const char* name);
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

private:
    // The toolkit's menu, made on first use: menus read without a server
    // have none.
    ZamPopupMenu* zam() const;
    void rebuild() const;
    // With the sub-menus first, before the menu shows.
    void rebuildAll() const;
    // Sets (1) or clears (0) the toolkit items' cascades.
    void lendCascades(int lend) const;
    std::vector<std::unique_ptr<TavMenuItem>> items_;
    unsigned thickness_;
    int tearOff_ = 0;
    mutable ZamTearOffMenu* menu_ = nullptr;
    mutable const TavPopupMenu* parent_ = nullptr;
    TavStage* from_ = nullptr;
    long chosen_ = -1;
    short selected_ = -1;
};

// Picks the items of a menu drawn in place: a press on a selectable item
// selects it and runs the menu's callback.  Separators, insensitive and
// read-only items are not selectable, unless a subclass says otherwise.
class TavPopupMenuRole : public TavRole
{
public:
    int input2d(TavActor* actor, const TavEvent& event, TavStage* stage) override;
    const char* className() const override { return "TavPopupMenuRole"; }
    virtual int isSelectable(TavMenuItem* item) const;
};

#endif
