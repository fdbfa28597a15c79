// EdtToonTimer: the cartoon hidden behind the main window's "fun" button,
// there when the editor was entered with the welcome window's "toons".  A
// little man drawn from a sprite sheet of 59 cells (130 by 235 pixels, ten
// a row) waves, holds still, jumps, and leaves as an angel who falls
// through the bottom of the window, comes back from the top and lands on a
// table beside the button before the last cells play.  Each step composes
// the window's own contents and the picture off the screen and copies the
// result to the window in one go, so nothing flickers.
#ifndef EDITOR_SHELL_CARTOON_H
#define EDITOR_SHELL_CARTOON_H

#include <tav/director.h>
#include <tav/stage.h>

class EdtEditor;
class TavBitmap;

class EdtToonTimer : public TavTimer
{
public:
    explicit EdtToonTimer(EdtEditor* editor);
    ~EdtToonTimer() override;

    // Starts the cartoon from its first cell, hiding "fun" meanwhile;
    // nothing unless the three pictures could be read.
    void play();
    void activate() override;
    // The picture of the next step, the sheet's cell in cell, or null when
    // the cartoon is over.
    virtual TavBitmap* getToon(Tav2dRect& cell);

    EdtEditor* editor;
    TavBitmap* bigFun = nullptr;
    TavBitmap* angel = nullptr;
    TavBitmap* table = nullptr;
    // Their masks, held as long as the pictures.
    TavBitmap* masks[3] = {nullptr, nullptr, nullptr};
    // Steps taken (a cell shown or held), and the cell shown, from 1.
    unsigned tick = 0;
    unsigned frame = 0;
    Tav2dPoint cellPos;
    Tav2dPoint tablePos;
    int flying = 0;
    Tav2dPoint angelPos;
    Tav2dPoint oldAngelPos;
    // Where the angel starts, and the lowest place it may land.
    Tav2dPoint angelStart;
    // The highest place it may land.
    Tav2dPoint landingTop;
    // The main window's height, below which the falling angel wraps.
    int bottom = 0;

private:
    void initCartoon();
    void computeAngelPosition();
    // The window's contents of the area, with the rectangle of the
    // bitmap over them at the point when one is given, on the window.
    void compose(const Tav2dRect& area, TavBitmap* bitmap, const Tav2dRect& source,
                 const Tav2dPoint& at) const;
    void draw(TavBitmap* bitmap, const Tav2dRect& cell, int flag) const;
    void drawTable(int flag) const;
    void drawAngel(int flag) const;
};

#endif
