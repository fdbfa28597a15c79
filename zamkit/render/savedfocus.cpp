#include <zamkit/render/savedfocus.h>

#include <zamkit/base/display.h>
#include <zamkit/render/shell.h>

void ZamSavedFocus::save(ZamDisplay* display)
{
    alive_.reset();
    view_ = display->getFocusView();
    if (view_)
        alive_.emplace(view_);
}

void ZamSavedFocus::giveBack(ZamDisplay* display, ZamAbstractView* holder)
{
    ZamAbstractView* saved = alive_ && alive_->isAlive() ? view_ : nullptr;
    alive_.reset();
    view_ = nullptr;
    ZamAbstractView* focus = display->getFocusView();
    if (focus && !_ZamInSameShell(focus, holder))
        return;
    // The holder's own view was saved when it took the focus before it
    // was shown: nothing to give back to.
    if (saved && !_ZamInSameShell(saved, holder) && saved->isViewable())
        saved->setFocus(nullptr);
    else
        _ZamDropFocus(display);
}
