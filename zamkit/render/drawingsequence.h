// Internal to the drawing code: what every drawing request that talks to X
// shares.  A request writes its trace line first, then goes to the dump
// device or, on X, runs inside a drawing sequence: the one the caller
// opened, or one of its own for this request alone.
#ifndef ZAMKIT_RENDER_DRAWINGSEQUENCE_H
#define ZAMKIT_RENDER_DRAWINGSEQUENCE_H

#include <zamkit/base/display.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/render/drawing.h>
#include <zamkit/render/geometrystream.h>

#include <iostream>

// The trace line of a request when the trace is on: the label, the port's
// drawable (0 without a port) and each value after one blank.
template <typename... Values>
void ZamTraceRequest(const char* label, const ZamPort* port, const Values&... values)
{
    if (!ZamGetX11Debug())
        return;
    std::cout << label << (port ? port->getDrawable() : 0);
    ((std::cout << ' ' << values), ...);
    std::cout << std::endl;
}

// Opens a sequence on the port when none is open, checks the palette's
// clip, and closes on leaving the sequence it opened.
class ZamDrawingSequence
{
public:
    ZamDrawingSequence(const ZamDisplay* display, ZamPort* port, const ZamPalette* palette)
        : display_(display), opened_(display->getDrawingPort() == nullptr)
    {
        if (opened_)
            display->openDrawing(port, nullptr);
        display->checkClip(palette);
    }
    // Around a composite operation, which draws through several palettes
    // under one clip region (null for none).
    ZamDrawingSequence(const ZamDisplay* display, ZamPort* port, const ZamRegion* clip)
        : display_(display), opened_(display->getDrawingPort() == nullptr)
    {
        if (opened_)
            display->openDrawing(port, clip);
    }
    ~ZamDrawingSequence()
    {
        if (opened_)
            display_->closeDrawing();
    }
    ZamDrawingSequence(const ZamDrawingSequence&) = delete;
    ZamDrawingSequence& operator=(const ZamDrawingSequence&) = delete;

private:
    const ZamDisplay* display_;
    bool opened_;
};

#endif
