// TavMenuBar: a row of titles along a panel, each with the popup menu it
// opens below it.  A click on a title posts its menu with the pointer
// grabbed; a click on an item chooses it, a click elsewhere closes the
// menu.  The bar owns its menus and names their callbacks on its stage,
// so a panel file holds the bar with its menus and the stage's
// registered callbacks answer the items' keys.
#ifndef TAV_MENUBAR_H
#define TAV_MENUBAR_H

#include <tav/actor2d.h>

#include <memory>
#include <string>
#include <vector>

class TavPopupMenu;

class TavMenuBar : public TavReliefRectangle
{
public:
    // The menus, one a title, may be null (the title then opens nothing);
    // the bar takes them over.
    TavMenuBar(TavDirector* director, const Tav2dRect& rect, unsigned count,
               const char* const* titles, TavPopupMenu* const* menus);
    explicit TavMenuBar(TavIStream& in);
    // Copies the menus.
    TavMenuBar(const TavMenuBar& other);
    ~TavMenuBar() override;
    TavActor* copy() const override { return new TavMenuBar(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavMenuBar(in); }
    // The make-ups of the menus and of what they hold.
    std::vector<const TavMakeUp*> partMakeUps() const override;

    // Titles.  Index -1 (or past the last) appends; the bar owns the menu.
    unsigned count() const { return unsigned(titles_.size()); }
    void insertItem(long index, const char* title, TavPopupMenu* menu);
    void removeItem(unsigned index);
    void empty();
    // Null past the last title.
    const char* getLabel(unsigned index) const;
    void setLabel(unsigned index, const char* title);
    TavPopupMenu* getMenu(unsigned index) const;

    // Sizes the bar to its titles side by side, its corner kept.
    void fitToContents();

    // Where the title lies in the stage's window; empty past the last.
    Tav2dRect titleBox(unsigned index) const;
    // Posts the title's menu below the title.
    void open(unsigned index);

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;

private:
    struct Title
    {
        std::string text;
        std::unique_ptr<TavPopupMenu> menu;
    };
    int titleWidth(const std::string& text) const;
    std::vector<Title> titles_;
};

#endif
