// The three looks of the toolkit: Motif, Windows and Windows 95.
#ifndef ZAMKIT_RENDER_LOOKS_H
#define ZAMKIT_RENDER_LOOKS_H

#include <zamkit/render/lookfeelhandler.h>

class ZamMotifLFHandler : public ZamLookFeelHandler
{
public:
    explicit ZamMotifLFHandler(ZamDisplay* display);
    const char* getLookName() const override { return "motif"; }
};

class ZamWindowsLFHandler : public ZamLookFeelHandler
{
public:
    explicit ZamWindowsLFHandler(ZamDisplay* display);
    const char* getLookName() const override { return "windows"; }
};

class ZamWindows95LFHandler : public ZamLookFeelHandler
{
public:
    explicit ZamWindows95LFHandler(ZamDisplay* display);
    const char* getLookName() const override { return "win95"; }
};

#endif
