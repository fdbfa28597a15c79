// The modal loop of a top-level view: a nested event loop that runs until
// the view is hidden, unmapped by other means, or deleted.  Input reaches
// only the view's shell meanwhile, through the grab list, or only the view
// through an X grab; once mapped the view holds the keyboard focus, which
// goes back to where it was when the loop ends.  The loop ends on the
// server's own map and unmap notifications, which come without a window
// manager too.
#include <zamkit/render/view.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/savedfocus.h>

namespace {

enum ModalStatus
{
    Running = 0,
    Unmapped = 1,
    Deleted = 2
};

// Tells the loop that the view is gone, so that it never touches it again.
void modalViewDeleted(ZamView*, void* status)
{
    *static_cast<int*>(status) = Deleted;
}

} // namespace

int ZamView::addModal()
{
    if (display_->isInGrabList(this))
        return 0;
    addGrab();
    return 1;
}

void ZamView::removeModal()
{
    removeGrab();
}

// Each wait returns after serving timers too, so that a timer that hides
// the view ends the loop even when no X event follows.  The delete
// callback stays until the last wait is over: a callback may delete the
// view during any of them.
int ZamView::showModal(int grab, ZamCursor* cursor)
{
    if (!topWindow_) {
        ZamWarning("ZamView::showModal: not a top view");
        return 0;
    }
    remakeWindow();
    if (!systemView_ || inModalLoop_)
        return 0;
    // Kept apart from the view, which a callback may delete.
    ZamDisplay* display = display_;
    ZamSavedFocus before;
    before.save(display);
    show();
    if (grab) {
        if (!this->grab(cursor))
            return 0;
    } else {
        display_->sync();
        if (!addModal())
            return 0;
    }
    inModalLoop_ = 1;
    int status = Running;
    setDeleteCallback(modalViewDeleted, &status);

    while (status == Running && !mapped_)
        _ZamProcessInput();
    if (status == Running)
        setFocus(nullptr);
    // hide clears the flag; its unmap may come within the same wait and
    // must not count as an unmap by other means.
    while (status == Running && inModalLoop_) {
        _ZamProcessInput();
        if (status == Running && inModalLoop_ && !mapped_ && (grab || !isIconified()))
            status = Unmapped;
    }
    if (status == Deleted) {
        before.giveBack(display, nullptr);
        return 0;
    }

    int hidden = status == Running;
    if (grab)
        unGrab();
    else
        removeModal();
    inModalLoop_ = 0;
    while (status != Deleted && mapped_)
        _ZamProcessInput();
    if (status != Deleted)
        removeDeleteCallback(modalViewDeleted, &status);
    before.giveBack(display, status != Deleted ? this : nullptr);
    return hidden;
}
