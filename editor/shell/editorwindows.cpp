/*
 * Asks a question in a box that lasts for one call, places a window from the pointer, its own size
 * and the screen's, and fetches a window's icon pictures from its director.
 */
#include "editor/shell/editorwindows.h"

#include <tav/bitmap.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/stage.h>

int ShowEditorQuestion(TavStage* window, const char* text)
{
    TavQuestionDialog question(window->director(), text);
    question.stage()->setTopMost(window);
    return question.get(0, 1);
}

void _Edt_Show(TavStage* window)
{
    TavDirector* director = window->director();
    int px = 0, py = 0;
    unsigned buttons = 0;
    director->queryPointer(px, py, buttons);
    Tav2dRect box = window->bbox();
    int x = px - int(unsigned(box.width) / 2);
    int y = py - int(unsigned(box.height) / 2);
    // Past the left side the edge goes to the pointer, not to 0: at 50 with width 200, x is -50
    // and becomes 50. The right limit comes later and wins.
    if (x < 0)
        x = px;
    if (y < 0)
        y = py;
    if (x + box.width >= director->screenWidth())
        x = director->screenWidth() - box.width;
    if (y + box.height >= director->screenHeight())
        y = director->screenHeight() - box.height;
    window->move(x, y);
    window->show();
}

void EdtGiveIcon(TavView* window)
{
    TavDirector* director = window->director();
    if (TavBitmap* icon = director->bitmap("appicon.xpm", window))
        window->iconBitmap(icon, director->bitmap("appicon.xbm", window));
}
