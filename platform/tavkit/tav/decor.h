// TavDecor: a window-like frame drawn on a stage around an inner area: a
// decoration border in its own colour, a title bar with a text, scroll
// bar troughs on chosen sides and an icon flag.  Programs lay their work
// area in interior(); the decor draws only what surrounds it.
#ifndef TAV_DECOR_H
#define TAV_DECOR_H

#include <tav/actor2d.h>

#include <string>

class TavColor;

class TavDecor : public Tav2dActor
{
public:
    TavDecor(TavDirector* director, const Tav2dRect& rect);
    explicit TavDecor(TavIStream& in);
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

    // Scroll bar troughs: the horizontal one at the bottom (position 1) or
    // the top (0), the vertical one at the right (1) or the left (0).
    void showScrollBars(int horizontal, int vertical, int horizontalPosition,
                        int verticalPosition, unsigned short size);
    void hideScrollBars(int horizontal, int vertical);
    int hasScrollBar(int vertical) const { return vertical ? vBar_ : hBar_; }
    int scrollBarPosition(int vertical) const { return vertical ? vRight_ : hBottom_; }
    unsigned short getScrollBarSize() const { return barSize_; }

    // Whether the decor is shown as its icon (kept for the editor).
    void setIcon(int on) { icon_ = on != 0; }
    int isIcon() const { return icon_; }

    // What the decoration, title bar and scroll bars leave inside.
    Tav2dRect interior() const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

private:
    int decorated_ = 0;
    unsigned short border_ = 0;
    std::string colorName_;
    int titled_ = 0;
    std::string title_;
    unsigned short titleHeight_ = 0;
    int hBar_ = 0, vBar_ = 0, hBottom_ = 1, vRight_ = 1;
    unsigned short barSize_ = 16;
    int icon_ = 0;
};

#endif
