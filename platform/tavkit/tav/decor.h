// TavDecor: a window-like frame drawn on a stage around an inner area: a
// decoration border in its own colour, a title bar with a text, scroll
// bars on chosen sides and an icon.  Programs lay their work area in
// interior() and hand the decor the actor they put there (a frame, a
// scene's view port): the decor draws only what surrounds it, closes the
// inner actor with it into the icon, and scrolls a frame's inner stage
// with its scroll bars.
#ifndef TAV_DECOR_H
#define TAV_DECOR_H

#include <tav/actor2d.h>

#include <string>

class TavColor;
class TavStage;

class TavDecor : public Tav2dActor
{
public:
    TavDecor(TavDirector* director, const Tav2dRect& rect);
    explicit TavDecor(TavIStream& in);
    // A copy has neither the icon nor the inner actor.
    TavDecor(const TavDecor& other);
    ~TavDecor() override;
    TavActor* copy() const override { return new TavDecor(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavDecor(in); }

    // The decoration: a border of the width, in the decoration colour.
    void showDecoration(unsigned short border);
    void hideDecoration();
    int isDecorationShown() const { return decorated_; }
    unsigned short getBorder() const { return border_; }
    // Null draws it in the look's colours; the colour's name is saved.
    void setDecorationColor(TavColor* color);
    const char* getDecorationColorName() const { return colorName_.c_str(); }

    // The title bar, of the height, along the top inside the decoration.
    void showTitleBar(const char* title, unsigned short height);
    void hideTitleBar();
    int isTitleBarShown() const { return titled_; }
    const char* getTitle() const { return title_.c_str(); }
    unsigned short getTitleHeight() const { return titleHeight_; }

    // Scroll bars: the horizontal one at the bottom (position 1) or the
    // top (0), the vertical one at the right (1) or the left (0).  Each
    // shows the part of the inner frame's stage that the frame shows, out
    // of that stage's actors and its unmoved view; dragging its knob or
    // clicking beside it scrolls the stage.
    void showScrollBars(int horizontal, int vertical, int horizontalPosition,
                        int verticalPosition, unsigned short size);
    void hideScrollBars(int horizontal, int vertical);
    int hasScrollBar(int vertical) const { return vertical ? vBar_ : hBar_; }
    int scrollBarPosition(int vertical) const { return vertical ? vRight_ : hBottom_; }
    unsigned short getScrollBarSize() const { return barSize_; }

    // The icon flag alone, as the record keeps it; iconify shows it.
    void setIcon(int on) { icon_ = on != 0; }
    int isIcon() const { return icon_; }

    // The actor in the interior, which the program places there and keeps
    // (the decor does not own it, and is let go of it with null before it
    // is deleted elsewhere).
    void setInner(Tav2dActor* inner);
    Tav2dActor* getInner() const { return inner_; }
    // The icon: an actor (a label) that the decor owns from now on and
    // draws at its corner while iconified; a previous one is deleted.
    // Without one the icon is a label of the title.
    void icon(Tav2dActor* label);
    Tav2dActor* getIcon() const { return iconActor_; }
    // 1 shrinks the decor to its icon and hides the inner actor; 0 (or a
    // click on the icon) gives back the window as it was.
    void iconify(int on);
    int isIconified() const { return iconified_; }

    // What the decoration, title bar and scroll bars leave inside.
    Tav2dRect interior() const;
    // 1 when the point of the stage lies on the border or the title bar of
    // the open decor.
    int isOnDecoration(const Tav2dPoint& point) const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;

private:
    // Where a bar lies on the stage, and where its knob lies along it
    // (start and length, in pixels from the bar's start).
    Tav2dRect barBox(int vertical) const;
    void knob(int vertical, int& start, int& length) const;
    // The inner frame's stage, or null.
    TavStage* scrolled() const;
    // Scrolls the inner stage so that the visible part starts at the bar's
    // place along (in pixels from the bar's start).
    void scrollTo(int vertical, int along);

    int decorated_ = 0;
    unsigned short border_ = 0;
    std::string colorName_;
    int titled_ = 0;
    std::string title_;
    unsigned short titleHeight_ = 0;
    int hBar_ = 0, vBar_ = 0, hBottom_ = 1, vRight_ = 1;
    unsigned short barSize_ = 16;
    int icon_ = 0;
    Tav2dActor* inner_ = nullptr;
    Tav2dActor* iconActor_ = nullptr;
    // The window's place while it is an icon.
    Tav2dRect openRect_;
    // The bar whose knob is dragged (-1: none) and where it was taken.
    int iconified_ = 0;
    int dragging_ = -1;
    int grab_ = 0;
};

#endif
