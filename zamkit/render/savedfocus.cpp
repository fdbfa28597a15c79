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
    // While the holder had the input, the window manager may have put the
    // keyboard in another of the program's windows (the user clicked there,
    // or went there with Alt+Tab): the server sends the keys there, and the
    // focus changes it reported meanwhile were the holder's to drop.
    ZamAbstractView* server = _ZamServerFocusView(display);
    if (server && !_ZamInSameShell(server, holder) && !(saved && _ZamInSameShell(saved, server)) &&
        server->isViewable()) {
        _ZamGetLastFocusOfShell(server)->restoreFocus();
        return;
    }
    // The holder's own view was saved when it took the focus before it
    // was shown: nothing to give back to.
    if (saved && !_ZamInSameShell(saved, holder) && saved->isViewable())
        saved->restoreFocus();
    else
        _ZamDropFocus(display);
}
