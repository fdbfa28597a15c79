// The cartoon.  getToon decides the step: the sheet's next cell (cell 23
// is held until tick 31), or the angel while it flies, which starts when
// cell 47 comes and ends when the angel is back within the landing zone
// above the button.  The three draw operations only compose: each asks the
// stage for its own contents of an area in an off-screen buffer, puts the
// picture over them through its mask, and copies the buffer to the window.
#include <editor/shell/cartoon.h>

#include <editor/shell/editor.h>

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/canvas.h>

#include <zamkit/graphics/container.h>

#include <algorithm>

namespace {

const int cellWidth = 130, cellHeight = 235, cellsPerRow = 10;
const unsigned lastCell = 59;
const int tickMilliseconds = 120;
const int fall = 5;

// The picture and its mask, both locked; the mask is null when either
// file could not be read.
TavBitmap* readMasked(TavDirector* director, TavView* view, const char* name, const char* mask,
                      TavBitmap*& heldMask)
{
    TavBitmap* bitmap = director->bitmap(name, view);
    if (!bitmap)
        return nullptr;
    bitmap->lock();
    if ((heldMask = director->bitmap(mask, view)) != nullptr) {
        heldMask->lock();
        bitmap->setMask(heldMask);
    }
    return bitmap;
}

// Draws the bitmap's rectangle at the point of the canvas, opening the
// canvas for it when it is not open yet.
void blit(TavCanvas& canvas, TavDirector* director, const TavBitmap* bitmap,
          const Tav2dRect& source, const Tav2dPoint& at)
{
    canvas.prepare(nullptr);
    canvas.bitblit(director->defaultMakeUp(), bitmap, source, at);
    canvas.end();
}

} // namespace

EdtToonTimer::EdtToonTimer(EdtEditor* editor) : TavTimer(editor->director(), 1, 0), editor(editor)
{
    initCartoon();
}

EdtToonTimer::~EdtToonTimer()
{
    for (TavBitmap* bitmap : {table, angel, bigFun, masks[0], masks[1], masks[2]})
        if (bitmap)
            bitmap->unLock();
}

void EdtToonTimer::initCartoon()
{
    if (!editor || !editor->stage)
        return;
    TavDirector* director = editor->director();
    bigFun = readMasked(director, editor->stage, "bigfun.gif", "mbigfun.bmp", masks[0]);
    angel = readMasked(director, editor->stage, "angel.bmp", "angel.xbm", masks[1]);
    table = readMasked(director, editor->stage, "table.bmp", "table.xbm", masks[2]);
}

void EdtToonTimer::play()
{
    auto* fun = editor ? dynamic_cast<Tav2dActor*>(editor->stage->object("fun")) : nullptr;
    if (!fun || !bigFun || !angel || !table)
        return;
    Tav2dRect button = fun->bbox2d();
    int buttonBottom = button.y + button.height;
    cellPos = landingTop = Tav2dPoint(button.x, buttonBottom - cellHeight);
    tablePos = Tav2dPoint(button.x, buttonBottom - table->height() - angel->height());
    angelStart = angelPos = oldAngelPos = Tav2dPoint(button.x, buttonBottom - angel->height());
    flying = 0;
    bottom = editor->stage->bbox().height;
    fun->setVisible(0);
    tick = 1;
    frame = 1;
    run(0, tickMilliseconds);
}

TavBitmap* EdtToonTimer::getToon(Tav2dRect& cell)
{
    if (frame > lastCell)
        return nullptr;
    if (flying) {
        computeAngelPosition();
        if (angelPos.y < landingTop.y || angelPos.y > angelStart.y)
            return angel;
        drawTable(0);
        drawAngel(0);
        flying = 0;
    }
    cell = Tav2dRect(cellWidth * int((frame - 1) % cellsPerRow),
                     cellHeight * int((frame - 1) / cellsPerRow), cellWidth, cellHeight);
    if (frame == 23 && tick < 31) {
        tick++;
        return bigFun;
    }
    tick++;
    frame++;
    if (frame == 47) {
        draw(bigFun, cell, 0);
        computeAngelPosition();
        flying = 1;
        return angel;
    }
    return bigFun;
}

void EdtToonTimer::computeAngelPosition()
{
    oldAngelPos = angelPos;
    angelPos.y += fall;
    if (angelPos.y > bottom)
        angelPos.y = fall - angel->height();
}

void EdtToonTimer::activate()
{
    if (!editor)
        return;
    Tav2dRect cell;
    TavBitmap* toon = getToon(cell);
    if (toon == angel) {
        drawTable(1);
        drawAngel(1);
    } else if (toon) {
        draw(toon, cell, 1);
    } else {
        draw(bigFun, Tav2dRect(0, 0, cellWidth, cellHeight), 0);
        if (TavActor* fun = editor->stage->object("fun"))
            fun->setVisible(1);
        return;
    }
    run(0, tickMilliseconds);
}

void EdtToonTimer::compose(const Tav2dRect& area, TavBitmap* bitmap, const Tav2dRect& source,
                           const Tav2dPoint& at) const
{
    if (area.width <= 0 || area.height <= 0)
        return;
    TavDirector* director = editor->director();
    TavBitmap* buffer = director->screenBuffer(area.width, area.height);
    if (!buffer)
        return;
    editor->stage->bufferedDraw(buffer, Tav2dPoint(area.x, area.y));
    TavCanvas offScreen(buffer);
    if (bitmap)
        blit(offScreen, director, bitmap, source, Tav2dPoint(at.x - area.x, at.y - area.y));
    TavCanvas window(director, editor->stage->window());
    blit(window, director, buffer, Tav2dRect(0, 0, area.width, area.height),
         Tav2dPoint(area.x, area.y));
}

void EdtToonTimer::draw(TavBitmap* bitmap, const Tav2dRect& cell, int flag) const
{
    compose(Tav2dRect(cellPos.x, cellPos.y, cell.width, cell.height),
            flag ? bitmap : nullptr, cell, cellPos);
}

void EdtToonTimer::drawTable(int flag) const
{
    compose(Tav2dRect(tablePos.x, tablePos.y, table->width(), table->height()),
            flag ? table : nullptr, Tav2dRect(0, 0, table->width(), table->height()), tablePos);
}

// Above the window's top edge the angel is cut: a rectangle of height h
// at y < 0 becomes one of height h + y at 0, the picture taken from its
// row -y.
void EdtToonTimer::drawAngel(int flag) const
{
    int w = angel->width(), h = angel->height();
    auto clipped = [h](int top) {
        return top < 0 ? std::make_pair(0, h + top) : std::make_pair(top, h);
    };
    auto [newTop, newHeight] = clipped(angelPos.y);
    Tav2dRect source(0, newTop - angelPos.y, w, newHeight);
    if (angelPos.y < oldAngelPos.y) {
        auto [oldTop, oldHeight] = clipped(oldAngelPos.y);
        compose(Tav2dRect(oldAngelPos.x, oldTop, w, oldHeight), nullptr, Tav2dRect(),
                Tav2dPoint());
        if (flag)
            compose(Tav2dRect(angelPos.x, newTop, w, newHeight), angel, source,
                    Tav2dPoint(angelPos.x, newTop));
        return;
    }
    int top = std::max(0, oldAngelPos.y);
    int span = angelPos.y + h - top;
    compose(Tav2dRect(angelPos.x, top, w, span), angel, source,
            Tav2dPoint(angelPos.x, newTop));
}
