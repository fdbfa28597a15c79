// The buffer's window as a window: its icon and its decoration menu.  The
// decor owns the icon label, the label its picture and the picture its
// mask, so that each is freed once, with the decor.  The decoration menu,
// its role and its item callbacks are made at the first show and belong to
// the buffer, which frees them after its window.
#include "editor/buffers/buffer.h"

#include "editor/buffers/itemcallback.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/decor.h>
#include <tav/decorrole.h>
#include <tav/director.h>
#include <tav/menu.h>

namespace {

// A bitmap that nothing holds yet is freed through its count.
void release(TavBitmap* bitmap)
{
    if (bitmap) {
        bitmap->lock();
        bitmap->unLock();
    }
}

void showMainMenu(TavPopupMenu*, TavMenuItem*, void* data)
{
    static_cast<EdtEditor*>(data)->mainBuffer();
}

void closeIntoIcon(TavPopupMenu*, TavMenuItem*, void* data)
{
    static_cast<TavDecor*>(data)->iconify(1);
}

} // namespace

// The picture with its mask over the name; without the picture the name
// alone, and without the mask the picture unmasked.
TavReliefLabel* EdtBuffer::makeBufferIcon(const char* name, TavStage* stage) const
{
    TavDirector* d = director();
    TavBitmap* picture = d->bitmap("edticon.xpm", stage);
    TavBitmap* mask = d->bitmap("edticon.xbm", stage);
    if (!picture || !picture->setMask(mask))
        release(mask);
    auto* label = new TavReliefLabel(d, Tav2dRect(0, 0, 1, 1), name, 1);
    label->setBitmap(picture);
    label->setLabelPosition(TavBottom);
    label->setFont(d->rasterFont("%helvetica-18-IB"));
    label->showBackground(0);
    label->fitToContents();
    return label;
}

void EdtBuffer::createDecorMenu()
{
    TavDirector* d = director();
    const char* labels[] = {"\x17Main menu", "\x17" "Close"};
    decorMenu = new TavPopupMenu(d, 2, labels, 2, nullptr);
    decorMenu->setFont(d->rasterFont("%helvetica-14-IB"));
    decorMenu->setBackground(d->color("lightgrey", 0));
    decorCallbacks_.push_back(std::make_unique<EdtItemCallback>(editor, &showMainMenu));
    decorCallbacks_.push_back(std::make_unique<EdtItemCallback>(decor, &closeIntoIcon));
    for (unsigned i = 0; i < 2; i++)
        decorMenu->getItem(i)->setCallback(decorCallbacks_[i].get());
    decorRole_ = std::make_unique<TavDecorRole>(decorMenu);
    decor->setRole(decorRole_.get());
}
