/*
 * Ends drawing on a port being destroyed, and answers the default depth.
 */
#include <zamkit/base/port.h>

#include <zamkit/base/display.h>

ZamPort::~ZamPort()
{
    if (display_ && display_->getDrawingPort() == this)
        display_->closeDrawing();
}

unsigned short ZamPort::depth() const
{
    return display_ ? display_->getScreenDepth() : 0;
}
