// Menus: TavPopupMenu posts a column of items in a window of its own (the
// GUI toolkit's popup menu) and TavMenuItem is one item: a text, a bitmap
// or a separator, with check, sensitive and read-only flags, a callback key
// and an optional sub-menu.  Choosing an item runs its item callback, or
// the callback registered under its key on the menu's stage, or the menu's
// own callback; each gets the menu, whose chosen index is then readable.
#ifndef TAV_MENU_H
#define TAV_MENU_H

#include <tav/actor2d.h>

#include <memory>
#include <string>
#include <vector>

class TavBitmap;
class TavMakeUp;
class TavMenuItem;
class TavPopupMenu;
class ZamPopupMenu;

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
    ~TavMenuItem();
    TavMenuItem(const TavMenuItem&) = delete;
    TavMenuItem& operator=(const TavMenuItem&) = delete;

    const char* getText() const { return text_.c_str(); }
    TavBitmap* getBitmap() const { return bitmap_; }
    int isSeparator() const { return text_.empty() && !bitmap_; }
    unsigned getFlags() const { return flags_; }
    int isChecked() const { return (flags_ & TavMenuChecked) != 0; }
    void setFlag(unsigned flag, int on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    const char* getCallbackName() const { return callbackName_.c_str(); }
    void setCallbackName(const char* name) { callbackName_ = name ? name : ""; }
    // Not owned.
    void setCallback(TavMenuItemCallback* callback) { callback_ = callback; }
    TavMenuItemCallback* getCallback() const { return callback_; }
    // Not owned; shown as a cascade.
    void setSubMenu(TavPopupMenu* menu) { subMenu_ = menu; }
    TavPopupMenu* getSubMenu() const { return subMenu_; }

private:
    std::string text_;
    TavBitmap* bitmap_ = nullptr;
    unsigned flags_ = 0;
    std::string callbackName_;
    TavMenuItemCallback* callback_ = nullptr;
    TavPopupMenu* subMenu_ = nullptr;
};

class TavPopupMenu : public Tav2dActor
{
public:
    // Items of the labels; thickness of the relief; the make-up's font and
    // colours when not null.
    TavPopupMenu(TavDirector* director, unsigned count, const char* const* labels,
                 unsigned thickness, TavMakeUp* makeUp);
    ~TavPopupMenu() override;
    // A menu with copies of the items.  Programs make their menus: a
    // stage's save leaves them out.
    TavActor* copy() const override;
    TavClassInfo* classInfo() const override;

    unsigned count() const { return unsigned(items_.size()); }
    // The menu owns the item; index -1 appends.
    void addItem(TavMenuItem* item, long index);
    void removeItem(unsigned index);
    // Null past the last item.
    TavMenuItem* getItem(unsigned index) const;
    // The index of the item chosen last, -1 before any.
    long getChosen() const { return chosen_; }
    // Names are resolved on this stage (the menu's own when null).
    void setStage(TavStage* stage) { from_ = stage; }

    // Posts the menu with its corner at the point of the screen.
    void show(const Tav2dPoint& point, int grab);
    void hide();
    int isShown() const;
    // The window the menu is posted in, and where an item lies in it.
    Window xWindow() const;
    Tav2dRect itemBox(unsigned index) const;
    int isAMenu() const { return 1; }

    // The toolkit's menu chose the item.
    void chosen(long index);

private:
    void rebuild();
    std::vector<std::unique_ptr<TavMenuItem>> items_;
    ZamPopupMenu* menu_;
    TavStage* from_ = nullptr;
    long chosen_ = -1;
};

#endif
